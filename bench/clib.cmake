# The C runtime: the print into a buffer of a typical file-name format, and the
# carried memcpy of 4 KB.
sorvane_benchmark(bench_clib SOURCES ${CMAKE_CURRENT_LIST_DIR}/clib_format.cpp LIBS sdk_clib)
