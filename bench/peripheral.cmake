# The peripheral library: the per-frame server by guest address with two pads.
sorvane_benchmark(bench_peripheral SOURCES ${CMAKE_CURRENT_LIST_DIR}/peripheral_server.cpp LIBS sdk_peripheral)
target_link_options(bench_peripheral PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:sdk_clib> -Wl,--no-whole-archive")
