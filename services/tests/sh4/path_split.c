/* The CRI layer's split of a path into device and file name as machine code
   at its guest address. */
#include "testkit/sh4/entry.h"

SH4_ENTRY_AT_HALFWORD(c_path_split);

void c_path_split(char* device, char* file, const char* path) {
  int i = 0;
  while (i < 297 && path[i] != ':' && path[i] != 0) {
    device[i] = path[i];
    ++i;
  }
  device[i] = 0;
  if (path[i] != 0) {
    int j = 0;
    for (int k = i + 1; k < 297 && path[k] != ':' && path[k] != 0; ++k)
      file[j++] = path[k];
    file[j] = 0;
    for (char* d = device;; ++d) {
      if (*d >= 'a' && *d <= 'z')
        *d = (char)(*d - 32);
      if (*d == 0)
        break;
    }
  } else {
    int n = 0;
    do
      file[n] = device[n];
    while (device[n++] != 0);
    device[0] = 0;
  }
}
