/* An interrupt handler that lowers the mask again while a budget of calls
   lasts, so that the same pending interrupt nests as deep as the clock lets
   it. Logs the call count, the current and the deepest nesting. */
#define LOG ((volatile unsigned*)0x8C100000)

__attribute__((section(".text.entry"))) void nesting_handler(unsigned code) {
  (void)code;
  unsigned depth = LOG[2] + 1;
  LOG[2] = depth;
  if (depth > LOG[3])
    LOG[3] = depth;
  LOG[0] = LOG[0] + 1;
  if (LOG[0] < 64) {
    unsigned sr;
    __asm__ volatile("stc sr,%0" : "=r"(sr));
    sr &= ~0xF0u;
    __asm__ volatile("ldc %0,sr" : : "r"(sr));
  }
  LOG[2] = depth - 1;
}
