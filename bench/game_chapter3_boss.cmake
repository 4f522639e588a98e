# Chapter 3's close: a frame of the ring boss at its busiest and one of the
# mid-boss beside its waves.
sorvane_benchmark(bench_game_chapter3_boss SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter3_boss.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_chapter1,game_chapter3>" testkit_game
                  sdk_shinobi)
