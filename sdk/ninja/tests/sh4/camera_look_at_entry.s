/* njCameraExLookAt's entry, 2 bytes past a word boundary (the image starts 2
   bytes early with a nop): on to the body built elsewhere, with pr untouched. */
  .section .text.entry, "ax"
  .short 0x0009, 0xd001, 0x402b, 0x0009
  .long 0x8C3C3000
