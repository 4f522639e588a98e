// Enemy 01, the sway and line enemies, and the waves and streams that send
// them.
#include <gtest/gtest.h>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/stage_globals.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "game/core/core.h"
#include "game/draw/draw.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace {

using namespace ch1test;

constexpr uint32_t kEnemy01Spawn = testkit::callee::kEnemy01Spawn, kSwayCreate = testkit::callee::kSwayCreate,
                   kLineCreate = 0x8C08E710, kLineStream = testkit::callee::kLineStream;

// The game's generator, for the draws a test expects.
uint32_t next_random(uint32_t& s) {
  s = ((4 * s + 2) * (4 * s + 3)) >> 2;
  return s;
}

class WaveTest : public StageTest {
protected:
  struct Spawn {
    int frame;
    uint32_t x; // the x word of the block
    uint8_t polarity;
    uint8_t extra; // a kind's own byte of the block
  };
  // Notes each call of a spawn function with the block it was given.
  void note_spawns(uint32_t address, uint32_t extra_offset) {
    direct_double(address).answers([this, extra_offset](const CallArgs& a) {
      const uint32_t b = a.int_words[0];
      spawns.push_back({frame_no, guest::read32(b), guest::read8(b + 56), guest::read8(b + extra_offset)});
      return CallResult{};
    });
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame_no;
      frame();
    }
  }
  std::vector<int> frames_of() const {
    std::vector<int> out;
    for (const Spawn& s : spawns)
      out.push_back(s.frame);
    return out;
  }
  std::vector<int> polarities() const {
    std::vector<int> out;
    for (const Spawn& s : spawns)
      out.push_back(s.polarity);
    return out;
  }
  // Enemy 01's turn scale 2, fall -0.25, shot speed 3, bank factor 100, and
  // its Y angle 0x8000 less 10 per unit of sideways speed.
  void enemy01_literals() {
    lit(0x8C08A054, 2.0f);
    lit(0x8C08A058, -0.25f);
    lit(0x8C08A064, 3.0f);
    lit(0x8C08A06C, 100.0f);
    lit(0x8C08A0B0, 10.0f);
    lit(0x8C08A0B4, 0x8000);
  }
  std::vector<Spawn> spawns;
  int frame_no = 0;
};

TEST_F(WaveTest, Enemy01WaveSpawnsGroupsOfThreeAndMirrorsThemUntilTheScrollLimit) {
  lit(0x8C08D0AC, 40.0f);
  lit(0x8C08D0B0, -0.5f);
  lit(0x8C08D0B4, -40.0f);
  lit(0x8C08D0B8, 0.5f);
  lit(0x8C08D0BC, 100.0f);
  lit(0x8C08D0C0, -2.0f);
  lit(0x8C08CFB8, 1000.0f);
  guest::write8(game::stage::kJoinedPlayers, 1); // player 0, at x = -50: the second side
  note_spawns(kEnemy01Spawn, 36);
  game::ch1Enemy01Wave(gptr<float>(kShips[0] + 96));
  step(127);
  ASSERT_EQ(frames_of(), (std::vector<int>{21, 42, 63, 85, 106, 127}));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(f(spawns[i].x), i < 3 ? -40.0f : 40.0f);
    EXPECT_EQ(spawns[i].polarity, i < 3 ? 0 : 1);
  }
  const uint32_t wave = tasks(3).at(0);
  EXPECT_EQ(guest::read_float(wave + 4 + 36), -0.5f); // the acceleration, mirrored once
  // At a group's end, a scroll position equal to the limit goes on; above it the wave ends.
  guest::write_float(game::stage::kScrollPosition, 1000.5f);
  step();
  EXPECT_EQ(countdown(wave), 1);
}

