/* The compaction of one set of texture memory, calling the allocator's
   primitives, the chunked copy and the small-VQ record search at their
   addresses, for the differential test. Built without optimisation: the
   cross compiler's optimised code drops the zero tests of the queue walks. */
typedef unsigned int u32;
typedef unsigned short u16;

#define WORD(a) (*(volatile u32*)(a))
#define HALF(a) (*(volatile u16*)(a))
/* Byte offsets in a block record. The walks below rely on both the free and the used list being
   sorted by START. */
#define PREV 4
#define NEXT 8
#define START 12
#define SIZE 16
#define OWNER 20

typedef u32 (*fn0)(void);
typedef u32 (*fn1)(u32);
typedef u32 (*fn2)(u32, u32);
typedef u32 (*fn3)(u32, u32, u32);

/* fh and ft are the addresses of the free list's head and tail words, uh that of the used list's
   head. Used blocks slide down into the free block before them, so the gap d travels upwards.
   Returns 0 when done and 3 when no spare record can be had. */
__attribute__((section(".text.entry"), optimize("O0"))) u32 compaction(u32 fh, u32 ft, u32 uh) {
  u32 d = WORD(fh), g = WORD(uh);
  if (d == 0 || g == 0)
    return 0;
  while (g != 0) {
    /* Bit 1 marks a block that stays put. The gap moves on to the first free block above it, then
       g to the first used block above that, and the new g is tested afresh. */
    if (HALF(g) & 2) {
      while (WORD(d + START) < WORD(g + START)) {
        d = WORD(d + NEXT);
        if (d == 0)
          return 0;
      }
      while (WORD(g + START) < WORD(d + START)) {
        g = WORD(g + NEXT);
        if (g == 0)
          return 0;
      }
      continue;
    }
    if (WORD(d + START) + WORD(d + SIZE) == WORD(g + START)) {
      u32 old, m;
      /* Moved data must start on a 32-byte boundary, so the odd bytes in front are split off as a
         free block of their own. A gap at 0x1008 leaves 24 bytes there and goes on from 0x1020. */
      if (WORD(d + START) % 32 != 0) {
        u32 r = ((fn0)0x8C03EC44)();
        if (r == 0)
          return 3;
        /* The old start must be saved in r before the next line rounds it up. */
        WORD(r + START) = WORD(d + START);
        WORD(d + START) = (WORD(d + START) + 31) & ~31u;
        WORD(r + SIZE) = WORD(d + START) - WORD(r + START);
        WORD(d + SIZE) -= WORD(r + SIZE);
        if (WORD(d + PREV) == 0)
          ((fn3)0x8C03ED10)(fh, ft, r);
        else
          ((fn3)0x8C03ED34)(ft, r, WORD(d + PREV));
      }
      /* The old address is needed after START is overwritten, for the record search and the shift. */
      old = WORD(g + START);
      ((fn3)0x8C039CFA)(WORD(d + START), old, WORD(g + SIZE));
      WORD(g + START) = WORD(d + START);
      /* The gap keeps its size and lands behind the moved block: with the gap at 0x1000 and a
         block of 0x400 bytes, the gap ends up at 0x1400. */
      WORD(d + START) = WORD(d + START) + WORD(g + SIZE);
      if ((HALF(g) & 4) == 0) {
        /* OWNER holds the address of the word that points at the texture, so the owner sees the
           new place at once. */
        WORD(WORD(g + OWNER)) = WORD(g + START);
      } else {
        u32 rec = ((fn1)0x8C039EB4)(old);
        if (rec != 0) {
          /* A small-VQ block is shared by up to 16 textures, so each non-zero slot's pointer is
             lowered by the distance moved, keeping its offset inside the block. */
          u32 k, shift = (old - WORD(g + START)) & ~3u;
          WORD(rec + 8) = WORD(g + START);
          for (k = 0; k < 16; ++k) {
            u32 w = WORD(rec + 12 + 4 * k);
            if (w != 0)
              WORD(w) = WORD(w) - shift;
          }
        }
      }
      m = WORD(d + NEXT);
      if (m != 0 && WORD(d + START) + WORD(d + SIZE) == WORD(m + START)) {
        /* The size must be taken over before m is unlinked and its record given back. */
        WORD(d + SIZE) += WORD(m + SIZE);
        ((fn3)0x8C03ED50)(fh, ft, m);
        ((fn1)0x8C03ECCC)(m);
      }
    }
    while (WORD(g + START) < WORD(d + START)) {
      g = WORD(g + NEXT);
      if (g == 0)
        return 0;
    }
  }
  return 0;
}
