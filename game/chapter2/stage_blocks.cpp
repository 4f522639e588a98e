// Chapter 2's blocks: small and big blocks that are targets and scenery at
// once, the sinking small block, big blocks A and B that let emergers out.
#include "game/chapter2/stage_common.h"
#include "game/draw/draw.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::stage;
using enemies::kTreeBehaviour;
using enemies::kTreeData;
using enemies::kTreeFlags;

namespace {

gptr<raw_word<unsigned int, float>> params_of(uint32_t p) { return gptr<raw_word<unsigned int, float>>(p); }

// Both creators call this before enemyInit. The phase must start at 0 for the emitters' wait, and
// a nonzero dying byte would send the first update straight to the destruction branch.
void block_head(uint32_t b) {
  guest::write8(b + kPhase, 0);
  guest::write8(b + kBlockDying, 0);
}

// Returns with push_at's matrix still pushed, because the caller draws its model under it. Each
// caller must end with njPopMatrixEx.
void block_draw_start(uint32_t b, bool small) {
  const gptr<float> m(kCurrent);
  push_at(b + kEnemyPosition);
  // A small block ignores its stored x angle and takes a fixed quarter turn; a big block uses the
  // stored one.
  njRotateX(m, small ? 0x4000 : gets(b + kEnemyAngle));
  njRotateY(m, gets(b + kEnemyAngle + 4));
  njRotateZ(m, gets(b + kEnemyAngle + 8));
  // The hit record is filed from the draw, and only while y is below the hit height, so a block
  // higher up files none.
  if (getf(b + kEnemyPosition + 4) < getf(b + (small ? kSmallHitHeight : kBigHitHeight)))
    hitFile(3, gptr<HitRecord>(b + kEnemyHit));
}

// The start of a block's frame: true when it goes on to its behaviour.
bool block_alive(uint32_t b, uint32_t behaviour) {
  const uint32_t hit = b + kEnemyHit;
  hpGaugeSet(static_cast<int>(hit));
  // Having no hit points only marks the block. Its behaviour still runs this frame, and the
  // destruction branch is taken at the next update.
  if (guest::read16(hit + kHitPoints) == 0)
    guest::write8(b + kBlockDying, 1);
  // The behaviour is a guest address kept in the record, at a different offset for each block
  // size. A nonzero result ends the task, and the caller must then leave b alone.
  if (carried::call(guest::read32(b + behaviour), {b}) != 0) {
    taskEnd(b);
    return false;
  }
  return true;
}

// Big blocks A and B: what they share, and B's mirrored emergers.
uint32_t big_emitter(uint32_t params, uint32_t behaviour, bool mirrored) {
  // The 68 extra bytes follow the 120 of the big block, so the timer lies at b + 120 and the
  // emerger's parameters at b + 124.
  const uint32_t b = ch2BigBlockCreate(params, kEmergeSize);
  if (b == 0)
    return 0;
  // Must be set before the first update, since block_alive calls this address without testing it.
  guest::write32(b + kBigBehaviour, behaviour);
  setf(b + kEnemyVelocity, 0.0f);
  guest::write32(b + kEnemyVelocity + 4, guest::read32(0x8C09BB38));
  setf(b + kEnemyVelocity + 8, 0.0f);
  const uint32_t x = guest::read32(b + kBigExtra);
  // Spawn byte 58 sets where in the 90-frame cycle the block starts. It should be 0 to 89: the
  // reset tests for exactly 90, so a larger start counts on to the 16-bit wrap.
  guest::write16(x + kEmergeTimer, guest::read8(params + 58));
  const uint32_t p = x + kEmergeParams;
  const bool turned = guest::read8(params + 57) != 0;
  guest::write16(p + 12, 0);
  guest::write16(p + 14, 0);
  // The angle is positive when just one of turned and mirrored holds. A gets -0x4000 unturned and
  // 0x4000 turned; B gets the reverse.
  const int32_t angle = turned != mirrored ? 0x4000 : -0x4000;
  guest::write32(p + 16, static_cast<uint32_t>(angle));
  guest::write16(p + 20, 0);
  guest::write16(p + 22, 0);
  const float speed = turned ? lit(0x8C09BB3C) : 1.0f;
  // Offset 24 carries the signed x speed to emerger(). Unturned, A's emergers get 1.0 and B's get
  // -1.0.
  setf(p + 24, mirrored ? -speed : speed);
  guest::write8(p + 56, guest::read8(params + 56));
  return b;
}

// A and B share this move and differ in the function passed as emerge, which creates their own
// kind of emerger.
uint32_t big_emitter_move(uint32_t b, void (*emerge)(uint32_t, uint32_t)) {
  const uint32_t pos = b + kEnemyPosition;
  // Both tests are needed: a block below 0 that the last draw still found in view goes on moving.
  if (getf(pos + 4) < 0.0f && guest::read8(b + kEnemyClipped) != 0)
    return 1;
  const uint32_t x = guest::read32(b + kBigExtra);
  const uint8_t phase = guest::read8(b + kPhase);
  // Phase 0 holds emission back until the block has come below the threshold. The frame that
  // changes the phase emits nothing, as the other branch is skipped.
  if (phase == 0) {
    if (getf(pos + 4) < lit(0x8C09BA90))
      guest::write8(b + kPhase, 1);
  } else if (phase == 1 && guest::read16(x + kEmergeTimer) == 0) {
    // The block moves, so its present position is copied into the parameters before each emission.
    for (uint32_t i = 0; i < 12; i += 4)
      guest::write32(x + kEmergeParams + i, guest::read32(pos + i));
    emerge(x + kEmergeParams, b);
  }
  // Moved after the emission, so an emerger starts where the block stood before this frame's step.
  setf(pos + 4, getf(pos + 4) + getf(b + kEnemyVelocity + 4));
  // The timer runs in phase 0 too, so the first emission can come up to 89 frames after phase 1
  // begins. After that it reads 0 once every 90 frames.
  const uint16_t t = static_cast<uint16_t>(guest::read16(x + kEmergeTimer) + 1);
  guest::write16(x + kEmergeTimer, t == 90 ? 0 : t);
  return 0;
}

void emerger(uint32_t params, uint32_t owner, uint32_t behaviour) {
  const uint32_t e = enemyTreeCreate(params_of(params), 4);
  if (e == 0)
    return;
  guest::write32(e + kTreeBehaviour, behaviour);
  // Takes the x velocity from the word where big_emitter stored the signed speed.
  guest::write32(e + kEnemyVelocity, guest::read32(params + 24));
  guest::write32(e + kEnemyVelocity + 4, guest::read32(0x8C09B9E0));
  setf(e + kEnemyVelocity + 8, 0.0f);
  // Keeps bit 1 of the flags and clears the others.
  guest::write8(e + kTreeFlags, guest::read8(e + kTreeFlags) & 2);
  core::taskHold(guest::read32(e + kTreeData), owner);
}

// An emerger leaves its block (inside the block's polygon when it comes
// out), and ends when it meets scenery again or is below 0 out of view.
uint32_t emerger_move(uint32_t e) {
  const uint32_t pos = e + kEnemyPosition;
  // Moves first and tests scenery afterwards, so the result belongs to the new position.
  for (uint32_t i = 0; i < 12; i += 4)
    setf(pos + i, getf(pos + i) + getf(e + kEnemyVelocity + i));
  const bool in_scenery = sceneryHit(gptr<float>(pos));
  // In phase 0 the emerger may still be inside its own block, so scenery must not end it yet. The
  // first frame in the clear sets phase 1, and from then on contact returns 1.
  if (guest::read8(e + kPhase) == 0) {
    if (!in_scenery)
      guest::write8(e + kPhase, 1);
  } else if (in_scenery) {
    return 1;
  }
  return getf(pos + 4) < 0.0f && guest::read8(e + kEnemyClipped) != 0 ? 1 : 0;
}

} // namespace

