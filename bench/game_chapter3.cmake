# Chapter 3's stage: one frame of its lanes, scenery, block rows, enemies, a
# laser frame and a gunship; and one lane update that fires one record.
sorvane_benchmark(bench_game_chapter3 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter3_frame.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi)
