@ A driver image that never starts: valid vectors and version, then a loop
@ that writes nothing.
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
reset:  b reset
