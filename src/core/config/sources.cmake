target_sources(harbrook_core PRIVATE
  config/settings.cpp
  config/private_code.cpp
  config/credentials.cpp
  config/settings_dialog.cpp
)
