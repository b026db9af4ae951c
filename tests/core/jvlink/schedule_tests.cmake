target_sources(core_tests PRIVATE core/jvlink/schedule_test.cpp)
