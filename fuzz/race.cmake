# libFuzzer targets over the race (RA), runner (SE), master (BN, HN) and notice (WE, AV, JC, TC, CC,
# WH, DM) readers: fuzz_race_ra, fuzz_race_se, fuzz_race_masters, fuzz_race_notices. Configure with
# clang and -DHARBROOK_SANITIZE=ON (scripts/fuzz.sh does): the readers live in harbrook_core, so the
# core is built with coverage too, which needs the sanitizer runtime every executable then links.
if(HARBROOK_SANITIZE)
  target_compile_options(harbrook_core PRIVATE -fsanitize=fuzzer-no-link)
else()
  message(STATUS "fuzz/race.cmake: without HARBROOK_SANITIZE the fuzzers see no coverage inside harbrook_core")
endif()

foreach(family ra se masters notices)
  set(target fuzz_race_${family})
  add_executable(${target}
    ${CMAKE_CURRENT_LIST_DIR}/race_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/src/tools/dump_race.cpp
    ${PROJECT_SOURCE_DIR}/src/tools/tool.cpp
    ${PROJECT_SOURCE_DIR}/src/tools/cmd_dump.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/tools)
  target_compile_definitions(${target} PRIVATE FUZZ_FAMILY_${family})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE harbrook_core)
endforeach()
