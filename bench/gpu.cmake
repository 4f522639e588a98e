sorvane_benchmark(bench_gpu SOURCES ${CMAKE_CURRENT_LIST_DIR}/gpu_frame.cpp LIBS render)
