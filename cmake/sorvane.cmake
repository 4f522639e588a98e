# Helpers shared by every area's CMakeLists.

# sorvane_area_library(<name> [LIBS ...]): the area's library from every .cpp
# below its folder except tests/ (new files are picked up at the next build).
function(sorvane_area_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(NOT sources)
    # An area whose first file is still being written builds as an empty library.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "")
    set(sources ${empty})
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY SORVANE_AREA_LIBRARIES ${name})
endfunction()

# sorvane_tests(<name> [SOURCES ...] [LIBS ...] [TIMEOUT s]): one GoogleTest executable per
# tests/ folder; without SOURCES it takes every *_test.cpp of the folder.
function(sorvane_tests name)
  if(NOT SORVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} testkit GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  # What cannot go in PROPERTIES above, set by a second file that CTest reads
  # after the discovery's on every test the discovery listed: the drivers'
  # environment (the discovery writes a list value as two properties, so the
  # second variable would be lost), and a time limit of the binary's own,
  # where its tests may run longer than the command line's default (the whole
  # road on a loaded machine; the discovery takes the word TIMEOUT as its own
  # old name for the discovery's limit).
  set(limit "")
  if(ARG_TIMEOUT)
    set(limit " TIMEOUT ${ARG_TIMEOUT}")
  endif()
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${properties}
       "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT "
       "\"SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy\"${limit})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()

# sorvane_benchmark(<name> SOURCES ... LIBS ...)
function(sorvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# sorvane_link_every_area(<target>): links every object of every area library.
# Carried functions add their dispatch rows from static registrars, which the
# linker would drop from an archive that nothing else references.
function(sorvane_link_every_area target)
  get_property(area_libraries GLOBAL PROPERTY SORVANE_AREA_LIBRARIES)
  foreach(lib IN LISTS area_libraries)
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
  endforeach()
  target_link_libraries(${target} PRIVATE ${area_libraries})
endfunction()
