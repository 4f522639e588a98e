# The 3-D library: a point through the current matrix, and a 4-vertex textured
# 3-D polygon written into a capture window; chunk models of 1,000 vertices.
if(TARGET sdk_ninja)
  sorvane_benchmark(bench_ninja SOURCES ${CMAKE_CURRENT_LIST_DIR}/ninja_draw.cpp LIBS sdk_ninja)
  target_link_options(bench_ninja PRIVATE "LINKER:--undefined=_ZN4game11text_printfEffjPKjj"
                      "LINKER:--undefined=_ZN4game12format_wordsE4gptrIcEjPKjj")
  sorvane_benchmark(bench_ninja_chunk SOURCES ${CMAKE_CURRENT_LIST_DIR}/ninja_chunk.cpp LIBS sdk_ninja)
  target_link_options(bench_ninja_chunk PRIVATE "LINKER:--undefined=_ZN4game11text_printfEffjPKjj"
                      "LINKER:--undefined=_ZN4game12format_wordsE4gptrIcEjPKjj")
endif()
