// The red screen band: a pulsing red bar that opens about a centre line, two
// sprites over it made opaque by eight copies that fly in and fade, the
// band's sounds and vibrations, and its closing.
#include <cmath>

#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/bullets/effects_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace effects;

namespace {

// Draws a red bar with two sprites over it, run by one band task and up to eight short-lived copy
// tasks. redBandUpdate launches the copies early on and hands them its own address.
// redBandCopyUpdate flies a copy in and, while fading it, adds to the band's sprite opacity, so
// the band's own sprites stay invisible until the first copy fades. Once its count passes 304 the
// band closes and ends itself. It has to outlive its copies, because they write into its record.
inline constexpr uint32_t kBandUpdate = 0x8C082314, kBandDraw = 0x8C0821D8;
inline constexpr uint32_t kCopyDraw = 0x8C082018;

// The band record, 108 bytes.
inline constexpr uint32_t kBandSize = 108;
// Two tasks write this byte: the copies raise it and the band lowers it while closing.
inline constexpr uint32_t kOpacity = 0;    // u8: both sprites' alpha
inline constexpr uint32_t kPulse = 1;      // u8: 0-159
inline constexpr uint32_t kCounter = 2;    // u16
// Closing covers a quarter turn in steps of 1024. It starts at count 305, and the 16th step, at
// count 320, reaches 0x4000 and ends the band.
inline constexpr uint32_t kClosing = 4;    // s32 angle
inline constexpr uint32_t kPlace = 8;      // x, y, z, x scale, y scale
inline constexpr uint32_t kSideways = 28;  // f32
inline constexpr uint32_t kJitter = 32;    // 2 x f32
inline constexpr uint32_t kHalfWidth = 40; // f32
inline constexpr uint32_t kCorners = 44;   // 4 x NJS_POLYGON_VTX

// The copy record, 72 bytes.
inline constexpr uint32_t kCopySize = 72;
inline constexpr uint32_t kCopyOpacity = 0; // u8
inline constexpr uint32_t kCopyBand = 4;    // u32
inline constexpr uint32_t kCopyPlace = 8;   // x, y, z, x scale, y scale
// The start and target groups are laid out differently: the start scale is at + 12, the target
// scale at + 16.
inline constexpr uint32_t kCopyStart = 28;  // x, y, y again, scale, word 4
inline constexpr uint32_t kCopyTarget = 48; // x, y, z, 1.0, scale
inline constexpr uint32_t kCopyAngle = 68;  // s32

// The image's words.
inline constexpr uint32_t kCentreX = 0x8C0824E4, kCopyY = 0x8C0824EC, kCopyZ = 0x8C0824F0, kCopyScale = 0x8C0824F4;
inline constexpr uint32_t kDrift = 0x8C0824FC, kWiden = 0x8C082504, kCloseWidth = 0x8C082508;
inline constexpr uint32_t kFullWidth = 0x8C08250C, kWidthStep = 0x8C082510;
inline constexpr uint32_t kDepth = 0x8C082628, kHeight = 0x8C08262C, kPlaceWords = 0x8C082630;
inline constexpr uint32_t kTargetWords = 0x8C0821CC;

void copy_word(uint32_t to, uint32_t from) { guest::write32(to, guest::read32(from)); }

} // namespace

void redBandCreate(uint32_t sound) {
  CARRIED_ENTRY("redBandCreate", 0x8C082548, sound);
  const uint32_t B = taskCreate(kBandUpdate, kBandDraw, kBandSize, 5);
  // Without a record only the picture is lost; the sounds and vibrations below still play.
  if (B != 0) {
    guest::write8(B + kOpacity, 0);
    guest::write16(B + kCounter, 0);
    guest::write_float(B + kHalfWidth, 0.0f);
    guest::write8(B + kPulse, 0);
    guest::write_float(B + kSideways, 0.0f);
    const float Z = lit(kDepth), H = lit(kHeight);
    // Corners 0 and 1 get y 0 and corners 2 and 3 the full height. Their x and colour are left to
    // redBandUpdate, which rewrites them as the band widens and pulses.
    for (uint32_t i = 0; i < 4; ++i) {
      const uint32_t c = B + kCorners + 16 * i;
      guest::write_float(c + 4, i < 2 ? 0.0f : H);
      guest::write_float(c + 8, Z);
    }
    guest::write32(B + kClosing, 0);
    for (uint32_t i = 0; i < 3; ++i)
      copy_word(B + kPlace + 4 * i, kPlaceWords + 4 * i);
    guest::write_float(B + kPlace + 16, 1.0f);
    guest::write_float(B + kPlace + 12, 1.0f);
    guest::write8(B + kPulse, 0);
  }
  soundPlay(0, sound);
  soundPlay(0, 15);
  if ((guest::read8(stage::kJoinedPlayers) & 1) != 0)
    redBandVibrate(0);
  if ((guest::read8(stage::kJoinedPlayers) & 2) != 0)
    redBandVibrate(1);
}

