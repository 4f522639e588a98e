/* The visual-memory conversions: a picture of 48 x 32 bytes (lit when bit 3 is
   set) packed eight pixels a byte into a 192-byte screen image; where(b) is the
   screen byte of the picture's b-th run of eight pixels. */
#ifndef PERIPHERAL_TEST_LCD_H
#define PERIPHERAL_TEST_LCD_H

static void convert(volatile unsigned char* image, const unsigned char* picture, int first_in_bit7,
                    int (*where)(int b)) {
  int b = 0;
  do {
    unsigned char v = 0;
    int i = 0;
    do {
      if (picture[8 * b + i] & 8)
        v |= first_in_bit7 ? (unsigned char)(0x80 >> i) : (unsigned char)(1 << i);
    } while (++i < 8);
    image[where(b)] = v;
  } while (++b < 192);
}

#endif
