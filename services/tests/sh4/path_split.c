/* The CRI layer's split of a path into device and file name as machine code
   at its guest address. */
/* The address is 2 bytes past a word boundary: the image starts 2 bytes
   before it, so that the jump's literal is aligned (mov.l @(1,pc),r0 there
   reads 6 bytes on). */
__asm__(".section .text.entry, \"ax\"\n"
        "  .balign 4\n"
        "  .short 0x0009, 0xd001, 0x402b, 0x0009\n"
        "  .long c_path_split\n"
        "  .text\n");

void c_path_split(char* device, char* file, const char* path) {
  int i = 0;
  while (i < 297 && path[i] != ':' && path[i] != 0) {
    device[i] = path[i];
    ++i;
  }
  device[i] = 0;
  if (path[i] != 0) {
    int j = 0;
    for (int k = i + 1; k < 297 && path[k] != ':' && path[k] != 0; ++k)
      file[j++] = path[k];
    file[j] = 0;
    for (char* d = device;; ++d) {
      if (*d >= 'a' && *d <= 'z')
        *d = (char)(*d - 32);
      if (*d == 0)
        break;
    }
  } else {
    int n = 0;
    do
      file[n] = device[n];
    while (device[n++] != 0);
    device[0] = 0;
  }
}
