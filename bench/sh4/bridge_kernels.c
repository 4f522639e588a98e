/* Kernels for the interpreter benchmark, built for the SH-4 and for the host
   (twice: as the project builds, and without the vectoriser). */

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

/* The CRC's bytes and a float sum that feeds on the CRC, one step of each
   per byte: a loop-carried chain that no vector unit can spread. */
float crc_float(int rounds) {
  u32 crc = 0xFFFFFFFFu;
  float acc = 0.0f;
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < 4096; ++i) {
      crc ^= crc_data[i];
      for (int k = 0; k < 8; ++k)
        crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
      acc = acc * 0.999f + (float)(int)(crc & 0xFFu) * mat_a[i & 255];
    }
  return acc + (float)(int)(crc >> 16);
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

/* The least an interpreted call costs: entry, return and the bridge around
   them. */
int identity(int n) { return n; }

/* A stand-in for the chunk-model paths that run on the interpreter, with
   their kind of work per vertex: each normal vertex transformed by a 3x4
   matrix, projected and lit by one directional light into a 16-byte work
   entry (the vertex function), then written from the work entry as a 32-byte
   vertex parameter, in strips of 100 (the strip writer). */
float vertex_data[1000 * 6];
float work_data[1000 * 4];
u32 vertex_params[1000 * 8];

static const float view[12] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, -50.0f};

typedef union {
  float f;
  u32 u;
} word;

static u32 bits_of(float f) {
  word w;
  w.f = f;
  return w.u;
}

float strip_vertices(int count) {
  const float* m = view;
  for (int i = 0; i < count; ++i) {
    const float* v = vertex_data + 6 * i;
    float* w = work_data + 4 * i;
    const float x = m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + m[3];
    const float y = m[4] * v[0] + m[5] * v[1] + m[6] * v[2] + m[7];
    const float z = m[8] * v[0] + m[9] * v[1] + m[10] * v[2] + m[11];
    const float nz = m[8] * v[3] + m[9] * v[4] + m[10] * v[5];
    const float q = -1.0f / z;
    float light = nz * 0.8f;
    if (light < 0.0f)
      light = 0.0f;
    w[0] = 320.0f + x * q * 320.0f;
    w[1] = 240.0f - y * q * 320.0f;
    w[2] = q;
    w[3] = light + 0.2f;
  }
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float* w = work_data + 4 * i;
    u32* p = vertex_params + 8 * i;
    const u32 level = (u32)(int)(w[3] * 255.0f);
    p[0] = 0xE0000000u | (i % 100 == 99 ? 0x10000000u : 0u);
    p[1] = bits_of(w[0]);
    p[2] = bits_of(w[1]);
    p[3] = bits_of(w[2]);
    p[4] = 0;
    p[5] = 0;
    p[6] = 0xFF000000u | level << 16 | level << 8 | level;
    p[7] = 0;
    sum += w[0] + w[1];
  }
  return sum;
}
