# The stage flow: a stage frame on a 16-command program through the command
# table, and the HUD's draw of both players with the gauge rebuilt.
if(TARGET game_stage)
  sorvane_benchmark(bench_game_stage SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_stage.cpp
                    LIBS "${SORVANE_GAME_GROUP}"
                    testkit_game sdk_shinobi GTest::gtest)
endif()