TEST_F(WaveTest, Enemy01FliesInThenLeavesAndIsRemovedOnceOutOfViewWhileLeaving) {
  enemy01_literals();
  const uint32_t p = block();
  guest::write_float(p + 24, 1.0f); // velocity x
  guest::write_float(p + 36, 0.5f); // sideways acceleration
  guest::write8(p + 59, 1);         // fire, in the first call
  const uint32_t e =
      game::ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>>(p), gptr<unsigned char>(0), gptr<unsigned char>(0));
  ASSERT_NE(e, 0u);
  EXPECT_EQ(guest::read32(e + 116), 0x8C08A070u);
  EXPECT_EQ(guest::read8(e + 124 + 2), 1); // sign of velocity x
  guest::write8(e, 63);                    // outside the view throughout
  for (int call = 0; call < 22; ++call)
    ASSERT_EQ(game::ch1Enemy01TreeBehaviour(gptr<game::Enemy>(e), 0.0f, 0.0f), 0u) << call;
  EXPECT_EQ(guest::read_float(e + 4), 22.0f);
  EXPECT_EQ(guest::read32(e + 36), 100u); // bank: velocity x 1.0 times 100
  EXPECT_EQ(guest::read32(e + 32), static_cast<uint32_t>(0x8000 - 10));
  ASSERT_EQ(count(fn::kBulletFire), 1u);
  EXPECT_EQ(calls(fn::kBulletFire)[0].words[0], 17u); // polarity 0: kind 53, shots of kind 17
  EXPECT_EQ(calls(fn::kBulletFire)[0].words[1], e + 4);
  EXPECT_EQ(farg(calls(fn::kBulletFire)[0], 0), 3.0f);
  // Call 22 leaves: the acceleration is added, and the enemy is removed before it moves.
  EXPECT_EQ(game::ch1Enemy01TreeBehaviour(gptr<game::Enemy>(e), 0.0f, 0.0f), 1u);
  EXPECT_EQ(guest::read_float(e + 4), 22.0f);
  EXPECT_EQ(guest::read_float(e + 16), 1.5f);
}

TEST_F(WaveTest, Enemy01SpawnTakesEachFieldOfItsBlockFromItsOwnOffset) {
  enemy01_literals();
  const struct {
    uint8_t form;
    uint32_t behaviour;
  } forms[] = {{0, 0x8C08A070}, {7, 0x8C08A0B8}};
  for (const auto& c : forms) {
    SCOPED_TRACE(int(c.form));
    const uint32_t p = block();
    guest::write_float(p + 24, 1.5f);  // velocity x
    guest::write_float(p + 28, -2.5f); // velocity y
    guest::write_float(p + 32, 3.5f);  // velocity z
    guest::write_float(p + 36, 0.25f); // sideways acceleration
    guest::write8(p + 56, 1);          // polarity: kind 54, shots of kind 34
    guest::write8(p + 57, 2);          // falling after the turn
    guest::write8(p + 58, c.form);
    guest::write8(p + 59, 3); // fire
    guest::write8(p + 60, 5); // on call 5
    const size_t shots = count(fn::kBulletFire);
    const uint32_t e =
        game::ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>>(p), gptr<unsigned char>(0), gptr<unsigned char>(0));
    ASSERT_NE(e, 0u);
    EXPECT_EQ(guest::read32(e + 116), c.behaviour);
    EXPECT_EQ(guest::read_float(e + 16), 1.5f);
    EXPECT_EQ(guest::read_float(e + 20), -2.5f);
    EXPECT_EQ(guest::read_float(e + 24), 3.5f);
    const uint32_t x = guest::read32(e + 120);
    EXPECT_EQ(x, e + 124);
    EXPECT_EQ(guest::read8(x), 0);
    EXPECT_EQ(guest::read8(x + 1), 2);
    EXPECT_EQ(guest::read8(x + 2), 1);
    EXPECT_EQ(guest::read8(x + 3), 3);
    EXPECT_EQ(guest::read16(x + 4), 0);
    EXPECT_EQ(guest::read16(x + 6), 5);
    EXPECT_EQ(guest::read_float(x + 8), 0.25f);
    for (int call = 0; call <= 5; ++call) {
      const auto behave = c.form == 0 ? game::ch1Enemy01TreeBehaviour : game::ch1Enemy01Behaviour;
      ASSERT_EQ(behave(gptr<game::Enemy>(e), 0.0f, 0.0f), 0u);
      ASSERT_EQ(count(fn::kBulletFire) - shots, call == 5 ? 1u : 0u) << call;
    }
    EXPECT_EQ(calls(fn::kBulletFire).back().words[0], 34u);
    // Fall phase 2: the fall applies from the first call, the acceleration unscaled.
    EXPECT_EQ(guest::read_float(e + 20), -2.5f - 0.25f * 6);
    EXPECT_EQ(guest::read_float(x + 8), 0.25f);
  }
}

