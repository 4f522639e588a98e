# Turns a flat binary and its symbol list (nm output) into a C++ source that
# defines one testkit::Blob.  Called with -DBIN= -DSYMS= -DOUT= -DNAME= -DBASE=
file(READ ${BIN} hex HEX)
string(LENGTH "${hex}" hex_len)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(STRINGS ${SYMS} sym_lines)
set(sym_rows "")
foreach(line IN LISTS sym_lines)
  if(line MATCHES "^([0-9a-fA-F]+) [TtDdBbRr] ([A-Za-z_][A-Za-z0-9_.$]*)$")
    string(APPEND sym_rows "    {\"${CMAKE_MATCH_2}\", 0x${CMAKE_MATCH_1}u},\n")
  endif()
endforeach()
file(WRITE ${OUT} "// Generated from ${BIN}; do not edit.\n#include \"testkit/blob.h\"\n"
  "namespace {\nconst unsigned char bytes[] = {${bytes} 0};\n"
  "const testkit::Symbol symbols[] = {\n${sym_rows}    {nullptr, 0}};\n}\n"
  "namespace testkit::blobs {\nextern const Blob ${NAME};\n"
  "const Blob ${NAME} = {\"${NAME}\", bytes, sizeof(bytes) - 1, ${BASE}u, symbols};\n}\n")
