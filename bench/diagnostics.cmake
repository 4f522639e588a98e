sorvane_benchmark(bench_diagnostics SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagnostics_hooks.cpp LIBS diagnostics sdk_kit)
