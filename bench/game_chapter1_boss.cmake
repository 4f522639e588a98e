# Chapter 1's boss: one closing-phase frame at its busiest (the boss charging,
# two helpers, five shells, five homing shots, 250 trails), lists 3 and 4 run
# and drawn.
sorvane_benchmark(bench_game_chapter1_boss SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter1_boss.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
