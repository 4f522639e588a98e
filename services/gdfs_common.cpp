// Helpers the carried file-system functions share.
#include <bit>
#include <cstring>

#include "bridge/call.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "services/gdfs_globals.h"

namespace game::gdfs {

// The integers go first in the argument list, then the floats as raw bits. Together they must not
// exceed 32 words, the size of the array.
uint32_t call_with(uint32_t address, std::initializer_list<uint32_t> ints, std::initializer_list<float> floats) {
  ArgWord words[32];
  int n = 0;
  for (uint32_t w : ints)
    words[n++] = {w, 0, 0};
  for (float f : floats)
    words[n++] = {std::bit_cast<uint32_t>(f), 1, 0};
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words, n, args);
  return guest::call(address, args).r0();
}

uint32_t work() { return guest::read32(kWorkPointer); }

uint32_t slot_of(uint32_t w, uint32_t slot) { return guest::read32(guest::read32(w + kWkDriveTable) + 4 * slot); }

// Setting bits 4 to 7 raises the SH-4 interrupt mask to level 15, which holds off maskable
// interrupts.
uint32_t masked_sr(uint32_t sr, int t) { return with_t((sr & ~0xF0u) | 0xF0u, t); }

uint32_t with_t(uint32_t sr, int t) { return t == kKeepT ? sr : (sr & ~1u) | static_cast<uint32_t>(t & 1); }

InterruptMask::InterruptMask(int t) : saved_(cpu::sr) { cpu::set_sr(masked_sr(saved_, t)); }

// A scope left early still gets the old SR back. After restore the destructor leaves SR alone, so
// the T bit chosen there survives.
InterruptMask::~InterruptMask() {
  if (!restored_)
    cpu::set_sr(saved_);
}

uint32_t InterruptMask::restore(int t) {
  restored_ = true;
  cpu::set_sr(with_t(saved_, t));
  return cpu::sr;
}

void unset_floats(const char* function, float (&out)[4]) {
  const char* names[4] = {"in_fr4", "in_fr5", "in_fr6", "in_fr7"};
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<float>(cpu::unknown(function, names[i]));
}

uint32_t records_in_ram(uint32_t base, uint32_t stride, int64_t count) {
  if (count <= 0 || !guest::in_main_ram(base))
    return 0;
  // Room runs to the end of the 16 MB: base 0x8CFFFF00 leaves 256 bytes, so with stride 44 a count
  // of 10 is cut to 5.
  const uint64_t room = (0x1000000u - (base & 0xFFFFFFu)) / stride;
  return static_cast<uint32_t>(static_cast<uint64_t>(count) < room ? count : room);
}

} // namespace game::gdfs
