// Chapter 3's columns wave: five columns where streams of enemies run toward
// each other and explode where they meet; the wave task spawns them and keeps
// each column's extremes, which the enemies read to find the meeting.
#include "game/chapter3/stage_common.h"

namespace game {

using namespace chapter3::stage;

namespace {

// The wave's 88 bytes.
constexpr uint32_t kMin = 0, kMax = 20, kLower = 40, kUpper = 60, kState = 80, kEvents = 81, kCountdown = 82,
                   kCounter = 84;
// A column enemy's 8 extra bytes.
constexpr uint32_t kColumn = 0, kSpare = 2, kWave = 4;

// One enemy of a spawn event. The two groups run in opposite directions and swap them at each
// event.
struct Member {
  uint32_t column;
  uint32_t x; // a word of the literal pool, 0 for x 0
  bool first_group;
};
constexpr Member kEvent[5] = {
    {2, 0, true}, {4, 0x8C0A77A4, true}, {0, 0x8C0A77A8, true}, {3, 0x8C0A77D0, false}, {1, 0x8C0A7854, false},
};

// Spawns one enemy in each of the five columns. The parity of the event count picks start y, angle
// and speed, so columns 0, 2 and 4 run against 1 and 3, and each column gets its next enemy from
// the other end.
void spawn_event(uint32_t wave) {
  carried::StackFrame frame(80);
  const uint32_t b = frame.top() - 64;
  const uint32_t n = guest::read8(wave + kEvents);
  const bool odd = (n & 1) != 0;
  const uint32_t a = word(odd ? 0x8C0A76C8 : 0x8C0A76F4), bspeed = word(odd ? 0x8C0A7714 : 0x8C0A779C);
  const uint32_t c = word(odd ? 0x8C0A77D4 : 0x8C0A77F8), d = word(odd ? 0x8C0A77FC : 0x8C0A784C);
  for (const Member& m : kEvent) {
    guest::write32(b + 0, m.x == 0 ? 0 : word(m.x));
    guest::write32(b + 4, m.first_group ? a : c);
    guest::write32(b + 8, 0);
    guest::write32(b + 12, 0);
    // Angles are 0 or 0x8000, a half turn: on odd events the first group gets 0x8000 and the
    // second 0, on even events the reverse.
    guest::write32(b + 16, m.first_group ? (n & 1) << 15 : (odd ? 0 : 0x8000));
    guest::write32(b + 20, 0);
    guest::write32(b + 24, m.first_group ? bspeed : d);
    guest::write8(b + 56, static_cast<uint8_t>(m.first_group ? 1 - (n & 1) : (n & 1)));
    guest::write8(b + 57, static_cast<uint8_t>(m.column));
    ch3ColumnEnemy(b, wave);
  }
  guest::write8(wave + kEvents, static_cast<uint8_t>(n + 1));
}

} // namespace

void ch3Columns() {
  CARRIED_ENTRY("ch3Columns", at::kCh3Columns);
  const uint32_t w = taskCreate(at::kCh3ColumnsUpdate, at::kCh3ColumnsDraw, 88, 3);
  if (w == 0)
    return;
  guest::write8(w + kState, 0);
  guest::write16(w + kCountdown, 0);
  guest::write8(w + kEvents, 0);
}

// State 0 seeds the extremes, 1 spawns for 832 updates, and 2 lets the last enemies play out until
// the counter passes 400. Ending the task then removes those still alive.
void ch3ColumnsUpdate(uint32_t w) {
  CARRIED_ENTRY("ch3ColumnsUpdate", at::kCh3ColumnsUpdate, w);
  uint8_t state = guest::read8(w + kState);
  if (state == 2 && guest::read16(w + kCounter) > 400) {
    taskEnd(w);
    return;
  }
  if (state == 0) {
    guest::write16(w + kCounter, 0);
    for (uint32_t i = 0; i < 5; ++i) {
      guest::write32(w + kMin + 4 * i, word(0x8C0A76C0));
      guest::write32(w + kMax + 4 * i, word(0x8C0A76C4));
    }
    state = 1;
    guest::write8(w + kState, 1);
  }
  if (state == 1) {
    if (guest::read16(w + kCounter) > 831) {
      guest::write16(w + kCounter, 0);
      guest::write8(w + kState, 2);
    } else {
      const uint16_t countdown = guest::read16(w + kCountdown);
      if (countdown == 0) {
        spawn_event(w);
        // The update that finds 0 also spawns, so events come 49 updates apart on difficulty 0 and
        // 32 otherwise: 17 or 26 events in a wave.
        guest::write16(w + kCountdown, difficulty() == 0 ? 48 : 31);
      } else {
        guest::write16(w + kCountdown, static_cast<uint16_t>(countdown - 1));
      }
    }
  }
  const float margin = lit(0x8C0A7908);
  for (uint32_t i = 0; i < 5; ++i) {
    // Publishes the extremes gathered since the last update, widened by the margin, then resets
    // them so the enemies can gather anew. Enemies compare against the published pair, so the
    // order in which they run within a frame does not matter.
    set_f32(w + kLower + 4 * i, f32(w + kMin + 4 * i) - margin);
    set_f32(w + kUpper + 4 * i, f32(w + kMax + 4 * i) + margin);
    guest::write32(w + kMin + 4 * i, word(0x8C0A790C));
    guest::write32(w + kMax + 4 * i, word(0x8C0A7910));
  }
  guest::write16(w + kCounter, static_cast<uint16_t>(guest::read16(w + kCounter) + 1));
}

void ch3ColumnsDraw() { CARRIED_ENTRY("ch3ColumnsDraw", at::kCh3ColumnsDraw); }

// Makes an enemy that moves only in y, at the speed from block offset 24. The extra bytes tie it
// to its wave and column. Returns 0 if none could be made.
uint32_t ch3ColumnEnemy(uint32_t block, uint32_t wave) {
  CARRIED_ENTRY("ch3ColumnEnemy", at::kCh3ColumnEnemy, block, wave);
  const uint32_t e = model4(block, 8);
  if (e != 0) {
    set_f32(e + kVX, 0.0f);
    guest::write32(e + kVY, guest::read32(block + 24));
    set_f32(e + kVZ, 0.0f);
    guest::write32(e + kModel4Behaviour, at::kCh3ColumnEnemyMove);
    const uint32_t x = extra4(e);
    guest::write16(x + kSpare, 0);
    core::taskHold(x + kWave, wave);
    guest::write8(x + kColumn, guest::read8(block + 57));
  }
  return carried::result(testing, e);
}

// Moves the enemy and returns 1 when it is finished, 0 to carry on. Enemies with negative speed
// record their column's lowest y and test against the upper limit; those with positive speed do
// the opposite.
uint32_t ch3ColumnEnemyMove(uint32_t e, float f1, float f2) {
  CARRIED_ENTRY("ch3ColumnEnemyMove", at::kCh3ColumnEnemyMove, e, f1, f2);
  const uint32_t x = extra4(e);
  // A wave that is ending, or has gone, takes its enemies with it; its record
  // is not read.
  if (core::taskHeld(x + kWave) == 0)
    return carried::result(testing, 1u);
  const uint32_t w = guest::read32(x + kWave);
  const uint32_t c = guest::read8(x + kColumn);
  const uint8_t state = guest::read8(e + kKindWork);
  const float vy = f32(e + kVY);
  if (state == 0) {
    const float y = f32(e + kY);
    // Clipping counts only after the enemy has passed y 0 in its direction of travel, so one that
    // starts out of view is not removed at once.
    if ((vy <= 0.0f && y < 0.0f) || (vy > 0.0f && y > 0.0f))
      guest::write8(e + kKindWork, 1);
  } else if (state == 1 && guest::read8(e + kEnemyClipped) != 0) {
    return carried::result(testing, 1u);
  }
  add_f32(e + kX, f32(e + kVX));
  add_f32(e + kY, vy);
  const float y = f32(e + kY);
  // Touching scenery sets off the same explosion as meeting an opposing enemy, and leaves the
  // column's extremes alone.
  bool meet = scenery_hit(e + kEnemyPosition);
  if (!meet) {
    if (vy <= 0.0f) {
      if (f32(w + kUpper + 4 * c) > y)
        meet = true;
      else if (y < f32(w + kMin + 4 * c))
        set_f32(w + kMin + 4 * c, y);
    } else {
      // If the lowest opposing enemy was at 100 and the margin were 10, the limit would be 90, and
      // this enemy would explode at 91.
      if (y > f32(w + kLower + 4 * c))
        meet = true;
      else if (f32(w + kMax + 4 * c) < y)
        set_f32(w + kMax + 4 * c, y);
    }
  }
  if (!meet)
    return carried::result(testing, 0u);
  // Reversed before the call below, so the explosion is given a velocity pointing back the way the
  // enemy came.
  set_f32(e + kVY, -vy);
  explode(0x41, e + kEnemyPosition, e + kEnemyVelocity, 0x3FFF, lit(0x8C0A759C), f2);
  soundEffect(e + kEnemyPosition, 258);
  return carried::result(testing, 1u);
}

} // namespace game
