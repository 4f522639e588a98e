// The left screen band: a translucent black band that opens down the left of
// the screen, shows four sprites one after another, holds and closes.
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

namespace {

// Runs one band task and up to four sprite tasks that point back to it. The band's update steps
// through opening, holding and closing by the byte at B + 0, and its running count at B + 4
// decides when leftBandSpriteCreate is called. The sprites fade in on their own, then wait for the
// band's byte at B + 2 before fading out. They also draw at the place stored in the band's record,
// so they depend on that record as long as they live.
inline constexpr uint32_t kBandUpdate = 0x8C081E28, kBandDraw = 0x8C081DC0;
inline constexpr uint32_t kBandSpriteUpdate = 0x8C081D1C, kBandSpriteDraw = 0x8C081CE4;
inline constexpr uint32_t kCorners = 16;

} // namespace

void leftBandCreate(uint32_t firstSprite) {
  CARRIED_ENTRY("leftBandCreate", 0x8C081F4C, firstSprite);
  const uint32_t B = taskCreate(kBandUpdate, kBandDraw, 92, 4);
  if (B == 0)
    return;
  guest::write8(B + 0, 0);
  guest::write8(B + 1, 0);
  guest::write8(B + 2, 0);
  guest::write_float(B + 12, 0.0f);
  guest::write32(B + 8, firstSprite);
  guest::write16(B + 4, 0);
  const float W = lit(0x8C082004), Z = lit(0x8C082008);
  // Corners 0 and 1 form the top edge, 2 and 3 the bottom, right corner first. With y at 0
  // throughout, the band has no height until leftBandUpdate moves the bottom pair.
  const float xs[4] = {W, 0.0f, W, 0.0f};
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t c = B + kCorners + 16 * i;
    guest::write_float(c, xs[i]);
    guest::write_float(c + 4, 0.0f);
    guest::write_float(c + 8, Z);
    guest::write32(c + 12, 0);
  }
  guest::write32(B + 80, guest::read32(0x8C08200C));
  guest::write32(B + 84, guest::read32(0x8C082010));
  guest::write32(B + 88, guest::read32(0x8C082014));
}

void leftBandUpdate(gptr<char> band) {
  CARRIED_ENTRY("leftBandUpdate", 0x8C081E28, band);
  const uint32_t B = band.addr;
  const uint8_t opacity = guest::read8(B + 1);
  switch (guest::read8(B + 0)) {
  case 0:
    // Height grows only in this state. The opacity gains 5 per update and is 200 after 40, so the
    // 41st update adds height one last time and moves on to the hold.
    guest::write_float(B + 12, guest::read_float(B + 12) + lit(0x8C081F40));
    if (opacity > 199) {
      guest::write8(B + 0, 1);
      // These two bytes together are the 16-bit timer that state 1 counts in, so the hold starts
      // from 0.
      guest::write8(B + 6, 0);
      guest::write8(B + 7, 0);
    } else {
      guest::write8(B + 1, static_cast<uint8_t>(opacity + 5));
    }
    break;
  case 1: {
    const uint16_t t = guest::read16(B + 6);
    guest::write16(B + 6, static_cast<uint16_t>(t + 1));
    // t is the value before the increment, so the hold takes 182 updates, t from 0 to 181. The
    // byte at B + 2 tells the waiting sprites to fade out along with the band.
    if (t >= 181) {
      guest::write8(B + 2, 1);
      guest::write8(B + 0, 2);
    }
    break;
  }
  case 2:
    if (opacity > 5)
      guest::write8(B + 1, static_cast<uint8_t>(opacity - 5));
    else
      taskEnd(B);
    break;
  default:
    break;
  }
  const uint16_t c = guest::read16(B + 4);
  // Four counts start the sprites 8 updates apart, numbered on from the first: at 48, (48 - 32) /
  // 8 = 2 gives the third one.
  if (c == 32 || c == 40 || c == 48 || c == 56)
    leftBandSpriteCreate(B, guest::read32(B + 8) + (c - 32u) / 8);
  // Offsets 52 and 68 are the y of corners 2 and 3.
  guest::write32(B + 52, guest::read32(B + 12));
  guest::write32(B + 68, guest::read32(B + 12));
  const uint32_t colour = static_cast<uint32_t>(guest::read8(B + 1)) << 24;
  for (const uint32_t at : {28u, 44u, 60u, 76u})
    guest::write32(B + at, colour);
  guest::write16(B + 4, static_cast<uint16_t>(c + 1));
}

void leftBandDraw(int32_t band) {
  CARRIED_ENTRY("leftBandDraw", 0x8C081DC0, band);
  const auto B = static_cast<uint32_t>(band);
  carried::StackFrame frame(328);
  const uint32_t turned = frame.top() - 72;
  spriteMode(0);
  njDrawPolygon2DExStart(1);
  // The turned corners go to the stack frame, so the record keeps its unturned ones for the next
  // update.
  if (guest::read8(core::kVerticalScreen) != 0) {
    polygonTurn(gptr<float>(B + kCorners), gptr<float>(turned), 4);
    njDrawPolygon2DExSetData(gptr<float>(turned), 4);
  } else {
    njDrawPolygon2DExSetData(gptr<float>(B + kCorners), 4);
  }
  njDrawPolygon2DExEnd();
}

void leftBandSpriteCreate(uint32_t band, uint32_t sprite) {
  CARRIED_ENTRY("leftBandSpriteCreate", 0x8C081D84, band, sprite);
  const uint32_t S = taskCreate(kBandSpriteUpdate, kBandSpriteDraw, 12, 4);
  if (S == 0)
    return;
  guest::write8(S + 4, 0);
  guest::write8(S + 5, 0);
  guest::write32(S + 8, sprite);
  guest::write32(S + 0, band);
}

void leftBandSpriteUpdate(gptr<int32_t> sprite) {
  CARRIED_ENTRY("leftBandSpriteUpdate", 0x8C081D1C, sprite);
  const uint32_t S = sprite.addr;
  const uint8_t opacity = guest::read8(S + 5);
  switch (guest::read8(S + 4)) {
  case 0:
    if (opacity >= 200)
      guest::write8(S + 4, 1);
    else
      guest::write8(S + 5, static_cast<uint8_t>(opacity + 5));
    break;
  case 1:
    if (guest::read8(guest::read32(S + 0) + 2) != 0)
      guest::write8(S + 4, 2);
    break;
  case 2:
    if (opacity > 5)
      guest::write8(S + 5, static_cast<uint8_t>(opacity - 5));
    else
      taskEnd(S);
    break;
  default:
    break;
  }
}

void leftBandSpriteDraw(gptr<int32_t> sprite) {
  CARRIED_ENTRY("leftBandSpriteDraw", 0x8C081CE4, sprite);
  const uint32_t S = sprite.addr;
  guest::write32(draw::kSpriteColorB, static_cast<uint32_t>(guest::read8(S + 5)) << 24 | 0xFFFFFFu);
  spriteDraw(0x11000000, guest::read32(S + 8), gptr<float>(guest::read32(S + 0) + 80), 0);
}

} // namespace game
