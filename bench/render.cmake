sorvane_benchmark(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_decode.cpp LIBS render)
