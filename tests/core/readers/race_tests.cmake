# Race, runner, master and notice readers and their jvtool dumps.
target_sources(core_tests PRIVATE
  core/readers/race_test.cpp
  core/readers/runner_test.cpp
  core/readers/notice_test.cpp
  core/readers/dump_race_test.cpp
)
