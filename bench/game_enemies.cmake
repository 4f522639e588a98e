# The enemy framework: one frame's filing of hit records and one collision pass
# over a crowded frame.
sorvane_benchmark(bench_game_enemies SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_enemies_hits.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets>" testkit_game
                  sdk_shinobi)
