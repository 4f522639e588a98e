/* A vector through a row-major matrix, without its translation. */
void calc_vector(const float* m, const float* p, float* o) __attribute__((section(".text.entry")));
void calc_vector(const float* m, const float* p, float* o) {
  for (int i = 0; i < 3; ++i)
    o[i] = p[0] * m[i] + p[1] * m[4 + i] + p[2] * m[8 + i];
}