uint32_t ch2SmallBlockCreate(uint32_t params, uint32_t extra_bytes) {
  CARRIED_ENTRY("ch2SmallBlockCreate", kCh2SmallBlockCreate, params, extra_bytes);
  const uint32_t b =
      taskCreate(kCh2SmallBlockUpdate, kCh2SmallBlockDraw, static_cast<int32_t>(kSmallSize + extra_bytes), 3);
  if (b == 0)
    return carried::result(testing, 0u);
  block_head(b);
  setf(b + kSmallMotionFrame, 0.0f);
  setf(b + kSmallMotionStep, 1.0f);
  guest::write32(b + kSmallHitHeight, guest::read32(0x8C09B5CC));
  enemyInit(gptr<unsigned char>(b), params_of(params), 8, gptr<HitEntry>(0), gptr<HitEntry>(kCh2SmallShapes));
  ch2SceneryPolygon(b, kCh2SmallOutline, 0);
  // With extra_bytes of 0 this address lies just past the block's data, so a behaviour may use it
  // only if its creator asked for extra bytes.
  guest::write32(b + kSmallExtra, b + kSmallSize);
  return carried::result(testing, b);
}

uint32_t ch2BigBlockCreate(uint32_t params, uint32_t extra_bytes) {
  CARRIED_ENTRY("ch2BigBlockCreate", kCh2BigBlockCreate, params, extra_bytes);
  const uint32_t b = taskCreate(kCh2BigBlockUpdate, kCh2BigBlockDraw, static_cast<int32_t>(kBigSize + extra_bytes), 3);
  if (b == 0)
    return carried::result(testing, 0u);
  block_head(b);
  guest::write32(b + kBigHitHeight, guest::read32(0x8C09B874));
  enemyInit(gptr<unsigned char>(b), params_of(params), 20, gptr<HitEntry>(0), gptr<HitEntry>(kCh2BigShapes));
  ch2SceneryPolygon(b, kCh2BigOutline, 0);
  guest::write32(b + kBigExtra, b + kBigSize);
  return carried::result(testing, b);
}

