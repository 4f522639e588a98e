/* Kernels for the interpreter, built for the SH-4 and for the host: the host
   build gives the expected values. Only int, long long and float, no library. */

typedef unsigned int u32;

/* The sums are done in u32, where overflow wraps by definition; in int it would be undefined and
   the two builds could disagree. */
int mix(int a, int b, int c, int d) {
  u32 h = (u32)a;
  for (int i = 0; i < 64; ++i) {
    h = h * 31u + (u32)(b ^ i);
    h ^= (u32)((int)h >> 7);
    h += (u32)c - (u32)d * (u32)i;
    h = (h << 3) | (h >> 29);
  }
  return (int)h;
}

/* b must not be 0, and INT_MIN / -1 overflows. Division truncates toward zero: -7 and 2 give -3 +
   -1 = -4. */
int divide(int a, int b) { return a / b + a % b; }

u32 divide_unsigned(u32 a, u32 b) { return a / b * 3 + a % b; }

/* n must be positive or the loop does not advance; i stays below 32, so each shift count is valid. */
int shifts(int x, int n) {
  u32 ux = (u32)x;
  u32 r = 0;
  for (int i = 0; i < 32; i += n)
    r += (u32)((x >> i) ^ (int)(ux >> i) ^ (int)(ux << i));
  return (int)r;
}

int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

static int fib_like(int v) { return fib(v + 3); }

/* Case 4 goes through two calls: fib(7) = 13. */
int classify(int v) {
  switch (v) {
  case 0: return v * 3 + 1;
  case 1: return v ^ 0x55;
  case 2: return v << 4;
  case 3: return 41 - v * v;
  case 4: return fib_like(v);
  case 5: return v * v * v;
  case 6: return (v + 100) / 7;
  case 7: return -v;
  case 8: return v | 0x300;
  case 9: return v - 1000;
  default: return -1;
  }
}

/* Starts at -2 to take the default case twice: classify_sum(1) goes -1, -4, then -4 * 3 + 1 = -11. */
int classify_sum(int n) {
  int s = 0;
  for (int i = -2; i < n; ++i)
    s = s * 3 + classify(i);
  return s;
}


/* The tables hold the extremes of each width, so a load extended with the wrong sign changes the
   sum in extend. */
signed char bytes[8] = {-1, 2, -128, 127, 5, -6, 7, -8};
short halves[8] = {-1, 2000, -32768, 32767, 5, -6000, 7, -8};
unsigned char ubytes[4] = {255, 1, 128, 0};
unsigned short uhalves[4] = {65535, 1, 32768, 0};

int extend(int k) {
  u32 s = 0;
  for (int i = 0; i < 8; ++i)
    s = s * 7u + (u32)(bytes[i] * k + halves[i]);
  for (int i = 0; i < 4; ++i)
    s += (u32)(ubytes[i] + uhalves[i]);
  return (int)s;
}

long long mul64(int a, int b, u32 c, u32 d) {
  long long p = (long long)a * b;
  unsigned long long q = (unsigned long long)c * d;
  return (long long)((unsigned long long)p ^ (q >> 3) ^ ((unsigned long long)p * 3u));
}

/* Six arguments: the last two on the stack. */
int six(int a, int b, int c, int d, int e, int f) { return a - b * 2 + c * 3 - d * 4 + e * 5 - f * 6; }

float poly(float x, float y) {
  float s = 0.0f;
  for (int i = 0; i < 16; ++i) {
    s = s * x + y / (float)(i + 1);
    s -= x * 0.25f;
  }
  return s;
}

float root(float x) { return __builtin_sqrtf(x) + __builtin_sqrtf(x * 2.0f); }

float floats_from(int a, int b) { return (float)a / (float)b + (float)(a * b); }

/* The conversion drops the fraction toward zero: 1.0 gives 3 and -1.0 gives -3. */
int to_int(float x) { return (int)(x * 3.5f); }
