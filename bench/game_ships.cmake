# The ship sequences: a frame of chapter 5's sequence and one call of its
# blend.
sorvane_benchmark(bench_game_ships SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_ships.cpp
                  ${CMAKE_SOURCE_DIR}/game/ships/tests/fixture.cpp
                  LIBS "$<LINK_GROUP:RESCAN,frontend,render,game_core,game_draw,game_player,game_menus,game_enemies,game_stage,game_bullets,game_ships>"
                  testkit_game sdk_shinobi)
