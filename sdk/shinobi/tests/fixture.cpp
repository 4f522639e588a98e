/*
 * Prepares guest memory and CPU state so that library code can run without the program image
 * loaded. SetUp first lets the base fixture set up guest memory, then writes the tables into it,
 * and last sets the stack, the CPU registers and the interrupt state. Tests read back what their
 * doubles received through first_words.
 */
#include "sdk/shinobi/tests/fixture.h"

#include "runtime/cpu.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/globals.h"
#include "services/bios.h"

namespace shinobitest {

namespace {

using namespace game::shinobi;

// The bridge's formatted-text rows call the C runtime's formatters, and the
// archives list the runtime before the bridge: keep the formatters linked.
[[gnu::used]] const void* const kFormatters[] = {reinterpret_cast<const void*>(&game::format_words),
                                                 reinterpret_cast<const void*>(&game::text_printf)};

} // namespace

std::vector<uint32_t> first_words(const testkit::DispatchDouble& d) {
  std::vector<uint32_t> out;
  for (const auto& c : d.calls())
    out.push_back(c.words[0]);
  return out;
}

void install_image_data() {
  const uint32_t routines[4] = {0x8C043FC6, 0x8C044094, 0x8C0442F4, 0x8C04414C};
  for (uint32_t i = 0; i < 4; ++i)
    guest::write32(kDefaultMallocIf + 4 * i, routines[i]);
  guest::write32(kImageEnd, kTestImageEnd);
  // Days before each month in a common year: March starts after 31 + 28 = 59.
  const uint32_t days[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  for (uint32_t m = 0; m < 12; ++m) {
    guest::write32(kMonthsToCount + 4 * m, days[m]);
    guest::write32(kMonthsToDate + 4 * m, days[m]);
  }
  for (uint32_t i = 0; i < 256; ++i) {
    // Bits shifted past bit 15 stay in the 32-bit value until the cast drops them. Entry 1 starts
    // as 0x100, reaches 0x8000 after seven shifts, and the eighth leaves 0x1021.
    uint32_t crc = i << 8;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    guest::write16(kFmCrcTable + 2 * i, static_cast<uint16_t>(crc));
  }
  for (uint32_t i = 0; i < 16; ++i)
    guest::write8(kFmMagic + i, bios::kPartitionMagic[i]);
}

void ShinobiTest::SetUp() {
  GuestTest::SetUp();
  install_image_data();
  guest::sp = kStackTop;
  cpu::vbr = 0x8C000000;
  // Interrupt mask 15 holds interrupts back until a test lowers it.
  cpu::sr = 0x400000F0;
  for (uint32_t r : {kIml2Nrm, kIml2Ext, kIml2Err, kIml4Nrm, kIml4Ext, kIml4Err, kIml6Nrm, kIml6Ext, kIml6Err})
    guest::write32(r, 0);
  // Writing ones clears the pending status bits.
  guest::write32(kIstNrm, 0xFFFFFFFF);
  guest::write32(kIstErr, 0xFFFFFFFF);
}

} // namespace shinobitest
