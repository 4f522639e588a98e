// The cruiser: eases in, sways from side to side firing rotating fans of
// sprite bullets and a spray of spin bullets, bursts into eleven shards that
// spiral outward, and comes back mirrored a second later.
#include "frontend/tweaks.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter5/common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;

namespace {
// Runs the cruiser as a task whose record is reached through the byte offsets below. Creation
// fills the record; an update then moves the ship through states 0 to 2, places four guns and
// fires them, while drawing stores the model call's result in byte 0 for the next update to read.
// When the hit points reach zero, control passes through the burst and the shards to a small
// waiting task, which holds a copy of the spawn parameters and creates the next cruiser from it.
constexpr uint32_t kPosition = 4;
// Starts a three-float group at 16, 20 and 24: the x distance covered in this update, the y speed
// used when leaving, and a zero.
constexpr uint32_t kMoved = 16;
constexpr uint32_t kLeaveSpeed = 20;
constexpr uint32_t kRoll = 36;
constexpr uint32_t kHit = 40;
// Lies two bytes into the hit record at kHit, and kHitPoints eight bytes in, so the three offsets
// move together.
constexpr uint32_t kHitKind = 42;
constexpr uint32_t kHitPoints = 48;
constexpr uint32_t kState = 104;
constexpr uint32_t kMirrored = 105;
constexpr uint32_t kFiring = 106;
constexpr uint32_t kArrived = 107;
constexpr uint32_t kMotionEnded = 108;
constexpr uint32_t kMotion = 109;
constexpr uint32_t kMotionFlags = 110;
constexpr uint32_t kFrame = 112;
// Sound slot that the update keeps and the destructor stops; 255 means that none is held.
constexpr uint32_t kEngine = 116;
constexpr uint32_t kSettled = 118;
constexpr uint32_t kAmplitude = 120;
constexpr uint32_t kCounter = 124;
constexpr uint32_t kFan = 128;
constexpr uint32_t kSway = 136;
constexpr uint32_t kPhase = 140;
constexpr uint32_t kRollOffset = 144;
constexpr uint32_t kGun1 = 148, kGun2 = 160, kGun3 = 172, kGun4 = 184;
constexpr uint32_t kKept = 196;

// The shard's extra bytes.
constexpr uint32_t kShardCentre = 0;
constexpr uint32_t kShardRadius = 12;
constexpr uint32_t kShardAngle = 16;
// A 16-bit count, so the fields end at byte 22 of the 24 that ch5Shard asks for.
constexpr uint32_t kShardMoves = 20;

inline uint8_t kind(uint32_t c) { return bullet_kind(guest::read8(c + kHitKind)); }
inline void point(uint32_t p, float x, float y) {
  wf(p, x);
  wf(p + 4, y);
  wf(p + 8, 0.0f);
}
} // namespace

uint32_t ch5Cruiser(uint32_t params) {
  CARRIED_ENTRY("ch5Cruiser", 0x8C0BA1DC, params);
  const uint32_t c = taskCreate(entry::kCh5CruiserUpdate, entry::kCh5CruiserDraw, 260, 3);
  if (c == 0)
    return carried::result(testing, 0u);
  // Registered here so that ending the task, by death or by leaving, also stops the engine sound.
  guest::write32(c - core::kTaskHeader + core::kTaskDestructor, entry::kCh5CruiserDestroy);
  guest::write8(c + kState, 0);
  guest::write8(c + kArrived, 0);
  guest::write8(c + kFiring, 0);
  ws(c + kPhase, 0);
  // Bit 0 of parameter byte 57 selects the mirrored path; ch5CruiserReturn flips it in its own
  // copy.
  guest::write8(c + kMirrored, guest::read8(params + 57));
  wf(c + kAmplitude, lit(0x8C0BA314));
  // Angles count 0x10000 to a full turn, so this is a quarter turn, where the sine is 1 and the
  // sway begins near its widest.
  guest::write32(c + kSway, 0x4000);
  guest::write32(c + kFan, 0x2000);
  guest::write32(c + 132, 0);
  guest::write8(c + kCounter, 0);
  enemyInit(gptr<unsigned char>(c), gptr<Word>(params), 240, gptr<HitEntry>(0x8C0EADEC), gptr<HitEntry>(0x8C0EAE04));
  wf(c + 24, 0.0f);
  wf(c + kLeaveSpeed, 0.0f);
  wf(c + kMoved, 0.0f);
  guest::write8(c + kMotionEnded, 0);
  wf(c + kFrame, 0.0f);
  guest::write8(c + kMotion, 0);
  guest::write8(c + kMotionFlags, 1);
  soundPlay(c + kPosition, 256);
  guest::write8(c + kEngine, 255);
  // The parameters may lie in a waiting task that ends right after this call, so they are copied.
  // The 64 bytes fill the record from 196 to its end at 260.
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(c + kKept + i, guest::read32(params + i));
  return carried::result(testing, c);
}

