# Race, runner, master and notice readers.
target_sources(harbrook_core PRIVATE
  readers/race_common.cpp
  readers/race.cpp
  readers/runner.cpp
  readers/master.cpp
  readers/notice.cpp
)
