# Rudlex reader into the chart model against a plain line read, then the
# Rudlex viewer on the same log.
add_executable(sensorlogs_bench
  ${CMAKE_CURRENT_LIST_DIR}/sensorlogs_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/sensorlogs/log_generator.cpp)
target_include_directories(sensorlogs_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/sensorlogs)
target_link_libraries(sensorlogs_bench PRIVATE lumetrix_sensorlogs_forms)
