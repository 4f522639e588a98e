/* A mixed integer workload, built for the sound CPU and for the host: its
   results on the interpreter must equal the host's. */
#include <stdint.h>

static const int8_t bytes[16] = {-128, -1, 0, 1, 127, -77, 55, 3, -9, 100, -100, 42, -42, 7, -7, 0};
static const int16_t halves[8] = {-32768, -1, 0, 1, 32767, -12345, 23456, 99};

static uint32_t rotl(uint32_t x, unsigned r) { return (x << (r & 31)) | (x >> ((32 - r) & 31)); }

static uint32_t pick(uint32_t k, uint32_t x) {
  switch (k & 7) {
  case 0: return x + 0x1234567u;
  case 1: return x ^ 0xA5A5A5A5u;
  case 2: return x * 2654435761u;
  case 3: return rotl(x, 13);
  case 4: return (uint32_t)((int32_t)x >> 7);
  case 5: return x >> 9;
  case 6: return ~x & 0xFFFF00FFu;
  default: return x - 977u;
  }
}

/* Shifts, rotates, multiplies, divisions, signed and unsigned compares,
   signed byte and halfword loads and a jump table. */
uint32_t mix32(uint32_t seed, uint32_t rounds) {
  uint32_t h = seed;
  for (uint32_t i = 0; i < rounds; ++i) {
    int32_t s = (int32_t)h;
    h = pick(h >> 3, h);
    h += (uint32_t)bytes[i & 15] * 31u + (uint32_t)halves[i & 7];
    if (s < -1000)
      h ^= (uint32_t)(s / 7);
    else if (h > 0x80000000u)
      h -= h % 1000u;
    h = rotl(h, i) + (h >> (i & 31)) + (uint32_t)(s >> (i & 31));
    h += (uint32_t)((int32_t)h / (int32_t)((i | 1) * 3)) + h / ((i & 15) + 1);
  }
  return h;
}

/* 64-bit arithmetic: long multiplies with accumulation, 64-bit shifts,
   compares and divisions. */
uint32_t mix64(uint32_t seed, uint32_t rounds) {
  uint64_t a = 0x0123456789ABCDEFull ^ seed;
  uint64_t b = (uint64_t)seed * 977u;
  for (uint32_t i = 0; i < rounds; ++i) {
    a = a * 6364136223846793005ull + 1442695040888963407ull;
    b += (uint64_t)((int64_t)(int32_t)(a >> 32) * (int32_t)(uint32_t)a);
    if ((int64_t)b < 0)
      b = (uint64_t)(-((int64_t)b >> 3));
    a ^= b << (i & 63);
    a += a / (uint64_t)((i & 255) + 3);
    b -= (uint64_t)((int64_t)b / (int64_t)(i + 1));
  }
  return (uint32_t)(a ^ (a >> 32)) ^ (uint32_t)b;
}

struct quad {
  uint32_t w[6];
};

static void copy_quads(struct quad* to, const struct quad* from, int n) {
  for (int i = 0; i < n; ++i)
    to[i] = from[i];
}

static uint32_t walk(uint32_t depth, uint32_t x) {
  if (depth == 0)
    return x;
  return walk(depth - 1, x * 3 + depth) ^ (x >> 1);
}

/* Block copies, byte stores, recursion and calls through pointers. */
uint32_t mix_memory(uint32_t seed, uint32_t n) {
  struct quad a[4], b[4];
  uint8_t buf[64];
  uint32_t (*const ops[2])(uint32_t, uint32_t) = {mix32, mix64};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 6; ++j)
      a[i].w[j] = seed * (uint32_t)(i * 6 + j + 1);
  copy_quads(b, a, 4);
  for (uint32_t i = 0; i < 64; ++i)
    buf[i] = (uint8_t)(b[i & 3].w[i % 6] >> (i & 7));
  uint32_t h = walk(n & 31, seed);
  for (uint32_t i = 0; i < 64; ++i)
    h = h * 33u + buf[i];
  return h ^ ops[n & 1](h, 3);
}
