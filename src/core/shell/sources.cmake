target_sources(harbrook_core PRIVATE
  shell/app_context.cpp
  shell/main_layout.cpp
  shell/instance_lock.cpp
)
