/* Interpreted code that lowers the interrupt mask to 0, which lets pending
   events in; it logs its own stack pointer first. */
#define LOG ((volatile unsigned*)0x8C100000)

__attribute__((section(".text.entry"))) void mask_drop(void) {
  unsigned sr, sp;
  __asm__ volatile("mov r15,%0" : "=r"(sp));
  LOG[1] = sp;
  __asm__ volatile("stc sr,%0" : "=r"(sr));
  sr &= ~0xF0u;
  __asm__ volatile("ldc %0,sr" : : "r"(sr));
}
