# The SH-4 interpreter on compiled kernels, against the same kernels built for
# the host, as the project builds them and without the vectoriser. The kernels
# are built by the test kit's cross-compiling helper.
if(COMMAND sorvane_guest_blobs)
  sorvane_guest_blobs(bench_bridge_kernels CPU sh4 BASE 0x8C0C0000 SOURCES sh4/bridge_kernels.c)
  sorvane_benchmark(bench_bridge SOURCES ${CMAKE_CURRENT_LIST_DIR}/bridge_interpreter.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/bridge_novec.cpp LIBS bridge bench_bridge_kernels)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/bridge_novec.cpp PROPERTIES COMPILE_OPTIONS -fno-tree-vectorize)
endif()
