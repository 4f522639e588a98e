@ A small sound driver for the library's tests: branch vectors, version bytes
@ and information words where the host reads them, a count that reads "DMPD"
@ until it starts, "EXEC" once it has counted to 10, and a loop that logs every
@ batch of host commands it is given, clears the batch flag, and on command
@ 0x8F says it has finished.
        .equ HANDSHAKE, 0x100    @ +0 batch flag, +24 the count
        .equ COMMANDS, 0x2000    @ 32 entries of 16 bytes
        .equ MAP, 0x3000         @ the block map
        .equ STATUS, 0x4000      @ the port status table
        .equ LOG, 0x10000        @ batches taken, then 512 bytes for each of the last 256

        .section .text.entry, "ax"
        .global _start, state, batches
_start: b reset
        b .
        b .
        b .
        b .
        b .
        b .
        b .
        .byte 2, 0x50, 0x01, 0   @ 32: the version

        .org 192
        .word 0, STATUS, HANDSHAKE, MAP, COMMANDS, 0

        .org 248
state:  .word 0

        .org HANDSHAKE
        .word 0
        .space 20
        .word 0x44504D44

reset:  ldr r0, =HANDSHAKE
        mov r1, #0
        ldr r3, =400
1:      subs r3, r3, #1          @ a while before the first count
        bne 1b
2:      add r1, r1, #1
        str r1, [r0, #24]
        cmp r1, #10
        blt 2b
        ldr r3, =0x43455845
        ldr r4, =state
        str r3, [r4]

loop:   add r1, r1, #1
        str r1, [r0, #24]
        ldrb r3, [r0]
        cmp r3, #0
        beq loop
        ldr r4, =LOG
        ldr r5, [r4]
        and r6, r5, #255         @ a ring of the last 256 batches
        add r6, r4, r6, lsl #9
        add r6, r6, #4
        add r5, r5, #1
        str r5, [r4]
        ldr r7, =COMMANDS
        mov r8, #0               @ 1 once the finish command is seen
        mov r9, #32
3:      ldrb r2, [r7]
        cmp r2, #0x8F
        moveq r8, #1
        ldmia r7, {r2, r3, r11, r12}
        stmia r6!, {r2, r3, r11, r12}
        mov r2, #0
        mov r3, #0
        mov r11, #0
        mov r12, #0
        stmia r7!, {r2, r3, r11, r12}
        subs r9, r9, #1
        bne 3b
        mov r2, #0
        strb r2, [r0]
        cmp r8, #0
        beq loop
        mvn r3, #0
        ldr r4, =state
        str r3, [r4]
        b .
        .ltorg
batches = LOG
