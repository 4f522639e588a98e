# The title and menus: one whole title frame (the frame loop's body) with the
# main menu up.
sorvane_benchmark(bench_game_menus SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_menus_title.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets>" testkit_game testkit sdk_shinobi sdk_backup)
