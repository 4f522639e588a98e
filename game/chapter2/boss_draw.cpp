// The chapter 2 boss's drawing: the body and its node tree, the boss's hit
// records of the frame, the core glows, the destroyed cores and the four
// detachable parts; the node callbacks that keep matrices for the weapons,
// covers and parts; the parts' hit callbacks and their effect points.
#include "game/chapter2/boss_common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

namespace {

// The body is placed first and its matrix saved; drawing its node tree then lets the node
// callbacks store further matrices in the boss's record. The destroyed cores and the four parts
// are drawn afterwards from those stored matrices, so the body's tree has to come before them.
// Hits run the other way: last reported core hits light the body, while this frame's records are
// filed again for the next test. One glow phase, advanced once per ch2BossDraw, drives both core
// glows.
constexpr uint32_t kHitPoint = enemies::kHitShapeB + enemies::kShapeCentre; // the hit light's place

// The four parts by number - 4.
struct Part {
  // All seven are offsets into the boss record, not addresses; users add the record to them.
  uint32_t state, offset, angles, matrix, tree, frame, hit;
};
// Parts 4 and 5 share one group of fall fields and parts 6 and 7 another. Within a group the
// second part lies 1 byte on for the state and 12 for the offset and angles; matrices and hit
// records step by 64 through all four.
constexpr Part kPartTable[4] = {
    {kFall45, kFallOffset45, kFallAngles45, kPartMatrices, kPartTrees, kPartFrames, kPartHit},
    {kFall45 + 1, kFallOffset45 + 12, kFallAngles45 + 12, kPartMatrices + 64, kPartTrees + 4, kPartFrames + 4,
     kPartHit + 64},
    {kFall67, kFallOffset67, kFallAngles67, kPartMatrices + 128, kPartTrees + 8, kPartFrames + 8, kPartHit + 128},
    {kFall67 + 1, kFallOffset67 + 12, kFallAngles67 + 12, kPartMatrices + 192, kPartTrees + 12, kPartFrames + 12,
     kPartHit + 192},
};

uint32_t part_draw(uint32_t r, uint32_t n, float f5, float f6, float f7) {
  const Part& P = kPartTable[n];
  // This replaces the current matrix without a push, so a caller must push and pop around it, as
  // ch2BossDraw does.
  njSetMatrix(gptr<float>(0), gptr<float>(r + P.matrix));
  const uint8_t state = guest::read8(r + P.state);
  // In states 1 and 2 the fall's offset and turns are added on top of the stored node matrix.
  // State 3 draws nothing and returns 0; state 0 draws the part in its place on the body.
  if (state == 1 || state == 2) {
    njTranslateEx(gptr<float>(r + P.offset));
    njRotateY(gptr<float>(0), s32(r + P.angles + 4));
    njRotateX(gptr<float>(0), s32(r + P.angles));
    njRotateZ(gptr<float>(0), s32(r + P.angles + 8));
  } else if (state == 3) {
    return 0;
  }
  return modelDrawNodes(1, kPartModel + n, gptr<uint32_t>(guest::read32(r + P.tree)), r, 0, f32(r + P.frame), f5, f6,
                        f7);
}

// A part's hit callback: parts 5 and 7 file their mirrored shapes by an X scale.
void part_hit(uint32_t r, uint32_t n, uint32_t scale) {
  const Part& P = kPartTable[n];
  // The scale is the address of a literal, with 0 meaning no mirroring. The pop waits until the
  // effect points are computed, so those are mirrored along with the shapes.
  if (scale != 0) {
    njPushMatrixEx();
    njScale(gptr<float>(0), lit(scale), 1.0f, 1.0f);
  }
  hitFile(3, gptr<HitRecord>(r + P.hit));
  // Effect points are refreshed only once the part has left state 0. The low bit of n picks the
  // slot in the pair: part 7 is n = 3, so it goes to ch2BossPoints6 with index 1.
  if (guest::read8(r + P.state) != 0) {
    if (n < 2)
      ch2BossPoints4(r, n & 1);
    else
      ch2BossPoints6(r, n & 1);
  }
  if (scale != 0)
    njPopMatrixEx();
}

// A random point on a part and its anchor, both in stage coordinates.
void points(uint32_t r, uint32_t index, uint32_t top, uint32_t small, uint32_t burst, uint32_t A, uint32_t B,
            uint32_t C, uint32_t anchor) {
  const uint32_t p = top - 24;
  const float r1 = randomFloat(), r2 = randomFloat(), r3 = randomFloat();
  f32(p, lit(A) * r1 - lit(B));
  f32(p + 4, lit(C) * r2);
  f32(p + 8, lit(C) * r3);
  const uint32_t i = index & 0xFF;
  matrixCalcPointStage(gptr<float>(p), gptr<float>(r + small + 12 * i));
  // The scratch point is reused for the anchor, which is safe only because the random point has
  // already been transformed into the record.
  guest::write32(p, guest::read32(anchor));
  guest::write32(p + 4, guest::read32(anchor + 4));
  f32(p + 8, 0.0f);
  matrixCalcPointStage(gptr<float>(p), gptr<float>(r + burst + 12 * i));
}

} // namespace

