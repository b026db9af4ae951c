# jvtool dump for the odds, payout, horse-master and career readers.
target_sources(jvtool PRIVATE dump_market.cpp)
