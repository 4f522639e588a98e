/* Kernels for the interpreter benchmark, built for the SH-4 and for the host. */

typedef unsigned int u32;

int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

unsigned char crc_data[4096];

u32 crc32(int rounds) {
  u32 crc = 0xFFFFFFFFu;
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < 4096; ++i) {
      crc ^= crc_data[i];
      for (int k = 0; k < 8; ++k)
        crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  return ~crc;
}

float mat_a[16 * 16], mat_b[16 * 16], mat_c[16 * 16];

float matmul(int rounds) {
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 16; ++j) {
        float s = 0.0f;
        for (int k = 0; k < 16; ++k)
          s += mat_a[i * 16 + k] * mat_b[k * 16 + j];
        mat_c[i * 16 + j] = s * 0.5f + mat_c[i * 16 + j] * 0.5f;
      }
  return mat_c[17];
}

int sort_data[512];

int sort(int seed) {
  u32 x = (u32)seed;
  for (int i = 0; i < 512; ++i) {
    x = x * 1103515245u + 12345u;
    sort_data[i] = (int)(x >> 8);
  }
  for (int i = 1; i < 512; ++i) {
    int v = sort_data[i], j = i - 1;
    while (j >= 0 && sort_data[j] > v) {
      sort_data[j + 1] = sort_data[j];
      --j;
    }
    sort_data[j + 1] = v;
  }
  return sort_data[0] ^ sort_data[511];
}