void ch2BossDraw(uint32_t record, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossDraw", 0x8C09C624, record, f4, f5, f6, f7);
  carried::StackFrame frame(296);
  const uint32_t r = record, p = frame.top() - 36, q = frame.top() - 24;
  njPushMatrixEx();
  njTranslate(gptr<float>(0), f32(r + kPosition), f32(r + kPosition + 4), f32(r + kPosition + 8) - player::planeDepth());
  // A fixed quarter turn (0x4000 of 0x10000) comes before the boss's own angles, so those angles
  // act in the turned frame.
  njRotateX(gptr<float>(0), 0x4000);
  njRotateY(gptr<float>(0), s32(r + kAngles + 4));
  njRotateX(gptr<float>(0), s32(r + kAngles));
  njRotateZ(gptr<float>(0), s32(r + kAngles + 8));
  // Saved before the model is drawn, because the covers load this matrix to follow the body.
  njGetMatrix(gptr<float>(r + kBodyMatrix));
  const uint32_t a_hit = r + kCoreHit, b_hit = r + kCoreHit + kHitSize;
  const uint8_t a = guest::read8(a_hit + enemies::kHitBits) & 0xF, b = guest::read8(b_hit + enemies::kHitBits) & 0xF;
  uint32_t flags = 1;
  // One light serves both cores. With two hits its place comes from the sum of both hit points
  // scaled by a literal; with one hit, that point is used as it is. The point is then transformed
  // by the body matrix, which must still be current.
  if (a != 0 || b != 0) {
    if (a != 0 && b != 0) {
      const float K = lit(0x8C09C96C);
      for (uint32_t i = 0; i < 12; i += 4)
        f32(p + i, (f32(a_hit + kHitPoint + i) + f32(b_hit + kHitPoint + i)) * K);
    } else {
      copy3(p, (a != 0 ? a_hit : b_hit) + kHitPoint);
    }
    matrixCalcPoint(gptr<float>(p), gptr<float>(q));
    const float L = lit(0x8C09C974);
    f32(q + 4, f32(q + 4) - L);
    f32(q + 8, f32(q + 8) + L);
    lightOn(1, gptr<float>(q), gptr<float>(kLightColour), lit(0x8C09C984), lit(0x8C09C97C));
    flags = 0x4001;
  }
  // Besides drawing, this walk lets the node callbacks store the matrices that the rest of this
  // method loads.
  modelDrawNodes(flags, kBodyModel, gptr<uint32_t>(guest::read32(r + kBodyTree)), r, guest::read8(r + kBodyMotion),
                 f32(r + kBodyFrame), f5, f6, f7);
  // Core hits are filed only while the cover has marked the core exposed and the boss is not
  // leaving; the body's record is filed in either case.
  if (guest::read8(r + kLeaving) == 0) {
    if (guest::read8(r + kExposed) != 0)
      hitFile(3, gptr<HitRecord>(a_hit));
    if (guest::read8(r + kExposed + 1) != 0)
      hitFile(3, gptr<HitRecord>(b_hit));
  }
  hitFile(3, gptr<HitRecord>(r + kBodyHit));
  // The phase stays below a quarter turn and repeats every 64 draws: 0x3F00 + 256 reaches 0x4000
  // and wraps to 0.
  uint16_t phase = static_cast<uint16_t>(guest::read16(r + kGlowPhase) + 256);
  if (phase >= 0x4000)
    phase = static_cast<uint16_t>(phase - 0x4000);
  guest::write16(r + kGlowPhase, phase);
  ch2BossCoreGlow(r, 0);
  ch2BossCoreGlow(r, 1);
  // This push keeps the body matrix while the stored matrices below overwrite the current one.
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(r + kNode0Matrix));
  modelDraw(3, kNode0Model);
  for (uint32_t core = 0; core < 2; ++core)
    if (guest::read8(r + kDestroyed + core) != 0) {
      njSetMatrix(gptr<float>(0), gptr<float>(r + kCoreMatrices + kMatrixSize * core));
      modelDraw(1, kCoreDeadModel + core);
    }
  ch2BossPart5Draw(r, f4, f5, f6, f7);
  ch2BossPart4Draw(r, f4, f5, f6, f7);
  ch2BossPart7Draw(r, f4, f5, f6, f7);
  ch2BossPart6Draw(r, f4, f5, f6, f7);
  njPopMatrixEx();
  njPopMatrixEx();
}

