// Aiming and angles: the wrap of angle differences, bounded turns, and the
// player chosen by each selector.
#include <gtest/gtest.h>

#include "game/enemies/tests/fixture.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/clib/clib.h"

namespace {

using namespace enemytest;

constexpr uint32_t kP0 = 0x8C360000, kP1 = 0x8C360200, kPoint = 0x8C360400;

class AimTest : public EnemyTest {
protected:
  // Both players stand ten units from the origin, player 0 along y and player 1 along x, so a
  // point at the origin is a tie. The literals are planted first because the carried functions
  // read them from the guest image.
  void SetUp() override {
    EnemyTest::SetUp();
    image->f32(0x8C08009C, 10000.0f, "radians to angle units");
    image->f32(0x8C08017C, 0.5f, "cosine blend weight");
    guest::write32(game::player::kPlayers, kP0);
    guest::write32(game::player::kPlayers + 4, kP1);
    place(kP0, 0, 10);
    place(kP1, 10, 0);
    place(kPoint, 0, 0);
  }
  void place(uint32_t at, float x, float y) {
    // A player's address needs the offset of its position; kPoint is itself the vector.
    const uint32_t p = at == kPoint ? at : at + game::player::kPosition;
    guest::write_float(p, x);
    guest::write_float(p + 4, y);
    guest::write_float(p + 8, 0);
  }
  void joined(uint8_t mask) { guest::write8(game::stage::kJoinedPlayers, mask); }
  gptr<float> point() { return gptr<float>(kPoint); }
};

// The difference is a minus b in 16 bits, read as signed except that half a turn stays +32768. So
// 0x0010 - 0xFFF0 gives 0x20, or 32, and 0x8001 - 0 gives 32769 - 65536 = -32767. In 0x12345 the
// bits above 16 drop out.
TEST_F(AimTest, AngleDiffWrapsHalfATurnToPositive) {
  const struct {
    unsigned a, b;
    int d;
  } cases[] = {{0x0010, 0xFFF0, 32}, {0xFFF0, 0x0010, -32}, {0x4000, 0xC000, 32768}, {0, 0x8000, 32768},
               {0x8000, 0, 32768},   {0x12345, 0x2345, 0},   {0x8001, 0, -32767}};
  for (const auto& c : cases)
    EXPECT_EQ(game::angleDiff(c.a, static_cast<unsigned short>(c.b)), c.d) << std::hex << c.a << " " << c.b;
}

// The result is the turn to add, not the new angle. A target of 0xC000 is a quarter turn back and
// is cut to -0x100; exactly half a turn goes the positive way.
TEST_F(AimTest, TurnTowardIsBoundedByItsStep) {
  const raw_word<unsigned int, float> none;
  EXPECT_EQ(game::angleTurnToward(none, 0, 0x100, 0x0080), 0x0080);
  EXPECT_EQ(game::angleTurnToward(none, 0, 0x100, 0x8000), 0x100);
  EXPECT_EQ(game::angleTurnToward(none, 0, 0x100, 0xC000), -0x100);
  EXPECT_EQ(game::angleTurnToward(none, 0x10000, 0x100, 0x0080), 0x0080);
}

TEST_F(AimTest, SelectorsChooseThePlayer) {
  // Player 0 straight above the point aims at 0; player 1 along +x.
  const int up = 0, right = static_cast<int>(10000.0f * -1.5707964f);
  // Bit n of the mask stands for player n. With only player 1 in play, even selector 0 ends up
  // aiming at player 1.
  joined(2);
  for (int s : {0, 1, 2})
    EXPECT_EQ(game::aimAtPlayer(s, point()), right) << s;
  EXPECT_EQ(game::targetPlayerIndex(point()), 1);
  joined(3);
  EXPECT_EQ(game::aimAtPlayer(0, point()), up);
  EXPECT_EQ(game::aimAtPlayer(1, point()), right);
  EXPECT_FALSE(game::nearestPlayerIndex(point())) << "ties go to player 0";
  // From (1, 0) the squared distances are 101 to player 0 and 81 to player 1.
  place(kPoint, 1, 0);
  EXPECT_EQ(game::targetPlayerIndex(point()), 1) << "nearest of both";
  // A selector may also be a player's own address, which picks that player although the other is
  // nearer.
  EXPECT_EQ(game::aimAtPlayer(static_cast<int>(kP0), point()), static_cast<int>(10000.0f * game::mathAtan2(1, 10)));
  // With nobody in play the choice still falls on a player, by distance alone.
  joined(0);
  EXPECT_EQ(game::nearestPlayer(point()), kP1);
  // Ten units away is not farther than ten.
  place(kPoint, 0, 0);
  joined(1);
  // The limit is a squared distance, 10 * 10 = 100, and the comparison is strict.
  EXPECT_FALSE(game::targetFartherThan(100.0f, point()));
  EXPECT_TRUE(game::targetFartherThan(99.0f, point()));
  // Unlike angleTurnToward this returns the turned angle: 0x100 moved by 0x10 toward 0.
  EXPECT_EQ(game::angleTurnTowardPlayer(0, point(), 0x100, 0x10), 0xF0);
}

// Angle 0 gives the first point unmixed and half a turn gives the second, (4, 8). The far end is
// compared with a tolerance because the weight comes from a computed cosine.
TEST_F(AimTest, CosineBlend) {
  const uint32_t out = 0x8C360500;
  place(kPoint, 4, 8);
  game::pointBlendCos(gptr<float>(out), gptr<float>(kP0 + game::player::kPosition), point(), 0);
  EXPECT_EQ(guest::read_float(out), 0.0f);
  EXPECT_EQ(guest::read_float(out + 4), 10.0f);
  game::pointBlendCos(gptr<float>(out), gptr<float>(kP0 + game::player::kPosition), point(), 0x8000);
  EXPECT_NEAR(guest::read_float(out), 4.0f, 1e-4);
}

} // namespace
