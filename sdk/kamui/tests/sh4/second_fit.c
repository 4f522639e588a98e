/* Texture-memory allocation that prefers 2 KB boundaries, calling the
   allocator's primitives at their addresses, for the differential test.
   Built without optimisation: the cross compiler's optimised code drops the
   zero tests of the queue walk. */
typedef unsigned int u32;
typedef unsigned short u16;

/* The routine starts two bytes past a word boundary: the image begins two
   bytes early, and the entry jumps to the body, which the compiler keeps on
   a word boundary for its constants. */
__asm__(".section .text.entry,\"ax\"\n"
        "\t.short 0x0009\n"
        "\tmov.l 1f, r0\n"
        "\tjmp @r0\n"
        "\tnop\n"
        "1:\t.long second_fit\n"
        "\t.text\n");

#define WORD(a) (*(volatile u32*)(a))
#define HALF(a) (*(volatile u16*)(a))

typedef u32 (*abs_alloc)(int type, u32 size, u32 out, int set);
typedef u32 (*alloc_entry)(void);
typedef void (*queue_op)(u32 top, u32 tail, u32 entry);

__attribute__((optimize("O0"))) u32 second_fit(int type, u32 size, u32 out, int set) {
  u32 s = set != 0 ? 1 : 0;
  u32 used = 0x8C0CF294 + 16 * s, free_top = 0x8C0CF29C + 16 * s;
  u32 need = (size + 31) & ~31u;
  u32 first = 0, chosen = 0, place = 0, b;
  for (b = WORD(free_top); b != 0; b = WORD(b + 8)) {
    u32 a, end, boundary;
    if (WORD(b + 16) < need)
      continue;
    if (first == 0)
      first = b;
    a = WORD(b + 12);
    end = a + WORD(b + 16);
    boundary = (a & ~0x7FFu) + 0x800;
    if ((a & 0x7FF) == 0 || end <= boundary || need <= boundary - a) {
      chosen = b;
      place = a;
      break;
    }
    if (need <= end - boundary) {
      chosen = b;
      place = boundary;
      break;
    }
  }
  if (chosen == 0) {
    if (first == 0)
      return 3;
    chosen = first;
    place = WORD(first + 12);
  }
  if (place != WORD(chosen + 12)) {
    WORD(out) = place;
    return ((abs_alloc)0x8C03E700)(0, need, out, set);
  }
  {
    u32 taken = chosen;
    u16 flags = (u16)(1 | (s ? 0x20 : 0x10) | (u16)type);
    if (WORD(chosen + 16) == need) {
      ((queue_op)0x8C03ED50)(free_top, free_top + 4, chosen);
      ((queue_op)0x8C03ED10)(used, used + 4, chosen);
    } else {
      taken = ((alloc_entry)0x8C03EC44)();
      if (taken == 0)
        return 3;
      WORD(taken + 12) = WORD(chosen + 12);
      WORD(taken + 16) = need;
      WORD(chosen + 16) -= need;
      WORD(chosen + 12) += need;
      ((queue_op)0x8C03ED10)(used, used + 4, taken);
    }
    WORD(out) = WORD(taken + 12);
    WORD(taken + 20) = out;
    HALF(taken) = flags;
  }
  return 0;
}
