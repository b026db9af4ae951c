target_sources(harbrook_core PRIVATE
  readers/record_file.cpp
)