void ch5CruiserUpdate(uint32_t c, float, float, float, float) {
  CARRIED_ENTRY("ch5CruiserUpdate", 0x8C0B99DC, c);
  carried::StackFrame frame(288);
  hpGaugeSet(static_cast<int>(c + kHit));
  // The burst and the break read the position, hit record and kept parameters from this record, so
  // they come before taskEnd.
  if (guest::read16(c + kHitPoints) == 0) {
    const uint32_t v = frame.top() - 12;
    wf(v, 0.0f);
    wf(v + 4, lit(0x8C0B9A50));
    wf(v + 8, 0.0f);
    wf(c + kPosition + 8, 0.0f);
    ch5CruiserBurst(Word(0), static_cast<int32_t>(c + kHit), c + kPosition, v, 150, 2.0f, 0.0f, 0.0f, 0.0f);
    soundEffect(c + kPosition, 13);
    ch5CruiserBreak(c);
    taskEnd(c);
    return;
  }
  switch (guest::read8(c + kState)) {
  case 0: {
    // The phase passes 0x3000 on the 65th update, which starts the fans, and 0x4000 on the 86th,
    // which ends the approach (86 * 192 = 16512).
    const int32_t phase = add(rs(c + kPhase), 192);
    ws(c + kPhase, phase);
    // The sway narrows only in state 0 and stops at the first value not above the limit, so it can
    // end slightly below it.
    if (rf(c + kAmplitude) > lit(0x8C0B9B3C))
      wf(c + kAmplitude, rf(c + kAmplitude) - lit(0x8C0B9B40));
    if (phase > 0x3000) {
      guest::write8(c + kFiring, 1);
      // The slot is requested again on the next update of this state if 255 came back.
      if (guest::read8(c + kEngine) == 255)
        guest::write8(c + kEngine, static_cast<uint8_t>(soundEffect(c + kPosition, 256)));
    }
    if (phase < 0x4000) {
      // The sine climbs quickly and then flattens, so the ship slows as it nears its place; u is
      // the part still to go and also fades the extra roll.
      const float s = njSin(phase);
      const float u = 1.0f - s;
      const float v = 1.0f - u;
      wf(c + kPosition + 4, v * lit(0x8C0B9B4C) + u * lit(0x8C0B9B50));
      wf(c + kPosition + 8, v * lit(0x8C0B9B54) + u * lit(0x8C0B9B3C));
      ws(c + kRollOffset, cpu::ftrc(u * lit(0x8C0B9B58)));
    } else {
      // The last phase overshoots the quarter turn, so the position is set outright and the phase
      // cleared for state 1 to count from zero.
      wf(c + kPosition + 4, lit(0x8C0B9B94));
      wf(c + kPosition + 8, lit(0x8C0B9B98));
      ws(c + kPhase, 0);
      ws(c + kRollOffset, 0);
      guest::write8(c + kArrived, 1);
      guest::write8(c + kState, 1);
    }
    break;
  }
  case 1: {
    const int32_t phase = add(rs(c + kPhase), 128);
    ws(c + kPhase, phase);
    ws(c + kRollOffset, 0);
    // Reached after 256 updates of 128 each; state 2 has no step of its own, and the shared code
    // below carries on.
    if (phase >= 0x8000) {
      guest::write16(c + kSettled, 0);
      guest::write8(c + kState, 2);
    }
    break;
  }
  default:
    break;
  }
  // State 0 rewrites y on each update and would undo the drift, hence the wait for arrival. Ending
  // here skips ch5CruiserBreak, so a cruiser that leaves does not return.
  if (guest::read8(c + kArrived) != 0 && rf(stage::kScrollPosition) > lit(0x8C0B9C18)) {
    if (guest::read8(c) != 0) {
      taskEnd(c);
      return;
    }
    // The speed itself grows, so the drift accelerates: after three updates the ship has moved 1 +
    // 2 + 3 = 6 steps of this literal.
    wf(c + kLeaveSpeed, rf(c + kLeaveSpeed) + lit(0x8C0B9E00));
    wf(c + kPosition + 4, rf(c + kPosition + 4) + rf(c + kLeaveSpeed));
  }
  const bool mirrored = (guest::read8(c + kMirrored) & 1) != 0;
  // Holds the old x for a moment; once the new x is known it is replaced by the difference.
  wf(c + kMoved, rf(c + kPosition));
  const int32_t sway = static_cast<int32_t>(guest::read32(c + kSway) + 0x160);
  ws(c + kSway, sway);
  float x = njSin(sway) * rf(c + kAmplitude);
  if (mirrored)
    x = -x;
  wf(c + kPosition, x);
  wf(c + kMoved, x - rf(c + kMoved));
  // The cosine is the sine's rate of change, so the ship banks most where it crosses the middle
  // fastest. Mirroring negates both x and roll to keep them matched.
  int32_t roll = cpu::ftrc(njCos(sway) * lit(0x8C0B9E0C) + static_cast<float>(rs(c + kRollOffset)));
  if (mirrored)
    roll = neg(roll);
  ws(c + kRoll, roll);
  const float y = rf(c + kPosition + 4);
  const float c10 = lit(0x8C0B9E10), c14 = lit(0x8C0B9E14), c18 = lit(0x8C0B9E18), c1c = lit(0x8C0B9E1C),
              c20 = lit(0x8C0B9E20);
  point(c + kGun1, x - c10, y - c14);
  point(c + kGun2, c10 + x, y - c14);
  point(c + kGun3, (x - c1c) + njSin(sway) * c18, y + c20);
  // Half a turn negates the sine, so subtracting it shifts this gun the same way and by the same
  // amount as gun 3.
  point(c + kGun4, (x + c1c) - njSin(sway + 0x8000) * c18, y + c20);
  if (guest::read8(c + kFiring) != 0) {
    const uint8_t counter = guest::read8(c + kCounter);
    // Fires on every second update; the byte wraps from 255 to 0 without disturbing that rhythm.
    if ((counter & 1) != 0) {
      const uint32_t a = guest::read32(c + kFan);
      const uint32_t speeds3[4] = {0x8C0B9E4C, 0x8C0B9E80, 0x8C0B9EB8, 0x8C0B9EF8};
      const uint32_t speeds4[4] = {0x8C0B9F28, 0x8C0B9F5C, 0x8C0B9F94, 0x8C0B9FFC};
      // Four shots a quarter turn apart, each with its own speed literal. Gun 3 adds the fan angle
      // and gun 4 subtracts it, so the two crosses rotate in opposite directions.
      for (uint32_t q = 0; q < 4; ++q)
        bulletSpriteFireAt10504(kind(c), gptr<Word>(c + kGun3), static_cast<int>(a + 0x4000 * q), lit(speeds3[q]),
                                0.0f);
      for (uint32_t q = 0; q < 4; ++q)
        bulletSpriteFireAt10504(kind(c), gptr<Word>(c + kGun4), static_cast<int>(0x4000 * q - a), lit(speeds4[q]),
                                0.0f);
      // After 32 volleys the fan has turned 0x4000, a quarter turn, and the cross covers its first
      // directions again.
      guest::write32(c + kFan, a + 0x200);
    }
    guest::write8(c + kCounter, static_cast<uint8_t>(counter + 1));
  }
  if (guest::read8(c + kState) != 0) {
    struct Shot {
      uint32_t gun, mask, base, scale, offset;
    };
    // Mask and base give the angle range: 0x3FFF with 0x6000 spans 0x6000 to 0x9FFF, a quarter
    // turn about 0x8000, and 0x7FFF with 0x4000 spans 0x4000 to 0xBFFF, a half turn about it.
    constexpr Shot kShots[4] = {{kGun1, 0x3FFF, 0x6000, 0x8C0BA058, 0x8C0BA060},
                                {kGun1, 0x7FFF, 0x4000, 0x8C0BA0B8, 0x8C0BA0C0},
                                {kGun2, 0x3FFF, 0x6000, 0x8C0BA118, 0x8C0BA120},
                                {kGun2, 0x7FFF, 0x4000, 0x8C0BA1AC, 0x8C0BA1B4}};
    for (const Shot& s : kShots) {
      // Both numbers are drawn before the call because C++ leaves the order of evaluating
      // arguments open, and the random sequence depends on it.
      const float f = randomFloat();
      const uint32_t r = randomNext();
      bulletSpinFireAt(kind(c), gptr<Word>(c + s.gun), static_cast<int>((r & s.mask) + s.base),
                       f * lit(s.scale) + lit(s.offset), 0.0f);
    }
  }
  guest::write8(c + kMotionEnded, static_cast<uint8_t>(modelMotionStep(1.0f, guest::read8(c + kMotionFlags), 0x20000,
                                                                       guest::read8(c + kMotion), at(c + kFrame))));
  if (guest::read8(c + kEngine) != 255)
    effectSetPosition(guest::read8(c + kEngine), c + kPosition);
}

