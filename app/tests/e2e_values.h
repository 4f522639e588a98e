/* The values the test program computes, shared by its SH-4 build and the
   host build that gives the expected results. Integer and float arithmetic
   only, no library calls. */
#ifndef SORVANE_E2E_VALUES_H
#define SORVANE_E2E_VALUES_H

static inline unsigned int e2e_sum_of_squares(int n) {
  unsigned int s = 0;
  for (int i = 1; i <= n; ++i)
    s += (unsigned int)(i * i);
  return s;
}

/* A bitwise CRC-32 of a small generated table. */
static inline unsigned int e2e_crc(void) {
  unsigned int crc = 0xFFFFFFFFu;
  for (int i = 0; i < 256; ++i) {
    crc ^= (unsigned int)((i * 7 + 3) & 0xFF);
    for (int b = 0; b < 8; ++b)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

/* Signed divisions, which the SH-4 build does through its compiler's helper. */
static inline int e2e_divisions(void) {
  int acc = 0;
  for (int i = -50; i < 50; ++i)
    acc += (i * 1000 + 7) / (i == 0 ? 3 : i);
  return acc;
}

/* Float steps that round: a series of thirds. */
static inline float e2e_float(void) {
  float x = 0.0f;
  for (int i = 1; i <= 20; ++i)
    x = x + (float)i / 3.0f;
  return x;
}

#endif
