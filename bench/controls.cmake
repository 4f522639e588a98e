# The front end's controls: input reading per frame, the half-bullets walk over
# a full task list, English line cells and an English page over a texture.
sorvane_benchmark(bench_controls SOURCES ${CMAKE_CURRENT_LIST_DIR}/controls.cpp LIBS frontend)
