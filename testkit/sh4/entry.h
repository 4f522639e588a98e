/* The entry of an SH-4 test program that stands at a carried function's guest
   address: it jumps on to the C function with pr untouched, so the function
   returns straight to the caller. Used once per program, at file scope. */
#pragma once

#define SH4_ENTRY(function)                                                                                            \
  __asm__(".section .text.entry, \"ax\"\n"                                                                             \
          "  mov.l 1f, r0\n"                                                                                           \
          "  jmp @r0\n"                                                                                                \
          "  nop\n"                                                                                                    \
          "  nop\n"                                                                                                    \
          "  .align 2\n"                                                                                               \
          "1: .long " #function "\n"                                                                                   \
          "  .text\n")

/* The same for a guest address 2 bytes past a word boundary. The program is
   built for an image that starts 2 bytes before the address (BASE = address -
   2), whose first halfword is a nop: mov.l @(1,pc) at the address then reads
   an aligned literal 6 bytes on. */
#define SH4_ENTRY_AT_HALFWORD(function)                                                                                \
  __asm__(".section .text.entry, \"ax\"\n"                                                                             \
          "  .balign 4\n"                                                                                              \
          "  .short 0x0009, 0xd001, 0x402b, 0x0009\n"                                                                  \
          "  .long " #function "\n"                                                                                    \
          "  .text\n")