TEST_F(WaveTest, Enemy01FallScalesItsAccelerationOnceWhenItsSidewaysMotionTurns) {
  lit(0x8C08A054, 4.0f);
  lit(0x8C08A058, -0.25f);
  lit(0x8C08A06C, 1.0f);
  const uint32_t p = block();
  guest::write_float(p + 24, -1.0f);
  guest::write_float(p + 36, 0.75f);
  guest::write8(p + 57, 1);
  guest::write8(p + 58, 1); // the model form
  const uint32_t e =
      game::ch1Enemy01Spawn(gptr<raw_word<uint32_t, float>>(p), gptr<unsigned char>(0), gptr<unsigned char>(0));
  ASSERT_NE(e, 0u);
  EXPECT_EQ(guest::read32(e + 116), 0x8C08A0B8u);
  const uint32_t x = e + 124;
  // Leaving from call 22: velocity x -1 + 0.75 = -0.25, then 0.5 in call 23; call 24 sees
  // the turn, scales the acceleration and sets the phase to 2.
  for (int call = 0; call < 24; ++call)
    game::ch1Enemy01Behaviour(gptr<game::Enemy>(e), 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(x + 1), 1);
  game::ch1Enemy01Behaviour(gptr<game::Enemy>(e), 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(x + 1), 2);
  EXPECT_EQ(guest::read_float(x + 8), 3.0f);
  EXPECT_EQ(guest::read_float(e + 16), 3.5f);
  EXPECT_EQ(guest::read_float(e + 20), -0.25f * 25);
}

TEST_F(WaveTest, SwayWaveSpawnsPairsEverySixteenFramesInItsPolarityCycle) {
  lit(0x8C08E448, 100.0f);
  note_spawns(kSwayCreate, 57);
  for (uint32_t i = 0; i < 16; ++i)
    word(game::chapter1::stage::kCh1SwayTemplate + 4 * i, 0);
  ASSERT_NE(game::ch1SwayWave(), 0u);
  step(126);
  ASSERT_EQ(frames_of(), (std::vector<int>{47, 47, 63, 63, 79, 79, 111, 111}));
  uint32_t s = 1;
  const int b0 = next_random(s) & 1, b1 = next_random(s) & 1, b2 = next_random(s) & 1;
  EXPECT_EQ(polarities(), (std::vector<int>{b0, b0, b1, b1 ^ 1, b0 ^ 1, b0 ^ 1, b2, b2}));
  for (size_t i = 0; i < spawns.size(); ++i)
    EXPECT_EQ(spawns[i].extra, i % 2 == 0 ? 56 : 184);
  // Step 3 with the scroll past the limit ends the wave.
  guest::write_float(game::stage::kScrollPosition, 100.5f);
  const uint32_t wave = tasks(3).at(0);
  step(32);
  EXPECT_EQ(countdown(wave), 0);
  step();
  EXPECT_EQ(countdown(wave), 1);
  EXPECT_EQ(spawns.size(), 12u); // steps 1 and 2 still spawned; step 3 ended it
}

