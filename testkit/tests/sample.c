/* A tiny freestanding program: a global table and a function over it. */
int table[4] = {3, 1, 4, 1};

int sum_table(void) {
  int s = 0;
  for (int i = 0; i < 4; ++i)
    s += table[i];
  return s;
}

int divide(int a, int b) { return a / b; }
