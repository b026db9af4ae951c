target_sources(core_tests PRIVATE
  core/oddsviewer/sort_test.cpp
)
