# The native GD-ROM file system: reading a 1 MB file from cooked and raw
# tracks, and opening a file two folders down. The discs come from the test
# kit's builder.
if(SORVANE_TESTS)
  sorvane_benchmark(bench_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_gdfs.cpp LIBS services testkit)
endif()
