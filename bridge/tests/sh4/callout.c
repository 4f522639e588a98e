/* Interpreted code that calls host functions registered at fixed addresses. */
typedef int (*binary)(int, int);
typedef int (*six_words)(int, int, int, int, int, int);

#define HOST_ADD ((binary)0x8C0F0000)
#define HOST_NEST ((binary)0x8C0F0020)
#define HOST_SIX ((six_words)0x8C0F0040)
#define HOST_STOP ((binary)0x8C0F0060)

static int twice(int v) { return v * 2; }

/* A call that comes back, then more work with the callee's r0. */
int call_host(int a, int b) { return twice(HOST_ADD(a, b)) + a; }

/* A call in tail position: a jump, and the host's result is the result. */
int tail_host(int a) { return HOST_ADD(a, 5); }

/* Six arguments: the last two reach the host function on the stack. */
int call_six(int a) { return HOST_SIX(a, a + 1, a + 2, a + 3, a + 4, a + 5) + 1; }

/* The host function calls back into inner by guest address. */
int inner(int a) { return a * 10 + 3; }
int call_nest(int a) { return HOST_NEST(a, 1) + 1; }

/* Keeps r8-r14 busy across a call whose host function throws. */
int call_stop(int a) { return HOST_STOP(a, 0) + 1; }

/* Never returns. */
void forever(volatile int* counter) {
  for (;;)
    *counter += 1;
}
