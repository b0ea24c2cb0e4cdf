# Rudlex reader into the chart model against a plain line read, then the
# Rudlex viewer on the same log.
add_executable(sensorlogs_bench ${CMAKE_CURRENT_LIST_DIR}/sensorlogs_bench.cpp)
target_link_libraries(sensorlogs_bench PRIVATE lumetrix_sensorlogs_forms lumetrix_testlogs)
