# The title and menus: one whole title frame (the frame loop's body) with the
# main menu up.
sorvane_benchmark(bench_game_menus SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_menus_title.cpp
                  LIBS "${SORVANE_GAME_GROUP}" testkit_game testkit sdk_shinobi sdk_backup)