void ch2BossNodeKeep0(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeep0", 0x8C09C4A0, record);
  njGetMatrix(gptr<float>(record + kNode0Matrix));
}

void ch2BossNodeFlat1() {
  CARRIED_ENTRY("ch2BossNodeFlat1", 0x8C09C480);
  // A z scale of zero flattens whatever is drawn under this matrix onto its local x-y plane.
  njScale(gptr<float>(0), 1.0f, 1.0f, 0.0f);
}

void ch2BossNodeFlat2() {
  CARRIED_ENTRY("ch2BossNodeFlat2", 0x8C09C490);
  njScale(gptr<float>(0), 1.0f, 1.0f, 0.0f);
}

void ch2BossNodeKeepCore0(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeepCore0", 0x8C09C458, record);
  njGetMatrix(gptr<float>(record + kCoreMatrices));
}

void ch2BossNodeKeepCore1(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeepCore1", 0x8C09C46C, record);
  njGetMatrix(gptr<float>(record + kCoreMatrices + kMatrixSize));
}

void ch2BossNodeKeep4(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeep4", 0x8C09C26C, record);
  njGetMatrix(gptr<float>(record + kPartTable[0].matrix));
}

void ch2BossNodeKeep5(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeep5", 0x8C09C394, record);
  njGetMatrix(gptr<float>(record + kPartTable[1].matrix));
}

void ch2BossNodeKeep6(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeep6", 0x8C09BFA0, record);
  njGetMatrix(gptr<float>(record + kPartTable[2].matrix));
}

void ch2BossNodeKeep7(uint32_t record) {
  CARRIED_ENTRY("ch2BossNodeKeep7", 0x8C09C0CC, record);
  njGetMatrix(gptr<float>(record + kPartTable[3].matrix));
}

uint32_t ch2BossPart4Draw(uint32_t record, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossPart4Draw", 0x8C09C280, record, f4, f5, f6, f7);
  return carried::result(testing, part_draw(record, 0, f5, f6, f7));
}

uint32_t ch2BossPart5Draw(uint32_t record, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossPart5Draw", 0x8C09C3A8, record, f4, f5, f6, f7);
  return carried::result(testing, part_draw(record, 1, f5, f6, f7));
}

