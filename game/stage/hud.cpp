// The players' HUD: the layout of the energy gauge, its cells and colours, and
// the chain marks with the chain display's slide.
#include "game/stage/common.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game::stage {

namespace {

constexpr uint32_t kHudSize = 1304;
// Byte 0 is the player. The three positions take 12 bytes each. The 12 cells have four 16-byte
// vertices (x, y, depth, colour), 768 bytes from 56 to 824; the 12 outlines have five 8-byte
// points, 480 bytes from 824 to the full size of 1304.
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

// Lays out the fixed parts of the gauge: the 12 outlines and the depth of every cell vertex.
// energyGaugeBuild later fills in only x, y and colour, so this must have run first. hudCreate
// calls it once, and hudDraw repeats it while the pause state is 1, so that changed screen offsets
// take effect.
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
    // The corner table is used turned by a quarter: its second coordinate is subtracted from x,
    // its first added to y.
    for (uint32_t j = 0; j < 4; ++j)
      vertex(outline + 8 * j, a - corner_second(j), b + corner_first(j));
    // The fifth point repeats the first, which closes the outline when hudDraw draws it as a strip
    // of 5.
    guest::write32(outline + 32, guest::read32(outline));
    guest::write32(outline + 36, guest::read32(outline + 4));
    for (uint32_t k = 0; k < 4; ++k)
      guest::write32(hud + kCells + 64 * i + 16 * k + 8, guest::read32(0x8C074BC8));
    b = vertical ? b - K : b + K;
  }
}

// Each cell stands for 10 energy. The shape is rebuilt only when needed; the colours are written
// on every call because they blink and pulse.
void energyGaugeBuild(uint32_t hud) {
  CARRIED_ENTRY("energyGaugeBuild", 0x8C074BD4, hud);
  const uint32_t p = guest::read8(hud) & 1;
  const uint32_t energy = guest::read16(player::kEnergy + 2 * p);
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  // The energy last built is kept in one byte. hudCreate stores 255 there so that the first call
  // finds a difference and builds.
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
    // A remainder adds one partly filled cell: energy 37 gives 3 full and 4 shown, and the fourth
    // cell gets a length of 7.
    const uint32_t shown = full + (energy % 10 != 0 ? 1 : 0);
    guest::write8(hud + kShown, static_cast<uint8_t>(shown));
    // The stored count is not limited, but the work data has room for 12 cells, so each loop over
    // it needs its own bound.
    for (uint32_t i = 0; i < shown && i < 12; ++i) {
      const uint32_t e = energy - 10 * i;
      const float f = (e & 0xFF) >= 10 ? 10.0f : static_cast<float>(e % 10);
      const uint32_t cell = hud + kCells + 64 * i;
      const float t0f = corner_first(0), t0s = corner_second(0), t3f = corner_first(3), t3s = corner_second(3);
      // Player 0 on the horizontal screen keeps the first two vertices fixed and moves the last
      // two by the fill length f.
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
        // Here the last two vertices are fixed and the first two move back by f, so a partial cell
        // fills from its opposite end.
        vertex(cell, v0x, P - f + b + t0f);
        vertex(cell + 16, v1x, P - f + b + t3f);
        vertex(cell + 32, v0x, Q + b + t0f);
        vertex(cell + 48, v1x, Q + b + t3f);
        b = b - lit(k + 8);
      }
    }
  }
  // The pulse counter runs from 0 to 127 and wraps.
  const uint8_t pulse = static_cast<uint8_t>((guest::read8(hud + kPulse) + 1) & 0x7F);
  guest::write8(hud + kPulse, pulse);
  const uint32_t P = guest::read32(player::kPlayers + 4 * p);
  // The player pointer may be null here; the colour then falls back to the first set.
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
      // A triangle wave: the pulse rises to 64 and falls back to 1. c1 swings between 31 and 95
      // while c2 runs the other way, their sum always 126, so the two ends of the partial cell
      // brighten in turn.
      const uint32_t u = pulse < 64 ? pulse : 128u - pulse;
      const uint8_t c1 = static_cast<uint8_t>(u + 31), c2 = static_cast<uint8_t>(95 - u);
      if (!coloured) {
        // The product puts the brightness in the green byte, and blue is held at 255: c1 = 95
        // gives 0xED80, so the colour is 0xA000EDFF.
        A = c1 * 0x280u | 0xA00000FF;
        B = c2 * 0x280u | 0xA00000FF;
      } else {
        // Dropping the lowest bit in one term keeps the product's low byte zero, so blue stays 0:
        // c1 = 95 gives 0xED00 and the colour 0xA0FFED00.
        A = ((c1 & 0xFEu) * 0x80u + c1 * 0x200u) | 0xA0FF0000;
        B = ((c2 & 0xFEu) * 0x80u + c2 * 0x200u) | 0xA0FF0000;
      }
    }
    const uint32_t cell = hud + kCells + 64 * i;
    // A goes to the first two vertices and B to the last two, which makes the gradient along the
    // cell.
    guest::write32(cell + 12, A);
    guest::write32(cell + 28, A);
    guest::write32(cell + 44, B);
    guest::write32(cell + 60, B);
  }
}

