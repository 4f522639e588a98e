// Full-screen picture fades: one picture of a loaded bank shown over the play
// after a delay, faded in, held, faded out; the chapter's overlays are made of
// several started together with staggered delays.
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"

namespace game {

using namespace chapter5;

namespace {
// Byte offsets into the 28-byte work block: state and level are single bytes, hold and delay
// 16-bit, the rest 32-bit words, with the attribute filling the last four.
constexpr uint32_t kFadeState = 0;
constexpr uint32_t kFadeLevel = 1;
constexpr uint32_t kFadeHold = 2;
constexpr uint32_t kFadeDelay = 4;
constexpr uint32_t kFadePlace = 8; // x, y, third word: the sprite's position record
constexpr uint32_t kFadePicture = 20;
constexpr uint32_t kFadeAttribute = 24;
} // namespace

// A fade lasts delay + hold + 36 updates: delay + 1 waiting, 18 rising, hold at full, 17 falling.
// hold must be at least 1, because it is decremented before it is tested and 0 would wrap to
// 65535.
void screenSpriteFade(float offset, uint32_t attribute, uint32_t picture, uint16_t hold, uint16_t delay) {
  CARRIED_ENTRY("screenSpriteFade", 0x8C0C5150, offset, attribute, picture, hold, delay);
  const uint32_t w = taskCreate(entry::kScreenSpriteFadeUpdate, entry::kScreenSpriteFadeDraw, 28, 0);
  if (w == 0)
    return;
  guest::write8(w + kFadeState, 0);
  guest::write8(w + kFadeLevel, 0);
  wf(w + kFadePlace, lit(0x8C0C51C8) - offset);
  guest::write32(w + kFadePlace + 4, guest::read32(0x8C0C51CC));
  guest::write32(w + kFadePlace + 8, guest::read32(0x8C0C51D0));
  guest::write32(w + kFadeAttribute, attribute | 0xC);
  guest::write32(w + kFadePicture, picture);
  guest::write16(w + kFadeHold, hold);
  guest::write16(w + kFadeDelay, delay);
}

void screenSpriteFadeUpdate(uint32_t w) {
  CARRIED_ENTRY("screenSpriteFadeUpdate", 0x8C0C50C8, w);
  switch (guest::read8(w + kFadeState)) {
  case 0: {
    const uint16_t delay = guest::read16(w + kFadeDelay);
    if (delay == 0)
      guest::write8(w + kFadeState, 1);
    else
      guest::write16(w + kFadeDelay, static_cast<uint16_t>(delay - 1));
    break;
  }
  case 1: {
    // 255 is 17 steps of 15, so the climb from 0 lands on it exactly and the equality test is
    // enough; a step that does not divide 255 would wrap past it.
    const uint8_t level = guest::read8(w + kFadeLevel);
    if (level == 255)
      guest::write8(w + kFadeState, 2);
    else
      guest::write8(w + kFadeLevel, static_cast<uint8_t>(level + 15));
    break;
  }
  case 2: {
    const uint16_t hold = static_cast<uint16_t>(guest::read16(w + kFadeHold) - 1);
    guest::write16(w + kFadeHold, hold);
    if (hold == 0)
      guest::write8(w + kFadeState, 3);
    break;
  }
  case 3: {
    // The same 17 steps bring 255 back to exactly 0, where the task ends itself; w must not be
    // used after that.
    const uint8_t level = static_cast<uint8_t>(guest::read8(w + kFadeLevel) - 15);
    guest::write8(w + kFadeLevel, level);
    if (level == 0)
      taskEnd(w);
    break;
  }
  default:
    break;
  }
}

void screenSpriteFadeDraw(uint32_t w) {
  CARRIED_ENTRY("screenSpriteFadeDraw", 0x8C0C503C, w);
  const uint32_t picture = guest::read32(w + kFadePicture);
  // These two pictures blink: bits 3 and 4 of the frame count are both set on frames 24 to 31 of
  // each 32, and nothing is drawn then.
  if ((picture == 0x5000A || picture == 0x5000B) && (guest::read32(core::kFrameCount) & 0x18) == 0x18)
    return;
  const uint8_t level = guest::read8(w + kFadeLevel);
  guest::write32(draw::kSpriteColorB, static_cast<uint32_t>(level) << 24);
  guest::write8(draw::kSpriteAlpha, level);
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  if (vertical)
    clipOff();
  // On a vertical screen the clip is lifted for this sprite only and the play area view set again
  // straight after, so later drawing keeps its bounds.
  spriteDraw(guest::read32(w + kFadeAttribute), picture, at(w + kFadePlace), 0);
  if (vertical)
    viewPlayArea();
}

} // namespace game
