// Chapter 3's mid-boss: a machine of two halves that waits, closes in on the
// targeted player, settles, lets out its pods and runs sixteen sideways moves,
// placing gates and pillars, until it is shot apart or leaves.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter3::boss;
using chapter3::stage::kCh3MidBossPointer;

namespace {

// Handed to say_once, so a second creation without a tree does not repeat the message.
bool g_said_no_tree = false;

// Exponent bits all zero: 0.0, -0.0 and the denormals.
bool zeroish(uint32_t bits) { return (bits & 0x7F800000) == 0; }

// A half destroyed in this frame: its node's model hidden, its kill, its
// sound, and the gun held back.
void half_down(uint32_t d, uint32_t hit, float dx, uint32_t point, uint32_t vector, uint32_t node_object_word,
               uint32_t down, float f5, float f6, float f7) {
  // The effect point starts at the boss's centre and is moved sideways by dx times a constant, so
  // the caller's 1.0 or -1.0 picks the side the kill appears on.
  const float x = rdf(d + kMbPosition), y = rdf(d + kMbPosition + 4), z = rdf(d + kMbPosition + 8);
  const float k = lit(0x8C0A1D8C);
  wrf(point, x + dx * k);
  wrf(point + 4, y);
  wrf(point + 8, z + k);
  guest::write32(vector, 0);
  guest::write32(vector + 4, guest::read32(0x8C0A1D90));
  guest::write32(vector + 8, 0);
  const uint32_t tree = guest::read32(d + kMbNodeTree);
  // Without a node tree the object word would come from the boot ROM.
  if (tree != 0)
    guest::write32(guest::read32(tree + node_object_word) + 4, 0);
  enemyKill(Word(0), static_cast<int>(hit), gptr<float>(point), gptr<float>(vector), 25, lit(0x8C0A1D94), f5, f6, f7);
  // Draw chooses its hit light from these bits, so clearing them leaves nothing of the fallen half
  // to light up.
  guest::write8(hit + enemies::kHitBits, 0);
  soundEffect(point, 13);
  // Update calls this function only while the flag is 0, so setting it is what makes the kill
  // happen once for each half.
  guest::write8(d + down, 1);
  // The delay replaces whatever was left of the gun's wait. shots() counts it down and then starts
  // its six-step cycle again from step 0.
  guest::write16(d + kMbFireDelay, 60);
}

// Read, change and write back, so the record's other flag bits keep their values.
void flags_or(uint32_t record, uint16_t bits) {
  guest::write16(record + enemies::kHitFlags, static_cast<uint16_t>(guest::read16(record + enemies::kHitFlags) | bits));
}

void flags_clear(uint32_t record, uint16_t bits) {
  guest::write16(record + enemies::kHitFlags,
                 static_cast<uint16_t>(guest::read16(record + enemies::kHitFlags) & ~bits));
}

// State 1: the wait, then the approach towards the targeted player.
void approach(uint32_t d) {
  // The timer counts calls, one per frame. Below 918 the boss only waits; from 918 to 1567 it
  // moves, which makes 650 frames.
  const uint32_t t = guest::read16(d + kMbStateTimer);
  const uint32_t p = d + kMbPosition;
  if (t >= 918) {
    // The x aimed for is the targeted player's up to timer 1392, then 0 for the last 175 frames,
    // which brings the boss back towards the middle before it settles.
    float tx = 0.0f;
    if (t <= 1392) {
      const int who = targetPlayerIndex(gptr<float>(p));
      tx = rdf(player::record(static_cast<uint32_t>(who)) + 96);
    }
    // Only the side the target is on matters, not its distance, so the step has one of two fixed
    // sizes and may carry the boss past the target. It then turns back on the next frame.
    float speed_x = rdf(p) > tx ? lit(0x8C0A1F3C) : lit(0x8C0A1FA0);
    speed_x *= lit(0x8C0A1FA4);
    wrf(d + kMbSpeedX, speed_x);
    wrf(p, rdf(p) + speed_x);
    const float cap = lit(0x8C0A1FA8);
    // The vertical speed grows by a constant each frame and is clamped to the cap. A speed already
    // at or above the cap is left as it is.
    if (rdf(d + kMbSpeedY) < cap) {
      float s = rdf(d + kMbSpeedY) + lit(0x8C0A1FAC);
      if (s > cap)
        s = cap;
      wrf(d + kMbSpeedY, s);
    }
    // A block hit takes some of the climb away, but only above a height limit and while the speed
    // is positive. The limit changes at timer 1192. The flag is cleared whether or not the speed
    // changed, so one report counts once.
    if (guest::read8(d + kMbBlockHits) != 0) {
      const float limit = t < 1192 ? lit(0x8C0A1FB0) : lit(0x8C0A2034);
      if (rdf(p + 4) > limit && rdf(d + kMbSpeedY) > 0.0f)
        wrf(d + kMbSpeedY, rdf(d + kMbSpeedY) - lit(0x8C0A2038));
      guest::write8(d + kMbBlockHits, 0);
    }
    wrf(p + 4, rdf(p + 4) + rdf(d + kMbSpeedY));
    // An equality test is enough because the timer rises by exactly one per call. x is set to
    // exactly 0, since the fixed steps need not land there, and the vertical speed is handed on as
    // the drift speed so that the settle continues the motion without a jolt.
    if (t == 1567) {
      guest::write32(p, 0);
      guest::write32(d + kMbDriftSpeed, guest::read32(d + kMbSpeedY));
      guest::write32(d + kMbMoveTo, guest::read32(0x8C0A203C));
      guest::write32(d + kMbMoveAngle, 0);
      guest::write8(d + kMbState, 2);
      soundPlay(0, 258);
    }
  }
  guest::write16(d + kMbStateTimer, static_cast<uint16_t>(t + 1));
}

// State 2: the settle, then the pods at the next pillar wrap.
void settle(uint32_t d) {
  const uint32_t p = d + kMbPosition;
  const int32_t a = rds(d + kMbMoveAngle);
  // Angles are in Ninja units, 0x10000 to a full turn. Adding 0x60 a frame passes 0x8000 after 342
  // frames, since 342 * 96 = 32832.
  if (a < 0x8000) {
    wrf(d + kMbDriftSpeed, rdf(d + kMbDriftSpeed) - lit(0x8C0A20A4));
    wrf(p + 4, rdf(p + 4) + rdf(d + kMbDriftSpeed));
    // Here the start of the blend is not fixed: it is the drifted height, taken anew each frame,
    // so the boss goes on drifting while the blend draws it towards kMbMoveTo.
    wrf(d + kMbMoveFrom, rdf(p + 4));
    const int32_t angle = a + 0x60;
    wrs(d + kMbMoveAngle, angle);
    const float k = lit(0x8C0A20AC);
    // e is k * (1 + cos). It falls to 0 as the angle nears 0x8000, so the height ends at kMbMoveTo
    // whatever the drift has done.
    const float e = k + k * njCos(angle);
    wrf(p + 4, e * rdf(d + kMbMoveFrom) + (1.0f - e) * rdf(d + kMbMoveTo));
    return;
  }
  // Update advances the pillar timer before it runs the state, so 0 is seen here in the very frame
  // of the wrap. The next Update then places the pillars.
  if (guest::read8(d + kMbPillarTimer) != 0)
    return;
  // Motion 1 is played without looping, so that its end can be noticed: arms() waits for that
  // before it starts motion 2 and clears the hit flags.
  guest::write8(d + kMbMotion, 1);
  guest::write8(d + kMbMotionLoop, 0);
  wrf(d + kMbMotionFrame, 0.0f);
  ch3MidBossPodCreate(d, 0, 0);
  ch3MidBossPodCreate(d, 1, 1);
  ch3MidBossPodCreate(d, 2, 0);
  ch3MidBossPodCreate(d, 3, 1);
  soundPlay(0, 257);
  guest::write8(d + kMbMoveMark, 0);
  guest::write8(d + kMbMoveCoin, static_cast<uint8_t>(randomNext() & 1));
  guest::write16(d + kMbStateTimer, 0);
  guest::write8(d + kMbMoveCount, static_cast<uint8_t>(guest::read8(d + kMbMoveCount) + 1));
  // An angle already at 0x8000 makes state 4 finish on its first call. Move 1 is therefore no
  // movement at all, only the way into the pause of state 3.
  guest::write32(d + kMbMoveAngle, 0x8000);
  guest::write32(d + kMbMoveFrom, guest::read32(p));
  guest::write32(d + kMbMoveTo, guest::read32(p));
  guest::write8(d + kMbState, 4);
  // arms() runs later in this same Update, so the pods begin to spread in this frame.
  guest::write8(d + kMbArmMode, 1);
  // The wait before the first aimed shot, in frames: 450, 300 or 60, shorter as the difficulty
  // rises. Any other value leaves the delay untouched.
  switch (difficulty()) {
  case 0:
    guest::write16(d + kMbFireDelay, 450);
    break;
  case 1:
    guest::write16(d + kMbFireDelay, 300);
    break;
  case 2:
    guest::write16(d + kMbFireDelay, 60);
    break;
  default:
    break;
  }
}

// State 3: the pause between moves, then the next move's targets.
void between_moves(uint32_t d) {
  const uint32_t t = guest::read16(d + kMbStateTimer);
  guest::write16(d + kMbStateTimer, static_cast<uint16_t>(t + 1));
  // The timer starts at 0 and the call that reads 86 goes on, so the pause lasts 87 calls.
  if (t < 86)
    return;
  const uint32_t p = d + kMbPosition;
  // Once the death has begun the moves are still counted, but their start and end are the same, so
  // the boss stays in place. The count has to go on because reaching 16 is what leads to the end
  // of the task.
  const bool fighting = guest::read8(d + kMbDeathStep) == 0;
  guest::write32(d + kMbMoveAngle, 0);
  const uint8_t moves = static_cast<uint8_t>(guest::read8(d + kMbMoveCount) + 1);
  guest::write8(d + kMbMoveCount, moves);
  // Move 16 is the departure. It runs along y instead of x, and both halves get the 0x82 flags
  // back that arms() had cleared.
  if (moves == 16) {
    if (fighting)
      soundPlay(p, 258);
    flags_or(d + kMbHitA, 0x82);
    flags_or(d + kMbHitB, 0x82);
    guest::write32(d + kMbMoveFrom, guest::read32(p + 4));
    guest::write32(d + kMbMoveTo, guest::read32(p + 4));
    if (fighting)
      guest::write32(d + kMbMoveTo, guest::read32(0x8C0A220C));
  } else {
    guest::write32(d + kMbMoveFrom, guest::read32(p));
    guest::write32(d + kMbMoveTo, guest::read32(p));
    // Move 2 stays where it is, so the first gate comes from the settled position. Moves 3 to 15
    // go 10 units left or right at random; a goal at or beyond either limit is shifted by a
    // constant.
    if (fighting && moves >= 3) {
      float to = rdf(d + kMbMoveTo) + ((randomNext() & 1) == 0 ? 10.0f : -10.0f);
      if (to >= lit(0x8C0A226C))
        to -= lit(0x8C0A2270);
      else if (to <= lit(0x8C0A2290))
        to += lit(0x8C0A2294);
      wrf(d + kMbMoveTo, to);
    }
  }
  guest::write8(d + kMbState, 4);
}

// State 4: the eased move, then a gate and the pause.
void move(uint32_t d, uint32_t top) {
  const uint32_t p = d + kMbPosition;
  const int32_t a = rds(d + kMbMoveAngle);
  const uint8_t moves = guest::read8(d + kMbMoveCount);
  // 0x200 a frame reaches 0x8000 after exactly 64 calls. The 65th call skips this block and does
  // the work that ends the move.
  if (a < 0x8000) {
    const int32_t angle = a + 0x200;
    wrs(d + kMbMoveAngle, angle);
    if (moves == 16) {
      // Half the angle gives a quarter of a cosine, from 1 down to 0: the boss starts slowly and
      // is at its fastest when it leaves. The sideways moves use half a cosine and so slow down at
      // both ends.
      const float c = njCos(angle >> 1);
      wrf(p + 4, c * rdf(d + kMbMoveFrom) + (1.0f - c) * rdf(d + kMbMoveTo));
    } else {
      const float k = lit(0x8C0A2314);
      const float e = k + k * njCos(angle);
      wrf(p, e * rdf(d + kMbMoveFrom) + (1.0f - e) * rdf(d + kMbMoveTo));
    }
    return;
  }
  const uint32_t q = top - 0x54;
  guest::write32(q, 0);
  guest::write32(q + 4, guest::read32(0x8C0A2340));
  guest::write32(q + 8, 0);
  // State 5 has no case in Update, so the boss no longer moves. kMbFinished lets Update end the
  // task the next time the pillar timer is 0.
  if (moves == 16) {
    guest::write8(d + kMbState, 5);
    guest::write8(d + kMbFinished, 1);
    return;
  }
  if (guest::read8(d + kMbDeathStep) == 0 && moves >= 2) {
    const uint32_t bits = guest::read32(p);
    const float x = rdf(p);
    // The gate's kind follows the side: 3 at the centre, 2 to the right, 1 to the left. At x = -10
    // it is kind 1, reaching from -10 - half to -10 + half.
    const uint8_t kind = zeroish(bits) ? 3 : x > 0.0f ? 2 : 1;
    const float half = lit(0x8C0A236C);
    ch3GateAt(kind, gptr<float>(q), x - half, x + half);
  }
  // The pause in state 3 counts up from this 0.
  guest::write16(d + kMbStateTimer, 0);
  guest::write8(d + kMbMoveCoin, static_cast<uint8_t>(randomNext() & 1));
  guest::write8(d + kMbMoveMark, 0);
  guest::write8(d + kMbState, 3);
}

// The pods' radius and orbit.
void arms(uint32_t d) {
  // Mode 0 does nothing until settle() sets mode 1. Mode 1 spreads the pods along a sine for 32
  // calls, and the 33rd fixes the radius and lets them fire. Mode 2 then keeps them circling.
  switch (guest::read8(d + kMbArmMode)) {
  case 1: {
    const int32_t a = rds(d + kMbArmAngle);
    if (a < 0x4000) {
      const int32_t angle = a + 0x200;
      wrs(d + kMbArmAngle, angle);
      wrf(d + kMbOrbitRadius, njSin(angle) * lit(0x8C0A23E4));
    } else {
      guest::write32(d + kMbOrbitRadius, guest::read32(0x8C0A2408));
      guest::write32(d + kMbArmAngle, 0);
      guest::write8(d + kMbPodsFiring, 1);
      guest::write8(d + kMbArmMode, 2);
    }
    break;
  }
  case 2: {
    // Update stores this flag at its end, so it tells of the previous frame's motion step.
    if (guest::read8(d + kMbMotionEnded) != 0) {
      guest::write8(d + kMbMotion, 2);
      guest::write8(d + kMbMotionLoop, 1);
      wrf(d + kMbMotionFrame, 0.0f);
      flags_clear(d + kMbHitA, 0x82);
      flags_clear(d + kMbHitB, 0x82);
    }
    if (guest::read8(d + kMbMoveCount) >= 16)
      guest::write8(d + kMbPodsFiring, 0);
    // The angle was reset to 0 on entering mode 2. At 0x80 a frame it reaches 0x4000 in 128 calls
    // and stays there, and the radius changes smoothly along with it.
    int32_t a = rds(d + kMbArmAngle);
    if (a < 0x4000) {
      a += 0x80;
      if (a > 0x4000)
        a = 0x4000;
      wrs(d + kMbArmAngle, a);
      wrf(d + kMbOrbitRadius, lit(0x8C0A24D0) - njSin(a) * lit(0x8C0A24CC));
    }
    // While this battle flag is set, the wanted speed drops by 32 a frame but not below 96: from
    // 110 it would be 78, so 96 is stored.
    if ((guest::read8(stage::kBattleFlags) & 4) != 0) {
      int32_t target = rds(d + kMbOrbitSpeedTarget) - 0x20;
      if (target <= 95)
        target = 96;
      wrs(d + kMbOrbitSpeedTarget, target);
    }
    const int32_t target = rds(d + kMbOrbitSpeedTarget);
    // The real speed follows the wanted one by 1 a frame, so a sudden change of target never shows
    // as a jump in the orbit.
    int32_t speed = rds(d + kMbOrbitSpeed);
    if (speed < target)
      ++speed;
    else if (speed > target)
      --speed;
    wrs(d + kMbOrbitSpeed, speed);
    guest::write32(d + kMbOrbitAngle, guest::read32(d + kMbOrbitAngle) + static_cast<uint32_t>(speed));
    break;
  }
  default:
    break;
  }
}

// The aimed shots of the gun.
void shots(uint32_t d, uint32_t top, float y) {
  // The table is indexed by the number of living pods, 0 to 4, so the rhythm changes as pods are
  // lost.
  const uint32_t intervals = top - 0x6C;
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(intervals + i, guest::read8(kShotIntervals + i));
  const uint8_t pods = guest::read8(d + kMbPodsAlive);
  // A count above 4 reads the stack beside the copy, as the console does.
  const uint8_t interval = guest::read8(intervals + pods);
  const uint16_t delay = guest::read16(d + kMbFireDelay);
  if (delay != 0) {
    guest::write16(d + kMbFireDelay, static_cast<uint16_t>(delay - 1));
    // Filling the timer up to the interval makes the very next call fire, rather than wait another
    // interval.
    if (delay == 1) {
      guest::write8(d + kMbShotTimer, interval);
      guest::write8(d + kMbShotStep, 0);
    }
    return;
  }
  const uint8_t timer = guest::read8(d + kMbShotTimer);
  // With an interval of 10, ten calls count from 0 to 10 and the eleventh takes the step, so steps
  // are interval + 1 frames apart.
  if (timer < interval) {
    guest::write8(d + kMbShotTimer, static_cast<uint8_t>(timer + 1));
    return;
  }
  const uint8_t step = guest::read8(d + kMbShotStep);
  // With three or more pods only steps 0 and 3 fire, two in each cycle of six; with fewer, all six
  // do. Silent steps still advance the cycle and restart the timer.
  if (pods < 3 || step == 0 || step == 3) {
    const int angle = aimAtPlayer(2, gptr<float>(d + kMbPosition));
    const bool first = step <= 2;
    // The bullet speed depends linearly on the number of living pods, so it also changes with each
    // pod lost.
    const float speed = lit(0x8C0A25F8) - lit(0x8C0A25F4) * static_cast<float>(pods);
    bulletFire(first ? 17 : 34, gptr<float>(d + kMbMuzzle), angle, speed, y);
    effectFollowScaled(first ? 4 : 7, gptr<int>(d), gptr<raw_word<unsigned int, float>>(d + kMbMuzzle), lit(0x8C0A2660),
                       lit(0x8C0A265C));
  }
  guest::write8(d + kMbShotStep, static_cast<uint8_t>(step + 1 == 6 ? 0 : step + 1));
  guest::write8(d + kMbShotTimer, 0);
}

} // namespace

