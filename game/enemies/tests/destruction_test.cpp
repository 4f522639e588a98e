// Enemy destruction: death bullets by difficulty and polarity, their clamps
// and the word of the path that fires nothing; the explosion's bursts; the
// order of chain, explosion and volley.
#include <gtest/gtest.h>

#include <bit>

#include "frontend/tweaks.h"
#include "game/enemies/tests/fixture.h"
#include "game/player/callees.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

constexpr uint32_t kP0 = 0x8C360000, kP1 = 0x8C360200, kPos = 0x8C360400;
constexpr uint32_t kRandomNext = game::player::callee::kRandomNext, kRandomFloat = game::player::callee::kRandomFloat;

class DestructionTest : public EnemyTest {
protected:
  // Player 0 stands ten above the enemy and player 1 ten below, so the sign of a bullet's y speed
  // tells which player it was aimed at.
  void SetUp() override {
    EnemyTest::SetUp();
    image->f32(0x8C07BDCC, 0.5f, "slower bullets");
    image->f32(0x8C07BDD8, 10430.378f, "radians to angle units");
    image->f32(0x8C07BDF0, 100.0f, "x upper");
    image->f32(0x8C07BDF4, -100.0f, "x lower");
    image->f32(0x8C07BDF8, 50.0f, "y upper");
    image->f32(0x8C07BDFC, -50.0f, "y lower");
    // Starts at zero so that the write made by the path that fires nothing can be seen.
    image->u32(kDeathBulletsWord, 0, "code word");
    // Nine consecutive words get the values 1 to 9, so no two of these literals are alike.
    for (uint32_t a = 0x8C07BF1C; a <= 0x8C07BF3C; a += 4)
      image->f32(a, 1.0f + static_cast<float>(a - 0x8C07BF1C) / 4, "explosion literal");
    image->f32(0x8C07BFCC, 0.25f, "scatter");
    image->f32(0x8C07BFD0, 3.0f, "speed");
    guest::write32(game::player::kPlayers, kP0);
    guest::write32(game::player::kPlayers + 4, kP1);
    put(kP0 + game::player::kPosition, 0, 10);
    put(kP1 + game::player::kPosition, 0, -10);
    put(kPos, 0, 0);
    // next_float is read at each call, so a test can change it after set-up; at 0 the bullets get
    // no scatter.
    random_float.direct().answers([this](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(next_float);
      return r;
    });
    random_next.direct().returns(0x1234);
    spin.direct();
  }
  void put(uint32_t at, float x, float y) {
    guest::write_float(at, x);
    guest::write_float(at + 4, y);
    guest::write_float(at + 8, 0);
  }
  uint32_t record(uint8_t kind, uint8_t bits) {
    // The qualified name is needed because this member hides the fixture helper of the same name.
    const uint32_t r = enemytest::record(0);
    guest::write8(r + kHitKind, kind);
    guest::write8(r + kHitBits, bits);
    return r;
  }
  float next_float = 0.0f;
  testkit::DispatchDouble spin{entry::kBulletSpinCreate};
  testkit::DispatchDouble random_float{kRandomFloat};
  testkit::DispatchDouble random_next{kRandomNext};
};

// Here bits 1 or 2 name the shot's polarity, matched against the low two bits of the kind: 53 goes
// with 1 and 54 with 2. Difficulty 0 fires nothing, 1 fires only for a matching shot, and 3 fires
// in full either way. At 2 a mismatch halves both numbers: 5 bullets become 2 and speed 3 becomes
// 1.5, while a count of 1 becomes 0.
TEST_F(DestructionTest, DeathBulletsByDifficultyAndPolarity) {
  struct Case {
    uint8_t difficulty, kind, bits;
    unsigned count;
    size_t fired;
    float vy; // toward player 0, 10 above
    uint32_t bullet;
  } cases[] = {
      {0, 53, 1, 5, 0, 0, 0},       {0, 53, 2, 5, 0, 0, 0},       {1, 53, 2, 5, 0, 0, 0}, {1, 53, 1, 5, 5, 3.0f, 0x11},
      {2, 54, 1, 5, 2, 1.5f, 0x22}, {2, 54, 2, 5, 5, 3.0f, 0x22}, {2, 53, 0, 1, 0, 0, 0}, {3, 53, 2, 5, 5, 3.0f, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.difficulty) << " " << int(c.kind) << " " << int(c.bits));
    // The double keeps its calls across the cases, so each case counts only those added since this
    // point.
    const size_t before = spin.calls().size();
    guest::write8(game::core::kDifficulty, c.difficulty);
    const testkit::StackCanary canary;
    game::enemyDeathBullets_game(static_cast<int>(record(c.kind, c.bits)), gptr<float>(kPos), c.count, 2.0f, 3.0f,
                                 0.25f);
    EXPECT_TRUE(canary.intact());
    ASSERT_EQ(spin.calls().size() - before, c.fired);
    for (size_t k = before; k < spin.calls().size(); ++k) {
      const auto& call = spin.calls()[k];
      EXPECT_EQ(call.words[0], c.bullet);
      // Every bullet of a volley is passed the same two stack vectors, position at sp - 44 and
      // velocity at sp - 56. After the return they hold the values of the last bullet.
      EXPECT_EQ(call.words[1], guest::sp - 44);
      EXPECT_EQ(call.words[2], guest::sp - 56);
    }
    // With nothing fired, the stack may still hold the vectors of an earlier case.
    if (c.fired != 0) {
      EXPECT_NEAR(guest::read_float(guest::sp - 56 + 4), c.vy, 1e-3);
      EXPECT_NEAR(guest::read_float(guest::sp - 56), 0.0f, 1e-3);
    }
  }
  // The path that fires nothing at difficulty 1 writes the spin bullet's entry.
  EXPECT_EQ(guest::read32(kDeathBulletsWord), entry::kBulletSpinCreate);
}

