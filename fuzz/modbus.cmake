# The Modbus frame codec and stream framing, fed arbitrary byte streams in
# arbitrary arrivals.
lumetrix_add_fuzz_target(modbus_codec_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/modbus_codec_fuzz.cpp
  LIBS lumetrix_modbus_core)
