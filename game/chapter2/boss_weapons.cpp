// The chapter 2 boss's guns: 48 fire points recomputed every frame, spin
// bullets from six sources per side, and the volley task that charges at a
// point and fires five sprite bullets of rising speed from it.
#include "game/bullets/bullets.h"
#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

namespace {

// Gives the guest address of a hit-kind byte, not the byte itself; the firing functions hand it to
// polarity(). Side 0 uses the first core hit entry and any nonzero side the one kHitSize bytes
// further on.
uint32_t kind_byte(uint32_t r, uint32_t side) {
  return r + kCoreHit + (side != 0 ? kHitSize : 0) + enemies::kHitKind;
}

} // namespace

// Each of the 24 table entries holds an x and a y, 8 bytes in all, and yields one point per side,
// the second mirrored in x. An entry of (10, 5) gives (10, 5) for side 0 and (-10, 5) for side 1
// before the boss's turn and position are applied. The firing and drawing functions below read
// these stored points, so they see the pose of the last call here.
void ch2BossFirePoints(uint32_t record) {
  CARRIED_ENTRY("ch2BossFirePoints", 0x8C09C9B0, record);
  carried::StackFrame frame(304);
  // The scratch vector lies in guest stack memory because its address is turned into a float
  // pointer with gptr; it takes three words from p.
  const uint32_t r = record, p = frame.top() - 44;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(r + kPosition), f32(r + kPosition + 4), 0.0f);
  // Ninja applies the latest matrix operation to a point first, so the offset turns about the
  // boss's own origin and is then moved to its position. Swapping the two calls would swing the
  // points around the world origin.
  njRotateZ(gptr<float>(0), s32(r + kAngles + 4));
  for (uint32_t i = 0; i < 24; ++i) {
    guest::write32(p, guest::read32(kFireTable + 8 * i));
    guest::write32(p + 4, guest::read32(kFireTable + 8 * i + 4));
    f32(p + 8, 0.0f);
    const uint32_t a = fire_point(r, 0, i), b = fire_point(r, 1, i);
    njCalcPointEx(gptr<float>(p), gptr<float>(a));
    // The same scratch vector serves both sides, so side 0 must be transformed before x is
    // negated.
    f32(p, -f32(p));
    njCalcPointEx(gptr<float>(p), gptr<float>(b));
    // The transform writes all three components, so the common depth has to be stored after it.
    guest::write32(a + 8, guest::read32(kFireZ));
    guest::write32(b + 8, guest::read32(kFireZ));
  }
  njPopMatrixEx();
}

// Successive calls for one side walk through fire points 2 to 7, one bullet per call, using a
// counter byte kept per side in the boss record.
void ch2BossSpinFire(uint32_t record, uint32_t side, float speed, float f5) {
  CARRIED_ENTRY("ch2BossSpinFire", 0x8C09CAC4, record, side, speed, f5);
  const uint32_t r = record, s = side & 0xFF;
  const uint8_t c = guest::read8(r + kSpinCounters + s);
  // With 0x10000 as a full turn, the random part below 0x2000 spreads the shot over 45 degrees:
  // 0x8800 to 0xA7FF for side 0, and 0x5800 to 0x77FF for the other side, roughly its mirror about
  // 0x8000.
  const uint32_t base = s != 0 ? 0x5800 : 0x8800, flash = s != 0 ? 4 : 0;
  // The angle takes the first draw and the discarded float the second; swapping them would give
  // the bullet a different random value.
  const uint32_t turn = randomNext();
  randomFloat(); // drawn and not used
  const uint32_t point = fire_point(r, s, 2u + c);
  bulletSpinFireAt(polarity(kind_byte(r, s)), gptr<raw_word<unsigned int, float>>(point),
                   static_cast<int>(base + (turn & 0x1FFF)), speed, f5);
  effectFollowScaled(flash, gptr<int>(r), gptr<raw_word<unsigned int, float>>(point), lit(0x8C09CBDC), lit(0x8C09CBD4));
  // A counter of 5 fires from point 7 and wraps to 0. The test is >= 6, so a larger stored value
  // also falls back to 0 after its shot.
  const uint8_t next = static_cast<uint8_t>(c + 1);
  guest::write8(r + kSpinCounters + s, next >= 6 ? 0 : next);
}

