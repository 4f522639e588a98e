// The covers over the chapter 2 boss's cores: each drops shut when the fight
// starts, is pushed open by hits of its own polarity, sinks back at the
// fire level's rate, and flies off when its core is destroyed.

#include "game/chapter2/boss_common.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace chapter2::boss;

namespace {

// Each cover is a task of its own that works with the boss through fields of the boss's record.
// Each update first checks that the owner is still there, then runs a four-state machine on one
// number, the opening. That number goes back to the boss as the core's glow size and, in state 2,
// decides the exposed flag that lets ch2BossDraw file the core's hits. The draw hangs the cover on
// the body matrix saved by ch2BossDraw, files the cover's hit record, and stores the clip flag
// that ends a cover in state 3.
void say_boss_gone() {
  static bool said = false;
  core::sayOnce(said, "a chapter 2 boss cover outlived its boss and ends");
}

} // namespace

void ch2BossCoverCreate(uint32_t record, int32_t side) {
  CARRIED_ENTRY("ch2BossCoverCreate", 0x8C09F808, record, side);
  const uint32_t c = taskCreate(entry::kCoverUpdate, entry::kCoverDraw, kCoverSize, 3);
  if (c == 0)
    return;
  const uint8_t s = static_cast<uint8_t>(side);
  core::taskHold(c + kCoverOwner, record);
  guest::write32(c + kCoverX, guest::read32(s != 0 ? 0x8C09F8E4 : 0x8C09F8EC));
  guest::write32(c + kCoverModel, kCoverModels + (s != 0 ? 1 : 0));
  const uint32_t shapes = s != 0 ? 0x8C0E1034 : 0x8C0E0FA4;
  hitInit(gptr<HitRecord>(c + kCoverHit), s != 0 ? 54 : 53, 800, 1, gptr<HitEntry>(shapes), gptr<HitEntry>(shapes));
  guest::write16(c + kCoverHit + enemies::kHitFlags,
                 static_cast<uint16_t>(guest::read16(c + kCoverHit + enemies::kHitFlags) | 2));
  guest::write32(c + kCoverY, guest::read32(0x8C09F8F8));
  guest::write32(c + kCoverZ, guest::read32(0x8C09F8FC));
  guest::write32(c + kCoverOpening, guest::read32(0x8C09F900));
  s32(c + kCoverAngleX, 0);
  s32(c + kCoverAngleY, 0);
  f32(c + kCoverSpeed, 0.0f);
  guest::write8(c + kCoverClip, 0);
  // The side must be 0 or 1: the update uses this byte as an index into the boss's glow sizes,
  // broken flags and exposed flags.
  guest::write8(c + kCoverSide, s);
  guest::write32(record + kGlowSize + 4u * s, guest::read32(c + kCoverOpening));
  guest::write8(c + kCoverLatch, 0);
  guest::write8(c + kCoverState, 0);
}

