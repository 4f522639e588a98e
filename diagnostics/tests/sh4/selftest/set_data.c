/* Sprite vertices (six words each) to the tile accelerator through the store
   queues, addressed through the word at 0x8C10B360. */
void set_data(const unsigned* v, int n) __attribute__((section(".text.entry")));
void set_data(const unsigned* v, int n) {
  volatile unsigned* queue_word = (volatile unsigned*)0x8C10B360;
  unsigned q = *queue_word;
  for (int i = 0; i < n; ++i) {
    volatile unsigned* sq = (volatile unsigned*)q;
    for (int w = 0; w < 6; ++w)
      sq[w] = v[6 * i + w];
    sq[6] = 0;
    sq[7] = (unsigned)i;
    __asm__ volatile("pref @%0" : : "r"(q) : "memory");
    q = 0xE0000000u | ((q + 32) & 0x03FFFFE0u);
  }
  *queue_word = q;
}
