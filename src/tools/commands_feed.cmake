target_sources(jvtool PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cmd_feed.cpp)
