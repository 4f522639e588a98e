# The ship sequences: a frame of chapter 5's sequence and one call of its
# blend.
sorvane_benchmark(bench_game_ships SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_ships.cpp
                  ${CMAKE_SOURCE_DIR}/game/ships/tests/fixture.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
