// Vanishing, absorption with its spark and flash, and the burst's update.
#include <gtest/gtest.h>

#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"

namespace {

using namespace bullettest;
using namespace game::bullets;
using Word = raw_word<unsigned int, float>;

// Follows a bullet through its two ends and checks what reaches the effect, player and sprite
// calls. The helper makes a bullet with a known position and velocity, whose kind sets the variant
// and whose hit bits set the player. Vanishing is judged by the arguments given to effectBurst;
// absorption by the payment and by the spark task found on list 4, which is then run frame by
// frame. The burst's update is driven alone on a task made by hand.
class Vanish : public BulletTest {
protected:
  uint32_t bullet(uint8_t kind, uint8_t hit_bits) {
    const uint32_t B = game::bulletCreate(0x10300, kind, gptr<float>(point(10.0f, 20.0f, 0.0f)),
                                          gptr<game::NJS_POINT3>(point(1.0f, -2.0f, 0.5f)));
    guest::write8(B + kHit + 3, hit_bits);
    return B;
  }
};

TEST_F(Vanish, TheBurstTakesTheColourAndTheScaledVelocity) {
  // The lowest bit of the kind decides: 0x11 is odd and gives variant 7, 0x22 is even and gives 4.
  for (const auto& [kind, variant] : {std::pair<uint8_t, uint32_t>{0x11, 7}, {0x22, 4}}) {
    const uint32_t B = bullet(kind, 0);
    callees->at(kEffectBurst).returns(0x8C201234);
    const uint32_t sp = guest::sp;
    EXPECT_EQ(game::bulletVanish(gptr<Word>(B)), 0x8C201234u);
    EXPECT_EQ(guest::sp, sp);
    const auto& c = callees->calls(kEffectBurst).back();
    EXPECT_EQ(c.args.int_words[0], variant);
    EXPECT_EQ(c.args.int_words[1], B + kPosition);
    const uint32_t v = c.args.int_words[2];
    // The scaled velocity lies in the callee's stack frame, 16 bytes below the caller's stack
    // pointer. That frame is already released, so these reads hold only while nothing else has
    // written to the guest stack.
    EXPECT_EQ(v, sp - 16);
    const float k = invented(0x8C07C40C);
    EXPECT_EQ(f(v), 1.0f * k);
    EXPECT_EQ(f(v + 4), -2.0f * k);
    EXPECT_EQ(f(v + 8), 0.5f * k);
    EXPECT_EQ(as_float(c.args.float_words[0]), invented(0x8C07C418));
    EXPECT_EQ(as_float(c.args.float_words[1]), invented(0x8C07C414));
  }
}

TEST_F(Vanish, AnAbsorptionMakesASparkOnTheAbsorbingShip) {
  const uint32_t B = bullet(0x11, 0x08);
  game::bulletAbsorb(gptr<game::Bullet>(B), 256);
  const auto& paid = callees->calls(kPlayerAbsorb).back();
  EXPECT_EQ(paid.args.int_words[0], 1u) << "bit 3 of the hit bits: the second player";
  EXPECT_EQ(paid.args.int_words[1], 256u);
  ASSERT_EQ(live(), 2u);
  // List heads are 8 bytes apart, so this takes the head of list 4, steps to the next task and
  // skips its 24-byte header to reach the spark's data.
  const uint32_t S = guest::read32(guest::read32(game::core::kTaskLists + 8 * 4) + game::core::kTaskNext) + 24;
  EXPECT_EQ(guest::read8(S + kSparkPlayer), 1);
  EXPECT_EQ(guest::read8(S + kSparkVariant), 7);
  EXPECT_EQ(guest::read8(S + kSparkFade), 255);
  EXPECT_EQ(f(S + kSparkScale), invented(0x8C07C790)) << "256 units size the spark as 0";
  EXPECT_EQ(f(S + kSparkFlashSize), 0.0f);
  EXPECT_EQ(f(S + kSparkPull), 0.0f);
  // The offset is bullet minus ship: with the ship at (50, -80), it is -40 across and 100 up.
  EXPECT_EQ(f(S + kSparkOffset), 10.0f - 50.0f);
  EXPECT_EQ(f(S + kSparkOffset + 4), 20.0f + 80.0f);
}

TEST_F(Vanish, TheSparkFadesHomesAndEndsAtItsFifteenthUpdate) {
  literal(0x8C07C62C, 0.25f);
  literal(0x8C07C634, 0.5f);
  literal(0x8C07C638, 1.0f);
  literal(0x8C07C63C, 0.5f);
  literal(0x8C07C640, 0.25f);
  // With a step of 0.5 the alpha is 0.5 after the first update and 0 after the second, so the
  // flash is drawn in the first frame only.
  literal(0x8C07C79C, 1.0f); // the flash alpha: gone after its second update
  const uint32_t B = bullet(0x22, 0);
  game::bulletAbsorbed(gptr<game::Bullet>(B));
  EXPECT_EQ(callees->calls(kPlayerAbsorb).back().args.int_words[1], 1u);
  // The spark has copied all it needs from the bullet, so it must outlive it.
  game::taskEnd(B);
  const uint32_t S = guest::read32(guest::read32(game::core::kTaskLists + 8 * 4) + game::core::kTaskNext) + 24;
  EXPECT_EQ(guest::read8(S + kSparkVariant), 4);
  const uint32_t ship = kShips[0] + game::player::kPosition;
  for (int update = 1; update <= 15; ++update) {
    SCOPED_TRACE(update);
    // Taken before the frame runs, because the update overwrites both values.
    const float x = f(S + kSparkPosition), vx = f(S + kSparkVelocity);
    const size_t flashes = callees->calls(kSpriteAtMatrixDepth).size();
    frame();
    if (update == 15) {
      EXPECT_NE(guest::read8(S - 24 + game::core::kTaskCountdown), 0);
      break;
    }
    EXPECT_EQ(guest::read8(S + kSparkFade), 255 - 16 * update);
    // The pull gains 0.25 an update until it is no longer below 0.5: 0.25, 0.5, then constant.
    const float pull = update == 1 ? 0.25f : 0.5f;
    EXPECT_EQ(f(S + kSparkPull), pull);
    const float v = (1.0f - pull) * vx + pull * (f(ship) - x);
    EXPECT_EQ(f(S + kSparkVelocity), v);
    EXPECT_EQ(f(S + kSparkPosition), x + v);
    const auto& spark = callees->calls(kSpriteAtMatrix).back();
    EXPECT_EQ(spark.args.int_words[0], 0x25840000u);
    EXPECT_EQ(spark.args.int_words[1], 0x10900u);
    EXPECT_EQ(callees->calls(kSpriteAtMatrixDepth).size() - flashes, update == 1 ? 1u : 0u)
        << "the flash is drawn while its alpha is not 0";
  }
}

TEST_F(Vanish, WithNoSparkTheAbsorptionStillPays) {
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  // With allocation failing, bulletCreate could not supply a bullet. Plain guest memory serves,
  // with only the two hit bytes set.
  const uint32_t B = 0x8C318800;
  guest::write8(B + kHit + 2, 0x11);
  guest::write8(B + kHit + 3, 0);
  game::bulletAbsorbed(gptr<game::Bullet>(B));
  EXPECT_EQ(callees->calls(kPlayerAbsorb).size(), 1u);
  EXPECT_EQ(live(), 0u);
}

TEST_F(Vanish, ABurstLivesThreeFramesPastItsAnimation) {
  const uint32_t E = game::taskCreate(entry::kBurstUpdate, 0, 68, 4);
  guest::write8(E + kEffectFade, 255);
  put3(E + kEffectPosition, 0.0f, 0.0f, 0.0f);
  put3(E + kEffectVelocity, 1.0f, 2.0f, 3.0f);
  guest::write_float(E + kEffectScale, 8.0f);
  guest::write_float(E + kEffectScale + 4, 8.0f);
  callees->at(kAnimStep).returns({0, 0, 1});
  // The animation reports its end at the third step. From there the fade loses 64 a step: 191,
  // 127, 63, and the next step ends the effect.
  const uint8_t fades[] = {255, 255, 191, 127, 63};
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    game::taskRunList(4);
    if (step == 5) {
      EXPECT_NE(guest::read8(E - 24 + game::core::kTaskCountdown), 0);
      EXPECT_EQ(f(E + kEffectPosition), 5.0f) << "no move at the ending step";
      break;
    }
    EXPECT_EQ(guest::read8(E + kEffectFade), fades[step]);
    EXPECT_EQ(f(E + kEffectPosition + 8), 3.0f * static_cast<float>(step + 1));
    // Both scales halve at each step, from 8 to 4, 2, 1, 0.5 and 0.25.
    EXPECT_EQ(f(E + kEffectScale + 4), 8.0f / static_cast<float>(2 << step));
  }
}

} // namespace
