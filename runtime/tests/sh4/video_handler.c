/* Stands in for the game's master interrupt handler: logs each code it is
   called with, with SR and its stack pointer at that moment. */
#define LOG ((volatile unsigned*)0x8C100000)

__attribute__((section(".text.entry"))) void video_handler(unsigned code) {
  unsigned sr, sp;
  __asm__ volatile("stc sr,%0" : "=r"(sr));
  __asm__ volatile("mov r15,%0" : "=r"(sp));
  unsigned n = LOG[0];
  volatile unsigned* entry = LOG + 4 + 3 * (n & 31);
  entry[0] = code;
  entry[1] = sr;
  entry[2] = sp;
  LOG[0] = n + 1;
}
