// Chapter 2's laser ships: the escorted ship's laser timeline, its death in
// the middle of it, the single muzzle of mode 1 and its node, the escort
// sides; and the creators that find no task free.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "game/chapter2/stage_common.h"
#include "game/chapter2/tests/stage_fixture.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "testkit/callees.h"
#include "testkit/game_test.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;
using namespace game::enemies;

// A fixed address below the spheres at 0x8C33F000, so the tree handed to a ship can be marked and
// read without a heap allocation.
constexpr uint32_t kTree = 0x8C33E000, kModel3Update = testkit::callee::kModel3Update;

class LasersTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    constants({{0x8C09A380, 0.5f},
               {0x8C09A38C, -0.5f},
               {0x8C09A384, 60.0f},
               {0x8C09A390, 70.0f},
               {0x8C09A2C8, 0.0f},
               {0x8C099B40, 0.0f},
               {0x8C098680, 1.0f}});
    // An entry takes 16 bytes in the image, while the points a ship stores are 12 bytes apart. The
    // distinct x values show which entry a point came from.
    for (uint32_t k = 0; k < kCh2LaserMuzzleCount; ++k)
      for (uint32_t i = 0; i < 4; ++i)
        constant(kCh2LaserMuzzles + 16 * k + 4 * i, i == 0 ? static_cast<float>(k + 1) : 0.0f);
    // The muzzle of mode 1 is offset along y alone, so it can't be mistaken for a table entry,
    // which is offset along x.
    for (uint32_t i = 0; i < 3; ++i) {
      constant(kCh2LaserMuzzle + 4 * i, i == 1 ? 7.0f : 0.0f);
      constant(kCh2LaserGlowPoint + 4 * i, 0.0f);
    }
    // Different handles let a test tell which of the two sounds is stopped or faded.
    direct_double(svc::kSoundPlay).returns(3);
    direct_double(svc::kSoundEffect).returns(5);
    // Replaces the fixture's fixed 255: a handle asked about comes back as itself, so handle 3
    // gets the answer 3.
    direct_double(svc::kSequencePlaying).answers([](const CallArgs& a) {
      CallResult r{};
      r.int_word = a.int_words[0];
      return r;
    });
  }
  // Block 0 is written anew on each call, so the values of an earlier spawn don't survive there.
  uint32_t spawn(uint8_t side, uint8_t mode = 0) {
    const uint32_t p = params(0, 10.0f, 20.0f);
    guest::write8(p + 57, side);
    guest::write8(p + 63, mode);
    return game::ch2LaserShipSpawn(p);
  }
};

TEST_F(LasersTest, TheEscortedShipFiresAt101ChargesAt160AndStopsAfter300) {
  const uint32_t s = spawn(2);
  ASSERT_NE(s, 0u);
  std::vector<int> fired, charged, faded;
  std::vector<uint8_t> stop;
  // Frames count from 0. An event is dated by comparing a double's call count before and after the
  // frame, which would also catch a second shot or fade.
  for (int k = 0; k < 310; ++k) {
    const size_t f = calls(svc::kEnemyLaserFire).size(), c = calls(svc::kSoundEffect).size(),
                 d = calls(svc::kEffectFadeOut).size();
    frame();
    if (calls(svc::kEnemyLaserFire).size() != f)
      fired.push_back(k);
    if (calls(svc::kSoundEffect).size() != c)
      charged.push_back(k);
    if (calls(svc::kEffectFadeOut).size() != d)
      faded.push_back(k);
    stop.push_back(guest::read8(s + kShipLaserStop));
  }
  EXPECT_EQ(fired, std::vector<int>{101});
  EXPECT_EQ(charged, std::vector<int>{160});
  EXPECT_EQ(faded, std::vector<int>{301});
  // The stop byte changes in the same frame as the fade, 301, and not a frame sooner.
  EXPECT_EQ(stop[300], 0);
  EXPECT_EQ(stop[301], 128);
  const auto l = calls(svc::kEnemyLaserFire)[0];
  EXPECT_EQ(l.words[0], 17u);
  EXPECT_EQ(l.words[1], s);
  EXPECT_EQ(l.words[2], s + kShipPoints);
  EXPECT_EQ(l.words[3], s + kEnemyAngle + 4);
  // The laser gets the address of the stop byte, not its value, so the 128 written at frame 301
  // can reach a laser fired at 101.
  EXPECT_EQ(l.args.stack_words[0], s + kShipLaserStop);
  EXPECT_EQ(calls(svc::kSoundPlay)[0].words[1], 265u);
  EXPECT_EQ(calls(svc::kSoundEffect)[0].words[1], 281u);
  // 5 is the handle the sound effect double returned at frame 160.
  EXPECT_EQ(calls(svc::kEffectFadeOut)[0].words[0], 5u);
  EXPECT_EQ(calls(svc::kEffectFadeOut)[0].words[1], 120u);
  // The charge effect followed point 0 from frame 161 to 301.
  EXPECT_EQ(calls(svc::kEffectSetPosition).size(), 141u);
  // Point k of the table lies k + 1 along x from the ship, which has not moved.
  EXPECT_EQ(guest::read_float(s + kShipPoints + 12 * 18), 10.0f + 19.0f);
}

