# libFuzzer target over the record store and the local JV-Link service's file reading: fuzz_store.
# Configure with clang and -DHARBROOK_SANITIZE=ON (scripts/fuzz.sh does).
if(HARBROOK_SANITIZE)
  target_compile_options(harbrook_core PRIVATE -fsanitize=fuzzer-no-link)
endif()
add_executable(fuzz_store ${CMAKE_CURRENT_LIST_DIR}/store_fuzz.cpp)
target_compile_options(fuzz_store PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_store PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_store PRIVATE harbrook_core)
