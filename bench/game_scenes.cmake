# The scenes: a rankings frame with both sets of rows shown, and a credits
# frame walking 400 entries.
sorvane_benchmark(bench_game_scenes SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_scenes.cpp
                  LIBS "${SORVANE_GAME_GROUP}" testkit_game
                  sdk_shinobi)
