# The scenes: a rankings frame with both sets of rows shown, and a credits
# frame walking 400 entries.
sorvane_benchmark(bench_game_scenes SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_scenes.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_scenes>" testkit_game
                  sdk_shinobi)
