# Chapter 5: a phase-3 frame of the boss (its update, two drones, twelve
# lasers and 300 spiral bullets) and a frame of the final battle's ring waves.
sorvane_benchmark(bench_game_chapter5 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter5_frames.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_chapter5>"
                  testkit_game sdk_shinobi)
