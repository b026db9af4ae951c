target_sources(core_tests PRIVATE core/tools/jvtool_code_test.cpp)
