sorvane_benchmark(bench_hardware SOURCES ${CMAKE_CURRENT_LIST_DIR}/hardware_scheduler.cpp LIBS hardware)
