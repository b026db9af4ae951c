# The demo feed: a season's world and the whole feed written, beside writing the same bytes plainly.
add_executable(feed_bench ${CMAKE_CURRENT_LIST_DIR}/feed_bench.cpp)
target_link_libraries(feed_bench PRIVATE harbrook_core benchmark::benchmark)
