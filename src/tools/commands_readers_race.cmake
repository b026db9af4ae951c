# jvtool dump for the race, runner, master and notice readers.
target_sources(jvtool PRIVATE dump_race.cpp)