// The enemy is outside both upper clamp lines, so the bullet must start at (100, 50). The aim is
// still taken from the enemy's own position: player 1 is straight below (150, 70), whereas seen
// from (100, 50) he would be up and to the right.
TEST_F(DestructionTest, BulletsAimAtTheKillerAndStartOnTheClampLines) {
  guest::write8(game::core::kDifficulty, 2);
  put(kPos, 150, 70);
  next_float = 1.0f;
  // Killed by player 1's shot (bit 3), 10 below.
  put(kP1 + game::player::kPosition, 150, 60);
  game::enemyDeathBullets_game(static_cast<int>(record(53, 0x09)), gptr<float>(kPos), 1, 2.0f, 3.0f, 0.25f);
  ASSERT_EQ(spin.calls().size(), 1u);
  EXPECT_EQ(guest::read_float(guest::sp - 44), 100.0f);
  EXPECT_EQ(guest::read_float(guest::sp - 44 + 4), 50.0f);
  // Speed 3 downward plus the scatter 0.25 times the random 1.0 gives -2.75.
  EXPECT_NEAR(guest::read_float(guest::sp - 56 + 4), -3.0f + 0.25f, 1e-2);
}

// Calls the hook instead of the volley itself; exactly three bullets show that the volley is not
// run twice.
TEST_F(DestructionTest, TheHookRunsTheVolleyOnceWithItsTweakOff) {
  guest::write8(game::core::kDifficulty, 3);
  game::enemyDeathBullets(static_cast<int>(record(53, 1)), gptr<float>(kPos), 3, 0.0f, 3.0f, 0.0f);
  EXPECT_EQ(spin.calls().size(), 3u);
  // The function's guest address must have a dispatch row, and that row must belong to a subsystem
  // other than game/enemies.
  const bridge::DispatchRow* row = bridge::find_dispatch(0x8C07BC24);
  ASSERT_NE(row, nullptr);
  EXPECT_STRNE(bridge::subsystem_of(row), "game/enemies");
}

TEST_F(DestructionTest, DestroyedCountsTheChainThenExplodesThenFires) {
  guest::write8(game::core::kDifficulty, 3);
  testkit::DispatchDouble chain(kChainCount), explosion(kEffectExplosion), particles(kEffectParticles);
  chain.direct();
  explosion.direct();
  particles.direct();
  guest::write8(game::stage::kChainState + 1, 0x12); // player 1's second kill
  // 0x0A is the matching polarity bit 2 together with bit 3, a kill by player 1, so the chain is
  // counted for index 1.
  const uint32_t r = record(54, 0x0A);
  game::enemyDestroyed(0x42, static_cast<int>(r), gptr<float>(kPos), gptr<int>(0), 2, 1.0f, 0.0f);
  ASSERT_EQ(chain.calls().size(), 1u);
  EXPECT_EQ(chain.calls()[0].words[0], 1u);
  EXPECT_EQ(chain.calls()[0].words[1], 2u);
  ASSERT_EQ(explosion.calls().size(), 1u);
  // The animation word 0x42 arrives without its 0x40 bit.
  EXPECT_EQ(explosion.calls()[0].words[0], 0x02u) << "glow dropped on the second kill";
  EXPECT_EQ(particles.calls().size(), 3u) << "two directed bursts and one all round";
  EXPECT_EQ(spin.calls().size(), 2u);
  // Back to a first kill: the same word 0x42 now gives five bursts, where the second kill gave
  // three.
  guest::write8(game::stage::kChainState + 1, 0x11);
  game::enemyExplosion(0x42, gptr<int>(kPos), gptr<int>(0), 0x3FFF, 1.0f, 0.0f);
  EXPECT_EQ(particles.calls().size(), 3u + 5u);
  game::enemyExplosion(0x41, gptr<int>(kPos), gptr<int>(0), 0x3FFF, 1.0f, 0.0f);
  EXPECT_EQ(particles.calls().size(), 8u + 3u) << "animation 1: two bursts whatever bit 6 says";
}

} // namespace
