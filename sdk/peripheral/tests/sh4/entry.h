/* The entry of a test function's machine code at its guest address: it jumps on
   to the C function with pr untouched. ENTRY_2_EARLY is for an address 2 bytes
   past a word boundary, the image starting 2 bytes before it so that the
   jump's literal is aligned. */
#ifndef PERIPHERAL_TEST_ENTRY_H
#define PERIPHERAL_TEST_ENTRY_H

#define ENTRY_STUB(fn)                                                                                                 \
  "  mov.l 1f, r0\n"                                                                                                   \
  "  jmp @r0\n"                                                                                                        \
  "  nop\n"                                                                                                            \
  "  nop\n"                                                                                                            \
  "  .align 2\n"                                                                                                       \
  "1: .long " #fn "\n"                                                                                                 \
  "  .text\n"
#define ENTRY(fn) __asm__(".section .text.entry, \"ax\"\n" ENTRY_STUB(fn))
#define ENTRY_2_EARLY(fn) __asm__(".section .text.entry, \"ax\"\n  nop\n" ENTRY_STUB(fn))

#endif