uint32_t ch2SmallBlock(uint32_t params) {
  CARRIED_ENTRY("ch2SmallBlock", kCh2SmallBlock, params);
  const uint32_t b = ch2SmallBlockCreate(params, 0);
  // A failed creation is passed on as 0, and the sink setup must not run on it, as it would write
  // near address 0.
  if (b != 0)
    ch2SmallBlockSinkInit(b);
  return carried::result(testing, b);
}

void ch2SmallBlockSinkInit(uint32_t b) {
  CARRIED_ENTRY("ch2SmallBlockSinkInit", kCh2SmallBlockSinkInit, b);
  setf(b + kEnemyVelocity, 0.0f);
  guest::write32(b + kEnemyVelocity + 4, guest::read32(0x8C09B62C));
  setf(b + kEnemyVelocity + 8, 0.0f);
  // Without this the first update would call whatever the behaviour word held.
  guest::write32(b + kSmallBehaviour, kCh2SmallBlockSinkMove);
}

uint32_t ch2SmallBlockSinkMove(uint32_t b) {
  CARRIED_ENTRY("ch2SmallBlockSinkMove", kCh2SmallBlockSinkMove, b);
  const uint32_t y = b + kEnemyPosition + 4;
  if (getf(y) < 0.0f && guest::read8(b + kEnemyClipped) != 0)
    return carried::result(testing, 1u);
  // Only y is stepped here; the x and z velocities are set to 0 and not applied.
  setf(y, getf(y) + getf(b + kEnemyVelocity + 4));
  return carried::result(testing, 0u);
}

void ch2SmallBlockUpdate(uint32_t b, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch2SmallBlockUpdate", kCh2SmallBlockUpdate, b, f0, f1, f2, f3);
  const uint32_t pos = b + kEnemyPosition;
  // Tested first, so a block marked last frame is destroyed without another behaviour step.
  if (guest::read8(b + kBlockDying) != 0) {
    // One constant does two jobs: it moves the block along z and is handed to enemyDestroyed.
    const float push = lit(0x8C09B530);
    setf(pos + 8, getf(pos + 8) + push);
    enemyDestroyed(0xC2, static_cast<int>(b + kEnemyHit), gptr<float>(pos), gptr<int>(b + kEnemyVelocity), 5, push, f1);
    soundEffect(pos, 6);
    taskEnd(b);
    return;
  }
  // A false result means the task has ended, so the motion frame must not be touched.
  if (!block_alive(b, kSmallBehaviour))
    return;
  modelMotionStep(getf(b + kSmallMotionStep), 1, 0x30002, 0, gptr<float>(b + kSmallMotionFrame));
}

void ch2SmallBlockDraw(uint32_t b) {
  CARRIED_ENTRY("ch2SmallBlockDraw", kCh2SmallBlockDraw, b);
  block_draw_start(b, true);
  // The draw's result is stored as the clipped byte, which the sink move reads to decide whether a
  // block below 0 may end.
  guest::write8(b + kEnemyClipped,
                static_cast<uint8_t>(enemyModelDrawMotion(0x08000001, 0x30002, gptr<unsigned short>(b + kEnemyHit), 0,
                                                          getf(b + kSmallMotionFrame), 0.0f, 0.0f, 0.0f)));
  njPopMatrixEx();
}

