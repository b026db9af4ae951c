target_sources(harbrook_core PRIVATE
  readers/record_file.cpp
  readers/bracket.cpp
)
# Race, runner and notice readers; odds, payout, horse and career readers.
include(readers/race_sources.cmake OPTIONAL)
include(readers/market_sources.cmake OPTIONAL)
