// Demo playback: recorded input replayed on player 0 from a run-length coded
// stream, and the Start press that leaves the attract sequence.
#include "game/stage/common.h"

namespace game {

using namespace stage;

// The record holds the difficulty at byte 0, the ships at 4, the random seed at 8, the play frame
// count at 12, the stream length at 16 and the stream from 20.
void demoStart(uint32_t record) {
  CARRIED_ENTRY("demoStart", 0x8C075310, record);
  guest::write8(core::kDifficulty, guest::read8(record));
  const uint8_t ships = guest::read8(record + 4);
  guest::write8(core::kLivesOption, ships);
  // The ship in play is not counted here: a record with 3 ships leaves 2.
  guest::write8(player::kLives, ships - 1);
  randomSeed(guest::read32(record + 8));
  guest::write32(core::kPlayFrameCount, guest::read32(record + 12));
  guest::write32(kDemoBytesLeft, guest::read32(record + 16));
  guest::write32(kDemoInputPointer, record + 20);
  guest::write8(kDemoRepeat, 0);
}

// Called once per frame. A stream byte with bit 7 set is one frame of its low seven bits; any
// other byte is followed by a count of further frames. While bytes remain, 0x81 gives 0x01 once,
// and 0x02 0x05 gives 0x02 for 1 + 5 frames. With no bytes left the input is 0.
void demoInputRead(uint32_t p) {
  CARRIED_ENTRY("demoInputRead", 0x8C075368, p);
  const uint32_t held = player::kPlayerInput + 2 * (p & 0xFF);
  const uint8_t previous = guest::read8(held);
  uint8_t input = 0;
  const uint32_t left = guest::read32(kDemoBytesLeft);
  if (left != 0) {
    const uint8_t repeat = guest::read8(kDemoRepeat);
    const uint32_t at = guest::read32(kDemoInputPointer);
    if (repeat != 0) {
      guest::write8(kDemoRepeat, repeat - 1);
      input = guest::read8(kDemoInput);
    } else {
      const uint8_t b = guest::read8(at);
      guest::write8(kDemoInput, b);
      if ((b & 0x80) != 0) {
        input = b & 0x7F;
        guest::write8(kDemoInput, input);
        guest::write32(kDemoInputPointer, at + 1);
        guest::write32(kDemoBytesLeft, left - 1);
      } else if (left == 1) {
        // A run cut off before its count: its one frame ends the stream.
        input = b;
        guest::write32(kDemoInputPointer, at + 1);
        guest::write32(kDemoBytesLeft, 0);
      } else {
        guest::write8(kDemoRepeat, guest::read8(at + 1));
        guest::write32(kDemoInputPointer, at + 2);
        guest::write32(kDemoBytesLeft, left - 2);
        input = b;
      }
    }
  }
  guest::write8(held, input);
  // Newly pressed bits only: down now but not in the byte read before the overwrite above.
  guest::write8(held + 1, input & static_cast<uint8_t>(~previous));
}

uint32_t demoSkipCheck() {
  CARRIED_ENTRY("demoSkipCheck", 0x8C06F44C);
  // Start on either pad counts, since the demo's own input goes to the player input bytes and not
  // through the pads.
  if (guest::read8(core::kDemoFlag) != 0 && guest::read8(core::kGameMode) == 0 && guest::read8(core::kSceneId) != 4 &&
      ((pad_pressed(0) | pad_pressed(1)) & core::kButtonStart) != 0) {
    callee::soundStopAll();
    guest::write8(core::kGameMode, 4);
    return carried::result(testing, 1u);
  }
  return carried::result(testing, 0u);
}

} // namespace game