// Creates the waves task and the boss. The boss is created even when there is no room for the
// waves task.
void ch3MidBossStart() {
  CARRIED_ENTRY("ch3MidBossStart", kMidBossStart);
  const uint32_t w = taskCreate(kWavesUpdate, 0, kWavesSize, 3);
  if (w != 0) {
    guest::write8(w + kWvState, 0);
    guest::write32(w + kWvSwayX, 0);
    guest::write16(w + kWvTimer, 0);
    guest::write16(w + kWvSinkerCount, 0);
    guest::write8(w + kWvSinkerSide, static_cast<uint8_t>(randomNext() & 1));
    guest::write8(w + kWvTicks, 0);
    guest::write8(w + kWvSwayDir, static_cast<uint8_t>(randomNext() & 1));
    guest::write32(w + kWvScrolled, 0);
  }
  ch3MidBossCreate();
}

void ch3MidBossCreate() {
  CARRIED_ENTRY("ch3MidBossCreate", kMidBossCreate);
  const uint32_t d = taskCreate(kMidBossUpdate, kMidBossDraw, kMidBossSize, 3);
  if (d == 0) {
    // Clearing the pointer keeps other code from finding a boss that was never made.
    guest::write32(kCh3MidBossPointer, 0);
    return;
  }
  guest::write32(d + kMbNodeTree, modelNodeTreeCreate(0x30000).addr);
  // The task header lies directly before the data that d points to. The destructor entered there
  // frees the node tree.
  guest::write32(d - core::kTaskHeader + core::kTaskDestructor, kMidBossDestroy);
  // Node records of 20 bytes: the drawer at +0, the callback at +4. Without a
  // tree (the heap was out) these would land in the boot ROM.
  if (guest::read32(d + kMbNodeTree) != 0) {
    guest::write32(guest::read32(d + kMbNodeTree) + 3 * 20, kNodeSimpleDraw);
    guest::write32(guest::read32(d + kMbNodeTree) + 3 * 20 + 4, kMidBossNodeEmpty);
    guest::write32(guest::read32(d + kMbNodeTree) + 4 * 20 + 4, kMidBossNodeTurn);
  } else {
    say_once(g_said_no_tree, "ch3MidBossCreate: no node tree for the mid-boss (heap out); its nodes are left alone");
  }
  const uint32_t p = d + kMbPosition;
  guest::write8(d + kMbBlockHits, 0);
  guest::write32(d + kMbTurnRate, 0);
  guest::write8(d + kMbState, 0);
  guest::write32(p, 0);
  guest::write32(p + 4, guest::read32(0x8C0A2AF4));
  guest::write32(p + 8, 0);
  guest::write8(d + kMbFinished, 0);
  guest::write8(d + kMbPillarTimer, 0);
  guest::write8(d + kMbPillarCount, 0);
  guest::write32(d + kMbTilt, 0x4000);
  // The position has to be written first, because the aim is taken from it.
  wrs(d + kMbFacing, aimAtPlayer(2, gptr<float>(p)));
  guest::write32(d + kMbWord116, 0x4000);
  guest::write8(d + kMbDeathStep, 0);
  guest::write8(d + kMbHitBDown, 0);
  guest::write8(d + kMbHitADown, 0);
  hitInitRegistered(gptr<void>(d), gptr<HitRecord>(d + kMbHitA), 53, 400, 1, gptr<HitEntry>(kHalfAShapes),
                    gptr<HitEntry>(kHalfAShapes2));
  // Both halves start with the 0x82 flags set; arms() clears them once motion 1 has ended. Draw
  // shows no hit light while bit 0x02 is set.
  flags_or(d + kMbHitA, 0x82);
  hitInitRegistered(gptr<void>(d), gptr<HitRecord>(d + kMbHitB), 54, 400, 1, gptr<HitEntry>(kHalfBShapes),
                    gptr<HitEntry>(kHalfBShapes2));
  flags_or(d + kMbHitB, 0x82);
  guest::write32(d + kMbMoveAngle, 0);
  guest::write32(d + kMbArmAngle, 0);
  wrf(d + kMbOrbitRadius, 0.0f);
  guest::write32(d + kMbOrbitSpeed, 0);
  guest::write32(d + kMbOrbitAngle, 0x2000);
  guest::write8(d + kMbPodsFiring, 0);
  guest::write8(d + kMbPodsAlive, 4);
  guest::write8(d + kMbMotionLoop, 1);
  guest::write8(d + kMbMotionEnded, 0);
  wrf(d + kMbMotionFrame, 0.0f);
  guest::write8(d + kMbMotion, 0);
  // Published last, when the fields above have been filled in.
  guest::write32(kCh3MidBossPointer, d);
}

