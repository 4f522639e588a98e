// The fortress's gun battery: two cannons that open, turn to the nearest
// player and fire fans of sprite bullets, leaving wrecks on the fortress when
// destroyed, and four turrets that sweep their barrels and fire single shots.
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter4/common.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace chapter4;

namespace {

// Fields of a cannon and of a turret, after the enemy head at 0..39 and the
// hit record at 40.
constexpr uint32_t kGunFortress = 104, kGunNodes = 108, kGunIndex = 112;
// From 113 on, cannons and turrets lay out their bytes differently: 114 is the cannon's
// motion-done flag but the turret's sweep direction.
constexpr uint32_t kCannonOpened = 113, kCannonMotionDone = 114, kCannonMotion = 115, kCannonFireTimer = 116;
// The muzzle is three floats, so it ends at 140, the size the cannon's task is created with.
constexpr uint32_t kCannonFrame = 120, kCannonTurnStep = 124, kCannonMuzzle = 128;
// The turret's muzzle ends at 132, again its task size.
constexpr uint32_t kTurretSweepUp = 114, kTurretFireDelay = 116, kTurretMuzzle = 120;
constexpr uint32_t kTurretDelays = 0x8C0E9F3C;

// One flag for both messages about a missing tree, whether the gun's or the fortress's.
bool said_no_tree = false;

// Tests the low bit of the byte at 42, which lies inside the hit record; the result picks between
// the two sets of bullets and flashes.
bool odd_kind(uint32_t g) { return (u8(g + 42) & 1) != 0; }

uint32_t fortress_of(uint32_t g) { return u32(g + kGunFortress); }

void install_node(uint32_t g, uint32_t model, uint32_t node, uint32_t callback) {
  // The tree's address is stored before it is tested, so the field reads zero when creation
  // failed. Node 2's callback goes to tree + 44.
  const uint32_t tree = modelNodeTreeCreate(model).addr;
  put32(g + kGunNodes, tree);
  if (tree != 0)
    put32(tree + 20 * node + 4, callback);
  else
    core::sayOnce(said_no_tree, "a fortress gun got no node tree; its node callback is not installed");
}

// Files the gun's hit record at its place on the play plane while the
// fortress plays its open loop.
void file_when_open(uint32_t g) {
  if (u8(fortress_of(g) + kFortMotion) != 2)
    return;
  // Builds its own placement from the gun's stored position, with the play plane's depth taken off
  // z, and restores the caller's matrix afterwards.
  njPushMatrixEx();
  njTranslate(kCurrent, f32(g + 4), f32(g + 8), f32(g + 12) - player::planeDepth());
  hitFile(3, at(g + 40));
  njPopMatrixEx();
}

// Fires an odd number of bullets centred on the cannon's angle. Difficulty 0 gives 5 bullets
// 0x1800 apart and difficulty 1 gives 7 at 0x1000, both reaching 0x3000 to each side; higher ones
// give 7 at 0xC00, a tighter fan reaching 0x2400.
void fan(uint32_t C, float f5) {
  carried::StackFrame frame(48);
  const uint32_t P = frame.top() - 12, pair = frame.top() - 20;
  const bool odd = odd_kind(C);
  uint32_t n = 7;
  int32_t spacing = 0xC00;
  switch (u8(core::kDifficulty)) {
  case 0:
    n = 5;
    spacing = 0x1800;
    break;
  case 1:
    spacing = 0x1000;
    break;
  default:
    break;
  }
  const int32_t angle = s32(C + 32);
  // The first bullet lies n / 2 steps below the centre: with 5 bullets, 2 * 0x1800 = 0x3000 below.
  int32_t a = sub(angle, static_cast<int32_t>(n >> 1) * spacing);
  const uint32_t M = C + kCannonMuzzle;
  for (uint32_t i = 0; i < n; ++i) {
    vectorFromAngle(lit(0x8C0B31D0), a, at(P));
    putf(P, f32(P) + f32(M));
    putf(P + 4, f32(P + 4) + f32(M + 4));
    // x and y are offsets added to the muzzle, but z is replaced by the muzzle's own, so all
    // bullets start at one depth.
    put32(P + 8, u32(M + 8));
    bulletSpriteFireAt10508(odd ? 17 : 34, at(P), a, lit(0x8C0B31D8), f5);
    a = add(a, spacing);
  }
  // One flash for the whole fan, at the muzzle itself and along the centre angle.
  copy_words(pair, 0x8C0E9F0C, 2);
  effectFlash(0, odd ? 0x1870000 : 0x1840000, static_cast<int32_t>(C), at(M), at(pair), static_cast<uint32_t>(angle));
}

// The body and muzzle points of a gun's model, taken to the play plane under
// the node's matrix turned by `turn`.
void gun_points(uint32_t g, uint32_t body, uint32_t muzzle_point, int32_t turn, uint32_t muzzle) {
  carried::StackFrame frame(32);
  const uint32_t B = frame.top() - 24, M = frame.top() - 12;
  copy_words(B, body, 3);
  copy_words(M, muzzle_point, 3);
  // The turn goes onto the current matrix without a push, and it must precede both points so that
  // body and muzzle swing together.
  njRotateY(kCurrent, turn);
  pointToPlane(at(B), at(g + 4));
  // Flattens the body position to z = 0, whatever the projection left there.
  putf(g + 12, 0.0f);
  pointToPlane(at(M), at(muzzle));
}

} // namespace

