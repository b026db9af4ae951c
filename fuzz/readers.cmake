# Reader fuzz targets: race/runner/notice family and odds/payout/horse family keep their own lists.
include(${CMAKE_CURRENT_LIST_DIR}/race.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/market.cmake OPTIONAL)
