target_sources(core_tests PRIVATE core/readers/record_file_test.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/race_tests.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/market_tests.cmake OPTIONAL)
