# The chapter 2 boss: one frame of its task (update and draw) and both covers
# in its ring and volley states, with eight volleys live.
sorvane_benchmark(bench_game_chapter2_boss SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter2_boss.cpp
                  ${CMAKE_SOURCE_DIR}/game/chapter2/tests/boss_fixture.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
