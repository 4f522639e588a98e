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
        .section .note.GNU-stack, "", @progbits
