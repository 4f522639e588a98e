/* The machine-code side of the differential tester's test pairs. Data lives
   at fixed guest addresses so that both sides name the same words. */
#define WORD(a) (*(volatile int*)(a))

#define DATA 0x8C0E0000
#define ENTRY(n) (0x8C0D0000 + 16 * (n))

int add_store(int a, int b) {
  WORD(DATA + 0) = a + b;
  WORD(DATA + 4) = a - b;
  return a * b;
}

/* Calls store_b through its guest address: the call leaves the interpreter
   when a host function is registered there. */
int calls_b(int x) {
  ((void (*)(int))ENTRY(2))(x + 1);
  return 0;
}

void store_b(int x) { WORD(DATA + 0x10) = x; }

/* Never returns. */
void spin(void) {
  WORD(DATA + 0x20) = 1;
  for (;;)
    WORD(DATA + 0x24) += 1;
}

/* The host function at ENTRY(7) throws. */
void calls_thrower(void) {
  WORD(DATA + 0x30) = 7;
  ((void (*)(void))(0x8C0D0070))();
}

int sum6(int a, int b, int c, int d, int e, int f) {
  WORD(DATA + 0x40) = e;
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;
}

/* Reads a device register until it changes, which it never does here. */
void polls(void) {
  WORD(DATA + 0x50) = 2;
  while (WORD(0xA05F8000) == WORD(0xA05F8000))
    ;
}

/* One block to the tile accelerator's first list window through a store
   queue. */
void ta_block(int x) {
  volatile unsigned* sq = (volatile unsigned*)0xE2000000;
  for (int i = 0; i < 8; ++i)
    sq[i] = (unsigned)(x + i);
  __asm__ volatile("pref @%0" : : "r"(sq) : "memory");
}
