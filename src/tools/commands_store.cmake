target_sources(jvtool PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmd_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmd_download.cpp
)
