// The boss's drawing, which also files its parts' hit records, projects their
// points onto the play plane and lights the boss while a side part is hit;
// and the burst that its update fires at it.
#include "game/bullets/effects.h"
#include "game/chapter5/boss_fields.h"
#include "game/chapter5/common.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter5;
using namespace chapter5::boss;

// Each matrix push here has its pop, so the caller's matrix comes back unchanged. The boss
// transform stays current through the node tree, armour and broken sides, and is popped before the
// core and the shape, which load node matrices of their own. Here f5 to f7 go on to the node draw.
void ch5BossDraw(int32_t work, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("ch5BossDraw", 0x8C0BA7AC, work, f4, f5, f6, f7);
  const uint32_t b = static_cast<uint32_t>(work);
  carried::StackFrame frame(344);
  const uint32_t source = frame.top() - 56;
  const uint32_t lit_point = frame.top() - 44;
  // A null matrix pointer makes the Ninja calls work on the current matrix.
  const gptr<float> m(0);
  njPushMatrixEx();
  njTranslate(m, rf(b + kPosition), rf(b + kPosition + 4), rf(b + kPosition + 8) - player::planeDepth());
  njGetMatrix(at(b + kMatrix));
  uint32_t control = 0x40000001;
  if (guest::read8(b + kGauge2) != 0) {
    hitFile(3, gptr<HitRecord>(b + kShield2));
    // Two points of 12 bytes fill kSidePoints from 320 up to kMissileSide at 344, so a third pass
    // would overwrite the missile fields.
    for (uint32_t k = 0; k < 2; ++k) {
      hitFile(3, gptr<HitRecord>(b + kSide + 64 * k));
      pointToPlane(at(0x8C10781C + 12 * k), at(b + kSidePoints + 12 * k));
      wf(b + kSidePoints + 12 * k + 8, 0.0f);
    }
    if ((guest::read16(b + kSide) & 2) == 0) {
      // A broken side counts as not hit whatever its low four bits hold, so it cannot switch the
      // light on.
      const uint8_t h1 = guest::read8(b + kSideBroken) == 0 ? guest::read8(b + kSide + 3) & 15 : 0;
      const uint8_t h2 = guest::read8(b + kSideBroken + 1) == 0 ? guest::read8(b + kSide + 64 + 3) & 15 : 0;
      if (h1 != 0 || h2 != 0) {
        const float half = lit(0x8C0BA984);
        // Offset 1008 is kSide + 44, and 1072 is the same field of the second record. One hit side
        // supplies its own point; two supply their sum times the literal.
        for (uint32_t i = 0; i < 12; i += 4) {
          const float b1 = rf(b + 1008 + i), b2 = rf(b + 1072 + i);
          wf(source + i, h1 != 0 && h2 != 0 ? (b1 + b2) * half : h1 != 0 ? b1 : b2);
        }
        // Transformed while the boss's translation is applied but none of its rotations, so this
        // has to stay above the njRotate calls.
        matrixCalcPoint(at(source), at(lit_point));
        const float lift = lit(0x8C0BAB9C);
        wf(lit_point + 4, rf(lit_point + 4) - lift);
        wf(lit_point + 8, rf(lit_point + 8) + lift);
        lightOn(1, at(lit_point), at(0x8C107834), lit(0x8C0BABAC), lit(0x8C0BABA4));
        control = 0x40004001;
      }
    }
  }
  if (guest::read8(b + kMark1) != 0)
    hitFile(3, gptr<HitRecord>(b + kShield1));
  // Ninja angles count 0x10000 to a turn, so 0x4000 is a quarter turn. Rotations do not commute:
  // this fixed tilt must come before the boss's own Y, X and Z turns.
  njRotateX(m, 0x4000);
  njRotateY(m, rs(b + kRotation + 4));
  njRotateX(m, rs(b + kRotation));
  njRotateZ(m, rs(b + kRotation + 8));
  modelDrawNodes(control, 0x30000, at<uint32_t>(guest::read32(b + kTree)), b, guest::read8(b + kNodeMotion),
                 rf(b + kNodeFrame), f5, f6, f7);
  if (guest::read8(b + kMark1) != 0) {
    njPushMatrixEx();
    njSetMatrix(m, at(b + kNode1Matrix));
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t record = b + kArmour + 64 * k;
      njPushMatrixEx();
      njTranslateEx(at(0x8C1077EC + 12 * k));
      if (guest::read8(b + kGauge1) != 0)
        hitFile(3, gptr<HitRecord>(record));
      // A broken plate gets no new projection, so its kArmourPoints entry keeps the last values
      // written while it was whole.
      if (guest::read8(b + kArmourBroken + k) != 0) {
        modelDraw((guest::read8(record + 2) & 2) != 0 ? 0x40010001 : 0x40000001, 0x30004);
      } else {
        enemyModelDraw(0x40000001, 0x30003, gptr<unsigned short>(record));
        pointToPlane(at(0x8C107840), at(b + kArmourPoints + 12 * k));
        wf(b + kArmourPoints + 12 * k + 8, 0.0f);
      }
      njPopMatrixEx();
    }
    njPopMatrixEx();
  }
  if (guest::read8(b + kMark2) != 0) {
    for (uint32_t j = 0; j < 2; ++j) {
      if (guest::read8(b + kSideBroken + j) == 0)
        continue;
      njPushMatrixEx();
      njSetMatrix(m, at(b + (j == 0 ? kNode3Matrix : kNode4Matrix)));
      modelDraw(0x40000001, 0x30005);
      njPopMatrixEx();
    }
  }
  njPopMatrixEx();
  if (guest::read8(b + kGauge3) != 0) {
    njPushMatrixEx();
    njSetMatrix(m, at(b + kNode20Matrix));
    // Called before the three core turns, so that they cannot move the laser points.
    ch5BossLaserPoints(static_cast<int32_t>(b));
    njRotateY(m, rs(b + kCoreAngles + 4));
    njRotateX(m, rs(b + kCoreAngles));
    njRotateZ(m, rs(b + kCoreAngles + 8));
    enemyModelDraw(0x40000001, 0x30006, gptr<unsigned short>(b + kCore));
    hitFile(3, gptr<HitRecord>(b + kCore));
    njPopMatrixEx();
    njPushMatrixEx();
    njSetMatrix(m, at(b + kNode21Matrix));
    ch5BossShapeDraw(static_cast<int32_t>(b));
    njPopMatrixEx();
  }
}

