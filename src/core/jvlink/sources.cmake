target_sources(harbrook_core PRIVATE
  jvlink/jvlink.cpp
)
