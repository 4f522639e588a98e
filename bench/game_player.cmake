# The player ships: a play frame of lists 2 and 4 with both ships firing and 24
# homing lasers, and one laser's update and draw.
sorvane_benchmark(bench_game_player SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_player_frame.cpp
                  ${CMAKE_SOURCE_DIR}/game/player/tests/fixture.cpp
                  LIBS "${SORVANE_GAME_GROUP}" testkit_game sdk_shinobi
                  GTest::gtest)
