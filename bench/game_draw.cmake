# The game's drawing layer: a rotated, scaled sprite through its corner
# variant by address into a capture window, and a 20-character text line.
if(TARGET game_draw)
  sorvane_benchmark(bench_game_draw SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_draw.cpp
                    LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets>" sdk_sound)
endif()
