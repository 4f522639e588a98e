# Chapter 4: one play frame (updates and draws of lists 0 to 5) at the peak of
# the fortress wheel's wave phase, and one of the core battle.
sorvane_benchmark(bench_game_chapter4 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter4_frame.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game testkit sdk_shinobi)
