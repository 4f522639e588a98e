/*
 * Raises and restores the interrupt mask, and passes arguments to guest code: debug_print lays its
 * words on the guest stack, while call_with_floats has guest::place assign them.
 */
#include <bit>

#include "sdk/peripheral/common.h"

#include "bridge/call.h"
#include "runtime/cpu.h"

namespace game::peripheral {

MaskedSection::MaskedSection() : saved_(cpu::sr) { cpu::set_sr(saved_ | 0xF0); }
MaskedSection::~MaskedSection() { cpu::set_sr(saved_); }

void debug_print(uint32_t format, std::initializer_list<uint32_t> words) {
  // One extra word holds the format, so three arguments take 16 bytes.
  carried::StackFrame frame(4 * static_cast<uint32_t>(words.size() + 1));
  const uint32_t sp = guest::sp;
  guest::write32(sp, format);
  uint32_t at = sp + 4;
  for (uint32_t w : words) {
    guest::write32(at, w);
    at += 4;
  }
  mpdrv_dpf(format, sp + 4);
}

uint32_t call_with_floats(uint32_t address, std::initializer_list<uint32_t> words,
                          std::initializer_list<float> floats) {
  // Integers are placed first, then floats; arguments beyond sixteen in total are dropped.
  ArgWord placed[16] = {};
  int n = 0;
  for (uint32_t w : words)
    if (n < 16)
      placed[n++] = {w, 0, 0};
  for (float f : floats)
    if (n < 16)
      placed[n++] = {std::bit_cast<uint32_t>(f), 1, 0};
  CallArgs args{};
  guest::place(address, placed, n, args);
  return guest::call(address, args).r0();
}

} // namespace game::peripheral
