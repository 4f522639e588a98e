# Chapter 5: a phase-3 frame of the boss (its update, two drones, twelve
# lasers and 300 spiral bullets) and a frame of the final battle's ring waves.
sorvane_benchmark(bench_game_chapter5 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter5_frames.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
