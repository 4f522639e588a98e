# The save menu: one write of the save file from the menu (the image made, the
# 34 blocks written and flushed, the write finished).
sorvane_benchmark(bench_game_menus_save SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_menus_save.cpp
                  LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game sdk_shinobi sdk_sound)
