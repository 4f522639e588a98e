// Small helpers shared by the driver's files: guest words, the driver's
// critical sections and calls by guest address with float arguments.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/kamui/globals.h"

namespace game::kamui {

inline uint32_t rd(uint32_t address) { return guest::read32(address); }
inline void wr(uint32_t address, uint32_t value) { guest::write32(address, value); }
inline void set_bits(uint32_t address, uint32_t bits) { wr(address, rd(address) | bits); }
inline void clear_bits(uint32_t address, uint32_t bits) { wr(address, rd(address) & ~bits); }

// The status register's interrupt mask (bits 4-7) raised to 15 for a scope;
// only those bits get their old value back.
class MaskInterrupts {
public:
  MaskInterrupts() : saved_((cpu::sr >> 4) & 15) { cpu::set_sr(cpu::sr | 0xF0); }
  ~MaskInterrupts() { restore_mask(saved_); }
  MaskInterrupts(const MaskInterrupts&) = delete;
  MaskInterrupts& operator=(const MaskInterrupts&) = delete;
  static void restore_mask(uint32_t mask) { cpu::set_sr((cpu::sr & ~0xF0u) | (mask & 15) << 4); }

private:
  uint32_t saved_;
};

// Calls a guest function with integer words from r4 and float words from fr4.
uint32_t call_mixed(uint32_t address, std::initializer_list<uint32_t> ints, std::initializer_list<float> floats);

// A wait on guest state that hardware would end: the check runs between
// advances of the virtual clock. A wait that a shadow run cannot finish
// abandons it; one that no event ends gives up after a bounded number of
// rounds, reports once and returns false.
bool wait_for(const char* what, bool (*done)(void*), void* context);
template <class F> bool wait_for(const char* what, F&& done) {
  return wait_for(
      what, [](void* c) { return (*static_cast<F*>(c))(); }, &done);
}

// Says a thing on the error stream the first time its flag is clear.
inline void report_once(bool& said, const char* text) {
  if (!said) {
    said = true;
    std::fprintf(stderr, "kamui: %s\n", text);
  }
}

// A native buffer's render packet.
inline uint32_t packet_of(uint32_t buffer) { return rd(buffer + 136); }

} // namespace game::kamui
