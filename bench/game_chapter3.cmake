# Chapter 3's stage: one frame of its lanes, scenery, block rows, enemies, a
# laser frame and a gunship; and one lane update that fires one record.
sorvane_benchmark(bench_game_chapter3 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter3_frame.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_chapter3>"
                  testkit_game sdk_shinobi)