TEST_F(LasersTest, AShipKilledDuringItsLaserStopsBothItsSounds) {
  const uint32_t s = spawn(2);
  // Frame 200 lies between the shot at 101 and the fade at 301, so both handles are in use when
  // the ship dies.
  frames(200);
  guest::write16(s + kEnemyHit + kHitPoints, 0);
  frame();
  EXPECT_EQ(calls(svc::kBurstFixed).size(), 1u);
  ASSERT_EQ(calls(svc::kEnemyDeathBullets).size(), 1u);
  EXPECT_EQ(calls(svc::kEnemyDeathBullets)[0].words[2], 50u);
  EXPECT_EQ(calls(svc::kChainCount).size(), 1u);
  EXPECT_EQ(calls(svc::kSoundEffect).back().words[1], 13u);
  EXPECT_FALSE(alive(s));
  frame(); // removed: its destructor runs
  EXPECT_EQ(firsts(svc::kEffectStop), std::vector<uint32_t>{5});
  EXPECT_EQ(firsts(svc::kSequenceStop), std::vector<uint32_t>{3});
}

TEST_F(LasersTest, ModeOneFillsOnlyPointZeroAndItsNodeNeedsEightNodes) {
  direct_double(svc::kModelNodeTreeCreate).returns(kTree);
  // The tree doesn't come from the heap, so a real free of its address must not run.
  direct_double(svc::kFree);
  for (uint32_t count : {8u, 7u}) {
    SCOPED_TRACE(count);
    guest::write32(game::draw::kModelNodeCount, count);
    // The marker shows whether the word was replaced: with 8 nodes it becomes kCh2LaserShipNode,
    // with 7 it has to stay 0xDEAD.
    guest::write32(kTree + 144, 0xDEAD);
    const uint32_t s = spawn(2, 1);
    EXPECT_EQ(guest::read32(kTree + 144), count >= 8 ? kCh2LaserShipNode : 0xDEADu);
    // Points 1 to 18 are marked with -1, so a frame that filled them from the table, as mode 0
    // does, would show.
    for (uint32_t k = 1; k < 19; ++k)
      guest::write_float(s + kShipPoints + 12 * k, -1.0f);
    frame();
    EXPECT_EQ(guest::read_float(s + kShipPoints + 4), 20.0f + 7.0f);
    for (uint32_t k = 1; k < 19; ++k)
      EXPECT_EQ(guest::read_float(s + kShipPoints + 12 * k), -1.0f) << k;
    // The tree is freed once the ended ship is removed, so a round needs the frame that follows,
    // and two rounds give two frees.
    game::taskEnd(s);
    frame();
  }
  EXPECT_EQ(firsts(svc::kFree), (std::vector<uint32_t>{kTree, kTree}));
}

TEST_F(LasersTest, TheEscortSideChoosesDriftRollAndFlyers) {
  // A roll of 0xFFFFF800 is -0x800, the mirror image of side 1; side 2 has neither drift nor roll.
  struct Case {
    uint8_t side;
    float drift;
    uint32_t roll;
    size_t flyers;
  };
  // Each escort's spawner is one task of the list.
  for (const Case c : {Case{0, 0.5f, 0xFFFFF800u, 1}, Case{1, -0.5f, 0x800u, 1}, Case{2, 0.0f, 0u, 0}}) {
    SCOPED_TRACE(int(c.side));
    const size_t before = tasks(3).size();
    const uint32_t s = spawn(c.side);
    EXPECT_EQ(guest::read_float(s + kEnemyVelocity), c.drift);
    EXPECT_EQ(guest::read32(s + kEnemyAngle + 8), c.roll);
    // A spawn adds the ship and, for sides 0 and 1, one spawner. Ships of earlier cases stay
    // listed, hence the difference.
    EXPECT_EQ(tasks(3).size() - before, 1 + c.flyers);
  }
}

