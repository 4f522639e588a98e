# The sound library: one vertical-blank server pass with 8 MIDI and 20
# one-shot ports open, half of them fading, and one host command from its
# queueing to the driver's batch flag. The driver is the tests' own.
if(SORVANE_TESTS)
  sorvane_benchmark(bench_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_servers.cpp LIBS sound_test_support)
endif()
