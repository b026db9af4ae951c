target_sources(core_tests PRIVATE
  core/jvlink/jvlink_fixture.cpp
  core/jvlink/record_store_test.cpp
  core/jvlink/downloads_test.cpp
  core/jvlink/local_service_test.cpp
  core/jvlink/jvtool_store_test.cpp
)
