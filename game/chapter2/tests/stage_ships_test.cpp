// Chapter 2's aimed laser ship with its orbiters, the thin-laser enemy, and
// the emerger's way out of its block.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "game/chapter2/stage_common.h"
#include "game/chapter2/tests/stage_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;
using namespace game::enemies;

using namespace testkit::callee; // the shared entries, and besides them:

class ShipsTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    direct_double(kAimAtPlayer).returns(0x8000);
    direct_double(svc::kSoundPlay).returns(3);
    direct_double(svc::kSoundEffect).returns(5);
    direct_double(svc::kSequencePlaying).answers([](const CallArgs& a) {
      CallResult r{};
      r.int_word = a.int_words[0];
      return r;
    });
    constants({{0x8C09A124, 5.0f}, {0x8C099B40, 0.0f}, {0x8C09B9E0, 0.0f}});
    for (uint32_t k = 0; k < kCh2LaserMuzzleCount * 4; ++k)
      constant(kCh2LaserMuzzles + 4 * k, 0.0f);
    for (uint32_t i = 0; i < 3; ++i)
      constant(kCh2LaserGlowPoint + 4 * i, 0.0f);
  }
  std::vector<uint32_t> of(uint32_t update) {
    std::vector<uint32_t> out;
    for (uint32_t t : tasks(3))
      if (guest::read32(t - 24 + 4) == update && alive(t))
        out.push_back(t);
    return out;
  }
};

TEST_F(ShipsTest, TheAimedShipFliesInTurnsFiresAndLeavesWithItsOrbiters) {
  release(kAimAtPlayer);
  direct_double(kAimAtPlayer).returns(0x1000); // reached in 16 of its 40 turning frames
  const uint32_t p = params(0, 0.0f, 100.0f);
  guest::write_float(p + 24, 10.0f);
  guest::write_float(p + 28, 50.0f);
  const uint32_t s = game::ch2LaserShipAimed(p, 77);
  ASSERT_NE(s, 0u);
  const uint32_t x = guest::read32(s + kShipData);
  EXPECT_EQ(guest::read16(x + kAimValue), 77);
  const auto orbiters = of(kModel3Update);
  ASSERT_EQ(orbiters.size(), 2u);
  EXPECT_FLOAT_EQ(guest::read_float(orbiters[1] + kEnemyPosition), 5.0f * game::njSin(0xA000));
  std::vector<int> lasers, shots;
  int stopped = -1;
  for (int k = 0; k < 240; ++k) {
    const size_t l = calls(svc::kEnemyLaserCreate).size(), b = calls(svc::kBulletFire).size();
    frame();
    if (calls(svc::kEnemyLaserCreate).size() != l)
      lasers.push_back(k);
    if (calls(svc::kBulletFire).size() != b)
      shots.push_back(k);
    if (stopped < 0 && guest::read8(s + kShipLaserStop) == 128)
      stopped = k;
    if (k == 59) {
      EXPECT_EQ(guest::read_float(s + kEnemyPosition), 10.0f);
      EXPECT_EQ(guest::read_float(s + kEnemyPosition + 4), 50.0f);
    }
  }
  EXPECT_EQ(lasers, std::vector<int>{99});
  EXPECT_EQ(stopped, 220);
  EXPECT_EQ(guest::read32(s + kEnemyAngle + 4), 0x1000u) << "turned to the aim";
  const auto laser = calls(svc::kEnemyLaserCreate)[0];
  EXPECT_EQ(laser.words[1], 17u);
  EXPECT_EQ(laser.words[2], s);
  EXPECT_EQ(laser.words[3], s + kShipPoints);
  EXPECT_EQ(laser.args.stack_words[0], s + kEnemyAngle + 4);
  EXPECT_EQ(laser.args.stack_words[1], s + kShipLaserStop);
  // Each orbiter fires every 32 frames after its delay of 64.
  std::vector<int> expected;
  for (int k = 64; k < 240; k += 32)
    expected.push_back(k);
  EXPECT_EQ(shots, expected);
  EXPECT_EQ(calls(svc::kBulletFire).size(), 2 * expected.size());
  EXPECT_EQ(calls(svc::kBulletFire)[0].words[2], 0x8000u);
  // Out of view it ends, and its orbiters with it.
  clip = 63;
  frame(true);
  frame(true);
  EXPECT_FALSE(alive(s));
  for (uint32_t o : orbiters)
    EXPECT_FALSE(alive(o));
}