uint32_t ch2BossPart6Draw(uint32_t record, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossPart6Draw", 0x8C09BFB4, record, f4, f5, f6, f7);
  return carried::result(testing, part_draw(record, 2, f5, f6, f7));
}

uint32_t ch2BossPart7Draw(uint32_t record, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch2BossPart7Draw", 0x8C09C0E0, record, f4, f5, f6, f7);
  return carried::result(testing, part_draw(record, 3, f5, f6, f7));
}

void ch2BossPart4Hit(uint32_t record) {
  CARRIED_ENTRY("ch2BossPart4Hit", 0x8C09C234, record);
  part_hit(record, 0, 0);
}

void ch2BossPart5Hit(uint32_t record) {
  CARRIED_ENTRY("ch2BossPart5Hit", 0x8C09C330, record);
  part_hit(record, 1, 0x8C09C380);
}

void ch2BossPart6Hit(uint32_t record) {
  CARRIED_ENTRY("ch2BossPart6Hit", 0x8C09BF68, record);
  part_hit(record, 2, 0);
}

void ch2BossPart7Hit(uint32_t record) {
  CARRIED_ENTRY("ch2BossPart7Hit", 0x8C09C068, record);
  part_hit(record, 3, 0x8C09C0B8);
}

void ch2BossPoints4(uint32_t record, uint32_t index) {
  CARRIED_ENTRY("ch2BossPoints4", 0x8C09C194, record, index);
  carried::StackFrame frame(280);
  points(record, index, frame.top(), kSmallPoint45, kBurstPoint45, 0x8C09C21C, 0x8C09C220, 0x8C09C224, 0x8C09C22C);
}

void ch2BossPoints6(uint32_t record, uint32_t index) {
  CARRIED_ENTRY("ch2BossPoints6", 0x8C09BEC0, record, index);
  carried::StackFrame frame(280);
  points(record, index, frame.top(), kSmallPoint67, kBurstPoint67, 0x8C09BF50, 0x8C09BF54, 0x8C09BF58, 0x8C09BF60);
}

void ch2BossCoreGlow(uint32_t record, uint8_t core) {
  CARRIED_ENTRY("ch2BossCoreGlow", 0x8C09C4B4, record, core);
  carried::StackFrame frame(288);
  const uint32_t r = record, w = frame.top() - 28, h = frame.top() - 24;
  const float e = f32(r + kGlowSize + 4u * core);
  // The size is the cover's opening, so a shut cover shows no glow; a slightly negative opening,
  // left by the last sinking step, counts as shut too.
  if (!(e > 0.0f) || guest::read8(r + kDestroyed + core) != 0)
    return;
  // The glow grows with the opening up to a threshold and then keeps a fixed size.
  const float s = e <= lit(0x8C09C5EC) ? e * lit(0x8C09C5F4) : lit(0x8C09C5F0);
  njPushMatrixEx();
  // The first sprite flickers, as a new random amount is added to its width at each draw. Width
  // and height lie in adjacent words because the sprite call takes a pointer to the width.
  f32(w, randomFloat() * lit(0x8C09C600) + s);
  f32(h, f32(w) * lit(0x8C09C604));
  njTranslateEx(gptr<float>(kCoreOffsets + 12u * core));
  spriteAtMatrixOffset(lit(0x8C09C610), core != 0 ? 0x01840000 : 0x01870000, 0x10A02, gptr<float>(w), 0);
  const uint16_t phase = guest::read16(r + kGlowPhase);
  const float n = njSin(phase);
  f32(w, s * n);
  f32(h, s * n * lit(0x8C09C604));
  // The second sprite spreads with the sine while it fades: at phase 0x2000 it has about 0.71 of
  // its full size and alpha 127, and at 0x3F00 alpha is down to 3.
  guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(255 - (phase >> 6)));
  spriteAtMatrixOffset(lit(0x8C09C610), core != 0 ? 0x21840000 : 0x21870000, 0x10901, gptr<float>(w), 0);
  njPopMatrixEx();
}

} // namespace game