void ch5CruiserDraw(uint32_t c, float, float, float, float) {
  CARRIED_ENTRY("ch5CruiserDraw", 0x8C0B9734, c);
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, rf(c + kPosition), rf(c + kPosition + 4), rf(c + kPosition + 8) - player::planeDepth());
  njRotateX(m, 0x4000);
  njRotateY(m, rs(c + 32));
  njRotateZ(m, rs(c + kRoll));
  njPushMatrixEx();
  guest::write8(
      c, static_cast<uint8_t>(enemyModelDrawMotion(0x08000001, 0x20000, gptr<unsigned short>(c + kHit),
                                                   guest::read8(c + kMotion), rf(c + kFrame), 0.0f, 0.0f, 0.0f)));
  njPopMatrixEx();
  // Runs with the ship's own matrix still current, after the inner pop. Until firing starts the
  // hit record is not filed.
  if (guest::read8(c + kFiring) != 0 && guest::read8(c) == 0)
    hitFile(3, gptr<HitRecord>(c + kHit));
  njPopMatrixEx();
}

void ch5CruiserDestroy(int32_t c) {
  CARRIED_ENTRY("ch5CruiserDestroy", 0x8C0BA1C0, c);
  const uint8_t engine = guest::read8(static_cast<uint32_t>(c) + kEngine);
  if (engine != 255)
    effectStop(engine);
}

