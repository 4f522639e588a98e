/*
 * Gives tests direct access to sound memory on the host side and decodes the test driver's log of
 * the commands it took. The system library has to be started before code that uses the G2 bus or
 * its DMA.
 */
#include "sdk/sound/tests/support.h"

#include <cstring>

#include "runtime/guest.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/globals.h"

namespace soundtest {

using namespace game::sound;

void start_system_library() {
  // The G2 DMA channels idle and the system library's G2 records set.
  guest::write32(0xA05F7814, 0);
  game::syG2SysInit();
}

uint32_t put_image(uint32_t image, const testkit::Blob& program) {
  // The program padded to whole 32-byte units, as the DMA moves them.
  const uint32_t total = 32 + ((static_cast<uint32_t>(program.size) + 31) & ~31u);
  for (uint32_t i = 0; i < total; i += 4)
    guest::write32(image + i, 0);
  guest::write32(image, kTagDriver);
  guest::write8(image + 4, 2);
  guest::write32(image + 8, total);
  guest::write8(image + 16, 2);
  guest::write_bytes(image + 32, program.bytes, static_cast<uint32_t>(program.size));
  return total;
}

uint32_t sound_word(uint32_t offset) {
  uint32_t w;
  std::memcpy(&w, guest::aram() + offset, 4);
  return w;
}
uint8_t sound_byte(uint32_t offset) { return guest::aram()[offset]; }
void set_sound_word(uint32_t offset, uint32_t value) { std::memcpy(guest::aram() + offset, &value, 4); }

uint32_t driver_batches() { return sound_word(kLog); }

std::vector<Command> driver_commands() {
  std::vector<Command> out;
  // The log is a batch count followed by 512-byte batches of 32 entries. Entry 2 of batch 1 is at
  // kLog + 4 + 512 + 32. The count may pass 256, but only 256 batches are read.
  for (uint32_t b = 0; b < driver_batches() && b < 256; ++b)
    for (uint32_t e = 0; e < 32; ++e) {
      Command c;
      std::memcpy(c.bytes, guest::aram() + kLog + 4 + 512 * b + 16 * e, 16);
      if (c.bytes[0] != 0)
        out.push_back(c);
    }
  return out;
}

} // namespace soundtest