TEST_F(WaveTest, SwayEnemiesSwingOnTheirSineAndTheSecondKeepsItsPhaseShort) {
  lit(0x8C08E238, 1000.0f);
  lit(0x8C08E23C, 16384.0f);
  lit(0x8C08E5B4, 1000.0f);
  lit(0x8C08E5B8, 16384.0f);
  const uint32_t p = block();
  guest::write_float(p + 4, 5.0f);
  guest::write_float(p + 24, 10.0f);
  guest::write_float(p + 28, 20.0f);
  guest::write_float(p + 32, -1.0f);
  guest::write8(p + 57, 1);
  guest::write8(p + 58, 0x80);
  const uint32_t a = game::ch1SwayCreate(gptr<raw_word<uint32_t, float>>(p));
  const uint32_t b = game::ch1Sway2Create(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(guest::read_float(a + 4), game::njSin(0x100) * 20.0f + 10.0f);
  EXPECT_EQ(guest::read_float(a + 8), 4.0f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(game::ch1SwayMove(gptr<char>(a)), 0u);
    EXPECT_EQ(game::ch1Sway2Move(gptr<char>(b)), 0u);
  }
  EXPECT_EQ(guest::read32(a + 124 + 12), 0x10100u);
  EXPECT_EQ(guest::read32(b + 124 + 12), 0x100u);
  EXPECT_EQ(guest::read_float(a + 8), 2.0f);
  EXPECT_EQ(guest::read_float(a + 20), -1.0f); // the frame's displacement
  const float x0 = guest::read_float(a + 4);
  EXPECT_EQ(game::ch1SwayMove(gptr<char>(a)), 0u);
  EXPECT_EQ(guest::read_float(a + 16), guest::read_float(a + 4) - x0);
  EXPECT_NE(guest::read_float(a + 16), 0.0f);
  // It turns against its sideways speed.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(a + 32)),
            static_cast<int32_t>(16384.0f - guest::read_float(a + 16) * 1000.0f));
  EXPECT_EQ(static_cast<int32_t>(guest::read32(b + 32)),
            static_cast<int32_t>(16384.0f - guest::read_float(b + 16) * 1000.0f));
  // Below y = 0 and outside the view: removed after its position moved once more.
  guest::write_float(a + 8, 0.5f);
  guest::write8(a, 63);
  EXPECT_EQ(game::ch1SwayMove(gptr<char>(a)), 1u);
  EXPECT_EQ(guest::read_float(a + 8), -0.5f);
  guest::write_float(b + 8, 5.0f); // above y = 0 it stays, however far out
  guest::write8(b, 63);
  EXPECT_EQ(game::ch1Sway2Move(gptr<char>(b)), 0u);
}

TEST_F(WaveTest, LineStreamsLayEightThenSpawnOneEvery49FramesInRunsOfThree) {
  lit(0x8C08E7C4, -1000.0f);
  lit(0x8C08E8F0, -2.0f);
  lit(0x8C08E8F4, 2.0f);
  lit(0x8C08E900, 4.0f);
  struct Case {
    int8_t pattern;
    std::vector<int> line, singles;
  };
  const Case cases[] = {{0, {0, 0, 0, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}},
                        {1, {1, 0, 0, 0, 1, 1, 1, 0}, {1, 1, 0, 0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.pattern));
    spawns.clear();
    frame_no = 0;
    note_spawns(kLineCreate, 57);
    game::ch1LineStream(50.0f, -1.0f, 0, c.pattern);
    ASSERT_EQ(polarities(), c.line);
    EXPECT_EQ(f(spawns[7].x), -32.0f + 7 * 8.0f);
    const uint32_t stream = tasks(3).back();
    EXPECT_EQ(guest::read_float(stream), -32.0f);
    // The block each line is made from: height, angles, and velocity (side's x, step, 0.0).
    std::vector<uint32_t> block;
    for (uint32_t k = 4; k < 36; k += 4)
      block.push_back(guest::read32(stream + k));
    EXPECT_EQ(block, (std::vector<uint32_t>{w(50.0f), 0, 0, 0x8000, 0, w(2.0f), w(-1.0f), 0}));
    spawns.clear();
    step(6 * 49);
    EXPECT_EQ(polarities(), c.singles);
    EXPECT_EQ(frames_of().front(), 49);
    EXPECT_EQ(frames_of().back(), 6 * 49);
    game::taskEnd(stream);
    step();
  }
}

