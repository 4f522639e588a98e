/* kdDevGetFD as machine code at its guest address. */
#include "devinfo.h"
#include "testkit/sh4/entry.h"
SH4_ENTRY(c_fd);

unsigned c_fd(const unsigned* info, unsigned function) { return find_definition(info, function); }
