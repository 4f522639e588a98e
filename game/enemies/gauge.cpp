// The boss hit-point gauge: a bar at the play area's edge with the hit points
// of the target struck last, in layers of 400.
#include <cstdio>

#include "game/draw/draw.h"
#include "game/enemies/common.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace enemies;

namespace {

// Draws one 200-byte gauge task, kept in guest memory, as up to three quads along a bar 400 units
// long. hpGaugeCreate stores the task's address in kHpGauge, and hpGaugeSet copies a record's hit
// points there and sets state 0. The task has no update function: hpGaugeDraw first has
// hpGaugeBarsUpdate turn the values into quads, then draws those that the state and values call
// for.
inline constexpr uint32_t kGaugeDraw = 0x8C07B850;
inline constexpr uint32_t kDark = 0x40000000;
inline uint32_t colour(uint32_t n) { return guest::read32(kGaugeColours + ((4 * n) & 0x3FC)); }
inline void place(uint32_t g, uint32_t bar, uint32_t c, uint32_t from, uint32_t to) {
  hpGaugeBarPlace(gptr<float>(g + bar), raw_word<unsigned int, float>(c), from, static_cast<unsigned short>(to));
}

} // namespace

void hpGaugeCreate() {
  CARRIED_ENTRY("hpGaugeCreate", 0x8C07B934);
  const uint32_t t = taskCreate(0, kGaugeDraw, 200, 5);
  if (t != 0) {
    survive(t);
    guest::write16(t + kGaugeMaxHitPoints, 0);
    guest::write16(t + kGaugeHitPoints, 0);
    guest::write8(t + kGaugeState, 2);
    // These are the z words of the twelve vertices, 8 + 16 * i within each quad. hpGaugeBarPlace
    // writes x, y and colour but leaves offset 8 alone, so z has to be set here.
    for (const uint32_t z : {56u, 40u, 24u, 8u, 120u, 104u, 88u, 72u, 184u, 168u, 152u, 136u})
      guest::write32(t + z, guest::read32(0x8C07B9FC));
    place(t, kGaugeBar2, kDark, 0, 400);
  } else {
    std::fprintf(stderr, "game: no task memory for the boss gauge; it is not shown in this stage\n");
  }
  guest::write32(kHpGauge, t);
}

void hpGaugeSet(int record) {
  CARRIED_ENTRY("hpGaugeSet", 0x8C07BA08, record);
  const uint32_t R = static_cast<uint32_t>(record);
  const uint8_t slot = guest::read8(R + kHitSlot);
  // 255 stands for no target on both sides, so without the first test a record without a slot
  // would match while nothing has been struck.
  if (slot == 255 || slot != guest::read8(kHitGaugeSlot))
    return;
  const uint32_t g = guest::read32(kHpGauge);
  if (g == 0)
    return;
  guest::write16(g + kGaugeHitPoints, guest::read16(R + kHitPoints));
  guest::write16(g + kGaugeMaxHitPoints, guest::read16(R + kHitMaxPoints));
  guest::write8(g + kGaugeState, 0);
}

void hpGaugeBarPlace(gptr<float> quad, raw_word<unsigned int, float> c, unsigned int from, unsigned short to) {
  CARRIED_ENTRY("hpGaugeBarPlace", 0x8C07B5C8, quad, c, from, to);
  const uint32_t q = quad.addr;
  const float o = static_cast<float>(static_cast<int8_t>(guest::read8(core::kSaveBlock + core::kSaveScreenOffset2)));
  const float a = static_cast<float>(from & 0xFFFF), b = static_cast<float>(to);
  auto vertex = [&](uint32_t i, float x, float y) {
    guest::write_float(q + 16 * i, x);
    guest::write_float(q + 16 * i + 4, y);
    guest::write32(q + 16 * i + 12, c.bits);
  };
  // The bar runs down from y 40 to 440 here and across from x 120 to 520 in the other layout.
  if (guest::read8(core::kVerticalScreen) == 0) {
    vertex(0, 588.0f - o, 40.0f + a);
    vertex(1, 584.0f - o, 40.0f + a);
    vertex(2, 588.0f - o, 40.0f + b);
    vertex(3, 584.0f - o, 40.0f + b);
  } else {
    vertex(0, 120.0f + a, 52.0f + o);
    vertex(1, 120.0f + a, 56.0f + o);
    vertex(2, 120.0f + b, 52.0f + o);
    vertex(3, 120.0f + b, 56.0f + o);
  }
}

