target_sources(core_tests PRIVATE
  core/silks/silks_design_test.cpp
  core/silks/silks_bitmap_test.cpp
)
