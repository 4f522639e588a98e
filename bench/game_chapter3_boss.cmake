# Chapter 3's close: a frame of the ring boss at its busiest and one of the
# mid-boss beside its waves.
sorvane_benchmark(bench_game_chapter3_boss SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter3_boss.cpp
                  LIBS "${SORVANE_GAME_GROUP}" testkit_game
                  sdk_shinobi)