void ch5CruiserBurst(Word, int32_t hit, uint32_t position, uint32_t vector, uint32_t count, float size, float, float,
                     float) {
  CARRIED_ENTRY("ch5CruiserBurst", 0x8C0B9960, hit, position, vector, count, size);
  explosionBurst(at(position), at(vector), 21, size, size, 0.0f, 0.0f);
  // With the size of 2 that the update passes, this argument is twice the literal plus 2.
  enemyDeathBullets(hit, at(position), count, size * lit(0x8C0B99D0) + 2.0f, lit(0x8C0B99CC), lit(0x8C0B99C8));
  const uint32_t h = static_cast<uint32_t>(hit);
  chainCount((guest::read8(h + 3) >> 3) & 1, guest::read8(h + 2) & 3, position);
}

void ch5CruiserBreak(int32_t work) {
  CARRIED_ENTRY("ch5CruiserBreak", 0x8C0B98D0, work);
  const uint32_t c = static_cast<uint32_t>(work);
  carried::StackFrame frame(344);
  const uint32_t block = frame.top() - 64;
  wf(block, rf(c + kPosition) * lit(0x8C0B9950));
  wf(block + 4, rf(c + kPosition + 4) - lit(0x8C0B9954));
  for (uint32_t i = 8; i <= 20; i += 4)
    guest::write32(block + i, 0);
  guest::write8(block + 56, 0);
  // 5957 is 65536 / 11 rounded down, so the shards stand evenly around a full turn; the last
  // starts at 59570, leaving a gap of 5966.
  for (uint32_t i = 0; i <= 10; ++i)
    ch5Shard(block, Word(i * 5957));
  ch5CruiserReturn(c + kKept);
}