void ch2BigBlockUpdate(uint32_t b, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("ch2BigBlockUpdate", kCh2BigBlockUpdate, b, f0, f1, f2, f3);
  const uint32_t pos = b + kEnemyPosition;
  if (guest::read8(b + kBlockDying) != 0) {
    const float x = getf(pos), push_x = lit(0x8C09B7F0);
    // Moves x toward the middle: 10 becomes 10 - push_x and -10 becomes -10 + push_x. An x of 0
    // takes the plus branch.
    setf(pos, x > 0.0f ? x - push_x : x + push_x);
    setf(pos + 8, getf(pos + 8) + lit(0x8C09B7F4));
    enemyKill(raw_word<unsigned int, float>(0), static_cast<int>(b + kEnemyHit), gptr<float>(pos),
              gptr<float>(b + kEnemyVelocity), 10, lit(0x8C09B7F8), f1, f2, f3);
    soundEffect(pos, 6);
    taskEnd(b);
    return;
  }
  // The result can be dropped because nothing after this call touches the block.
  block_alive(b, kBigBehaviour);
}

void ch2BigBlockDraw(uint32_t b) {
  CARRIED_ENTRY("ch2BigBlockDraw", kCh2BigBlockDraw, b);
  block_draw_start(b, false);
  const uint32_t r = enemyModelDraw(0x08000001, 0x30006, gptr<unsigned short>(b + kEnemyHit));
  guest::write8(b + kEnemyClipped, static_cast<uint8_t>(r));
  // The second model is drawn only if the first was not clipped, shifted along the block's own
  // turned y axis.
  if (guest::read8(b + kEnemyClipped) == 0) {
    njTranslate(gptr<float>(kCurrent), 0.0f, lit(0x8C09B744), 0.0f);
    // Bit 1 of the hit kind chooses between draw flags 0x10000 and 0.
    modelDraw((guest::read8(b + kEnemyHit + kHitKind) & 2) != 0 ? 0x10000 : 0, 0x30007);
  }
  njPopMatrixEx();
}

uint32_t ch2BigBlockA(uint32_t params) {
  CARRIED_ENTRY("ch2BigBlockA", kCh2BigBlockA, params);
  return carried::result(testing, big_emitter(params, kCh2BigBlockAMove, false));
}

uint32_t ch2BigBlockAMove(uint32_t b) {
  CARRIED_ENTRY("ch2BigBlockAMove", kCh2BigBlockAMove, b);
  // The lambda captures nothing, so it converts to the plain function pointer that
  // big_emitter_move takes.
  return carried::result(testing, big_emitter_move(b, [](uint32_t p, uint32_t o) { ch2EmergerA(p, o); }));
}

void ch2EmergerA(uint32_t params, uint32_t owner) {
  CARRIED_ENTRY("ch2EmergerA", kCh2EmergerA, params, owner);
  emerger(params, owner, kCh2EmergerAMove);
}

uint32_t ch2EmergerAMove(uint32_t e) {
  CARRIED_ENTRY("ch2EmergerAMove", kCh2EmergerAMove, e);
  return carried::result(testing, emerger_move(e));
}

uint32_t ch2BigBlockB(uint32_t params) {
  CARRIED_ENTRY("ch2BigBlockB", kCh2BigBlockB, params);
  // Passing true swaps the signs of the emergers' angle and x speed; the block's own velocity is
  // the same as A's.
  return carried::result(testing, big_emitter(params, kCh2BigBlockBMove, true));
}

uint32_t ch2BigBlockBMove(uint32_t b) {
  CARRIED_ENTRY("ch2BigBlockBMove", kCh2BigBlockBMove, b);
  return carried::result(testing, big_emitter_move(b, [](uint32_t p, uint32_t o) { ch2EmergerB(p, o); }));
}

void ch2EmergerB(uint32_t params, uint32_t owner) {
  CARRIED_ENTRY("ch2EmergerB", kCh2EmergerB, params, owner);
  emerger(params, owner, kCh2EmergerBMove);
}

uint32_t ch2EmergerBMove(uint32_t e) {
  CARRIED_ENTRY("ch2EmergerBMove", kCh2EmergerBMove, e);
  return carried::result(testing, emerger_move(e));
}

} // namespace game
