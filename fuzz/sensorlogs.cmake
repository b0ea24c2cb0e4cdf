# Arbitrary bytes through both column-log readers.
lumetrix_add_fuzz_target(sensorlogs_readers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sensorlogs_readers.cpp
  LIBS lumetrix_sensorlogs_core)