void ch2BossCoverUpdate(uint32_t cover) {
  CARRIED_ENTRY("ch2BossCoverUpdate", 0x8C09F5FC, cover);
  carried::StackFrame frame(288);
  // A boss that timed out ends itself while its covers live on: a cover must
  // not write into the freed block, nor into a block a later task has taken.
  const uint32_t c = cover, boss = core::taskHeldAs(c + kCoverOwner, entry::kUpdate);
  if (boss == 0) {
    say_boss_gone();
    taskEnd(c);
    return;
  }
  const uint32_t rates = frame.top() - 28;
  // The 20 bytes are five floats, so the fire level must stay within 0 to 4.
  for (uint32_t i = 0; i < 20; i += 4)
    guest::write32(rates + i, guest::read32(kClosingRates + i));
  const float rate = f32(rates + 4u * guest::read8(boss + kFireLevel));
  const uint8_t side = guest::read8(c + kCoverSide);
  const uint32_t glow = boss + kGlowSize + 4u * side;
  float opening = f32(c + kCoverOpening);
  float speed = f32(c + kCoverSpeed);
  switch (guest::read8(c + kCoverState)) {
  case 0:
    if (guest::read8(boss + kTimerStart) != 0)
      guest::write8(c + kCoverState, 1);
    return;
  case 1:
    speed -= lit(0x8C09F7E8);
    opening += speed;
    if (opening < 0.0f) {
      // The overshoot is mirrored: an opening of 1 with a speed of -3 gives -2, which becomes 2. A
      // fast impact turns the speed round, scaled by a literal; a slow one settles the cover at
      // exactly zero, ready for state 2.
      opening = -opening;
      if (speed <= lit(0x8C09F7EC)) {
        speed = -(speed * lit(0x8C09F7F0));
        if (side == 0)
          soundPlay(0, 262);
      } else {
        speed = 0.0f;
        opening = 0.0f;
        guest::write8(c + kCoverState, 2);
      }
    }
    f32(c + kCoverSpeed, speed);
    f32(c + kCoverOpening, opening);
    f32(glow, opening);
    return;
  case 2:
    if (guest::read8(boss + kBroken + side) != 0) {
      guest::write8(c + kCoverState, 3);
    } else {
      if (guest::read8(boss + kLeaving) == 0) {
        // The latch makes the frame after a push ignore hits, so a steady stream pushes at most
        // every second frame.
        if (guest::read8(c + kCoverLatch) != 0) {
          guest::write8(c + kCoverLatch, 0);
        } else {
          const uint32_t hit = c + kCoverHit;
          // The low two bits must match exactly, so hit bits with both set (3) do not push a cover
          // whose kind gives 1 or 2.
          if ((guest::read8(hit + enemies::kHitBits) & 3) == (guest::read8(hit + enemies::kHitKind) & 3)) {
            guest::write8(c + kCoverLatch, 1);
            // The rate is added here because the sinking below takes it off again in the same
            // frame; the net gain is the literal step, unless the cap cuts it.
            float pushed = opening + rate + lit(0x8C09F7F8);
            if (pushed > lit(0x8C09F7FC))
              pushed = lit(0x8C09F7FC);
            opening = pushed;
          }
        }
      }
      if (opening > 0.0f)
        opening -= rate;
      f32(c + kCoverOpening, opening);
    }
    guest::write8(boss + kExposed + side, opening > 2.0f ? 1 : 0);
    f32(glow, opening);
    return;
  case 3:
    // The draw sets this flag, so the cover keeps flying until its model draw returns a nonzero
    // low byte.
    if (guest::read8(c + kCoverClip) != 0) {
      taskEnd(c);
      return;
    }
    speed += lit(0x8C09F804);
    f32(c + kCoverSpeed, speed);
    f32(c + kCoverOpening, opening + speed);
    add_angle(c + kCoverAngleX, 256);
    add_angle(c + kCoverAngleY, 512);
    return;
  default:
    return;
  }
}

void ch2BossCoverDraw(uint32_t cover) {
  CARRIED_ENTRY("ch2BossCoverDraw", 0x8C09F550, cover);
  const uint32_t c = cover, boss = guest::read32(c + kCoverOwner);
  njPushMatrixEx();
  njSetMatrix(gptr<float>(0), gptr<float>(boss + kBodyMatrix));
  njTranslate(gptr<float>(0), f32(c + kCoverX), 0.0f, f32(c + kCoverZ) + f32(c + kCoverOpening));
  // Filed before the height and the spin are applied, so the hit shape slides with the opening but
  // does not tumble with the model.
  hitFile(3, gptr<HitRecord>(c + kCoverHit));
  njTranslate(gptr<float>(0), 0.0f, f32(c + kCoverY), 0.0f);
  njRotateX(gptr<float>(0), s32(c + kCoverAngleX));
  njRotateY(gptr<float>(0), s32(c + kCoverAngleY));
  guest::write8(c + kCoverClip, static_cast<uint8_t>(enemyModelDraw(0x8000001, guest::read32(c + kCoverModel),
                                                                    gptr<unsigned short>(c + kCoverHit))));
  njPopMatrixEx();
}

} // namespace game