void ch4FortressCannon(uint32_t fortress, unsigned char polarity, unsigned char index) {
  CARRIED_ENTRY("ch4FortressCannon", 0x8C0B3284, fortress, polarity, index);
  const uint32_t C = taskCreate(0x8C0B2F04, 0x8C0B2E28, 140, 3);
  // With no free task the gun is simply not made, and the fortress's counts are not touched here.
  if (C == 0)
    return;
  install_node(C, 0x20005, 2, 0x8C0B2DA4);
  set_destructor(C, 0x8C0B3278);
  put8(C + kCannonOpened, 0);
  put8(C + kGunIndex, index);
  put32(C + kGunFortress, fortress);
  put16(C + kCannonFireTimer, 0);
  put8(C + kCannonMotionDone, 0);
  putf(C + kCannonFrame, 0.0f);
  // Each cannon has its own motion of the model, 0 for the first and 1 for the other.
  put8(C + kCannonMotion, index != 0 ? 1 : 0);
  puts32(C + kCannonTurnStep, 0);
  put32(C + 28, 0);
  puts32(C + 32, 0x8000);
  put32(C + 36, 0);
  put8(C, 0);
  hitInitRegistered(at(C), at(C + 40), polarity != 0 ? 54 : 53, 120, 1, at(0x8C0E9F14), at(0x8C0E9F1C));
  put32(C + 24, 0);
  put32(C + 20, 0);
  put32(C + 16, 0);
}

void ch4FortressCannonUpdate(uint32_t cannon, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4FortressCannonUpdate", 0x8C0B2F04, cannon, f4, f5, f6, f7);
  const uint32_t C = cannon, F = fortress_of(C);
  hpGaugeSet(static_cast<int>(C + 40));
  // Retirement is tested before the hit points, so a gun that is both retired and shot down leaves
  // without a wreck or a change in the count.
  if (u8(F + kFortGunsRetire) != 0) {
    taskEnd(C);
    return;
  }
  if (u16(C + 48) == 0) {
    put8(F + kFortCannonsLeft, u8(F + kFortCannonsLeft) - 1);
    putf(C + 12, f32(C + 12) + lit(0x8C0B2FC4));
    enemyKill(at(0), static_cast<int>(C + 40), at(C + 4), at(C + 16), 50, lit(0x8C0B2FC8), f5, f6, f7);
    soundEffect(C + 4, 268);
    const uint32_t index = u8(C + kGunIndex);
    const uint32_t tree = u32(F + kFortNodes), n = index != 0 ? 17 : 15;
    if (tree != 0) {
      // Hooks the matrix-keeping callback to this cannon's wreck node: 15 for the first, 17 for
      // the second.
      put32(tree + 20 * n + 4, index != 0 ? 0x8C0AEE7C : 0x8C0AEE68);
      // Follows the link at +16 of that node and clears the word at +4 there, the place where a
      // node's callback sits.
      put32(u32(tree + 20 * n + 16) + 4, 0);
    } else {
      core::sayOnce(said_no_tree, "the fortress has no node tree; a dying cannon leaves no wreck on it");
    }
    put8(F + kFortWreckShown + index, 1);
    taskEnd(C);
    return;
  }
  switch (u8(F + kFortCannonMode)) {
  case 1: {
    const uint32_t done =
        modelMotionStep(lit(0x8C0B30F4), 0, 0x20005, u8(C + kCannonMotion), gptr<float>(C + kCannonFrame));
    put8(C + kCannonMotionDone, done);
    // Until the opening motion is done, the cannon neither turns nor fires.
    if (u8(C + kCannonMotionDone) == 0)
      return;
    // This point is passed on every update once open, so the flag is what keeps the cannon from
    // being counted twice.
    if (u8(C + kCannonOpened) == 0) {
      put8(F + kFortCannonsOpen, u8(F + kFortCannonsOpen) + 1);
      put8(C + kCannonOpened, u8(C + kCannonOpened) + 1);
    }
    // The turn step grows by one per update up to 24, so the cannon starts tracking slowly and
    // gathers speed.
    if (s32(C + kCannonTurnStep) <= 23)
      puts32(C + kCannonTurnStep, add(s32(C + kCannonTurnStep), 1));
    puts32(C + 32, angleTurnTowardPlayer(2, at(C + kCannonMuzzle), s32(C + 32), s32(C + kCannonTurnStep)));
    const uint16_t t = u16(C + kCannonFireTimer);
    put16(C + kCannonFireTimer, t + 1);
    // The test uses the timer's value before the increment, so the first open update fires at once
    // and further fans follow six updates apart.
    if (mods32(t, 6) != 0)
      return;
    fan(C, f5);
    break;
  }
  case 2: {
    put8(C + kCannonMotionDone,
         modelMotionStep(lit(0x8C0B3250), 2, 0x20005, u8(C + kCannonMotion), gptr<float>(C + kCannonFrame)));
    const int32_t angle = s32(C + 32);
    // Swings back towards 0x8000, the angle set at creation. There is no resting case: each update
    // moves the angle 128 one way or the other.
    puts32(C + 32, angleDiff(0x8000, static_cast<uint16_t>(angle & 0xFFFF)) >= 1 ? add(angle, 128) : sub(angle, 128));
    break;
  }
  default:
    break;
  }
}

