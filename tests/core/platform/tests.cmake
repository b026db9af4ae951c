target_sources(core_tests PRIVATE
  core/platform/sjis_test.cpp
  core/platform/ini_test.cpp
  core/platform/folders_test.cpp
  core/platform/clock_test.cpp
)
