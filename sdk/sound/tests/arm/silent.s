@ A driver that counts but never says it executes: valid vectors, version and
@ information words, then a loop that only moves its count.
        .section .text.entry, "ax"
        .global _start
_start: b reset
        b .
        b .
        b .
        b .
        b .
        b .
        b .
        .byte 2, 0x50, 0x01, 0
        .org 192
        .word 0, 0x4000, 0x100, 0x3000, 0x2000, 0
        .org 256
        .word 0
        .space 20
        .word 0x44504D44
reset:  ldr r0, =0x100
        mov r1, #0
1:      add r1, r1, #1
        str r1, [r0, #24]
        b 1b
        .ltorg