void ch4FortressCannonDraw(uint32_t cannon, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4FortressCannonDraw", 0x8C0B2E28, cannon, f4, f5, f6, f7);
  const uint32_t C = cannon, F = fortress_of(C);
  njPushMatrixEx();
  // Uses the matrix last kept by the fortress's node callbacks, so the cannon follows the fortress
  // without knowing its pose.
  njSetMatrix(kCurrent, at(F + kFortCannonMatrix + 64 * u8(C + kGunIndex)));
  // The tree passed here carries ch4CannonNode, which renews the position and muzzle that the
  // update aims and fires from. The result is kept in the gun's first byte.
  put8(C, enemyModelDrawEach(0xC0000001, 0x20005, at(C + 40), at(u32(C + kGunNodes)), at(C), u8(C + kCannonMotion),
                             f32(C + kCannonFrame), f5, f6, f7));
  njPopMatrixEx();
  file_when_open(C);
}

void ch4FortressCannonDestroy(uint32_t cannon) {
  CARRIED_ENTRY("ch4FortressCannonDestroy", 0x8C0B3278, cannon);
  // Releases the node tree made at creation; it is registered as the task's destructor.
  syFree_8c068b5c(gptr<void>(u32(cannon + kGunNodes)));
}

void ch4CannonNode(uint32_t cannon) {
  CARRIED_ENTRY("ch4CannonNode", 0x8C0B2DA4, cannon);
  const uint32_t C = cannon;
  // Half a turn is added because the cannon rests at 0x8000: 0x8000 + 0x8000 is a full turn, which
  // leaves the model unturned.
  gun_points(C, 0x8C0E9EF4, 0x8C0E9F00, add(s32(C + 32), 0x8000), C + kCannonMuzzle);
  put32(C + kCannonMuzzle + 8, u32(0x8C0B2E24));
}

void ch4FortressTurret(uint32_t fortress, unsigned char polarity, unsigned char index) {
  CARRIED_ENTRY("ch4FortressTurret", 0x8C0B3698, fortress, polarity, index);
  const uint32_t T = taskCreate(0x8C0B34B4, 0x8C0B33EC, 132, 3);
  if (T == 0)
    return;
  install_node(T, 0x20006, 1, 0x8C0B3378);
  set_destructor(T, 0x8C0B368C);
  put8(T + 113, 0);
  put8(T + kGunIndex, index);
  put32(T + kGunFortress, fortress);
  put8(T, 0);
  hitInitRegistered(at(T), at(T + 40), polarity != 0 ? 54 : 53, 60, 1, at(0x8C0E9F48), at(0x8C0E9F50));
  for (const uint32_t w : {24u, 20u, 16u, 28u, 32u, 36u})
    put32(T + w, 0);
  // Even turrets start sweeping down and odd ones up, so the two pairs mirror each other.
  if (index == 0 || index == 2)
    put8(T + kTurretSweepUp, 0);
  else if (index == 1 || index == 3)
    put8(T + kTurretSweepUp, 1);
}

