# Chapter 2's stage: one play frame, updates and draws, of a crowded stretch
# (blocks with their polygons and guns, hunters, firing laser ships, a sway
# wave and the three backgrounds).
if(TARGET game_chapter2)
  sorvane_benchmark(bench_game_chapter2 SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_chapter2_frame.cpp
                    LIBS "${SORVANE_GAME_GROUP}"
                    testkit_game sdk_shinobi GTest::gtest)
endif()
