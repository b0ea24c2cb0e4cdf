# Generated logs of every kind: realistic days for the tests, the benchmarks
# and tools/sample_logs, and the hostile Varnox files. Included from each of
# them, as any may be configured without the others.
include_guard(GLOBAL)
add_library(lumetrix_testlogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/varnox_log_generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varnox_hostile_logs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sensor_log_generator.cpp)
target_link_libraries(lumetrix_testlogs PUBLIC Qt6::Core)