uint32_t ch5CruiserReturn(uint32_t params) {
  CARRIED_ENTRY("ch5CruiserReturn", 0x8C0B9850, params);
  const uint32_t r = taskCreate(entry::kCh5CruiserReturnUpdate, 0, 68, 3);
  if (r == 0)
    return carried::result(testing, 0u);
  guest::write16(r, 0);
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(r + 4 + i, guest::read32(params + i));
  // The copy starts at offset 4, so parameter byte 57 sits at 61; flipping bit 0 makes successive
  // cruisers alternate sides.
  guest::write8(r + 61, guest::read8(r + 61) ^ 1);
  return carried::result(testing, r);
}

void ch5CruiserReturnUpdate(uint32_t r) {
  CARRIED_ENTRY("ch5CruiserReturnUpdate", 0x8C0B9804, r);
  // Checked before counting, so once the stage has scrolled past this point a pending return is
  // dropped.
  if (rf(stage::kScrollPosition) > lit(0x8C0B9844)) {
    taskEnd(r);
    return;
  }
  const uint16_t n = static_cast<uint16_t>(guest::read16(r) + 1);
  guest::write16(r, n);
  if (n == 60) {
    // The parameters live inside this task, so the new cruiser must copy them before taskEnd.
    ch5Cruiser(r + 4);
    taskEnd(r);
  }
}

uint32_t ch5Shard(uint32_t params, Word angle) {
  CARRIED_ENTRY("ch5Shard", 0x8C0BA420, params, angle);
  const uint32_t e = enemyModel3Create(gptr<Word>(params), 24);
  if (e == 0)
    return carried::result(testing, 0u);
  guest::write32(e + 116, entry::kCh5ShardMove);
  wf(e + 24, 0.0f);
  wf(e + 20, 0.0f);
  wf(e + 16, 0.0f);
  const uint32_t d = guest::read32(e + 120);
  // The spawn position becomes the fixed centre, since ch5ShardPlace overwrites the shard's own
  // position.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(d + kShardCentre + i, guest::read32(e + kPosition + i));
  wf(d + kShardRadius, lit(0x8C0BA4B0));
  guest::write32(d + kShardAngle, angle.bits);
  guest::write16(d + kShardMoves, 0);
  ch5ShardPlace(static_cast<int32_t>(e));
  guest::write8(e + 105, guest::read8(e + 105) | 2);
  return carried::result(testing, e);
}

void ch5ShardPlace(int32_t enemy) {
  CARRIED_ENTRY("ch5ShardPlace", 0x8C0BA324, enemy);
  const uint32_t e = static_cast<uint32_t>(enemy);
  const uint32_t d = guest::read32(e + 120);
  const int32_t a = rs(d + kShardAngle);
  const float r = rf(d + kShardRadius);
  // Angle 0 points along positive y because the sine drives x and the cosine y.
  wf(e + kPosition, r * njSin(a) + rf(d));
  wf(e + kPosition + 4, r * njCos(a) + rf(d + 4));
  guest::write32(e + kPosition + 8, guest::read32(d + 8));
}

uint32_t ch5ShardMove(uint32_t e) {
  CARRIED_ENTRY("ch5ShardMove", 0x8C0BA384, e);
  const uint32_t d = guest::read32(e + 120);
  const uint16_t t = guest::read16(d + kShardMoves);
  guest::write16(d + kShardMoves, static_cast<uint16_t>(t + 1));
  // The count is read before it is raised, so bit 2, set at creation, is cleared on the 17th move.
  if (t == 16)
    guest::write8(e + 105, guest::read8(e + 105) & ~2u);
  if (guest::read8(e) != 0)
    return carried::result(testing, 1u);
  wf(d + kShardRadius, rf(d + kShardRadius) + lit(0x8C0BA418));
  // The angle gains 0x180 per move, about 171 moves to a turn, while the radius grows, which draws
  // the spiral.
  guest::write32(d + kShardAngle, guest::read32(d + kShardAngle) + 0x180);
  // The old position is parked here and turned into this move's displacement after placing.
  wf(e + 16, rf(e + kPosition));
  wf(e + 20, rf(e + kPosition + 4));
  ch5ShardPlace(static_cast<int32_t>(e));
  wf(e + 16, rf(e + kPosition) - rf(e + 16));
  wf(e + 20, rf(e + kPosition + 4) - rf(e + 20));
  return carried::result(testing, 0u);
}

} // namespace game