void ch3MidBossUpdate(gptr<uint8_t> boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch3MidBossUpdate", kMidBossUpdate, boss, f4, f5, f6, f7);
  carried::StackFrame frame(368);
  const uint32_t top = frame.top();
  const uint32_t d = boss.addr;
  const uint32_t p = d + kMbPosition;

  // Damage and death.
  const uint8_t death = guest::read8(d + kMbDeathStep);
  // The death runs in steps: 0 is the fight, 1 a count from 0 to 60, and 2 follows the final
  // burst. Step 2 does not end the task; the states go on unseen until move 16 sets kMbFinished.
  if (death == 1) {
    const uint8_t c = guest::read8(d + kMbDeathTimer);
    guest::write8(d + kMbDeathTimer, static_cast<uint8_t>(c + 1));
    if (c == 60) {
      const uint32_t v = top - 0x48;
      guest::write32(v, 0);
      guest::write32(v + 4, guest::read32(0x8C0A1E10));
      guest::write32(v + 8, 0);
      explosionBurst(gptr<float>(p), gptr<float>(v), 16, lit(0x8C0A1E14), lit(0x8C0A1E14), f6, f7);
      ch3Splitters();
      soundPlay(p, 260);
      guest::write8(d + kMbDeathStep, 2);
    }
  } else if (death == 0) {
    if (guest::read8(d + kMbHitADown) == 0) {
      hpGaugeSet(static_cast<int>(d + kMbHitA));
      ::cpu_unknown_word("hpGaugeSet");
      // The last two numbers are byte offsets into the node tree. With 20-byte records, 156 is the
      // word at +16 in node 7, and 176 the same word in node 8 for the other half.
      if (guest::read16(d + kMbHitA + enemies::kHitPoints) == 0)
        half_down(d, d + kMbHitA, 1.0f, top - 0x18, top - 0x24, 156, kMbHitADown, f5, f6, f7);
    }
    if (guest::read8(d + kMbHitBDown) == 0) {
      hpGaugeSet(static_cast<int>(d + kMbHitB));
      ::cpu_unknown_word("hpGaugeSet");
      if (guest::read16(d + kMbHitB + enemies::kHitPoints) == 0)
        half_down(d, d + kMbHitB, -1.0f, top - 0x30, top - 0x3C, 176, kMbHitBDown, f5, f6, f7);
    }
    // Shooting both halves is not enough: the death waits until the last pod is gone as well.
    if (guest::read8(d + kMbHitADown) != 0 && guest::read8(d + kMbHitBDown) != 0 &&
        guest::read8(d + kMbPodsAlive) == 0) {
      guest::write8(d + kMbDeathStep, 1);
      guest::write8(d + kMbDeathTimer, 0);
    }
  }

  // Pillars every 80 frames; the task ends only at such a moment.
  if (guest::read8(d + kMbPillarTimer) == 0) {
    if (guest::read8(d + kMbFinished) != 0) {
      stageUnlock();
      // The return keeps the rest of the frame from working on a task that has ended.
      taskEnd(d);
      return;
    }
    ch3PillarsAt(2, lit(0x8C0A1E70));
    guest::write8(d + kMbPillarCount, static_cast<uint8_t>(guest::read8(d + kMbPillarCount) + 1));
  }
  // The timer runs from 0 to 79. Creation leaves it at 0, so the first Update places pillars at
  // once.
  const uint8_t pillar = static_cast<uint8_t>(guest::read8(d + kMbPillarTimer) + 1);
  guest::write8(d + kMbPillarTimer, pillar == 80 ? 0 : pillar);

  switch (guest::read8(d + kMbState)) {
  case 0: {
    guest::write8(d + kMbMoveCount, 0);
    guest::write8(d + kMbShotTimer, 0);
    guest::write8(d + kMbArmMode, 0);
    guest::write16(d + kMbStateTimer, 0);
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(d + kMbSpeedX + i, 0);
    const uint32_t targets = top - 0x66;
    for (uint32_t i = 0; i < 3; ++i)
      guest::write16(targets + 2 * i, guest::read16(kOrbitTargets + 2 * i));
    // A difficulty above 2 reads the stack beside the copy, as the console does.
    guest::write32(d + kMbOrbitSpeedTarget, guest::read16(targets + 2 * difficulty()));
    guest::write8(d + kMbState, 1);
    // The approach runs in the same frame as the setup, so its timer counts from the first Update.
    approach(d);
    break;
  }
  case 1:
    approach(d);
    break;
  case 2:
    settle(d);
    break;
  case 3:
    between_moves(d);
    break;
  case 4:
    move(d, top);
    break;
  default:
    break;
  }

  arms(d);

  // The gun point.
  const float x = rdf(p), y = rdf(p + 4);
  njPushMatrixEx();
  const uint32_t g = top - 0x60;
  copy_words(g, kGunPoint, 3);
  njTranslate(gptr<float>(0), x, y, 0.0f);
  njRotateZ(gptr<float>(0), rds(d + kMbFacing));
  njCalcPointEx(gptr<float>(g), gptr<float>(d + kMbMuzzle));
  njPopMatrixEx();

  // The gun works from the first move to the end of move 15, and stops for good once the death
  // begins.
  if (guest::read8(d + kMbDeathStep) == 0 && guest::read8(d + kMbMoveCount) <= 15 && guest::read8(d + kMbState) >= 3)
    shots(d, top, y);

  if (guest::read8(d + kMbDeathStep) <= 1) {
    const int aim = aimAtPlayer(2, gptr<float>(p));
    const int diff = angleDiff(guest::read32(d + kMbFacing), static_cast<unsigned short>(aim & 0xFFFF));
    // The turn has inertia: the rate changes by 6 a frame and stays within -192 to 192, so the
    // boss swings past the player before turning back. Going from one extreme to the other takes
    // 64 frames.
    int32_t rate = rds(d + kMbTurnRate);
    if (diff > 0) {
      if (rate >= -191)
        rate -= 6;
    } else if (rate <= 191) {
      rate += 6;
    }
    wrs(d + kMbTurnRate, rate);
    guest::write32(d + kMbFacing, guest::read32(d + kMbFacing) + static_cast<uint32_t>(rate));
    guest::write8(d + kMbMotionEnded,
                  static_cast<uint8_t>(modelMotionStep(lit(0x8C0A272C), guest::read8(d + kMbMotionLoop), 0x30000,
                                                       guest::read8(d + kMbMotion), gptr<float>(d + kMbMotionFrame))));
  }
}

