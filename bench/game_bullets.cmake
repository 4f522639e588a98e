# Bullets and effects: one frame of list 4 with 400 enemy bullets and 100
# effects updated and drawn into the capture windows.
sorvane_benchmark(bench_game_bullets SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_bullets_frame.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
