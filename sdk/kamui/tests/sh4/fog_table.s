! The fog table conversion as the driver's machine code does it, for the
! differential test: 128 values scaled by the float the code keeps at its
! offset 0x64 (0x8C036544), each to the low byte of its truncated integer,
! paired with the next entry, highest index first.
	.section .text.entry,"ax"
	.global kmSetFogTable
kmSetFogTable:
	mova	scale, r0
	fmov.s	@r0, fr2
	mov.l	saved, r5
	mov	#127, r6
	mov	r6, r1
	shll2	r1
	add	r4, r1
	fmov.s	@r1, fr1
	fmul	fr2, fr1
	ftrc	fr1, fpul
	sts	fpul, r7
	extu.b	r7, r7
1:
	mov	r6, r1
	shll2	r1
	mov	r1, r3
	add	r4, r1
	fmov.s	@r1, fr1
	fmul	fr2, fr1
	ftrc	fr1, fpul
	sts	fpul, r2
	extu.b	r2, r2
	mov	r2, r0
	shll8	r0
	add	r7, r0
	add	r5, r3
	mov.l	r0, @r3
	mov	r2, r7
	add	#-1, r6
	cmp/pz	r6
	bt	1b
	mov.l	changes, r1
	mov.l	@r1, r0
	or	#4, r0
	mov.l	r0, @r1
	rts
	mov	#0, r0
	.align 2
saved:
	.long	0x8C10D418
changes:
	.long	0x8C10D618
	.org	0x64
scale:
	.long	0x437F0000
