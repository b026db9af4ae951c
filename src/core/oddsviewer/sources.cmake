target_sources(harbrook_core PRIVATE
  oddsviewer/sort.cpp
)