void hpGaugeBarsUpdate(gptr<float> gauge) {
  CARRIED_ENTRY("hpGaugeBarsUpdate", 0x8C07B6AC, gauge);
  const uint32_t g = gauge.addr;
  const uint8_t state = guest::read8(g + kGaugeState);
  if (state == 0) {
    const uint32_t h = guest::read16(g + kGaugeHitPoints), m = guest::read16(g + kGaugeMaxHitPoints);
    if (h == 0 && m < 400) {
      place(g, kGaugeBar1, colour(0), 0, m);
      place(g, kGaugeBar2, kDark, m, 400);
    } else if (h == 0) {
      place(g, kGaugeBar1, colour(0), 0, 400);
    } else if (m < 400) {
      place(g, kGaugeBar0, colour(1), 0, h);
      place(g, kGaugeBar1, colour(0), h, m);
      place(g, kGaugeBar2, kDark, m, 400);
    } else {
      uint32_t v = h, n = 0;
      // The test is > 400 so that a full layer stays on top: 400 keeps n = 0 and v = 400. For 950
      // hit points v goes 950, 550, 150 and n ends at 2, so colour 3 covers 0 to 150 and colour 2
      // the rest.
      while (v > 400) {
        v -= 400;
        ++n;
      }
      place(g, kGaugeBar0, colour(n + 1), 0, v);
      place(g, kGaugeBar1, colour(n), v, 400);
    }
    guest::write16(g + kGaugeIdleTimer, 0);
    guest::write8(g + kGaugeState, 1);
  } else if (state == 1) {
    const uint16_t idle = guest::read16(g + kGaugeIdleTimer);
    guest::write16(g + kGaugeIdleTimer, static_cast<uint16_t>(idle + 1));
    // idle is the count before this step, so the 92nd call in a row in state 1 empties the gauge.
    // A new feed passes through state 0, which zeroes the timer.
    if (idle >= 91) {
      place(g, kGaugeBar2, kDark, 0, 400);
      guest::write16(g + kGaugeMaxHitPoints, 0);
      guest::write16(g + kGaugeHitPoints, 0);
      guest::write8(g + kGaugeState, 2);
    }
  }
}

void hpGaugeDraw(gptr<float> gauge) {
  CARRIED_ENTRY("hpGaugeDraw", 0x8C07B850, gauge);
  const uint32_t g = gauge.addr;
  if (guest::read8(core::kDemoFlag) != 0)
    return;
  if (guest::read8(core::kPauseState) == 1)
    guest::write8(g + kGaugeState, 0);
  hpGaugeBarsUpdate(gauge);
  const bool upright = guest::read8(core::kVerticalScreen) != 0;
  if (upright)
    clipOff();
  spriteMode(0);
  const uint8_t state = guest::read8(g + kGaugeState);
  if (state <= 1) {
    // bar0 is not placed at 0 hit points, nor bar2 at a maximum of 400 or more, so these tests
    // keep quads of earlier values off the screen.
    if (guest::read16(g + kGaugeHitPoints) != 0)
      njDrawPolygon(gptr<float>(g + kGaugeBar0), 4, 0);
    njDrawPolygon(gptr<float>(g + kGaugeBar1), 4, 0);
    if (guest::read16(g + kGaugeMaxHitPoints) < 400)
      njDrawPolygon(gptr<float>(g + kGaugeBar2), 4, 1);
  } else if (state == 2) {
    njDrawPolygon(gptr<float>(g + kGaugeBar2), 4, 1);
  }
  if (upright)
    clipPlayArea();
}

} // namespace game
