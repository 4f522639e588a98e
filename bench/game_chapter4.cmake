# Chapter 4: one play frame (updates and draws of lists 0 to 5) at the peak of
# the fortress wheel's wave phase, and one of the core battle.
sorvane_benchmark(bench_game_chapter4 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter4_frame.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_chapter4>"
                  testkit_game testkit sdk_shinobi)
