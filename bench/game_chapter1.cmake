# Chapter 1's stage: one frame of two enemy-04 pairs with their 32 turrets, an
# enemy-03 pair with its orbiters, a ring, a line stream and a sway wave; and
# one turret's update and draw.
sorvane_benchmark(bench_game_chapter1 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter1_frame.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
