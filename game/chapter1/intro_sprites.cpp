// Chapter 1's title sprites: three sprites of bank 4 at one place that fade
// in, hold and fade out while the introduction begins.
#include "game/chapter1/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"

namespace game {

using namespace chapter1::boss;

// The fields are set only if the task was created, but the sound plays either way and its result
// is what the caller gets.
int32_t ch1Bank4Sprites() {
  CARRIED_ENTRY("ch1Bank4Sprites", kCh1Bank4Sprites);
  const uint32_t t = taskCreate(kCh1Bank4SpritesUpdate, kCh1Bank4SpritesDraw, static_cast<int32_t>(kTitleSize), 0);
  if (t != 0) {
    u32(t + kTitlePosition, lit32(0x8C094118));
    u32(t + kTitlePosition + 4, lit32(0x8C09411C));
    u32(t + kTitlePosition + 8, lit32(0x8C094120));
    u8(t + kTitleState, 0);
    u16(t + kTitleTimer, 0);
    u8(t + kTitleAlpha, 0);
  }
  return carried::result(testing, soundPlay(0, 265));
}

void ch1Bank4SpritesUpdate(uint32_t data) {
  CARRIED_ENTRY("ch1Bank4SpritesUpdate", kCh1Bank4SpritesUpdate, data);
  const uint32_t t = data;
  const auto timer_step = [t] {
    // The timer runs through states 0 and 1 together and tests the value before the increment, so
    // the fade-out is set on the 182nd update, fade-in included.
    const uint16_t before = u16(t + kTitleTimer);
    u16(t + kTitleTimer, before + 1);
    if (before > 180)
      u8(t + kTitleState, u8(t + kTitleState) + 1);
  };
  switch (u8(t + kTitleState)) {
  case 0:
    // Steps of 15 meet 255 exactly after 17 updates. A step that does not divide 255 would miss
    // this test and wrap the byte.
    if (u8(t + kTitleAlpha) == 255)
      u8(t + kTitleState, 1);
    else
      u8(t + kTitleAlpha, u8(t + kTitleAlpha) + 15);
    timer_step();
    break;
  case 1:
    timer_step();
    break;
  case 2:
    // The same 17 steps lead back to exactly 0, which ends the task.
    u8(t + kTitleAlpha, u8(t + kTitleAlpha) - 15);
    if (u8(t + kTitleAlpha) == 0)
      taskEnd(t);
    break;
  default:
    break;
  }
}

void ch1Bank4SpritesDraw(uint32_t data) {
  CARRIED_ENTRY("ch1Bank4SpritesDraw", kCh1Bank4SpritesDraw, data);
  // The alpha is shared drawing state, so it is set before the three sprites that use it.
  guest::write8(draw::kSpriteAlpha, u8(data + kTitleAlpha));
  for (const uint32_t sprite : {0x40100u, 0x40101u, 0x40102u})
    spriteDraw(0x2100000C, sprite, gptr<float>(data + kTitlePosition), 0);
}

} // namespace game