void ch4FortressTurretUpdate(uint32_t turret, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4FortressTurretUpdate", 0x8C0B34B4, turret, f4, f5, f6, f7);
  const uint32_t T = turret, F = fortress_of(T);
  hpGaugeSet(static_cast<int>(T + 40));
  if (u8(F + kFortGunsRetire) != 0) {
    taskEnd(T);
    return;
  }
  if (u16(T + 48) == 0) {
    put8(F + kFortTurretsLeft, u8(F + kFortTurretsLeft) - 1);
    enemyKill(at(0), static_cast<int>(T + 40), at(T + 4), at(T + 16), 15, lit(0x8C0B3668), f5, f6, f7);
    soundEffect(T + 4, 266);
    taskEnd(T);
    return;
  }
  const uint16_t entry = u16(kTurretDelays + 2 * u8(F + kFortFireRank));
  if (u8(F + kFortTurretsOn) == 0) {
    // Staggers the first shots: upward turrets get no delay and the others half an entry. With an
    // entry of 40, those wait 20 updates.
    put16(T + kTurretFireDelay, u8(T + kTurretSweepUp) != 0 ? 0 : entry >> 1);
    return;
  }
  int32_t angle = s32(T + 32);
  if (u8(T + kTurretSweepUp) != 0) {
    angle = add(angle, 288);
    // Past the limit the angle is reflected, not clamped. 0x7F00 + 288 = 0x8020 becomes 0x10000 -
    // 0x8020 = 0x7FE0, and the sweep turns downward.
    if (angle > 0x8000) {
      angle = sub(0x10000, angle);
      put8(T + kTurretSweepUp, 0);
    }
  } else {
    angle = sub(angle, 288);
    if (angle < -0x8000) {
      angle = sub(-0x10000, angle);
      put8(T + kTurretSweepUp, 1);
    }
  }
  puts32(T + 32, angle);
  const uint16_t delay = u16(T + kTurretFireDelay);
  // The sweep goes on while the delay runs down. A delay of 30 takes 30 updates to reach zero and
  // the next one fires, so shots come 31 updates apart.
  if (delay != 0) {
    put16(T + kTurretFireDelay, delay - 1);
    return;
  }
  const bool odd = odd_kind(T);
  bulletFire(odd ? 17 : 34, at(T + kTurretMuzzle), angle, lit(0x8C0B3674), f5);
  effectFollowScaled(odd ? 7 : 4, at(T), at(T + kTurretMuzzle), lit(0x8C0B3680), lit(0x8C0B367C));
  put16(T + kTurretFireDelay, u16(kTurretDelays + 2 * u8(F + kFortFireRank)));
}

void ch4FortressTurretDraw(uint32_t turret, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch4FortressTurretDraw", 0x8C0B33EC, turret, f4, f5, f6, f7);
  const uint32_t T = turret, F = fortress_of(T);
  njPushMatrixEx();
  njSetMatrix(kCurrent, at(F + kFortTurretMatrix + 64 * u8(T + kGunIndex)));
  put8(T, enemyModelDrawTree(0x48000001, 0x20006, at(T + 40), at(u32(T + kGunNodes)), at(T), f4, f5, f6, f7));
  njPopMatrixEx();
  file_when_open(T);
}

void ch4FortressTurretDestroy(uint32_t turret) {
  CARRIED_ENTRY("ch4FortressTurretDestroy", 0x8C0B368C, turret);
  syFree_8c068b5c(gptr<void>(u32(turret + kGunNodes)));
}

void ch4TurretNode(uint32_t turret) {
  CARRIED_ENTRY("ch4TurretNode", 0x8C0B3378, turret);
  const uint32_t T = turret;
  // Unlike the cannon's, this angle is used as it stands, since a turret starts at 0.
  gun_points(T, 0x8C0E9F24, 0x8C0E9F30, s32(T + 32), T + kTurretMuzzle);
  putf(T + kTurretMuzzle + 8, 0.0f);
}

} // namespace game
