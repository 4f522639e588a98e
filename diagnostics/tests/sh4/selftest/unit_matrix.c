/* The unit matrix into the matrix at m, or into the XF bank (the current
   matrix) when m is 0. */
void unit_matrix(float* m) __attribute__((section(".text.entry")));
void unit_matrix(float* m) {
  if (m) {
    for (int i = 0; i < 16; ++i)
      m[i] = i % 5 == 0 ? 1.0f : 0.0f;
    return;
  }
  __asm__ volatile("frchg\n"
                   "fldi1 fr0\n fldi0 fr1\n fldi0 fr2\n fldi0 fr3\n"
                   "fldi0 fr4\n fldi1 fr5\n fldi0 fr6\n fldi0 fr7\n"
                   "fldi0 fr8\n fldi0 fr9\n fldi1 fr10\n fldi0 fr11\n"
                   "fldi0 fr12\n fldi0 fr13\n fldi0 fr14\n fldi1 fr15\n"
                   "frchg\n");
}
