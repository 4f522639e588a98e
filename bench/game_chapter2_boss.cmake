# The chapter 2 boss: one frame of its task (update and draw) and both covers
# in its ring and volley states, with eight volleys live.
sorvane_benchmark(bench_game_chapter2_boss SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter2_boss.cpp
                  ${CMAKE_SOURCE_DIR}/game/chapter2/tests/boss_fixture.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_chapter2>"
                  testkit_game sdk_shinobi)
