/* njCheckFileName: copies the name and appends the extension unless the
   name's last four characters, upper-cased through the C runtime's class
   table of the program image (bit 0x02 lower case), are the extension with
   its dot. A name shorter than four characters gets the extension. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_check_file_name);

static int length(const char* s) {
  int n = 0;
  while (s[n] != 0)
    ++n;
  return n;
}

static void copy(char* to, const char* from) {
  int i = 0;
  do
    to[i] = from[i];
  while (from[i++] != 0);
}

void c_check_file_name(char* dst, const char* name, const char* ext) {
  const unsigned char* classes = (const unsigned char*)0x8C0CC8A8;
  const int n = length(name);
  int ends_in_ext = 0;
  if (n >= 4) {
    char tail[8];
    copy(tail, name + n - 4);
    for (int i = 0; tail[i] != 0; ++i)
      if (classes[(unsigned char)tail[i]] & 0x02)
        tail[i] = (char)(tail[i] - 32);
    int i = 0;
    while (tail[i] != 0 && tail[i] == ext[i])
      ++i;
    ends_in_ext = tail[0] == '.' && tail[i] == ext[i];
  }
  copy(dst, name);
  if (!ends_in_ext)
    copy(dst + length(dst), ext);
}
