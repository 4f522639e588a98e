// The players' HUD: the layout of the energy gauge, its cells and colours, and
// the chain marks with the chain display's slide.
#include "game/stage/common.h"

namespace game::stage {

namespace {

constexpr uint32_t kHudSize = 1304;
constexpr uint32_t kBuiltFor = 1, kShown = 2, kFull = 3, kPulse = 4, kChainOn = 5, kSeen = 6, kColourTwo = 7,
                   kMarks = 8, kHighlight = 9, kSlide = 12, kSpeed = 16, kScorePos = 20, kShipsPos = 32,
                   kEnergyPos = 44, kCells = 56, kOutlines = 824;
constexpr uint32_t kCorners = 0x8C0D0F90;

float corner_first(uint32_t j) { return lit(kCorners + 8 * j); }
float corner_second(uint32_t j) { return lit(kCorners + 4 + 8 * j); }
float dx() { return save_offset(34); }
float dy() { return save_offset(35); }

void vertex(uint32_t at, float x, float y) {
  guest::write_float(at, x);
  guest::write_float(at + 4, y);
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

void hudPlace(uint32_t hud) {
  CARRIED_ENTRY("hudPlace", 0x8C074A18, hud);
  const uint32_t p = guest::read8(hud) & 1;
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  float a, b;
  if (!vertical) {
    a = dy() + 64.0f;
    b = p == 0 ? dx() + 32.0f : 256.0f - dx();
  } else {
    b = 412.0f - dy();
    a = p == 0 ? dx() + 48.0f : 606.0f - dx();
  }
  const float K = lit(0x8C074BD0);
  for (uint32_t i = 0; i < 12; ++i) {
    const uint32_t outline = hud + kOutlines + 40 * i;
    for (uint32_t j = 0; j < 4; ++j)
      vertex(outline + 8 * j, a - corner_second(j), b + corner_first(j));
    guest::write32(outline + 32, guest::read32(outline));
    guest::write32(outline + 36, guest::read32(outline + 4));
    for (uint32_t k = 0; k < 4; ++k)
      guest::write32(hud + kCells + 64 * i + 16 * k + 8, guest::read32(0x8C074BC8));
    b = vertical ? b - K : b + K;
  }
}

void energyGaugeBuild(uint32_t hud) {
  CARRIED_ENTRY("energyGaugeBuild", 0x8C074BD4, hud);
  const uint32_t p = guest::read8(hud) & 1;
  const uint32_t energy = guest::read16(player::kEnergy + 2 * p);
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  if (guest::read8(core::kPauseState) == 1 || energy != guest::read8(hud + kBuiltFor)) {
    float a, b;
    if (!vertical) {
      a = dy() + 64.0f;
      b = p == 0 ? dx() + 32.0f : 432.0f - dx();
    } else {
      b = 412.0f - dy();
      a = p == 0 ? dx() + 48.0f : 606.0f - dx();
    }
    guest::write8(hud + kBuiltFor, static_cast<uint8_t>(energy));
    const uint32_t full = energy / 10;
    guest::write8(hud + kFull, static_cast<uint8_t>(full));
    const uint32_t shown = full + (energy % 10 != 0 ? 1 : 0);
    guest::write8(hud + kShown, static_cast<uint8_t>(shown));
    for (uint32_t i = 0; i < shown && i < 12; ++i) {
      const uint32_t e = energy - 10 * i;
      const float f = (e & 0xFF) >= 10 ? 10.0f : static_cast<float>(e % 10);
      const uint32_t cell = hud + kCells + 64 * i;
      const float t0f = corner_first(0), t0s = corner_second(0), t3f = corner_first(3), t3s = corner_second(3);
      if (!vertical && p == 0) {
        const float S = lit(0x8C074E6C);
        const float v0x = a - t0s - 1.0f, v0y = b + t0f, v1x = a - t3s, v1y = b + t3f;
        vertex(cell, v0x, v0y);
        vertex(cell + 16, v1x, v1y);
        vertex(cell + 32, v0x, v0y + f + S);
        vertex(cell + 48, v1x, v1y + f + S);
        b = b + lit(0x8C074E70);
      } else {
        const uint32_t k = vertical ? 0x8C074DD0 : 0x8C074FD8;
        const float P = lit(k), Q = lit(k + 4);
        const float v0x = a - t0s - 1.0f, v1x = a - t3s;
        vertex(cell, v0x, P - f + b + t0f);
        vertex(cell + 16, v1x, P - f + b + t3f);
        vertex(cell + 32, v0x, Q + b + t0f);
        vertex(cell + 48, v1x, Q + b + t3f);
        b = b - lit(k + 8);
      }
    }
  }
  const uint8_t pulse = static_cast<uint8_t>((guest::read8(hud + kPulse) + 1) & 0x7F);
  guest::write8(hud + kPulse, pulse);
  const uint32_t P = guest::read32(player::kPlayers + 4 * p);
  const bool coloured = P != 0 && guest::read8(P + 6) != 0;
  const bool blink = (guest::read32(core::kPlayFrameCount) & 2) != 0;
  const uint32_t full = guest::read8(hud + kFull), shown = guest::read8(hud + kShown);
  for (uint32_t i = 0; i < shown && i < 12; ++i) {
    uint32_t A, B;
    if (i < full) {
      if (!coloured) {
        A = blink ? 0xFFC0FFFF : 0xC0007FFF;
        B = blink ? 0xFF407FFF : 0xC00000FF;
      } else {
        A = blink ? 0xFFFFFFC0 : 0xC0FF7F00;
        B = blink ? 0xFFFF7F40 : 0xC0FF0000;
      }
    } else {
      const uint32_t u = pulse < 64 ? pulse : 128u - pulse;
      const uint8_t c1 = static_cast<uint8_t>(u + 31), c2 = static_cast<uint8_t>(95 - u);
      if (!coloured) {
        A = c1 * 0x280u | 0xA00000FF;
        B = c2 * 0x280u | 0xA00000FF;
      } else {
        A = ((c1 & 0xFEu) * 0x80u + c1 * 0x200u) | 0xA0FF0000;
        B = ((c2 & 0xFEu) * 0x80u + c2 * 0x200u) | 0xA0FF0000;
      }
    }
    const uint32_t cell = hud + kCells + 64 * i;
    guest::write32(cell + 12, A);
    guest::write32(cell + 28, A);
    guest::write32(cell + 44, B);
    guest::write32(cell + 60, B);
  }
}

void hudUpdate(uint32_t hud) {
  CARRIED_ENTRY("hudUpdate", 0x8C0750F4, hud);
  const uint32_t p = guest::read8(hud) & 1;
  const uint8_t s = guest::read8(kChainState + p);
  const uint8_t n = s & 0xF;
  const uint8_t c = (s & 0x10) == 0 ? 1 : 0;
  if (n != guest::read8(hud + kSeen) || c != guest::read8(hud + kColourTwo)) {
    guest::write8(hud + kMarks, n);
    guest::write8(hud + kColourTwo, c);
    guest::write8(hud + kHighlight, n == 3 ? 62 : 4);
    guest::write8(hud + kSeen, n);
  }
  const int8_t timer = static_cast<int8_t>(guest::read8(hud + kHighlight));
  if (timer >= 0) {
    guest::write8(hud + kHighlight, static_cast<uint8_t>(timer - 1));
    if (timer - 1 < 0 && guest::read8(hud + kMarks) == 3)
      guest::write8(hud + kMarks, 0);
  }
  if (guest::read8(hud + kChainOn) != 0 && static_cast<int8_t>(guest::read8(0x8C1EA4AC)) >= 0) {
    float speed = guest::read_float(hud + kSpeed);
    if (speed < lit(0x8C0751B4)) {
      speed = speed + lit(0x8C0751B8);
      guest::write_float(hud + kSpeed, speed);
    }
    const float slide = guest::read_float(hud + kSlide) + speed;
    guest::write_float(hud + kSlide, slide);
    if (slide > lit(0x8C0751BC))
      guest::write8(hud + kChainOn, 0);
  }
}

void hudCreate(uint8_t p) {
  CARRIED_ENTRY("hudCreate", 0x8C0751C0, p);
  const uint32_t H = taskCreate(0x8C0750F4, 0x8C0740D4, kHudSize, 5);
  if (H == 0)
    return;
  guest::write8(H, p);
  guest::write8(H + kPulse, 0);
  guest::write8(H - core::kTaskHeader + core::kTaskLevel, 200);
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  const uint32_t tables[3] = {0x8C0D0FB0, 0x8C0D0FE0, 0x8C0D1000};
  const uint32_t records[3] = {kScorePos, kShipsPos, kEnergyPos};
  for (uint32_t r = 0; r < 3; ++r) {
    const uint32_t from = tables[r] + 16 * (p & 1u) + 8 * v;
    guest::write32(H + records[r], guest::read32(from));
    guest::write32(H + records[r] + 4, guest::read32(from + 4));
    guest::write32(H + records[r] + 8, guest::read32(0x8C075300));
  }
  hudPlace(H);
  guest::write8(H + kBuiltFor, 255);
  guest::write8(H + kChainOn, 1);
  guest::write8(H + kSeen, 255);
  guest::write8(H + kHighlight, 255);
  guest::write32(H + kSlide, 0);
  guest::write32(H + kSpeed, 0);
}

} // namespace game
