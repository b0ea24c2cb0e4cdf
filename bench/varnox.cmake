# Varnox reader: a generated 24-hour log loaded into the chart model against a
# plain line read of the same file, and the second pass late in an hour.
add_executable(varnox_bench ${CMAKE_CURRENT_LIST_DIR}/varnox_bench.cpp)
target_link_libraries(varnox_bench PRIVATE lumetrix_varnox_core lumetrix_testlogs)

# The viewer window offscreen: printing a day to PDF.
add_executable(varnox_view_bench ${CMAKE_CURRENT_LIST_DIR}/varnox_view_bench.cpp)
target_link_libraries(varnox_view_bench PRIVATE lumetrix_varnox_forms lumetrix_testlogs)

# The picture windows of a moment (polar picture and both bar charts, offscreen)
# against the second passes that feed them.
add_executable(varnox_pictures_bench ${CMAKE_CURRENT_LIST_DIR}/varnox_pictures_bench.cpp)
target_link_libraries(varnox_pictures_bench PRIVATE lumetrix_varnox_forms lumetrix_testlogs Qt6::Widgets)

# Peak memory of the reader over hostile files, each loaded in a process of its own.
add_executable(varnox_memory_bench ${CMAKE_CURRENT_LIST_DIR}/varnox_memory_bench.cpp)
target_link_libraries(varnox_memory_bench PRIVATE lumetrix_varnox_core lumetrix_testlogs)
