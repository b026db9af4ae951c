target_sources(harbrook_core PRIVATE jvlink/meeting.cpp jvlink/realtime.cpp jvlink/main_commands.cpp)
