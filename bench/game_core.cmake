# The game core: the task lists' passes and one frame of a busy scene.
sorvane_benchmark(bench_game_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_core_tasks.cpp LIBS game_core testkit_game)
