sorvane_benchmark(bench_glue SOURCES ${CMAKE_CURRENT_LIST_DIR}/glue_clock.cpp LIBS runtime)
