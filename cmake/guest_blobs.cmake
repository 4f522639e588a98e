# sorvane_guest_blobs(<library> CPU sh4|arm BASE <address> [OPT -O1] SOURCES a.c b.s ...)
# Builds each source (with any extra sources of the same blob given as
# "main.c+helper.s") into a flat image at BASE and links a library holding
# testkit::blobs::<stem> for each. OPT replaces the SH-4 build's -O2, for a
# twin that the cross compiler miscompiles at -O2. The includer finds the
# cross tools (SH4_GCC, SH4_OBJCOPY, SH4_NM, ARM_GCC, ARM_OBJCOPY, ARM_NM) and
# defines the testkit library that holds testkit::Blob.
function(sorvane_guest_blobs lib)
  cmake_parse_arguments(ARG "" "CPU;BASE;OPT" "SOURCES" ${ARGN})
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH root)
  set(linker_script ${root}/testkit/guest.ld)
  if(NOT ARG_OPT)
    set(ARG_OPT -O2)
  endif()
  if(ARG_CPU STREQUAL "sh4")
    set(cc ${SH4_GCC})
    set(objcopy ${SH4_OBJCOPY})
    set(nm ${SH4_NM})
    set(flags -m4 -ml ${ARG_OPT} -ffreestanding -fno-builtin -ffp-contract=off -fno-math-errno
              -fno-pic -fno-asynchronous-unwind-tables)
    set(libs -lgcc)
  else()
    set(cc ${ARM_GCC})
    set(objcopy ${ARM_OBJCOPY})
    set(nm ${ARM_NM})
    set(flags -mcpu=arm7tdmi -marm -O2 -ffreestanding -fno-builtin -fno-pic
              -fno-asynchronous-unwind-tables)
    set(libs -lgcc)
  endif()
  set(generated "")
  foreach(spec IN LISTS ARG_SOURCES)
    string(REPLACE "+" ";" parts ${spec})
    list(GET parts 0 first)
    get_filename_component(stem ${first} NAME_WE)
    set(name ${ARG_CPU}_${stem})
    set(srcs "")
    foreach(p IN LISTS parts)
      list(APPEND srcs ${CMAKE_CURRENT_SOURCE_DIR}/${p})
    endforeach()
    set(elf ${CMAKE_CURRENT_BINARY_DIR}/${name}.elf)
    set(bin ${CMAKE_CURRENT_BINARY_DIR}/${name}.bin)
    set(syms ${CMAKE_CURRENT_BINARY_DIR}/${name}.syms)
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_blob.cpp)
    add_custom_command(
      OUTPUT ${cpp}
      COMMAND ${cc} ${flags} -I${root} -nostdlib -nostartfiles -static -T ${linker_script}
              -Wl,--defsym=blob_base=${ARG_BASE} -Wl,--build-id=none -Wl,--no-warn-rwx-segments -o ${elf} ${srcs} ${libs}
      COMMAND ${objcopy} -O binary ${elf} ${bin}
      COMMAND ${nm} ${elf} > ${syms}
      COMMAND ${CMAKE_COMMAND} -DBIN=${bin} -DSYMS=${syms} -DOUT=${cpp} -DNAME=${name}
              -DBASE=${ARG_BASE} -P ${root}/cmake/embed_blob.cmake
      DEPENDS ${srcs} ${linker_script} ${root}/cmake/embed_blob.cmake
      COMMENT "Building ${ARG_CPU} test program ${name}"
      VERBATIM)
    list(APPEND generated ${cpp})
  endforeach()
  add_library(${lib} STATIC ${generated})
  target_link_libraries(${lib} PUBLIC testkit)
endfunction()
