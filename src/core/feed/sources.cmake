set(HARBROOK_FEED_SOURCES
  feed/random.cpp
  feed/names.cpp
  feed/layouts.cpp
  feed/odds_math.cpp
  feed/world.cpp
  feed/records.cpp
  feed/feed_writer.cpp
)
target_sources(harbrook_core PRIVATE ${HARBROOK_FEED_SOURCES})
# The feed generator writes hundreds of megabytes and the tests build whole feeds: keep it optimised
# in debug builds too (the sanitizers still check it).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set_source_files_properties(${HARBROOK_FEED_SOURCES} PROPERTIES COMPILE_OPTIONS "-O2")
endif()
