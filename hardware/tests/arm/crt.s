@ Start-up for compiled test programs: vectors, a stack for each mode, and a
@ call of the function named in call_block in System mode. The core has no BX
@ (code built for this CPU returns with BX LR), so the undefined-instruction
@ handler carries out BX Rm for the User/System code that raised it.
        .section .text.entry, "ax"
        .global _start, halt, call_block
_start: b reset
        b undefined
        b .
        b .
        b .
        b .
        b .
        b .

        .equ SVC_STACK, 0x1F0000
        .equ UND_AREA,  0x1D0000
        .equ SYS_STACK, 0x1C0000

reset:  ldr sp, =SVC_STACK
        msr cpsr_c, #0xDF            @ System mode, interrupts masked
        ldr sp, =SYS_STACK
        ldr r4, =call_block
        ldr r0, [r4, #4]
        ldr r1, [r4, #8]
        ldr r2, [r4, #12]
        ldr r3, [r4, #16]
        ldr r5, [r4]
        mov lr, pc
        mov pc, r5
        str r0, [r4, #20]
        str r1, [r4, #24]
halt:   b halt

undefined:
        ldr sp, =UND_AREA
        stmia sp, {r0-r14}^          @ the User/System registers
        ldr r0, [lr, #-4]            @ the BX instruction
        and r0, r0, #15
        ldr r0, [sp, r0, lsl #2]     @ the target in Rm
        bic r0, r0, #1
        str r0, [sp, #52]
        ldmia sp, {r0-r12, pc}^      @ back to System mode at the target

        .ltorg
        .data
call_block:
        .word 0, 0, 0, 0, 0, 0, 0    @ function, r0-r3 in, r0-r1 out