void ch3MidBossDraw(uint32_t boss, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch3MidBossDraw", kMidBossDraw, boss, f4, f5, f6, f7);
  carried::StackFrame frame(296);
  const uint32_t top = frame.top();
  const uint32_t d = boss;
  // Nothing is drawn or filed for hits after the final burst, though Update is still running.
  if (guest::read8(d + kMbDeathStep) > 1)
    return;
  const uint32_t p = d + kMbPosition;
  const float y = rdf(p + 4), z = rdf(p + 8) - player::planeDepth();
  njPushMatrixEx();
  njTranslate(gptr<float>(0), rdf(p), y, z);
  njRotateX(gptr<float>(0), rds(d + kMbTilt));
  njRotateY(gptr<float>(0), 0x8000);
  uint32_t flags = 0x08000001;
  float f2 = y;
  const uint32_t a_rec = d + kMbHitA, b_rec = d + kMbHitB;
  if ((guest::read16(a_rec + enemies::kHitFlags) & 0x02) == 0) {
    const uint8_t a = guest::read8(a_rec + enemies::kHitBits) & 0xF;
    const uint8_t b = guest::read8(b_rec + enemies::kHitBits) & 0xF;
    // The light sits between the halves when both were hit, otherwise on the side of the one hit.
    // It is worked out in the boss's own space, so the matrix set above must still be current when
    // the point is converted.
    if (a != 0 || b != 0) {
      const uint32_t l = top - 0x24, w = top - 0x18;
      const float a48 = rdf(a_rec + 48), a52 = rdf(a_rec + 52), b48 = rdf(b_rec + 48), b52 = rdf(b_rec + 52);
      if (a != 0 && b != 0) {
        const float k = lit(0x8C0A293C);
        wrf(l, 0.0f);
        wrf(l + 4, (a48 + b48) * k);
        wrf(l + 8, (a52 + b52) * k);
      } else if (a != 0) {
        wrf(l, lit(0x8C0A2940));
        wrf(l + 4, a48);
        wrf(l + 8, a52);
      } else {
        wrf(l, lit(0x8C0A2944));
        wrf(l + 4, b48);
        wrf(l + 8, b52);
      }
      matrixCalcPoint(gptr<float>(l), gptr<float>(w));
      wrf(w + 4, rdf(w + 4) - lit(0x8C0A294C));
      wrf(w + 8, rdf(w + 8) + lit(0x8C0A294C));
      lightOn(1, gptr<float>(w), gptr<float>(kHitLightColour), lit(0x8C0A295C), lit(0x8C0A2954));
      flags = 0x08004001;
      f2 = lit(0x8C0A2954);
    }
  }
  modelDrawNodes(flags, 0x30000, gptr<uint32_t>(guest::read32(d + kMbNodeTree)), d, guest::read8(d + kMbMotion),
                 rdf(d + kMbMotionFrame), f2, z, f7);
  // Both records are filed before the pop, while the boss's matrix is still in force.
  hitFile(3, gptr<HitRecord>(a_rec));
  hitFile(3, gptr<HitRecord>(b_rec));
  njPopMatrixEx();
}

