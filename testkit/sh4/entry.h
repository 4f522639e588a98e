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