int32_t redBandVibrate(uint8_t player) {
  CARRIED_ENTRY("redBandVibrate", 0x8C082518, player);
  const carried::StackFrame frame(272);
  return carried::result(testing, draw::vibrate_with_pattern(player, frame, {1, 0x81, 7, 26, 2}, 23));
}

void redBandUpdate(gptr<uint8_t> band) {
  CARRIED_ENTRY("redBandUpdate", 0x8C082314, band);
  const uint32_t B = band.addr;
  carried::StackFrame frame(288);
  const uint32_t block = frame.top() - 28;
  const uint16_t n = guest::read16(B + kCounter);
  // True at counts 0, 4, 8 and so on to 28, which makes eight copies. The block holds x, y, z and
  // the same scale twice, the order redBandCopyCreate picks its words from.
  if (n <= 31 && n % 4 == 0) {
    copy_word(block, kCentreX);
    copy_word(block + 4, kCopyY);
    copy_word(block + 8, kCopyZ);
    copy_word(block + 12, kCopyScale);
    copy_word(block + 16, kCopyScale);
    redBandCopyCreate(raw_word<unsigned int, float>(B), gptr<raw_word<unsigned int, float>>(block));
  }
  const float L = lit(kFullWidth);
  if (n <= 304) {
    float w = guest::read_float(B + kHalfWidth);
    if (w < L) {
      w = w + lit(kWidthStep);
      // The last step is cut to the full width, so the bar does not overshoot when the step does
      // not divide it evenly.
      guest::write_float(B + kHalfWidth, L <= w ? L : w);
    }
  } else {
    const int32_t angle = static_cast<int32_t>(guest::read32(B + kClosing) + 1024u);
    guest::write32(B + kClosing, static_cast<uint32_t>(angle));
    if (angle >= 0x4000) {
      // Returning here leaves the ended record untouched by the writes further down.
      taskEnd(B);
      return;
    }
    const float d = guest::read_float(B + kSideways);
    // A sideways offset of exactly 0 takes the negative branch, so the first closing step already
    // has a direction.
    const float s = d > 0.0f ? 1.0f : -1.0f;
    guest::write_float(B + kSideways, (s + d) * lit(kDrift));
    // The sine goes from 0 towards 1 over the quarter turn, so the sprites' y scale and the bar's
    // half width shrink together towards 0 while the x scale changes by the same sine.
    const float ys = 1.0f - njSin(angle);
    guest::write_float(B + kPlace + 16, ys);
    guest::write_float(B + kPlace + 12, njSin(angle) * lit(kWiden) + 1.0f);
    const uint8_t opacity = guest::read8(B + kOpacity);
    guest::write8(B + kOpacity, opacity > 20 ? static_cast<uint8_t>(opacity - 20) : 0);
    guest::write_float(B + kHalfWidth, ys * lit(kCloseWidth));
  }
  if (n >= 17) {
    const uint8_t phase = static_cast<uint8_t>(guest::read8(B + kPulse) + 1);
    guest::write8(B + kPulse, phase >= 160 ? 0 : phase);
  }
  if (n % 2 == 0) {
    guest::write_float(B + kJitter, randomFloat());
    guest::write_float(B + kJitter + 4, randomFloat());
  }
  const float C = lit(kCentreX), w = guest::read_float(B + kHalfWidth);
  for (uint32_t i = 0; i < 4; ++i)
    guest::write_float(B + kCorners + 16 * i, i % 2 == 0 ? C - w : C + w);
  const int32_t v = guest::read8(B + kPulse);
  // The red level rises and falls in steps of 2. At 80 it is 2 * 80 + 79 = 239; at 81, t is -49
  // and the sum is -19, whose low byte is 237. At 159 the low byte is 81, next to the 79 that
  // phase 0 gives, so the wrap shows no jump.
  const int32_t t = v <= 80 ? v : 32 - v;
  const auto a = static_cast<uint32_t>(2 * t + 79);
  // A negative sum also sets the bits above red, but those are the alpha bits, already 0xFF. Green
  // is a quarter of red: 239 gives 59, so the colour is 0xFFEF3B00.
  const uint32_t colour = 0xFF000000u | a << 16 | ((a << 6) & 0x3F00u);
  for (uint32_t i = 0; i < 4; ++i)
    guest::write32(B + kCorners + 16 * i + 12, colour);
  guest::write16(B + kCounter, static_cast<uint16_t>(n + 1));
}

