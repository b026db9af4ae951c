target_sources(core_tests PRIVATE core/config/settings_test.cpp)
