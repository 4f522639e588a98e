# Virtual frames per second of a headless run of the end-to-end test program
# (needs the test programs, which are built with the tests).
if(TARGET app_e2e_program)
  sorvane_benchmark(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_headless.cpp
                    LIBS stdc++ startup app_e2e_program)
endif()