// An escort's spawner sends a flyer at once and then every 75 frames, for
// as many frames as its count, from its side at its height, then ends.
TEST_F(LasersTest, AnEscortSendsAFlyerEvery75FramesForItsCountOfFrames) {
  // A count of 300 gives frames 0, 75, 150 and 225, since frame 300 is past the count; 460 reaches
  // frame 450 and gives seven.
  for (const auto& [count, flyers] : std::vector<std::pair<uint16_t, size_t>>{{300, 4}, {460, 7}, {1, 1}, {0, 0}}) {
    SCOPED_TRACE(count);
    // With the creator doubled, no looper joins list 3 and the spawner's arguments can be read
    // from the calls.
    testkit::DispatchDouble& looper = direct_double(kCh2LooperCreate);
    const size_t before = tasks(3).size();
    game::ch2Flyers(count, 128, 1, 40.0f);
    ASSERT_EQ(tasks(3).size(), before + 1);
    const uint32_t spawner = tasks(3).back();
    std::vector<int> sent;
    // Two frames past the count leave room for the spawner to end and be taken off the list.
    for (int k = 0; k < count + 2; ++k) {
      const size_t n = looper.calls().size();
      frame();
      if (looper.calls().size() == n)
        continue;
      sent.push_back(k);
      // Side 1: from the left, heading right, as the polarity given.
      const uint32_t p = looper.calls().back().words[0];
      EXPECT_EQ(guest::read_float(p), -35.0f);
      EXPECT_EQ(guest::read_float(p + 4), 40.0f);
      EXPECT_EQ(guest::read32(p + 16), 0xFFFFC000u);
      EXPECT_EQ(guest::read8(p + 56), 128);
    }
    ASSERT_EQ(sent.size(), flyers);
    for (size_t i = 0; i < sent.size(); ++i)
      EXPECT_EQ(sent[i], static_cast<int>(75 * i)) << i;
    const std::vector<uint32_t> now = tasks(3);
    EXPECT_EQ(std::count(now.begin(), now.end(), spawner), 0) << "the spawner ends";
    // Gives the entry back so that the next round can double it afresh.
    release(kCh2LooperCreate);
  }
}

TEST_F(LasersTest, TheShipsGlowIsTwoSpritesOfItsPolarity) {
  direct_double(svc::kSpriteDraw3D);
  for (const uint8_t kind : {0, 1}) {
    SCOPED_TRACE(int(kind));
    const size_t before = calls(svc::kSpriteDraw3D).size();
    // Called without a ship: the kind alone picks the first word of the sprite call, and the
    // second word is the same for both kinds.
    game::ch2LaserShipGlow(kind);
    const auto all = calls(svc::kSpriteDraw3D);
    ASSERT_EQ(all.size() - before, 2u);
    for (size_t k = before; k < all.size(); ++k) {
      EXPECT_EQ(all[k].words[0], kind != 0 ? 0x1870102u : 0x1840102u);
      EXPECT_EQ(all[k].words[1], 0x10A02u);
    }
  }
}

TEST_F(LasersTest, CreatorsWithNoTaskFreeWriteNothingAndGiveNothing) {
  const uint32_t p = params(0, 0.0f, 0.0f);
  // Creators that return nothing are wrapped with a comma and 0u to fit one signature, so for them
  // the write set and the task lists carry the check.
  const std::vector<std::pair<const char*, std::function<uint32_t()>>> creators = {
      {"laser ship", [&] { return game::ch2LaserShipSpawn(p); }},
      {"aimed laser ship", [&] { return game::ch2LaserShipAimed(p, 7); }},
      {"orbiter", [&] { return game::ch2LaserShipOrbiter(0, block(5), 0, 0); }},
      {"thin laser", [&] { return game::ch2ThinLaserSpawn(p); }},
      {"hunter", [&] { return game::ch2Hunter1Create(p, 0, 0.0f, 0.0f); }},
      {"looper", [&] { return game::ch2LooperCreate(p, 0.0f, 0.0f); }},
      {"swerver", [&] { return game::ch2SwerveCreate(p, 0.0f, 0.0f); }},
      {"slow mover", [&] { return game::ch2SlowCreate(p); }},
      {"ring A", [&] { return game::ch2RingACreate(p); }},
      {"ring B", [&] { return game::ch2RingBCreate(p); }},
      {"ring waves", [&] { return game::ch2RingAWaves(p); }},
      {"wall", [&] { return game::ch2Wall(p); }},
      {"sway", [&] { return game::ch2SwayCreate(p); }},
      {"small block", [&] { return game::ch2SmallBlock(p); }},
      {"big block A", [&] { return game::ch2BigBlockA(p); }},
      {"big block B", [&] { return game::ch2BigBlockB(p); }},
      {"hunter wave", [&] { return (game::ch2Hunter1Wave(), 0u); }},
      {"background 00b", [&] { return (game::ch2Bg00bCreate(), 0u); }},
      {"background 01", [&] { return (game::ch2Bg01Create(), 0u); }},
      {"formation", [&] { return (game::ch2AimedShips(), 0u); }},
      {"gun", [&] { return (game::ch2GunCreate(block(5), 0, 0, 0), 0u); }},
  };
  // Set after params has written its block; from here on even the first allocation fails.
  testkit::AllocationSwitch allocations;
  allocations.fail_after(0);
  for (const auto& [name, create] : creators) {
    SCOPED_TRACE(name);
    // A fresh set for each creator keeps their writes apart, so a failure points to the creator
    // named in the trace.
    const testkit::WriteSet writes;
    EXPECT_EQ(create(), 0u);
    for (const auto& r : writes.changes())
      EXPECT_LT(r.address, testkit::ChapterTest::kFbrMainSysTbl) << testkit::to_string(writes.changes());
    // Lists 0 to 6 are searched; a task counts as the chapter's when the high half of its update
    // address is 0x8826.
    for (int32_t l = 0; l < 7; ++l)
      for (uint32_t t : tasks(l))
        EXPECT_NE(guest::read32(t - 24 + 4) >> 16, 0x8826u) << "a task of the chapter";
  }
}

} // namespace
