# The enemy framework: one frame's filing of hit records and one collision pass
# over a crowded frame.
sorvane_benchmark(bench_game_enemies SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_enemies_hits.cpp
                  LIBS "${SORVANE_GAME_GROUP}" testkit_game
                  sdk_shinobi)
