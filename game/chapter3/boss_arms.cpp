// The ring boss's four arms and their blocks: solid pieces that slide out
// along the arm, hold, and on the harder settings swing once the ring is down
// to ten segments; they burst when the boss breaks.
#include "game/bullets/effects.h"
#include "game/chapter3/boss_common.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter3::boss;

void ch3BossArmCreate(uint32_t boss, int32_t offset, uint8_t kind) {
  CARRIED_ENTRY("ch3BossArmCreate", kArmCreate, boss, offset, kind);
  const uint32_t A = taskCreate(kArmUpdate, kArmDraw, kArmSize, 3);
  if (A == 0)
    return;
  guest::write32(A + kAmBoss, boss);
  wrs(A + kAmAngleOffset, offset);
  guest::write32(A + kAmAngle, guest::read32(boss + kBsArmAngle) + static_cast<uint32_t>(offset));
  guest::write8(A + kAmState, 0);
  guest::write8(A + kAmKind, kind);
  guest::write32(A + kAmWord92, 0);
  guest::write32(A + kAmWord88, 0);
  guest::write32(A + kAmBlock2, 0);
  guest::write32(A + kAmBlock1, 0);
}

void ch3BossArmUpdate(gptr<uint8_t> arm) {
  CARRIED_ENTRY("ch3BossArmUpdate", kArmUpdate, arm);
  const uint32_t A = arm.addr;
  const uint32_t B = guest::read32(A + kAmBoss);
  if (!live(B, kBossUpdate)) {
    taskEnd(A);
    return;
  }
  switch (guest::read8(A + kAmState)) {
  case 2:
    taskEnd(A);
    return;
  case 1:
    if (guest::read8(B + kBsBroken) != 0)
      guest::write8(A + kAmState, 2);
    break;
  case 0:
    if (guest::read8(B + kBsAttacking) != 0) {
      switch (guest::read8(A + kAmKind)) {
      case 0:
        guest::write32(A + kAmBlock1, ch3BossArmBlock(A, lit(0x8C0AA85C), lit(0x8C0AA854)));
        guest::write32(A + kAmBlock2, ch3BossArmBlock(A, lit(0x8C0AA860), lit(0x8C0AA854)));
        break;
      case 1:
        guest::write32(A + kAmBlock1, ch3BossArmBlock(A, lit(0x8C0AA868), lit(0x8C0AA864)));
        guest::write32(A + kAmBlock2, ch3BossArmBlock(A, lit(0x8C0AA86C), lit(0x8C0AA864)));
        break;
      default:
        break;
      }
      guest::write8(A + kAmState, 1);
    }
    break;
  default:
    break;
  }
  guest::write32(A + kAmAngle, guest::read32(B + kBsArmAngle) + guest::read32(A + kAmAngleOffset));
}

void ch3BossArmDraw(gptr<uint8_t> arm) {
  CARRIED_ENTRY("ch3BossArmDraw", kArmDraw, arm);
  const uint32_t A = arm.addr;
  const uint32_t B = guest::read32(A + kAmBoss);
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(B + kBsBodyMatrix));
  njRotateY(gptr<float>(0), rds(A + kAmAngle));
  njGetMatrix(gptr<float>(A + kAmMatrix));
  njTranslate(gptr<float>(0), 0.0f, lit(0x8C0AA76C), 0.0f);
  njScale(gptr<float>(0), 1.0f, 1.0f, rdf(B + kBsFadeLevel));
  modelDraw(2, 0x40005);
  njPopMatrixEx();
}

uint32_t ch3BossArmBlock(uint32_t arm, float hold, float depth) {
  CARRIED_ENTRY("ch3BossArmBlock", kBlock, arm, hold, depth);
  const uint32_t K = taskCreate(kBlockUpdate, kBlockDraw, kBlockSize, 1);
  if (K == 0)
    return carried::result(testing, 0u);
  guest::write32(K + kBkArm, arm);
  wrf(K + kBkStartRadius, 0.0f);
  wrf(K + kBkRadius, 0.0f);
  wrf(K + kBkHoldRadius, hold);
  wrf(K + kBkSwingDepth, depth);
  guest::write8(K + kBkState, 0);
  guest::write32(K + kBkPhase, 0);
  wrf(K + kBkFrame, 0.0f);
  copy_words(K + kBkVertices, kBlockVertices, 8);
  polygonInit(gptr<unsigned short>(K + kBkPolygon), raw_word<unsigned int, float>(K + kBkVertices), 4);
  ch3BossArmBlockPlace(K);
  return carried::result(testing, K);
}

