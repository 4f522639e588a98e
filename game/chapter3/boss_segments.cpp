// The fourteen segments of the ring boss: they carry its hit points, fire its
// shots from the two edges of their slot, and once shot down stay on the ring
// broken until the death sequence bursts them.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::boss;

namespace {

// Runs one segment of the ring boss as a task: creation stores its boss and ring angle, and
// update, draw and burst place it from that angle and the boss's current core rotation. Update
// waits for the boss's timer to run, then counts up to each shot and calls fire, which reads the
// edge points left by the previous update. At zero hit points the segment bursts, lowers the
// boss's counts and raises its spin limits, then remains as a broken task until the boss's death
// step releases it or the boss is gone.
void fire(uint32_t S, uint32_t B, uint32_t top, uint8_t kind, float f5) {
  const uint32_t a =
      guest::read32(B + kBsCoreAngle) + guest::read32(S + kSgRingAngle) + guest::read32(B + kBsShotTurn) + 0x8000;
  // Shot indexes 0 and 1 leave from edge A, 2 and 3 from edge B.
  const bool first_edge = guest::read8(S + kSgShotIndex) <= 1;
  const uint32_t edge = S + (first_edge ? kSgEdgeA : kSgEdgeB);
  const uint32_t P = top - 0x10;
  vectorFromAngle(lit(0x8C0A9300), static_cast<int32_t>(a), gptr<float>(P));
  wrf(P, rdf(P) + rdf(edge));
  wrf(P + 4, rdf(P + 4) + rdf(edge + 4));
  guest::write32(P + 8, guest::read32(edge + 8));
  const bool odd = (kind & 1) != 0;
  const uint32_t shot =
      ch3BossBullet(odd ? 17 : 34, gptr<float>(P), static_cast<int32_t>(a), rdf(B + kBsShotSpeed), f5);
  effectFollowScaled(odd ? 7 : 4, gptr<int>(S), gptr<raw_word<unsigned int, float>>(edge),
                     first_edge ? lit(0x8C0A9310) : lit(0x8C0A9430), first_edge ? lit(0x8C0A930C) : lit(0x8C0A942C));
  // Creation can fail and return 0, which must not be written through. The word is the margin by
  // which ch3BossBulletUpdate widens its x and y limits; creation leaves it at zero.
  if (shot != 0)
    guest::write32(shot + 28, guest::read32(0x8C0A9438));
  // Index and timer move on even if no shot was created, so the rhythm holds.
  const uint8_t index = static_cast<uint8_t>(guest::read8(S + kSgShotIndex) + 1);
  guest::write8(S + kSgShotIndex, index == 4 ? 0 : index);
  guest::write16(S + kSgShotTimer, 0);
}

// A full turn is 65536, so the update's offsets of plus and minus 1024 put the edges 5.625 degrees
// either side of the segment's angle.
void edge_at(uint32_t edge, uint32_t B, uint32_t angle) {
  vectorFromAngle(lit(0x8C0A943C), static_cast<int32_t>(angle), gptr<float>(edge));
  wrf(edge, rdf(edge) + rdf(B + kBsPosition));
  wrf(edge + 4, rdf(edge + 4) + rdf(B + kBsPosition + 4));
  wrf(edge + 8, 0.0f);
}

} // namespace

void ch3BossSegmentCreate(uint32_t boss, uint8_t polarity, uint32_t angle) {
  CARRIED_ENTRY("ch3BossSegmentCreate", kSegmentCreate, boss, polarity, angle);
  const uint32_t S = taskCreate(kSegmentUpdate, kSegmentDraw, kSegmentSize, 3);
  if (S == 0)
    return;
  guest::write8(S + kSgState, 0);
  guest::write32(S + kSgBoss, boss);
  guest::write32(S + kSgRingAngle, angle);
  const uint32_t hit = S + kSgHit;
  hitInitRegistered(gptr<void>(S), gptr<HitRecord>(hit), polarity != 0 ? 54 : 53, 120, 1,
                    gptr<HitEntry>(kSegmentShapes), gptr<HitEntry>(kSegmentShapes));
  // Bits 0x82 stay set until the boss's timer runs, when state 0 of the update clears them; 0x100
  // is left on.
  guest::write16(hit + enemies::kHitFlags, static_cast<uint16_t>(guest::read16(hit + enemies::kHitFlags) | 0x182));
  guest::write8(S + kSgShotDown, 0);
  guest::write8(S + kSgBreakDelay, 0);
}

