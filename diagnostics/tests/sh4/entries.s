! Fixed entry points of the test pairs, 16 bytes apart from the image base, so
! that the native twins can name their guest addresses as constants. Each one
! jumps on to its C function with pr untouched (a tail call).
        .section .text.entry, "ax"
        .align  2
        .macro  entry target
        mov.l   1f, r0
        jmp     @r0
        nop
        nop
        .align  2
1:      .long   \target
        .long   0
        .endm

        entry   add_store       ! +0x00
        entry   calls_b         ! +0x10
        entry   store_b         ! +0x20
        entry   spin            ! +0x30
        entry   calls_thrower   ! +0x40
        entry   sum6            ! +0x50
        entry   polls           ! +0x60
        ! +0x70: a host function only (the thrower); no machine code
        .fill   16, 1, 0
        entry   ta_block        ! +0x80
        entry   stack_word3     ! +0x90

! The caller's stack word 3, which a function without arguments can only see
! when the tester passes the caller's whole outgoing argument area.
        .text
        .align  1
stack_word3:
        rts
        mov.l   @(12, r15), r0
        .section .note.GNU-stack, "", @progbits