void ch3BossArmBlockUpdate(gptr<uint8_t> block, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch3BossArmBlockUpdate", kBlockUpdate, block, f4, f5, f6, f7);
  carried::StackFrame frame(280);
  const uint32_t K = block.addr;
  const uint32_t A = guest::read32(K + kBkArm);
  if (!live(A, kArmUpdate)) {
    taskEnd(K);
    return;
  }
  const uint32_t B = guest::read32(A + kAmBoss);
  if (guest::read8(B + kBsBroken) != 0) {
    wrf(K + kBkPosition + 8, rdf(K + kBkPosition + 8) + lit(0x8C0AAB28));
    const uint32_t zero = frame.top() - 0x0C;
    for (uint32_t i = 0; i < 12; i += 4)
      wrf(zero + i, 0.0f);
    explosionBurst(gptr<float>(K + kBkPosition), gptr<float>(zero), 8, 1.0f, 1.0f, f6, f7);
    taskEnd(K);
    return;
  }
  const float k = lit(0x8C0AAB34);
  switch (guest::read8(K + kBkState)) {
  case 0: {
    const int32_t phase = rds(K + kBkPhase) + 256;
    wrs(K + kBkPhase, phase);
    if (phase < 0x8000) {
      const float u = k + k * njCos(phase);
      wrf(K + kBkRadius, rdf(K + kBkHoldRadius) * (1.0f - u) + u * rdf(K + kBkStartRadius));
    } else {
      guest::write32(K + kBkRadius, guest::read32(K + kBkHoldRadius));
      guest::write32(K + kBkSwingBase, guest::read32(K + kBkHoldRadius));
      guest::write32(K + kBkPhase, 0x8000);
      guest::write8(K + kBkState, 1);
    }
    break;
  }
  case 1:
    modelMotionStep(1.0f, 0, 0x40004, 0, gptr<float>(K + kBkFrame));
    if (difficulty() != 0 && guest::read8(B + kBsSegmentsLeft) <= 10) {
      guest::write32(K + kBkPhaseStep, 128);
      guest::write8(K + kBkState, 2);
    }
    break;
  case 2: {
    const uint8_t left = guest::read8(B + kBsSegmentsLeft);
    const int32_t limit = left < 3 ? 256 : left < 7 ? 128 : 64;
    int32_t step = rds(K + kBkPhaseStep);
    if (step < limit)
      wrs(K + kBkPhaseStep, ++step);
    const int32_t phase = rds(K + kBkPhase) + step;
    wrs(K + kBkPhase, phase);
    wrf(K + kBkRadius, (k + k * njCos(phase)) * rdf(K + kBkSwingDepth) + rdf(K + kBkSwingBase));
    break;
  }
  default:
    break;
  }
  ch3BossArmBlockPlace(K);
  if (guest::read8(B + kBsAttacking) != 0) {
    polygonRotate(static_cast<int>(K + kBkPolygon), gptr<float>(kBlockVertices), rds(A + kAmAngle));
    sceneryAdd(gptr<float>(K + kBkPosition), gptr<Polygon>(K + kBkPolygon));
  }
}

void ch3BossArmBlockDraw(gptr<uint8_t> block, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
                         float f7) {
  CARRIED_ENTRY("ch3BossArmBlockDraw", kBlockDraw, block, r5, r6, r7, f4, f5, f6, f7);
  const uint32_t K = block.addr;
  const uint32_t A = guest::read32(K + kBkArm);
  const float radius = rdf(K + kBkRadius);
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(A + kAmMatrix));
  njTranslate(gptr<float>(0), 0.0f, 0.0f, radius);
  modelDrawMotion(1, 0x40004, 0, r7, rdf(K + kBkFrame), 0.0f, radius, f7);
  njPopMatrixEx();
}

void ch3BossArmBlockPlace(uint32_t block) {
  CARRIED_ENTRY("ch3BossArmBlockPlace", kBlockPlace, block);
  const uint32_t A = guest::read32(block + kBkArm);
  const uint32_t B = guest::read32(A + kAmBoss);
  const uint32_t p = block + kBkPosition;
  vectorFromAngle(-rdf(block + kBkRadius), rds(A + kAmAngle), gptr<float>(p));
  for (uint32_t i = 0; i < 12; i += 4)
    wrf(p + i, rdf(p + i) + rdf(B + kBsPosition + i));
}

} // namespace game
