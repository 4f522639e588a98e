@ Small instruction sequences for the interpreter's tests. Each case starts at
@ its label with its inputs already in registers and ends by branching to done.
        .section .text.entry, "ax"
        .global done
vectors:
        b .                          @ 0x00 reset
undefined_vector:
        b .                          @ 0x04
swi_vector:
        b .                          @ 0x08
        b .
        b .
        b .
        b .
fiq_vector:                          @ 0x1C: count, read the level, acknowledge
        add r8, r8, #1
        ldr r9, =0x00802D00
        ldr r10, [r9]
        mov r11, #1
        str r11, [r9, #4]
        subs pc, r14, #4

done:   b done

        .macro case name
        .global \name
\name:
        .endm

@ Data processing: r0 = r1 op r2, then the flags in r3.
        .irp op, adds, adcs, subs, sbcs, rsbs, rscs, ands, eors, orrs, bics
        case case_\op
        \op r0, r1, r2
        mrs r3, cpsr
        b done
        .endr
        case case_cmp
        cmp r1, r2
        mrs r3, cpsr
        b done
        case case_cmn
        cmn r1, r2
        mrs r3, cpsr
        b done
        case case_tst
        tst r1, r2
        mrs r3, cpsr
        b done
        case case_teq
        teq r1, r2
        mrs r3, cpsr
        b done

@ Shifts by a register: r0 = r1 shifted by r2, flags in r3.
        .irp kind, lsl, lsr, asr, ror
        case case_\kind\()_reg
        movs r0, r1, \kind r2
        mrs r3, cpsr
        b done
        .endr

@ Shifts by an immediate, the encodings of amount 0 among them.
        case case_lsl0
        movs r0, r1, lsl #0
        mrs r3, cpsr
        b done
        case case_lsl1
        movs r0, r1, lsl #1
        mrs r3, cpsr
        b done
        case case_lsr32
        movs r0, r1, lsr #32
        mrs r3, cpsr
        b done
        case case_lsr5
        movs r0, r1, lsr #5
        mrs r3, cpsr
        b done
        case case_asr32
        movs r0, r1, asr #32
        mrs r3, cpsr
        b done
        case case_asr7
        movs r0, r1, asr #7
        mrs r3, cpsr
        b done
        case case_ror9
        movs r0, r1, ror #9
        mrs r3, cpsr
        b done
        case case_rrx
        movs r0, r1, rrx
        mrs r3, cpsr
        b done
        case case_imm_rot
        movs r0, #0xF000000F         @ rotated immediate: carry from bit 31
        mrs r3, cpsr
        b done

@ Conditions: r0 = 1 when the condition holds for the preset flags.
        .irp cond, eq, ne, cs, cc, mi, pl, vs, vc, hi, ls, ge, lt, gt, le, al
        case case_cond_\cond
        mov r0, #0
        mov\cond r0, #1
        b done
        .endr
        case case_cond_nv
        mov r0, #0
        .word 0xF3A00001             @ mov r0, #1 with condition 15
        b done

@ Reading the PC.
        case case_pc_reads
        add r0, pc, #0               @ this instruction + 8
        .word 0xE08F4211             @ add r4, pc, r1, lsl r2: this instruction + 12 + (r1 << r2)
        b done

@ Multiplies.
        case case_mul
        mul r0, r1, r2
        b done
        case case_mla
        mla r0, r1, r2, r3
        b done
        .irp op, umull, smull, umlal, smlal
        case case_\op
        \op r0, r3, r1, r2
        b done
        .endr
        case case_muls
        muls r0, r1, r2
        mrs r3, cpsr
        b done

@ Loads and stores.
        case case_ldr
        ldr r0, [r1]
        b done
        case case_ldrsh
        ldrsh r0, [r1]
        b done
        case case_ldrsb
        ldrsb r0, [r1, #1]
        b done
        case case_ldr_post_self
        .word 0xE4911004             @ ldr r1, [r1], #4
        b done
        case case_ldr_pre_wb
        ldr r0, [r1, #-4]!
        b done
        case case_ldrb_reg
        ldrb r0, [r1, r2, lsl #2]
        b done
        case case_str_pre_wb_self
        .word 0xE5A11004             @ str r1, [r1, #4]!
        b done
        case case_str_post
        str r2, [r1], #-8
        b done
        case case_strb
        strb r2, [r1, #3]
        b done
        case case_swp
        swp r0, r2, [r1]
        b done
        case case_swpb
        swpb r0, r2, [r1]
        b done
        case case_ldr_pc
        ldr pc, [r1]
        case case_str_pc
        str pc, [r1]
        b done

@ Block transfers.
        case case_ldmia_self
        .word 0xE8B10006             @ ldmia r1!, {r1, r2}
        b done
        case case_stmia_base_first
        stmia r1!, {r1, r2}
        b done
        case case_stmia_base_second
        .word 0xE8A20006             @ stmia r2!, {r1, r2}
        b done
        case case_stmfd
        stmfd sp!, {r0-r3, lr}
        b done
        case case_ldmfd_pc
        ldmfd sp!, {r0-r3, pc}
        case case_stmib
        stmib r1, {r2, r3}
        b done
        case case_stmda
        stmda r1!, {r2, r3}
        b done
        case case_ldmdb
        ldmdb r1, {r2, r3}
        b done
        case case_stm_pc
        stmia r1, {r15}
        b done
        case case_stm_empty
        .word 0xE8A10000             @ stmia r1!, {}
        b done
        case case_stm_user
        stmia r0, {r8-r14}^
        b done
        case case_ldm_user
        ldmia r0, {r8-r14}^
        b done

@ Status registers and modes.
        case case_msr_system
        msr cpsr_c, #0x1F
        b done
        case case_msr_flags
        msr cpsr_f, r1
        mrs r0, cpsr
        b done
        case case_msr_spsr
        msr spsr_fc, r1
        mrs r0, spsr
        b done
        case case_msr_bad_mode
        msr cpsr_c, #0x05
        b done
        case case_enable_fiq
        msr cpsr_c, #0x13            @ Supervisor with FIQ and IRQ enabled
        mov r0, #1
        mov r0, #2
        b done
        case case_movs_pc_lr
        movs pc, lr

@ Exceptions.
        case case_swi
        swi 0x123456
        case case_bx
        bx lr
        case case_ldrh
        ldrh r0, [r1]
        case case_coprocessor
        mcr p15, 0, r0, c1, c0, 0
        case case_branches
        bl 1f
        b done
1:      mov r0, lr
        b done

@ A loop for the FIQ test: counts in r0 until r0 reaches r1.
        case case_count
1:      add r0, r0, #1
        cmp r0, r1
        bne 1b
        b done
        .ltorg
