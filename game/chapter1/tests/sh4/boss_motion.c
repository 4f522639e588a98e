/* ch1BossMotion: the effect slot follows the boss, a detached part B drifts
   in its own frame, and the body's and part's motions step. The game's code
   takes the boss in r12; the entry hands it on in r4. */
#include "game/draw/tests/sh4/fpu.h"

__asm__(".section .text.entry, \"ax\"\n"
        "  mov.l 1f, r0\n"
        "  jmp @r0\n"
        "  mov r12, r4\n"
        "  .align 2\n"
        "1: .long c_boss_motion\n"
        "  .text\n");
/* The body past the function's constants at 0x8C09123C and 0x8C091240. */
SH4_ENTRY_ROOM(200);

#define F(a) (*(volatile float*)(a))

/* The library's functions at their addresses. The compiler passes the floats
   of each register pair swapped (the first in fr5). */
typedef void (*set_position)(unsigned, const unsigned char*);
typedef int (*push_pop)(void);
typedef void (*set_matrix)(float*, const unsigned char*);
typedef void (*translate)(float*, float y, float x, float unused, float z);
typedef void (*get_matrix)(unsigned char*);
typedef unsigned (*motion_step)(float unused, float step, unsigned flags, unsigned model, unsigned motion,
                                unsigned char* frame);
#define SET_POSITION ((set_position)0x8C06C8B4)
#define PUSH ((push_pop)0x8C01429C)
#define POP ((push_pop)0x8C01426C)
#define SET_MATRIX ((set_matrix)0x8C01557C)
#define TRANSLATE ((translate)0x8C0155F0)
#define GET_MATRIX ((get_matrix)0x8C014714)
#define MOTION_STEP ((motion_step)0x8C06B1A8)

__attribute__((optimize("O1"))) void c_boss_motion(unsigned char* b) {
  if (b[16] != 255)
    SET_POSITION(b[16], b + 36);
  if (b[255] == 0 && b[254] != 0) {
    PUSH();
    SET_MATRIX(0, b + 520);
    TRANSLATE(0, F(0x8C091240), 0.0f, 0.0f, F(0x8C09123C));
    GET_MATRIX(b + 520);
    POP();
  }
  b[3] = (unsigned char)MOTION_STEP(0.0f, *(volatile float*)(b + 20), b[2], 0x30000, b[1], b + 24);
  MOTION_STEP(0.0f, *(volatile float*)(b + 28), 0, 0x30003, 0, b + 32);
}
