target_sources(harbrook_core PRIVATE
  readers/odds_source.cpp
  readers/odds.cpp
  readers/payout.cpp
  readers/horse.cpp
)
