sorvane_benchmark(bench_guest_memory SOURCES ${CMAKE_CURRENT_LIST_DIR}/guest_memory.cpp LIBS runtime)
