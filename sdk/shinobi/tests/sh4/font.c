/* The font's glyph offset for a kind and a code, as machine code at its guest
   address, written from the offset rules. That address is two bytes past a
   word boundary: the image starts two bytes lower with a nop. */
#include "testkit/sh4/entry.h"

SH4_ENTRY_AT_HALFWORD(c_font_addr);

static int code_class(unsigned code) {
  unsigned hi = code >> 8, lo = code & 0xFF;
  if (code <= 0xFF)
    return ((code & 0x60) != 0 && code != 0x7F) ? 0 : -1;
  if (!(code & 0x8000) || hi == 0x80 || (hi >= 0xA0 && hi <= 0xDF) || (code >= 0x8397 && code <= 0x889E) ||
      lo == 0x7F || lo < 0x40 || lo > 0xFC)
    return -2;
  if (code < 0x8397)
    return 1;
  if (code < 0x9873)
    return 2;
  if (code < 0xEAA5)
    return 3;
  return -2;
}

static unsigned wide(unsigned code, int cls) {
  unsigned h = code >> 8, t = code & 0xFF, j1, j2;
  if ((h & 0x60) == 0x60)
    h -= 0xB0;
  else
    h -= 0x70;
  if (t > 0x7F)
    t -= 1;
  if (t < 0x9E) {
    j1 = 2 * h - 1;
    j2 = t - 0x1F;
  } else {
    j1 = 2 * h;
    j2 = t - 0x7D;
  }
  if (cls == 1)
    return 10368 + 72 * ((j1 - 0x21) * 94 + (j2 - 0x21));
  return 57744 + 72 * ((j1 - 0x30) * 94 + (j2 - 0x21));
}

unsigned c_font_addr(int kind, unsigned short code) {
  int cls = code_class(code);
  if (kind == 8 || kind == 9)
    return 0x2880;
  if (cls == 0) {
    unsigned b = code;
    if (kind == 0)
      return b == 0x20 ? 0x2880 : b >= 0x80 ? 36 * b - 2304 : 36 * b - 1152;
    if (kind >= 1 && kind <= 4) {
      if (b >= 0x80)
        return 36 * b + 1152;
      if (b == 0x20)
        return 0x2880;
      if (b == 0x5C)
        return 3420;
      if (b == 0x7E)
        b = 0x20;
      return 36 * b - 1152;
    }
    return 128;
  }
  if (cls == -1 || kind == 0 || kind == 1)
    return 0x2880;
  if (kind < 2 || kind > 4)
    return 0xFFFF81AC;
  if (cls >= 1 && cls <= kind - 1)
    return wide(code, cls);
  return wide(0x81AC, 1);
}
