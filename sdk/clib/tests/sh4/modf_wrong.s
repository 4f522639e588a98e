/* The double modf as the C library returns it for 2.75: 0.75 in fr0 (high
   word) and fr1 (low word), the integral part, 2.0, stored little-endian at r4.
   This one answers 0.5, for the tester to catch. */
  .section .text.entry, "ax"
  .global modf_wrong
modf_wrong:
  mov.l 1f, r0
  lds r0, fpul
  fsts fpul, fr0
  mov #0, r1
  lds r1, fpul
  fsts fpul, fr1
  mov.l r1, @r4
  mov.l 2f, r2
  mov.l r2, @(4, r4)
  rts
  nop
  .align 2
1: .long 0x3FE00000
2: .long 0x40000000
