# Arbitrary bytes through both column-log readers.
lumetrix_add_fuzz_target(sensorlogs_readers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sensorlogs_readers.cpp
  LIBS lumetrix_sensorlogs_core)

# Arbitrary numbers through the COT diagrams, the cursor read-outs and the
# Zentor layout.
lumetrix_add_fuzz_target(sensorlogs_views_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sensorlogs_views_fuzz.cpp
  LIBS lumetrix_sensorlogs_core)
