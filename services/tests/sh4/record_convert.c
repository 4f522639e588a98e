/* The GD-ROM library's conversion of an ISO9660 directory record into a
   directory-table entry, as machine code at its guest address: extent, data
   length, flags, the identifier (a file's without its last two characters,
   a directory's 0 and 1 as "." and ".."), then the name's hash. */
#include "testkit/sh4/entry.h"

SH4_ENTRY(c_record_convert);

static void copy(const unsigned char* from, unsigned char* to, int count) {
  for (int i = 0; i < count; ++i)
    to[i] = from[i];
}

static unsigned name_hash(const unsigned char* s) {
  unsigned sum = 0;
  for (; *s != 0; ++s) {
    int c = (signed char)*s;
    if (c >= 'a' && c <= 'z')
      c -= 32;
    sum += (unsigned char)c;
  }
  return ((0xDA + sum) >> 2) & 0xFF;
}

unsigned c_record_convert(const unsigned char* record, unsigned char* entry) {
  const unsigned length = record[0];
  if (length < 34)
    return 0;
  copy(record + 2, entry, 4);
  copy(record + 10, entry + 4, 4);
  entry[8] = record[25];
  const int n = record[32];
  const int directory = (entry[8] & 0x02) != 0;
  const int m = directory ? n : n - 2;
  copy(record + 33, entry + 10, m);
  entry[10 + m] = 0;
  if (directory) {
    if (entry[10] == 0) {
      entry[10] = '.';
    } else if (entry[10] == 1) {
      entry[10] = '.';
      entry[11] = '.';
      entry[12] = 0;
    }
  }
  entry[9] = (unsigned char)name_hash(entry + 10);
  return length;
}
