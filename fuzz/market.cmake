# libFuzzer targets over the odds (O1-O5, and O6 on its own), payout (HR) and horse (UM, CK) readers:
# fuzz_market_odds, fuzz_market_trifecta, fuzz_market_payout, fuzz_market_horse. Configure with clang
# and -DHARBROOK_SANITIZE=ON (scripts/fuzz.sh does) so harbrook_core carries coverage too.
if(HARBROOK_SANITIZE)
  target_compile_options(harbrook_core PRIVATE -fsanitize=fuzzer-no-link)
endif()

foreach(family odds trifecta payout horse)
  set(target fuzz_market_${family})
  add_executable(${target}
    ${CMAKE_CURRENT_LIST_DIR}/market_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/src/tools/dump_market.cpp
    ${PROJECT_SOURCE_DIR}/src/tools/tool.cpp
    ${PROJECT_SOURCE_DIR}/src/tools/cmd_dump.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/tools)
  target_compile_definitions(${target} PRIVATE FUZZ_FAMILY_${family})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE harbrook_core)
endforeach()