// Fires one bullet at a fixed angle, 0xB000 for side 0 and its mirror 0x5000 otherwise, with a
// flash at the same point. The point number is offset by 8 and cut to a byte, so 0 means fire
// point 8 and -1 means 7. The result comes from the flash call, not from the bullet.
uint32_t ch2BossSpriteFire(uint32_t record, uint8_t side, int32_t point, float speed, float f5) {
  CARRIED_ENTRY("ch2BossSpriteFire", 0x8C09CBE0, record, side, point, speed, f5);
  const uint32_t r = record;
  const uint32_t at = fire_point(r, side, static_cast<uint32_t>(point + 8) & 0xFF);
  bulletSpriteFireAt10508(polarity(kind_byte(r, side)), gptr<raw_word<unsigned int, float>>(at),
                          side != 0 ? 0x5000 : 0xB000, speed, f5);
  return carried::result(testing, effectFollowScaled(side != 0 ? 4 : 0, gptr<int>(r),
                                                     gptr<raw_word<unsigned int, float>>(at), lit(0x8C09CC88),
                                                     lit(0x8C09CC80)));
}

// Starts a task that keeps the boss's address, so later shots follow the moving fire points. When
// no task can be made the volley is dropped without notice. The counter is not set here; phase 0
// of the update clears it.
void ch2BossVolley(uint32_t record, uint8_t side, uint8_t point) {
  CARRIED_ENTRY("ch2BossVolley", 0x8C09CE4C, record, side, point);
  const uint32_t v = taskCreate(entry::kVolleyUpdate, entry::kVolleyDraw, kVolleySize, 4);
  if (v == 0)
    return;
  guest::write32(v + kVolleyOwner, record);
  guest::write8(v + kVolleySide, side);
  guest::write8(v + kVolleyPoint, point);
  guest::write8(v + kVolleyPhase, 0);
}

// Phase 0 falls straight into phase 1, so the charge lasts 65 updates including the first. Phase 2
// then runs 18 updates and fires on five of them before the task ends.
void ch2BossVolleyUpdate(uint32_t volley, float f4, float f5) {
  CARRIED_ENTRY("ch2BossVolleyUpdate", 0x8C09CD80, volley, f4, f5);
  const uint32_t v = volley, owner = guest::read32(v + kVolleyOwner);
  // The owner address points just past its task header, hence the step back to read the countdown.
  // This test comes before the phases, so it can cut a volley short between shots.
  if (guest::read8(owner - core::kTaskHeader + core::kTaskCountdown) != 0 ||
      (guest::read8(stage::kBattleFlags) & 2) != 0) {
    taskEnd(v);
    return;
  }
  switch (guest::read8(v + kVolleyPhase)) {
  case 0:
    guest::write8(v + kVolleyCounter, 0);
    guest::write8(v + kVolleyPhase, 1);
    [[fallthrough]];
  case 1: {
    const uint8_t n = static_cast<uint8_t>(guest::read8(v + kVolleyCounter) + 1);
    guest::write8(v + kVolleyCounter, n);
    if (n >= 65) {
      guest::write8(v + kVolleyCounter, 0);
      guest::write8(v + kVolleyPhase, 2);
    }
    break;
  }
  case 2: {
    const uint8_t n = guest::read8(v + kVolleyCounter);
    // Shots leave at counts 0, 4, 8, 12 and 16, where n >> 2 is 0 to 4, so each adds one more step
    // to the base speed. The point byte is sign-extended: 0xFF becomes -1.
    if ((n & 3) == 0)
      ch2BossSpriteFire(owner, guest::read8(v + kVolleySide), static_cast<int8_t>(guest::read8(v + kVolleyPoint)),
                        lit(0x8C09CE40) * static_cast<float>(n >> 2) + lit(0x8C09CE44), f5);
    guest::write8(v + kVolleyCounter, static_cast<uint8_t>(n + 1));
    // Tests the count from before the increment, so the update with n = 17 is the last.
    if (n >= 17)
      taskEnd(v);
    break;
  }
  default:
    break;
  }
}

// Draws the charge sprite in phase 1 only, so it vanishes once the shots begin.
void ch2BossVolleyDraw(uint32_t volley) {
  CARRIED_ENTRY("ch2BossVolleyDraw", 0x8C09CC8C, volley);
  carried::StackFrame frame(272);
  const uint32_t v = volley, size = frame.top() - 16;
  if (guest::read8(v + kVolleyPhase) != 1)
    return;
  // One random value serves as both width and height, so the sprite stays square while its size
  // flickers from draw to draw.
  const float w = lit(0x8C09CD60) * randomFloat() + lit(0x8C09CD68);
  f32(size, w);
  f32(size + 4, w);
  const uint8_t side = guest::read8(v + kVolleySide);
  const uint32_t at = fire_point(guest::read32(v + kVolleyOwner), side, 8u + guest::read8(v + kVolleyPoint));
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(at), f32(at + 4), f32(at + 8) - player::planeDepth());
  spriteAtMatrixDepth(side != 0 ? 0x840000 : 0x800000, 0x10A02, gptr<float>(size), 0, lit(0x8C09CD74));
  njPopMatrixEx();
}

} // namespace game
