/* The one-angle interpolator's entry at its guest address: on to the motion
   keys' program built in free memory, with pr untouched. */
  .section .text.entry, "ax"
  mov.l 1f, r0
  jmp @r0
  nop
  nop
  .align 2
1: .long 0x8C3C0000
