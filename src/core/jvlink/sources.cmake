target_sources(harbrook_core PRIVATE
  jvlink/jvlink.cpp
  jvlink/record_layout.cpp
  jvlink/jv_error.cpp
  jvlink/download_form.cpp
  jvlink/record_store.cpp
  jvlink/downloads.cpp
  jvlink/local_service.cpp
)
