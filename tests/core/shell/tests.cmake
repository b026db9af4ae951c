target_sources(core_tests PRIVATE core/shell/shell_test.cpp)
