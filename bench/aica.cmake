# The sound chip: 64-voice synthesis against real time, and the sound CPU's
# instruction rate.
sorvane_benchmark(bench_aica SOURCES ${CMAKE_CURRENT_LIST_DIR}/aica_synthesis.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/aica_arm7.cpp LIBS hardware)
