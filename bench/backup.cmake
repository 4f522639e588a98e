# The memory card: a save of the game's 34-block image with its flushes, and
# making and analysing that image.
sorvane_benchmark(bench_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/backup_card.cpp LIBS sdk_backup)
