# Odds, payout, horse-master and career readers and their jvtool dumps.
target_sources(core_tests PRIVATE
  core/readers/odds_test.cpp
  core/readers/payout_test.cpp
  core/readers/horse_test.cpp
  core/readers/dump_market_test.cpp
)
