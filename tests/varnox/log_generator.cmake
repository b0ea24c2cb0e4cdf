# Generated Varnox logs, shared by the tests and the benchmark (either may be
# configured first).
include_guard(GLOBAL)
add_library(lumetrix_varnox_testlog STATIC ${CMAKE_CURRENT_LIST_DIR}/log_generator.cpp)
target_link_libraries(lumetrix_varnox_testlog PUBLIC Qt6::Core)
target_sources(lumetrix_varnox_testlog PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hostile_logs.cpp)