// Both records by their offsets as their spawners leave them, from a block
// whose bytes all differ (byte 57, 0x79, is no escort side: no drift, roll or
// flyers).
TEST_F(ShipsTest, LaserShipsAndThinLasersStartTheirRecordsAsStated) {
  const uint32_t p = distinct_params(0, 1.0f, 2.0f, 3.0f);
  const uint32_t s = game::ch2LaserShipSpawn(p);
  ASSERT_NE(s, 0u);
  const struct {
    uint32_t offset, width, value;
  } ship[] = {{0, 1, 0},          {16, 4, 0},
              {20, 4, 0},         {24, 4, 0},
              {28, 4, 0x4F4E4D4C}, {32, 4, 0x53525150},
              {36, 4, 0x57565554}, {104, 1, 255},
              {105, 1, 255},      {106, 1, 0x7F},
              {107, 1, 0},        {112, 4, 0},
              {120, 4, p + 56},   {124, 4, p + 24},
              {128, 4, p},        {132, 4, 0},
              {368, 4, 0},        {380, 4, kCh2LaserShipFireMove},
              {384, 4, s + 388},  {388, 1, 0},
              {390, 2, 0},        {392, 2, 300}};
  const auto read = [](uint32_t a, uint32_t width) {
    return width == 1 ? guest::read8(a) : width == 2 ? guest::read16(a) : guest::read32(a);
  };
  for (const auto& f : ship)
    EXPECT_EQ(read(s + f.offset, f.width), f.value) << "ship offset " << f.offset;
  EXPECT_EQ(guest::read32(s - 12), kCh2LaserShipDestroy) << "the destructor word";
  const uint32_t t = game::ch2ThinLaserSpawn(p);
  ASSERT_NE(t, 0u);
  const struct {
    uint32_t offset, width, value;
  } thin[] = {{20, 4, 0}, {24, 4, 0}, {104, 1, 1}, {105, 1, 0}, {106, 1, 0}, {107, 1, 0}, {108, 4, 0},
              {112, 1, 255}, {113, 1, 255}, {128, 4, kCh2ThinLaserMove}, {132, 4, t + 136},
              {136, 2, 0x7D}, {140, 2, 0}, {142, 2, 0}};
  for (const auto& f : thin)
    EXPECT_EQ(read(t + f.offset, f.width), f.value) << "thin offset " << f.offset;
  EXPECT_EQ(guest::read32(t - 12), kCh2ThinLaserDestroy) << "the destructor word";
}

TEST_F(ShipsTest, AnAimedShipsOrbitersTakeTheirSideFromByte56AndItKeepsWords24To32) {
  const struct {
    uint8_t kind, next; // bytes 56 and 57
    uint32_t angles[2];
    uint16_t delay;
    uint8_t hit_kind;
  } cases[] = {{0, 1, {0x2000, 0xA000}, 64, 53}, {1, 0, {0xFFFFE000u, 0xFFFF6000u}, 0, 54}};
  for (const auto& c : cases) {
    const uint32_t p = distinct_params(0, 0.0f, 100.0f);
    guest::write8(p + 56, c.kind);
    guest::write8(p + 57, c.next);
    const std::vector<uint32_t> before = of(kModel3Update);
    const uint32_t s = game::ch2LaserShipAimed(p, 77);
    ASSERT_NE(s, 0u);
    std::vector<uint32_t> made;
    for (const uint32_t o : of(kModel3Update))
      if (std::find(before.begin(), before.end(), o) == before.end())
        made.push_back(o);
    ASSERT_EQ(made.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t x = guest::read32(made[i] + kModel3Data);
      EXPECT_EQ(guest::read32(x + 8), c.angles[i]) << int(c.kind);
      EXPECT_EQ(guest::read16(x + 2), c.delay);
      EXPECT_EQ(guest::read8(made[i] + kEnemyHit + 2), c.hit_kind);
    }
    const uint32_t x = guest::read32(s + kShipData);
    for (uint32_t i = 0; i < 12; i += 4)
      EXPECT_EQ(guest::read32(x + 28 + i), guest::read32(p + 24 + i)) << i;
  }
}

