# Our server (window open, logging on) against a libmodbus select-loop server,
# both driven by the same libmodbus client workload on loopback.
if(NOT TARGET PkgConfig::LIBMODBUS)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBMODBUS REQUIRED IMPORTED_TARGET GLOBAL libmodbus)
endif()
add_executable(modbus_bench ${CMAKE_CURRENT_SOURCE_DIR}/modbus_bench.cpp)
target_link_libraries(modbus_bench PRIVATE lumetrix_modbus_forms PkgConfig::LIBMODBUS Qt6::Widgets)

# One refresh tick of both live windows with full chart rings, offscreen.
add_executable(live_bench ${CMAKE_CURRENT_SOURCE_DIR}/live_bench.cpp)
target_link_libraries(live_bench PRIVATE lumetrix_modbus_forms PkgConfig::LIBMODBUS Qt6::Widgets)
