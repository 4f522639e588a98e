/* kdDevGetStorageInfo as machine code at its guest address, with its own
   search for the storage definition. */
__asm__(".section .text.entry, \"ax\"\n"

        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  nop\n"
        "  nop\n"
        "  .align 2\n"
        "1: .long c_storage\n"
        "  .text\n");

int c_storage(volatile short* out, const unsigned* info) {
  unsigned types = info[0];
  const unsigned char* d = 0;
  const unsigned char* at = (const unsigned char*)(info + 1);
  int bit = 31;
  do {
    unsigned b = 1u << bit;
    if (types & b) {
      if (b == 2) {
        d = at;
        break;
      }
      at += 4;
    }
  } while (--bit >= 0);
  if (d == 0)
    return -1;
  out[0] = (short)(d[0] + 1);
  out[1] = (short)((d[1] + 1) * 32);
  out[2] = (short)(d[2] >> 4);
  out[3] = (short)(d[2] & 15);
  out[4] = (short)(d[3] >> 7);
  return 0;
}
