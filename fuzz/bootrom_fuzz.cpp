// The boot-ROM image as start-up loads it (--bios), and the flash services
// over the flash image with guest arguments taken from the same bytes: the
// image's first 48 bytes are twelve little-endian words of offsets, lengths
// and guest addresses.
#include <cstring>

#include "fuzz/scratch.h"
#include "hardware/memory.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "services/bios.h"

namespace {

uint32_t word(const uint8_t* data, size_t size, size_t index) {
  uint32_t w = 0;
  for (size_t b = 0; b < 4; ++b)
    if (4 * index + b < size)
      w |= uint32_t{data[4 * index + b]} << (8 * b);
  return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hw::system();
  std::memset(guest::rom(), 0, orvel::mem::kRomSize);
  const std::filesystem::path path = fuzz::write_scratch_file("dc_bios.bin", data, size);
  if (!hw::load_rom(path.c_str()))
    return 0;
  bios::reset_flash();
  bios::install_vectors();

  // Buffers in main RAM; sources in main RAM or the boot ROM. The flash calls
  // take any offset and length.
  auto w = [&](size_t i) { return word(data, size, i); };
  auto ram = [](uint32_t v) { return 0x8C000000u | (v & 0xFFFFFF); };
  auto source = [&](uint32_t v) { return (v & 1) != 0 ? 0xA0000000u | (v >> 1 & 0x1FFFFF) : ram(v); };
  const uint32_t length_mask = 0xFFF; // offsets near the end cross it
  game::syBtFlGetInfo(static_cast<int32_t>(w(1)), gptr<uint32_t>{ram(w(0))});
  game::syBtFlRead(w(2), gptr<uint8_t>{ram(w(3))}, w(4) & length_mask);
  game::syBtFlWrite(w(5), gptr<const uint8_t>{source(w(6))}, w(7) & length_mask);
  game::syBtFlDeleteSct(w(8));
  game::syBtFlRead(w(9), gptr<uint8_t>{ram(w(10))}, w(11) & length_mask);
  // The font area, as the glyph fetch reads it.
  for (uint32_t i = 0; i < 72; ++i)
    guest::read8(0xA0100020 + (w(4) & 0xFFFFF) + i);
  return 0;
}
