@ A minimal sound driver: timer A interrupts the sound CPU through its FIQ at
@ level 5; the handler counts them, notes the level it reads back, clears the
@ pending bit and acknowledges. The main loop counts its own iterations.
        .section .text.entry, "ax"
        .global fiq_count, fiq_level_seen, loops
        .equ REGS, 0x00802800
vectors:
        b reset
        b .
        b .
        b .
        b .
        b .
        b .
fiq:    ldr r8, =REGS                @ 0x1C
        ldr r9, [r8, #0x500]         @ 0x2D00: the latched level
        ldr r10, =fiq_level_seen
        str r9, [r10]
        mov r9, #0x40
        str r9, [r8, #0xA4]          @ SCIRE: timer A
        mov r9, #1
        str r9, [r8, #0x504]         @ 0x2D04: acknowledge
        ldr r10, =fiq_count
        ldr r9, [r10]
        add r9, r9, #1
        str r9, [r10]
        subs pc, lr, #4

reset:  ldr sp, =0x10000
        ldr r0, =REGS
        mov r1, #0x40
        str r1, [r0, #0xA8]          @ SCILV0 bit 6
        str r1, [r0, #0xB0]          @ SCILV2 bit 6: level 5
        str r1, [r0, #0x9C]          @ SCIEB: timer A
        mov r1, #0xFF
        str r1, [r0, #0x90]          @ timer A: count 0xFF, prescale 0
        msr cpsr_c, #0x13            @ FIQ on
        ldr r2, =loops
1:      ldr r3, [r2]
        add r3, r3, #1
        str r3, [r2]
        b 1b
        .ltorg
        .data
fiq_count:      .word 0
fiq_level_seen: .word 0
loops:          .word 0
