/* The GD-ROM library's seek on a handle as machine code at its guest address. */
/* The address is 2 bytes past a word boundary: the image starts 2 bytes
   before it, so that the jump's literal is aligned (mov.l @(1,pc),r0 there
   reads 6 bytes on). */
__asm__(".section .text.entry, \"ax\"\n"
        "  .balign 4\n"
        "  .short 0x0009, 0xd001, 0x402b, 0x0009\n"
        "  .long c_seek\n"
        "  .text\n");

int c_seek(char* h, int offset, int origin) {
  if (h == 0 || *(short*)(h + 76) == 0)
    return -10;
  int sectors = *(int*)(h + 16);
  int target;
  if (origin == 0)
    target = offset;
  else if (origin == 1)
    target = *(int*)(h + 20) + offset;
  else if (origin == 2)
    target = sectors + offset;
  else
    return -16;
  if (target < 0 || target > sectors)
    return -17;
  *(int*)(h + 20) = target;
  return 0;
}