void ch5BossLaserPoints(int32_t work) {
  CARRIED_ENTRY("ch5BossLaserPoints", 0x8C0BA660, work);
  const uint32_t b = static_cast<uint32_t>(work);
  // Twelve points of 12 bytes run from 436 to 580, exactly where kMatrix begins; a thirteenth
  // would damage the matrix saved by ch5BossDraw.
  for (uint32_t k = 0; k < 12; ++k) {
    pointToPlane(at(0x8C10775C + 12 * k), at(b + kLaserPoints + 12 * k));
    wf(b + kLaserPoints + 12 * k + 8, 0.0f);
  }
}

void ch5BossShapeDraw(int32_t work) {
  CARRIED_ENTRY("ch5BossShapeDraw", 0x8C0BA71C, work);
  const uint32_t b = static_cast<uint32_t>(work);
  const uint32_t models = guest::read32(core::kBanks + 3 * core::kBankSize + core::kBankModels);
  const uint32_t entry7 = models + 20 * 7;
  const uint32_t texlist = guest::read32(entry7 + 4);
  const uint32_t object = guest::read32(entry7 + 12);
  modelSetup(0x40000001, at<uint32_t>(texlist), at<uint32_t>(object));
  // The index must stay within 0 to 2: the three tables it selects from lie 12 bytes apart, room
  // for three words each, so 3 would read into the following table.
  const uint32_t n = guest::read8(b + kShapeMotion);
  njSetShapeList(guest::read32(0x8C107690 + 4 * n));
  njCnkEasyMultiDrawShapeMotion(object, guest::read32(0x8C107678 + 4 * n), guest::read32(0x8C107684 + 4 * n),
                                rf(b + kShapeFrame));
}

void ch5BossBurst(int32_t work, char flag, float, float, float, float f4) {
  CARRIED_ENTRY("ch5BossBurst", 0x8C0BADA0, work, flag, f4);
  const uint32_t b = static_cast<uint32_t>(work);
  carried::StackFrame frame(304);
  const uint32_t p = frame.top() - 44;
  const uint32_t z = frame.top() - 32;
  wf(p, rf(b + kPosition));
  wf(p + 4, flag != 0 ? rf(b + kPosition + 4) : lit(0x8C0BAEF4));
  wf(p + 8, lit(0x8C0BAEF4));
  for (uint32_t i = 0; i < 12; i += 4)
    wf(z + i, 0.0f);
  shockRingFire(4, static_cast<int32_t>(p), gptr<uint32_t>(0), 31, 2.0f, 1.0f, lit(0x8C0BAEF8), f4);
  // Two statements fix which random number goes where; as call arguments their order of evaluation
  // would be open in C++.
  const uint32_t r1 = randomNext();
  const uint32_t r2 = randomNext();
  effectExplosion(0, at<int32_t>(p), at<int32_t>(z), static_cast<int32_t>(r1), static_cast<int32_t>(r2 & 0x1FF) - 256,
                  0.0f, lit(0x8C0BAF08), lit(0x8C0BAF04));
  explosionRing(2, at(p), at(z), 10, lit(0x8C0BAF1C), 1.0f, lit(0x8C0BAF18), lit(0x8C0BAF14), lit(0x8C0BAF08));
  for (int i = 0; i < 4; ++i) {
    const float f = randomFloat();
    const uint32_t r = randomNext();
    // The angle falls in 0x6000 to 0x9FFF, a quarter turn centred on 0x8000, the angle of the last
    // particle call.
    effectParticles(4, at(p), static_cast<int32_t>(0x6000 + (r & 0x3FFF)), 0, 8, f * lit(0x8C0BAF18) + lit(0x8C0BAF24),
                    lit(0x8C0BAF34), lit(0x8C0BAF30), lit(0x8C0BAF28));
  }
  effectParticles(4, at(p), 0x8000, 0xFFFF, 40, lit(0x8C0BAF38), lit(0x8C0BAF18), lit(0x8C0BAF30), lit(0x8C0BAF28));
}

} // namespace game