void redBandDraw(gptr<char> band) {
  CARRIED_ENTRY("redBandDraw", 0x8C0821D8, band);
  const uint32_t B = band.addr;
  carried::StackFrame frame(352);
  spriteMode(0x2000000);
  njDrawPolygon2DExStart(1);
  if (guest::read8(core::kVerticalScreen) != 0) {
    // The turned corners take 64 bytes and end at top - 28, just where the sprite place below
    // begins.
    const uint32_t turned = frame.top() - 92;
    polygonTurn(gptr<float>(B + kCorners), gptr<float>(turned), 4);
    njDrawPolygon2DExSetData(gptr<float>(turned), 4);
  } else {
    njDrawPolygon2DExSetData(gptr<float>(B + kCorners), 4);
  }
  njDrawPolygon2DExEnd();
  const uint8_t opacity = guest::read8(B + kOpacity);
  if (opacity == 0)
    return;
  const uint32_t place = frame.top() - 28;
  guest::write_float(place, guest::read_float(B + kPlace) + guest::read_float(B + kSideways));
  for (uint32_t i = 1; i < 5; ++i)
    copy_word(place + 4 * i, B + kPlace + 4 * i);
  guest::write8(draw::kSpriteAlpha, opacity);
  spriteDraw(0x24000002, 0x11900, gptr<float>(place), 0);
  const float offset = guest::read_float(B + kSideways);
  // The place already includes the offset once, so taking it away twice leaves x minus the offset.
  // The two sprites therefore slide apart in opposite directions while the band closes, and only
  // this second one shakes.
  guest::write_float(place, (guest::read_float(B + kJitter) - (offset + offset)) + guest::read_float(place));
  guest::write_float(place + 4, guest::read_float(place + 4) + guest::read_float(B + kJitter + 4));
  spriteDraw(0x25000002, 0x11901, gptr<float>(place), 0);
}

void redBandCopyCreate(raw_word<unsigned int, float> band, gptr<raw_word<unsigned int, float>> block) {
  CARRIED_ENTRY("redBandCopyCreate", 0x8C082134, band, block);
  const uint32_t C = taskCreate(game::bullets::entry::kCopyUpdate, kCopyDraw, kCopySize, 5);
  if (C == 0)
    return;
  guest::write32(C + kCopyBand, band.bits);
  guest::write32(C + kCopyAngle, 0);
  guest::write8(C + kCopyOpacity, 0);
  // The block's y is stored twice and its z is passed over; the copy takes its depth from the
  // target words.
  const uint32_t words[5] = {0, 1, 1, 3, 4};
  for (uint32_t i = 0; i < 5; ++i)
    copy_word(C + kCopyStart + 4 * i, block.addr + 4 * words[i]);
  for (uint32_t i = 0; i < 3; ++i)
    copy_word(C + kCopyTarget + 4 * i, kTargetWords + 4 * i);
  guest::write_float(C + kCopyTarget + 12, 1.0f);
  guest::write_float(C + kCopyTarget + 16, 1.0f);
}

void redBandCopyUpdate(gptr<uint8_t> copy) {
  CARRIED_ENTRY("redBandCopyUpdate", 0x8C082048, copy);
  const uint32_t C = copy.addr;
  const int32_t angle = static_cast<int32_t>(guest::read32(C + kCopyAngle) + 512u);
  guest::write32(C + kCopyAngle, static_cast<uint32_t>(angle));
  const uint8_t opacity = guest::read8(C + kCopyOpacity);
  // 512 per update reaches 0x4000 on the 32nd update. By then the opacity has long stopped at 120,
  // so the fade takes 12 updates of 10 and the next one ends the copy. The steps up and down must
  // match, or the byte would miss 0 and wrap.
  if (angle >= 0x4000) {
    if (opacity == 0) {
      taskEnd(C);
      return;
    }
    guest::write8(C + kCopyOpacity, static_cast<uint8_t>(opacity - 10));
    const uint32_t band = guest::read32(C + kCopyBand);
    const uint8_t b = guest::read8(band + kOpacity);
    // One copy adds 12 * 3 = 36, so eight offer 288, more than the 255 needed; from 252 up the
    // value is set to 255 instead of wrapping.
    guest::write8(band + kOpacity, b > 251 ? 255 : static_cast<uint8_t>(b + 3));
  } else if (opacity <= 119) {
    guest::write8(C + kCopyOpacity, static_cast<uint8_t>(opacity + 10));
  }
  const float s = njSin(angle);
  // Blends from start to target by the sine: fast at first, slowing on arrival. During the fade
  // the angle goes past a quarter turn and the sine drops, so the copy moves back a little.
  const auto mix = [&](uint32_t start, uint32_t target) {
    return std::fma(s, guest::read_float(C + target), (1.0f - s) * guest::read_float(C + start));
  };
  guest::write_float(C + kCopyPlace, mix(kCopyStart, kCopyTarget));
  guest::write_float(C + kCopyPlace + 4, mix(kCopyStart + 4, kCopyTarget + 4));
  copy_word(C + kCopyPlace + 8, C + kCopyTarget + 8);
  guest::write_float(C + kCopyPlace + 12, mix(kCopyStart + 12, kCopyTarget + 16));
  guest::write_float(C + kCopyPlace + 16, mix(kCopyStart + 12, kCopyTarget + 16));
}

void redBandCopyDraw(gptr<uint8_t> copy) {
  CARRIED_ENTRY("redBandCopyDraw", 0x8C082018, copy);
  guest::write8(draw::kSpriteAlpha, guest::read8(copy.addr + kCopyOpacity));
  // Same mode and sprite as the band's second sprite, which appears as the copies vanish.
  spriteDraw(0x25000002, 0x11901, gptr<float>(copy.addr + kCopyPlace), 0);
}

} // namespace game
