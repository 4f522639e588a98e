# The game's drawing layer: a rotated, scaled sprite through its corner
# variant by address into a capture window, and a 20-character text line.
if(TARGET game_draw)
  sorvane_benchmark(bench_game_draw SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_draw.cpp
                    LIBS "${SORVANE_GAME_GROUP}" sdk_sound)
endif()
