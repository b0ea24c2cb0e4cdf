# Strip-chart storage, append rate, look-ups and repaint against a naive polyline.
add_executable(instruments_bench ${CMAKE_CURRENT_LIST_DIR}/instruments_bench.cpp)
target_link_libraries(instruments_bench PRIVATE lumetrix_instruments)