void ch3BossSegmentUpdate(gptr<uint8_t> segment, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch3BossSegmentUpdate", kSegmentUpdate, segment, f4, f5, f6, f7);
  carried::StackFrame frame(296);
  const uint32_t S = segment.addr;
  const uint32_t B = guest::read32(S + kSgBoss);
  if (!live(B, kBossUpdate)) {
    taskEnd(S);
    return;
  }
  const uint32_t hit = S + kSgHit;
  const uint8_t kind = guest::read8(hit + enemies::kHitKind);
  if (guest::read8(S + kSgShotDown) != 0) {
    const uint8_t step = guest::read8(B + kBsDeathStep);
    if (step == 1) {
      // Rolled again on each update of step 1, giving 1 to 8. Step 1 must be seen before step 2
      // counts down: from the initial 0 the byte would wrap to 255.
      guest::write8(S + kSgBreakDelay, static_cast<uint8_t>((randomNext() & 7) + 1));
    } else if (step >= 2) {
      const uint8_t delay = static_cast<uint8_t>(guest::read8(S + kSgBreakDelay) - 1);
      guest::write8(S + kSgBreakDelay, delay);
      if (delay == 0) {
        if ((kind & 1) != 0) {
          const float f = randomFloat();
          ch3BossSegmentBurst(segment, lit(0x8C0A91C4) * f + lit(0x8C0A91C8), lit(0x8C0A91BC), f6, f7);
        }
        taskEnd(S);
      }
    }
    return;
  }
  if (guest::read16(hit + enemies::kHitPoints) == 0 && guest::read8(B + kBsTimedOut) == 0) {
    ch3BossSegmentBurst(segment, lit(0x8C0A9134), lit(0x8C0A912C), f6, f7);
    guest::write8(S + kSgShotDown, 1);
    // The table holds a signed 16-bit raise per difficulty. A raise of 10 would add 10 to the arm
    // limit and 20 to the core limit.
    const int32_t raise = static_cast<int16_t>(guest::read16(kSegmentRaise + 2 * difficulty()));
    const int32_t arm = static_cast<int16_t>(guest::read16(B + kBsArmSpinMax));
    const int32_t core = static_cast<int16_t>(guest::read16(B + kBsCoreSpinMax));
    guest::write16(B + kBsArmSpinMax, static_cast<uint16_t>(arm + raise));
    guest::write16(B + kBsCoreSpinMax, static_cast<uint16_t>(core + 2 * raise));
    guest::write8(B + kBsSegmentsLeft, static_cast<uint8_t>(guest::read8(B + kBsSegmentsLeft) - 1));
    const uint32_t left = (kind & 1) != 0 ? kBsPolarity1Left : kBsPolarity2Left;
    guest::write8(B + left, static_cast<uint8_t>(guest::read8(B + left) - 1));
  }
  hpGaugeSet(static_cast<int>(hit));
  switch (guest::read8(S + kSgState)) {
  case 0:
    if (guest::read8(B + kBsTimerRunning) != 0) {
      guest::write16(hit + enemies::kHitFlags, static_cast<uint16_t>(guest::read16(hit + enemies::kHitFlags) & 0xFF7D));
      guest::write8(S + kSgState, 1);
    }
    guest::write8(S + kSgShotIndex, 0);
    guest::write16(S + kSgShotTimer, 0);
    break;
  case 1:
    if (guest::read8(B + kBsTimedOut) == 0) {
      const uint16_t t = static_cast<uint16_t>(guest::read16(S + kSgShotTimer) + 1);
      guest::write16(S + kSgShotTimer, t);
      // Difficulty 0 gives 16 updates between shots, 1 gives 12 and 2 gives 8. The test is for
      // equality, so it relies on fire restarting the timer at zero.
      const uint16_t period = static_cast<uint16_t>((16 - 4 * difficulty()) & 0xFFFC);
      if (t == period)
        fire(S, B, frame.top(), kind, f5);
    }
    break;
  default:
    break;
  }
  // The edges are refreshed in the waiting state too, so both are filled before state 1 can fire.
  const uint32_t a = guest::read32(B + kBsCoreAngle) + guest::read32(S + kSgRingAngle);
  edge_at(S + kSgEdgeA, B, a + 1024);
  edge_at(S + kSgEdgeB, B, a - 1024);
}

void ch3BossSegmentDraw(gptr<uint8_t> segment) {
  CARRIED_ENTRY("ch3BossSegmentDraw", kSegmentDraw, segment);
  const uint32_t S = segment.addr;
  const uint32_t B = guest::read32(S + kSgBoss);
  const uint32_t hit = S + kSgHit;
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(B + kBsCoreMatrix));
  njRotateY(gptr<float>(0), rds(S + kSgRingAngle));
  if (guest::read8(S + kSgShotDown) == 0)
    enemyModelDraw(1, 0x40000, gptr<unsigned short>(hit));
  else
    modelDraw((guest::read8(hit + enemies::kHitKind) & 2) != 0 ? 0x10001 : 1, 0x40001);
  hitFile(3, gptr<HitRecord>(hit));
  njPopMatrixEx();
}

void ch3BossSegmentBurst(gptr<uint8_t> segment, float radius, float depth, float f6, float f7) {
  CARRIED_ENTRY("ch3BossSegmentBurst", kSegmentBurst, segment, radius, depth, f6, f7);
  carried::StackFrame frame(296);
  const uint32_t S = segment.addr;
  const uint32_t B = guest::read32(S + kSgBoss);
  const uint32_t P = frame.top() - 0x18, V = frame.top() - 0x0C;
  const uint32_t a = guest::read32(B + kBsCoreAngle) + guest::read32(S + kSgRingAngle);
  vectorFromAngle(radius, static_cast<int32_t>(a + 1024), gptr<float>(P));
  wrf(P, rdf(P) + rdf(B + kBsPosition));
  wrf(P + 4, rdf(P + 4) + rdf(B + kBsPosition + 4));
  wrf(P + 8, rdf(B + kBsPosition + 8) + depth);
  // 0x4400 is the burst point's offset of 1024 plus a quarter turn, so the velocity is tangent to
  // the ring. Core spin is signed, and a reversed spin reverses it.
  vectorFromAngle(lit(0x8C0A905C) * static_cast<float>(rds(B + kBsCoreSpin)), static_cast<int32_t>(a + 0x4400),
                  gptr<float>(V));
  explosionBurst(gptr<float>(P), gptr<float>(V), 8, lit(0x8C0A9060), lit(0x8C0A9060), f6, f7);
  soundEffect(P, 13);
}

} // namespace game
