# The front end's output side: the audio output's push and resampler against
# the sound chip's 44.1 kHz, and the overlay's drawing of its lines per frame.
sorvane_benchmark(bench_frontend SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_output.cpp LIBS frontend)
