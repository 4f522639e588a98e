# The game core: the task lists' passes, one frame of a busy scene, and a 2 MB
# texture file through the synchronous texture loader.
sorvane_benchmark(bench_game_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_core_tasks.cpp LIBS "${SORVANE_GAME_GROUP}"
                  testkit_game testkit)
