# The save menu: one write of the save file from the menu (the image made, the
# 34 blocks written and flushed, the write finished).
sorvane_benchmark(bench_game_menus_save SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_menus_save.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets>"
                  testkit_game sdk_shinobi sdk_sound)
