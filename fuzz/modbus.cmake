# The Modbus frame codec and stream framing, fed arbitrary byte streams in
# arbitrary arrivals.
lumetrix_add_fuzz_target(modbus_codec_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/modbus_codec_fuzz.cpp
  LIBS lumetrix_modbus_core)

# Function-16 frames into a register store, then a tick of both live windows'
# decoding into the instrument models, and their painters.
lumetrix_add_fuzz_target(live_decode_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/live_decode_fuzz.cpp
  LIBS lumetrix_modbus_core lumetrix_sensorlogs_core lumetrix_instruments)