TEST_F(ShipsTest, TheThinLaserFiresAfterItsDelayForItsLengthThenEndsOutOfView) {
  const uint32_t p = params(0, 0.0f, 30.0f);
  guest::write8(p + 61, 10);
  guest::write16(p + 24, 20);
  guest::write16(p + 28, 300);
  guest::write16(p + 32, 301);
  const uint32_t t = game::ch2ThinLaserSpawn(p);
  ASSERT_NE(t, 0u);
  EXPECT_EQ(guest::read_float(t + kThinMuzzle + 4), 31.0f);
  EXPECT_EQ(guest::read8(t + kThinSequenceSlot), 255) << "no sound yet";
  EXPECT_EQ(guest::read8(t + kThinEffectSlot), 255);
  std::vector<int> fired;
  int stopped = -1;
  for (int k = 0; k < 40; ++k) {
    const size_t f = calls(svc::kLaserFireThin).size();
    frame();
    if (calls(svc::kLaserFireThin).size() != f)
      fired.push_back(k);
    if (stopped < 0 && guest::read8(t + kThinStop) == 128)
      stopped = k;
  }
  EXPECT_EQ(fired, std::vector<int>{10});
  EXPECT_EQ(stopped, 31);
  EXPECT_EQ(calls(svc::kLaserFireThin)[0].args.stack_words[0], t + kThinStop);
  EXPECT_EQ(calls(svc::kLaserFireThin)[0].words[1], t);
  EXPECT_EQ(calls(svc::kLaserFireThin)[0].words[2], t + kThinMuzzle);
  EXPECT_EQ(calls(svc::kLaserFireThin)[0].words[3], t + kEnemyAngle + 4);
  EXPECT_EQ(calls(svc::kSoundPlay)[0].words[1], 300u);
  EXPECT_EQ(calls(svc::kSoundEffect)[0].words[1], 301u);
  EXPECT_EQ(calls(svc::kEffectFadeOut)[0].words[0], 5u);
  EXPECT_EQ(guest::read8(t + kThinEffectSlot), 255);
  clip = 63;
  frame(true);
  frame(true);
  EXPECT_FALSE(alive(t));
  frame();
  EXPECT_EQ(firsts(svc::kSequenceStop), std::vector<uint32_t>{3});
}

TEST_F(ShipsTest, AShotDownThinLaserDiesWithItsSound) {
  const uint32_t t = game::ch2ThinLaserSpawn(params(0, 0.0f, 30.0f));
  guest::write16(t + kEnemyHit + kHitPoints, 0);
  frame();
  ASSERT_EQ(calls(svc::kEnemyKill).size(), 1u);
  EXPECT_EQ(calls(svc::kEnemyKill)[0].words[1], t + kEnemyHit);
  EXPECT_EQ(calls(svc::kSoundEffect).back().words[1], 277u);
  EXPECT_FALSE(alive(t));
}

TEST_F(ShipsTest, AnEmergerLeavesItsBlockAndEndsOnTheNextScenery) {
  const float square[8] = {-4, -4, 4, -4, 4, 4, -4, 4};
  const uint32_t poly = block(9), corners = block(10), places = block(11);
  for (uint32_t i = 0; i < 8; ++i)
    guest::write_float(corners + 4 * i, square[i]);
  game::polygonInit(gptr<unsigned short>(poly), raw_word<unsigned int, float>(corners), 4);
  for (uint32_t i = 0; i < 6; ++i)
    guest::write_float(places + 4 * i, i == 3 ? 10.0f : 0.0f); // squares about 0 and 10
  const uint32_t p = params(0, 0.0f, 0.0f);
  guest::write_float(p + 24, 1.0f);
  game::ch2EmergerA(p, block(5));
  const auto out = of(kTreeUpdate);
  ASSERT_EQ(out.size(), 1u);
  const uint32_t e = out[0];
  EXPECT_EQ(guest::read32(guest::read32(e + kTreeData)), block(5));
  int ended = -1;
  for (int k = 1; k <= 20 && ended < 0; ++k) {
    game::sceneryClear();
    game::sceneryAdd(gptr<float>(places), gptr<game::Polygon>(poly));
    game::sceneryAdd(gptr<float>(places + 12), gptr<game::Polygon>(poly));
    frame();
    if (!alive(e))
      ended = k;
  }
  // Out of the first square at x 5, into the second at x 6.
  EXPECT_EQ(ended, 6);
}

} // namespace
