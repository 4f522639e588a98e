#include "sdk/sound/tests/support.h"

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

} // namespace soundtest