// Copies the player's chain state into the HUD's own marks, runs the highlight timer and moves the
// chain display away. hudDraw only reads the results.
void hudUpdate(uint32_t hud) {
  CARRIED_ENTRY("hudUpdate", 0x8C0750F4, hud);
  const uint32_t p = guest::read8(hud) & 1;
  const uint8_t s = guest::read8(kChainState + p);
  const uint8_t n = s & 0xF;
  const uint8_t c = (s & 0x10) == 0 ? 1 : 0;
  // The comparison uses the count last seen, not the marks shown. The marks of a finished group
  // are cleared while the chain state may still say 3, and comparing them would start the
  // highlight again.
  if (n != guest::read8(hud + kSeen) || c != guest::read8(hud + kColourTwo)) {
    guest::write8(hud + kMarks, n);
    guest::write8(hud + kColourTwo, c);
    // A completed group of three is highlighted far longer than a single new mark.
    guest::write8(hud + kHighlight, n == 3 ? 62 : 4);
    guest::write8(hud + kSeen, n);
  }
  const int8_t timer = static_cast<int8_t>(guest::read8(hud + kHighlight));
  // The timer is signed and rests at -1. From 62 it takes 63 updates to get there, and then a full
  // group's marks disappear.
  if (timer >= 0) {
    guest::write8(hud + kHighlight, static_cast<uint8_t>(timer - 1));
    if (timer - 1 < 0 && guest::read8(hud + kMarks) == 3)
      guest::write8(hud + kMarks, 0);
  }
  if (guest::read8(hud + kChainOn) != 0 && static_cast<int8_t>(guest::read8(0x8C1EA4AC)) >= 0) {
    float speed = guest::read_float(hud + kSpeed);
    // The speed grows by a fixed step until it reaches its limit, so the display accelerates; once
    // the slide passes its own limit the display is switched off.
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

void hudDraw(uint32_t hud) {
  CARRIED_ENTRY("hudDraw", 0x8C0740D4, hud);
  carried::StackFrame frame(424);
  const uint32_t text = frame.top() - 64;
  const uint32_t at = frame.top() - 96;
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  const uint32_t v = vertical ? 1 : 0;
  const uint32_t p = guest::read8(hud) & 1;
  // The HUD lies outside the play area on the vertical screen, so clipping is lifted here and has
  // to be restored at both exits.
  if (vertical)
    clipOff();
  if (guest::read8(core::kPauseState) == 1)
    hudPlace(hud);
  const float side = p == 0 ? dx() : -dx();
  // Draws whatever the shared text buffer holds, so each caller formats its text first.
  auto text_at = [&](uint32_t mode, float x, float y) {
    guest::write_float(at, x);
    guest::write_float(at + 4, y);
    guest::write32(at + 8, guest::read32(0x8C074178));
    textDraw(mode, gptr<uint8_t>(text), gptr<float>(at), 0);
  };
  // A placed text at a record's point: (x - dy, y + side) on the horizontal
  // screen, (x + side, y + dy) on the vertical one; sign flips dy for the
  // ships and the energy.
  auto at_record = [&](uint32_t mode, uint32_t record, float sign) {
    const float x = guest::read_float(hud + record), y = guest::read_float(hud + record + 4);
    if (vertical)
      text_at(mode, x + side, y + sign * dy());
    else
      text_at(mode, x - sign * dy(), y + side);
  };
  const uint32_t P = guest::read32(player::kPlayers + 4 * p);
  const bool alternate = (guest::read8(core::kFrameCount) & 0x80) != 0;
  const bool two = guest::read8(kTwoPlayerFlag) != 0;
  // No player object, or one that is out: only the prompt is drawn. In a two-player game it
  // normally takes just the alternate 128 frames, but a running name entry or continue offer makes
  // it permanent.
  if (P == 0 || guest::read8(P + 3) == 4) {
    if (!two || guest::read8(kNameEntryMask) != 0 || guest::read8(kContinueMask) != 0 || alternate)
      hudPressStart(static_cast<int32_t>(p));
    if (vertical)
      clipPlayArea();
    return;
  }
  // In a two-player game each player's own score and the common total take turns, 128 frames each.
  if (!two || alternate) {
    const uint32_t words[2] = {guest::read32(0x8C0D1020 + 4 * p), guest::read32(kPlayerScore + 4 * p)};
    format_words(gptr<char>(text), 0x8C0D11F8, words, 2);
    // The total has one place on the screen, so only one HUD draws it: player 0's, or player 1's
    // when player 0 is not joined.
    at_record(0x4000000, kScorePos, 1.0f);
  } else if (p == 0 || (guest::read8(kJoinedPlayers) & 1) == 0) {
    const uint32_t total =
        scoreTotal(guest::read32(kPlayerScore), guest::read32(kPlayerScore + 4));
    format_words(gptr<char>(text), 0x8C0D11EE, &total, 1);
    const float x = lit(0x8C0D0FD0 + 8 * v), y = lit(0x8C0D0FD4 + 8 * v);
    if (vertical)
      text_at(0x4000100, x, y + dy());
    else
      text_at(0x4000100, x - dy(), y);
  }
  const uint32_t mode = p == 0 ? 0x4000000 : 0x4000200;
  if (guest::read8(kShortGame) != 0 && guest::read8(core::kSceneId) == 6) {
    format_words(gptr<char>(text), 0x8C0D11FF, nullptr, 0);
  } else {
    const uint32_t ships = guest::read8(player::kLives + p);
    format_words(gptr<char>(text), 0x8C0D1203, &ships, 1);
  }
  at_record(mode, kShipsPos, -1.0f);
  // The final battle shows neither gauge nor number. The special mode prints its energy as a
  // number instead of using the 12 cells.
  if (guest::read8(kFinalBattle) == 0) {
    if (guest::read8(kSpecialMode) == 0) {
      energyGaugeBuild(hud);
      spriteMode(0);
      njDrawLineExStart(lit(0x8C0745EC), guest::read8(P + 6) == 0 ? 0xC0E0FFFF : 0xC0FFFFE0, 1);
      // All 12 outlines are drawn even when the cells are empty.
      for (uint32_t i = 0; i < 12; ++i)
        njDrawLine2DExSetStrip(gptr<float>(hud + kOutlines + 40 * i), lit(0x8C0745F4), 5);
      njDrawLineExEnd();
      const uint32_t shown = guest::read8(hud + kShown);
      if (shown != 0) {
        spriteMode(0);
        njDrawPolygon2DExStart(1);
        for (uint32_t i = 0; i < shown && i < 12; ++i)
          njDrawPolygon2DExSetData(gptr<float>(hud + kCells + 64 * i), 4);
        njDrawPolygon2DExEnd();
      }
    } else {
      const uint32_t energy = guest::read16(player::kEnergy + 2 * p);
      format_words(gptr<char>(text), 0x8C0D1208, &energy, 1);
      at_record(mode, kEnergyPos, -1.0f);
    }
  }
  if (guest::read8(hud + kChainOn) != 0) {
    const float slide = guest::read_float(hud + kSlide);
    float x = lit(0x8C0D1028 + 16 * v + 8 * p) + side;
    // The display slides outwards, player 0's towards smaller x and player 1's towards larger.
    x = p == 0 ? x - slide : x + slide;
    float y = lit(0x8C0D102C + 16 * v + 8 * p) + dy();
    place(at, x, y, 0x8C0748BC);
    spriteDraw(0x400000C, 0x11401, gptr<float>(at), 0);
    spriteDraw(0x400000C, 0x11402, gptr<float>(at), 0);
    x = x + lit(0x8C0748C4);
    y = y + lit(0x8C0748C8);
    const uint32_t marks = guest::read8(hud + kMarks);
    const int8_t timer = static_cast<int8_t>(guest::read8(hud + kHighlight));
    const bool two_colour = guest::read8(hud + kColourTwo) == 1;
    for (uint32_t i = 0; i < marks; ++i) {
      place(at, x, y, 0x8C0748BC);
      spriteDraw(0x400000C, two_colour ? 0x11400 : 0x11500, gptr<float>(at), 0);
      // The highlight covers the newest mark alone, or all of them when the group is complete.
      if (timer >= 0 && (i + 1 == marks || marks == 3)) {
        const uint32_t period = marks == 3 ? 2 : 4;
        const uint32_t t = static_cast<uint32_t>(timer);
        // A full group flickers, two timer values on and two off: 61 and 60 draw, 59 and 58 do
        // not. For fewer marks the values 3 to 0 all draw.
        if ((period & t) == 0) {
          const float H = lit(0x8C074994);
          place(at, x + H, y + H, 0x8C074998);
          const float scale = lit(0x8C0749A4) + lit(0x8C0749A0) * static_cast<float>((period - 1) & t);
          guest::write_float(at + 12, scale);
          guest::write_float(at + 16, scale);
          // The byte wraps on purpose: with period 4, timer values 3, 2, 1 and 0 give -1, -26, -51
          // and -76, stored as alpha 255, 230, 205 and 180.
          const int32_t alpha =
              (static_cast<int32_t>((period - 1) & t) - static_cast<int32_t>(period - 1)) *
                  static_cast<int32_t>(100 / period) -
              1;
          guest::write8(draw::kSpriteColorA + 3, static_cast<uint8_t>(alpha));
          spriteDraw(two_colour ? 0x2184000E : 0x2187000E, 0x10A00, gptr<float>(at), 0);
        }
      }
      x = x + lit(0x8C074A0C);
    }
  }
  if (vertical)
    clipPlayArea();
}

void hudCreate(uint8_t p) {
  CARRIED_ENTRY("hudCreate", 0x8C0751C0, p);
  const uint32_t H = taskCreate(0x8C0750F4, 0x8C0740D4, kHudSize, 5);
  if (H == 0)
    return;
  // The player byte must be set before hudPlace, which reads it from the work data.
  guest::write8(H, p);
  guest::write8(H + kPulse, 0);
  // The same level as the continue task, so gameOverTask removes the HUD too once the screen is
  // black.
  guest::write8(H - core::kTaskHeader + core::kTaskLevel, 200);
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  const uint32_t tables[3] = {0x8C0D0FB0, 0x8C0D0FE0, 0x8C0D1000};
  const uint32_t records[3] = {kScorePos, kShipsPos, kEnergyPos};
  for (uint32_t r = 0; r < 3; ++r) {
    // Each table holds 16 bytes per player, 8 per orientation: player 1 on the vertical screen
    // starts at byte 24.
    const uint32_t from = tables[r] + 16 * (p & 1u) + 8 * v;
    guest::write32(H + records[r], guest::read32(from));
    guest::write32(H + records[r] + 4, guest::read32(from + 4));
    guest::write32(H + records[r] + 8, guest::read32(0x8C075300));
  }
  hudPlace(H);
  guest::write8(H + kBuiltFor, 255);
  guest::write8(H + kChainOn, 1);
  // No chain count can be 255, so the first hudUpdate takes over the current chain state. In the
  // highlight timer below, 255 reads as -1, which is idle.
  guest::write8(H + kSeen, 255);
  guest::write8(H + kHighlight, 255);
  guest::write32(H + kSlide, 0);
  guest::write32(H + kSpeed, 0);
}

} // namespace game
