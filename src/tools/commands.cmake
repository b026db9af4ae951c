# Further commands, one file each; each group keeps its own list.
include(${CMAKE_CURRENT_LIST_DIR}/commands_store.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/commands_feed.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/commands_readers_race.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/commands_readers_market.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/commands_main.cmake OPTIONAL)
