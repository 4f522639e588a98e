/* The distance level's entry at its guest address. The function's own image
   is 72 bytes that end in the level factor, and the pan function follows at
   once, so the body built from C (sound_level.c) lies apart and this entry
   jumps there with pr untouched. */
__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long 0x8C1FF000\n"
        "  .text\n");
