# The system library: a pass of the chain master handler over five handlers,
# and an allocation and free on a heap of a thousand blocks.
sorvane_benchmark(bench_shinobi SOURCES ${CMAKE_CURRENT_LIST_DIR}/shinobi_chains_heap.cpp LIBS sdk_shinobi)
