# The graphics driver: a frame of the capture road, and copies into texture
# memory with asynchronous copies on and off.
if(TARGET kamui_driver_setup)
  sorvane_benchmark(bench_kamui SOURCES ${CMAKE_CURRENT_LIST_DIR}/kamui_capture.cpp LIBS kamui_driver_setup)
  target_link_options(bench_kamui PRIVATE "LINKER:--undefined=_ZN4game11text_printfEffjPKjj"
                      "LINKER:--undefined=_ZN4game12format_wordsE4gptrIcEjPKjj")
endif()