void ch3MidBossDestroy(uint32_t boss) {
  CARRIED_ENTRY("ch3MidBossDestroy", kMidBossDestroy, boss);
  guest::write32(kCh3MidBossPointer, 0);
  syFree_8c068b5c(gptr<void>(guest::read32(boss + kMbNodeTree)));
}

void ch3MidBossNodeEmpty() { CARRIED_ENTRY("ch3MidBossNodeEmpty", kMidBossNodeEmpty); }

void ch3MidBossNodeTurn(uint32_t boss) {
  CARRIED_ENTRY("ch3MidBossNodeTurn", kMidBossNodeTurn, boss);
  // Takes the facing less half a turn: a facing of 0x8000 gives no rotation, 0xC000 a quarter
  // turn.
  njRotateY(gptr<float>(0), static_cast<int32_t>(guest::read32(boss + kMbFacing) - 0x8000));
}

void ch3PillarsAt(uint8_t kind, float y) {
  CARRIED_ENTRY("ch3PillarsAt", kPillarsAt, kind, y);
  carried::StackFrame frame(328);
  // The block lies in this call's own stack frame. It is cleared first, so the fields not set here
  // reach ch3PillarsCreate as 0.
  const uint32_t block = frame.top() - 0x44;
  block_clear(block);
  wrf(block + 4, y);
  guest::write8(block + 56, kind);
  ch3PillarsCreate(block);
}

void ch3GateAt(uint8_t kind, gptr<float> point, float left, float right) {
  CARRIED_ENTRY("ch3GateAt", kGateAt, kind, point, left, right);
  carried::StackFrame frame(328);
  const uint32_t block = frame.top() - 0x44;
  block_clear(block);
  copy_words(block, point.addr, 3);
  // The gate's left and right edges are given as absolute x values, not as distances from the
  // point.
  wrf(block + 24, left);
  wrf(block + 28, right);
  guest::write8(block + 56, kind);
  ch3Gate(block);
}

} // namespace game
