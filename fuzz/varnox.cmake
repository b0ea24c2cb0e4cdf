# Arbitrary bytes as a Varnox log, through the reader and the second pass.
lumetrix_add_fuzz_target(varnox_reader_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/varnox_reader_fuzz.cpp
  LIBS lumetrix_varnox_core)

# The second pass on a log cut short, grown or rewritten after the first pass.
lumetrix_add_fuzz_target(varnox_second_pass_fuzz
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/varnox_second_pass_fuzz.cpp
  LIBS lumetrix_varnox_core)
