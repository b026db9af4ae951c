# Reader costs beside the cost of reading the same bytes once: Jv_Open_Time over a 60-snapshot
# trifecta series, and opening every reader of one 18-runner race.
add_executable(readers_bench ${CMAKE_CURRENT_LIST_DIR}/readers_bench.cpp)
target_link_libraries(readers_bench PRIVATE harbrook_core benchmark::benchmark)
