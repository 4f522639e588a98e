// What the library's functions share: the critical-section form of the status
// register, one-time messages, and calls by guest address that pass the
// caller's float registers on.
#pragma once

#include <bit>
#include <cstdint>

#include "bridge/indirect.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"

namespace game::shinobi {

// SR with its interrupt mask replaced.
constexpr uint32_t with_mask(uint32_t sr, uint32_t level) { return (sr & ~0xF0u) | (level & 0xF) << 4; }
constexpr uint32_t mask_of(uint32_t sr) { return (sr >> 4) & 0xF; }

// Raises the interrupt mask to 15 and gives SR as read on entry; restore()
// loads that value back, so a change a callee made to SR does not survive.
inline uint32_t mask_all() {
  const uint32_t entry = cpu::sr;
  cpu::set_sr(with_mask(entry, 15));
  return entry;
}
inline void restore(uint32_t entry) { cpu::set_sr(entry); }

// Prints "system: <message>" on the standard error stream the first time a
// message is given; later calls with the same text say nothing.
void say_once(const char* message);

// A call by guest address with r4-r7 and the float words fr4-fr7.
inline uint32_t call_with_floats(uint32_t function, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4,
                                 float fr5, float fr6, float fr7) {
  return guest::call_words8(function, r4, r5, r6, r7, std::bit_cast<uint32_t>(fr4), std::bit_cast<uint32_t>(fr5),
                            std::bit_cast<uint32_t>(fr6), std::bit_cast<uint32_t>(fr7))
      .r0();
}

} // namespace game::shinobi
