# The road: the shipped program's start-up and frame loop on the test disc,
# unthrottled, headless and in an offscreen window; for each road's
# stretches (the title, each chapter's stage) frames per second, the mean
# frame and the busiest frame's host time split into game code, the graphics
# libraries, the interpreter, the devices' run up to the vertical blank and
# the renderer. Needs the test disc's builder, which is built with the tests.
if(TARGET testkit_game)
  sorvane_benchmark(bench_road SOURCES ${CMAKE_CURRENT_LIST_DIR}/road_frames.cpp LIBS startup testkit_game)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sorvane_link_every_area bench_road)
  target_link_options(bench_road PRIVATE -rdynamic)
endif()
