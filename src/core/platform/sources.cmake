target_sources(harbrook_core PRIVATE
  platform/sjis.cpp
  platform/ini.cpp
  platform/folders.cpp
  platform/clock.cpp
  platform/event_pump.cpp
  platform/atomic_file.cpp
)
