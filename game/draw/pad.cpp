// Pad auto-repeat: a held button fires when it goes down, again 15 updates
// later, then every second update while it stays down.
#include "game/core/globals.h"
#include "game/draw/common.h"

namespace game {

using namespace draw;

// Must run once per update for each player, since the counters measure time in calls.
void padRepeatUpdate(int32_t player) {
  CARRIED_ENTRY("padRepeatUpdate", 0x8C06EC9C, player);
  const auto p = static_cast<uint32_t>(player);
  const uint16_t held = guest::read16(guest::read32(core::kPadCopies + 4 * p) + 8);
  uint32_t fired = 0;
  const uint32_t counters = kPadRepeatCounters + kPadRepeatMaskCount * p;
  for (uint32_t k = 0; k < kPadRepeatMaskCount; ++k) {
    const uint32_t m = guest::read32(kPadRepeatMasks + 4 * k);
    const uint8_t c = guest::read8(counters + k);
    // A released button falls back to 0, so its next press fires at once.
    uint8_t next = 0;
    if ((m & held) != 0) {
      // The press sets 1 and the counter reaches 15 after fourteen more calls. Firing steps back
      // to 14, so the next call restores 15 and the one after fires again.
      if (c == 15) {
        fired |= m;
        next = 14;
      } else if (c != 0) {
        next = static_cast<uint8_t>(c + 1);
      } else {
        fired |= m;
        next = 1;
      }
    }
    guest::write8(counters + k, next);
  }
  guest::write32(kPadRepeats + 4 * p, fired & 0xFFFF);
}

void padRepeatsUpdate() {
  CARRIED_ENTRY("padRepeatsUpdate", 0x8C06ED3C);
  padRepeatUpdate(0);
  padRepeatUpdate(1);
}

// Clears the counters of both players whichever port is given, so a button still held fires on the
// next update.
void padRepeatReset(uint8_t port) {
  CARRIED_ENTRY("padRepeatReset", 0x8C06ED54, port);
  guest::write8(kPadRepeatPort, port);
  for (uint32_t i = 0; i < kPadRepeatMaskCount; ++i) {
    guest::write8(kPadRepeatCounters + i, 0);
    guest::write8(kPadRepeatCounters + kPadRepeatMaskCount + i, 0);
  }
}

} // namespace game
