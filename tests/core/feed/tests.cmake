target_sources(core_tests PRIVATE
  core/feed/odds_math_test.cpp
  core/feed/world_test.cpp
  core/feed/feed_files_test.cpp
)