TEST_F(WaveTest, LineWavesStartStreamsFromAlternateSidesEvery48Frames) {
  lit(0x8C08E9B0, 100.0f);
  lit(0x8C08E9B8, -1.5f);
  lit(0x8C08E9C0, 70.0f);
  std::vector<std::array<uint32_t, 3>> streams;
  direct_double(kLineStream).answers([&](const CallArgs& a) {
    streams.push_back({static_cast<uint32_t>(frame_no), a.int_words[0], a.int_words[1]});
    return CallResult{};
  });
  const uint32_t waves = game::ch1LineWaves();
  ASSERT_NE(waves, 0u);
  step(175);
  ASSERT_EQ(streams.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(streams[i][0], 79 + 48 * i);
    EXPECT_EQ(streams[i][1], i & 1);
    EXPECT_EQ(streams[i][2], i);
  }
  EXPECT_EQ(farg(double_at(kLineStream).calls()[0], 0), 70.0f);
  guest::write_float(game::stage::kScrollPosition, 100.0f); // equal keeps it
  step();
  EXPECT_EQ(countdown(waves), 0);
  guest::write_float(game::stage::kScrollPosition, 100.5f);
  step();
  EXPECT_EQ(countdown(waves), 1);
}

TEST_F(WaveTest, LineEnemyLivesSixtyOneFramesBeforeItsViewEndsIt) {
  const uint32_t p = block();
  guest::write_float(p + 24, 0.5f);
  guest::write_float(p + 28, -1.0f);
  guest::write_float(p + 32, 0.25f);
  const uint32_t e = game::ch1LineCreate(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(e, 0u);
  guest::write8(e, 63);
  for (int call = 0; call < 61; ++call)
    ASSERT_EQ(game::ch1LineMove(gptr<char>(e)), 0u) << call;
  EXPECT_EQ(guest::read_float(e + 4), 0.5f * 61);
  EXPECT_EQ(guest::read_float(e + 8), -61.0f);
  EXPECT_EQ(guest::read_float(e + 12), 0.25f * 61);
  EXPECT_EQ(game::ch1LineMove(gptr<char>(e)), 1u);
  EXPECT_EQ(guest::read_float(e + 8), -61.0f);
}

} // namespace

namespace {

// The road from a stage command to moving enemies: the script command starts
// spawn script 1, whose record calls the enemy 01 wave by its address; the
// wave spawns generic tree enemies whose update calls enemy 01's behaviour by
// the address the spawn stored.
TEST_F(WaveTest, ScriptOneStartsTheWaveWhoseEnemiesMoveByTheirBehaviour) {
  lit(0x8C08D0AC, 40.0f);
  lit(0x8C08D0B0, -0.5f);
  lit(0x8C08D0B4, -40.0f);
  lit(0x8C08D0B8, 0.5f);
  lit(0x8C08D0BC, 100.0f);
  lit(0x8C08D0C0, -2.0f);
  lit(0x8C08CFB8, 1000.0f);
  lit(0x8C08A06C, 0.0f);
  lit(0x8C08A0B0, 0.0f);
  lit(0x8C08A0B4, 0.0f);
  guest::write8(game::stage::kJoinedPlayers, 1);
  const uint32_t list = game::chapter1::stage::kCh1Script1;
  script_record(list, 0, {0x0004, 0, 1, 0, 0x8C08CFC0, 0});
  script_record(list, 1, {0x0004, 100000, 1, 0, 0x8C08CFC0, 0});
  game::ch1Script1Start();
  step(63);
  std::vector<uint32_t> enemies;
  for (uint32_t t : tasks(3))
    if (guest::read32(t - 24 + 4) == kTreeUpdate)
      enemies.push_back(t);
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(guest::read32(enemies[0] + 116), 0x8C08A070u);
  EXPECT_EQ(guest::read_float(enemies[0] + 8), 100.0f - 2.0f * 43);
  EXPECT_EQ(guest::read_float(enemies[2] + 8), 100.0f - 2.0f);
  EXPECT_EQ(unanswered_calls(), "");
}

} // namespace
