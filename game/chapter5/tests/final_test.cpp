// The final battle on a scripted stage part counter: its states' lengths, the
// spiral volleys, the time-up hand-over, the chain fans' slots and the
// closing explosion rings.
#include <gtest/gtest.h>

#include <cmath>

#include <utility>
#include <vector>

#include "game/chapter5/globals.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace ch5test {
namespace {

class Final : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kHitInit,           fn::kSoundLoadBanks,    fn::kSoundPlay,         fn::kBossTimerCreate,
           fn::kSequenceSetPan,    fn::kSequenceStop,      fn::kModelMotionStep,   fn::kCh5FinalCharge,
           fn::kCh5FinalRingStart, fn::kCh5FinalMoveRings, fn::kCh5FinalRingWaves, fn::kCh5FinalAim,
           fn::kShockRingFire,     fn::kCh5FinalOrb,       fn::kLinkBulletCreate,  fn::kBulletSpriteFireAt10508,
           fn::kStageUnlock,       fn::kExplosionRing,     fn::kCh5FinalRingClose, fn::kCh5FinalRingEnd,
           fn::kSoundStopAll,      fn::kVibrationStart});
    literals({{0x8C0C0A0C, 256.0f},
              {0x8C0C0A10, 16384.0f},
              {0x8C0BFD74, 0.25f},
              {0x8C0BFD78, 1.0f},
              {0x8C0BFD8C, 0.0625f},
              {0x8C0BFD90, 3.0f},
              {0x8C0BFD94, 0.25f}});
    game::ch5FinalCreate(0, 0, 0, 0);
    d = with_update(3, 0x8C0C073C).at(0);
  }
  uint8_t state() const { return guest::read8(d); }
  // Updates until the state changes from s; their number.
  int run_out_of(uint8_t s) {
    int n = 0;
    while (state() == s && n < 5000) {
      game::ch5FinalUpdate(d, 0, 0, 0, 0);
      ++n;
    }
    return n;
  }
  uint32_t d = 0;
};

TEST_F(Final, StatesAndTheirLengths) {
  EXPECT_EQ(guest::read8(d - 24), 129);
  EXPECT_EQ(guest::read8(game::stage::kFinalBattle), 1);
  guest::write8(game::stage::kStagePart, 2);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 2) << "states 0 and 1 in the first frame";
  EXPECT_EQ(count(fn::kBossTimerCreate), 1u);
  EXPECT_EQ(guest::read32(game::chapter5::kFinalTarget), d + 104);
  EXPECT_EQ(run_out_of(2), 91);
  EXPECT_EQ(with_update(0, 0x8C0C50C8).size(), 7u) << "the first overlay";
  EXPECT_EQ(run_out_of(3), 64);
  EXPECT_EQ(run_out_of(4), 150);
  {
    std::vector<std::pair<uint32_t, uint32_t>> sounds;
    for (const auto& c : calls(fn::kSoundPlay))
      sounds.emplace_back(c.words[0], c.words[1]);
    EXPECT_EQ(sounds, (std::vector<std::pair<uint32_t, uint32_t>>{{d + 104, 256}, {0, 267}, {d + 104, 260}}))
        << "the loop and sound 260 at the battle's place";
  }
  EXPECT_EQ(with_update(0, 0x8C0C50C8).size(), 9u) << "the second overlay";
  EXPECT_EQ(guest::read8(d + 5), 1) << "the boss timer counts from here";
  // The spirals: a volley of 16 every fourth frame while the timer is at most
  // 1140; the orbs from frame 400; the stage ends at 1200.
  int orbs_from = 0;
  int n = 0;
  while (state() == 5 && n < 2000) {
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    ++n;
    if (orbs_from == 0 && guest::read8(d + 224) != 0)
      orbs_from = n;
  }
  EXPECT_EQ(n, 1200);
  EXPECT_EQ(orbs_from, 400);
  EXPECT_EQ(count(fn::kBulletSpriteFireAt10508), 286u * 16u);
  EXPECT_EQ(guest::read8(d + 188), 1) << "chain fans on";
}

// The difficulty's two values of the set-up: the orbs' first phase (2, 1, 0,
// any other difficulty leaving it) and the chain bullets a fan (4 on easy,
// else 6).
TEST_F(Final, SetUpTakesTheOrbPhaseAndTheFanSizeFromTheDifficulty) {
  struct Case {
    uint8_t difficulty, phase, fan;
  };
  for (const Case c : {Case{0, 2, 4}, Case{1, 1, 6}, Case{2, 0, 6}, Case{3, 9, 6}}) {
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(d, 0);
    guest::write8(d + 4, 9);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    EXPECT_EQ(std::vector<uint32_t>({guest::read8(d + 4), guest::read8(d + 189)}),
              std::vector<uint32_t>({c.phase, c.fan}))
        << "difficulty " << int{c.difficulty};
  }
}

// The later states' lengths, on timers that the attack stages advance: the
// moving rings end on their 1200th frame once the rings' step is 2, the ring
// waves on their 1080th, the chain fans' state on the frame that sees the
// time up, the fade-out after 90; all the while the model turns 64 a frame
// the other way about Y.
TEST_F(Final, LaterStatesEndOnTheirFrames) {
  quiet({testkit::callee::kSequenceSetVolume});
  const auto ticking = [](const CallArgs& a) {
    guest::write16(a.int_words[0] + 100, static_cast<uint16_t>(guest::read16(a.int_words[0] + 100) + 1));
    return CallResult{};
  };
  direct_double(fn::kCh5FinalMoveRings).answers(ticking);
  direct_double(fn::kCh5FinalRingWaves).answers(ticking);
  guest::write8(d, 6);
  guest::write16(d + 100, 0);
  guest::write8(d + 6, 0);
  guest::write8(d + 160, 1);
  guest::write8(d + 224, 1);
  guest::write32(d + 120, 0x1000);
  for (int n = 0; n < 1300; ++n)
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 6) << "the rings' step not yet 2";
  EXPECT_EQ(guest::read32(d + 120), 0x1000u - 1300u * 64u);
  guest::write8(d + 160, 2);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 7);
  EXPECT_EQ(guest::read8(d + 224), 0) << "orbs off";
  guest::write8(d, 6);
  guest::write16(d + 100, 0);
  EXPECT_EQ(run_out_of(6), 1200);
  const size_t sounds = count(fn::kSoundPlay);
  EXPECT_EQ(run_out_of(7), 1080);
  EXPECT_EQ(state(), 8);
  EXPECT_EQ(count(fn::kSoundPlay), sounds + 1);
  EXPECT_EQ(calls(fn::kSoundPlay).back().words[1], 264u);
  for (int n = 0; n < 50; ++n)
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 8);
  guest::write8(d + 6, 1);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 9);
  EXPECT_EQ(guest::read16(d + 100), 0);
  EXPECT_EQ(run_out_of(9), 90);
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
}

// The orbs, while they are on: one each interval of the orb phase's entry
// plus one frame, of kinds 34 and 17 by turns, from the battle's position,
// each turned from the last by an eighth of a turn and a random part; a
// player's drop-out slows them a phase, and from phase 3 none comes.
TEST_F(Final, OrbsComeAtTheirPhasesIntervalAndADropOutSlowsThemUntilTheyStop) {
  const uint8_t intervals[3] = {10, 20, 30};
  for (uint32_t i = 0; i < 3; ++i)
    image->u8(0x8C107B04 + i, intervals[i], "orb interval by phase");
  game::ch5FinalUpdate(d, 0, 0, 0, 0); // states 0 and 1; the part counter holds it in state 1
  ASSERT_EQ(state(), 1);
  guest::write8(d + 224, 1);
  guest::write8(d + 4, 0);
  guest::write8(game::stage::kBattleFlags, 0);
  std::vector<int> frames;
  auto run = [&](int n, int from) {
    for (int k = 1; k <= n; ++k) {
      const size_t before = count(fn::kCh5FinalOrb);
      game::ch5FinalUpdate(d, 0, 0, 0, 0);
      if (count(fn::kCh5FinalOrb) != before)
        frames.push_back(from + k);
    }
  };
  run(33, 0);
  EXPECT_EQ(frames, (std::vector<int>{11, 22, 33}));
  const auto orbs = calls(fn::kCh5FinalOrb);
  uint32_t last = 0;
  for (size_t i = 0; i < orbs.size(); ++i) {
    EXPECT_EQ(orbs[i].words[0], i % 2 == 0 ? 34u : 17u) << i;
    EXPECT_EQ(orbs[i].words[1], d + 104);
    if (i > 0) {
      const uint32_t turn = orbs[i].words[2] - last - 8192;
      EXPECT_LE(turn, 0x7FFFu + 0x3FFFu) << i;
    }
    last = orbs[i].words[2];
  }
  // A drop-out in the frame after an orb: the next comes 21 frames after it.
  guest::write8(game::stage::kBattleFlags, 4);
  run(1, 33);
  guest::write8(game::stage::kBattleFlags, 0);
  EXPECT_EQ(guest::read8(d + 4), 1);
  run(21, 34);
  EXPECT_EQ(frames.back(), 33 + 21);
  // Two more drop-outs stop them; a fourth leaves the phase at 3.
  for (int k = 0; k < 3; ++k) {
    guest::write8(game::stage::kBattleFlags, 4);
    run(1, 0);
  }
  guest::write8(game::stage::kBattleFlags, 0);
  EXPECT_EQ(guest::read8(d + 4), 3);
  const size_t stopped = count(fn::kCh5FinalOrb);
  run(100, 0);
  EXPECT_EQ(count(fn::kCh5FinalOrb), stopped);
}

// State 1 waits for the stage's part 2 exactly; the charge's second
// overlay comes on its 91st update (its timer at 90).
TEST_F(Final, TheBattleWaitsForPart2AndItsSecondOverlayComesOnTheCharges91stUpdate) {
  guest::write8(game::stage::kStagePart, 1);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(count(fn::kBossTimerCreate), 0u);
  guest::write8(game::stage::kStagePart, 2);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 2);
  guest::write8(d, 4);
  guest::write16(d + 100, 0);
  for (int n = 1; n <= 90; ++n)
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(with_update(0, 0x8C0C50C8).size(), 0u);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(with_update(0, 0x8C0C50C8).size(), 2u) << "the second overlay's pair";
}

// The chain fans open at the spirals' end by half-spreads of 4096, 3840 and
// 3584 by difficulty; in state 8 the spread grows by 10 a frame on easy (5
// otherwise) to an eighth of a turn (a twelfth), and only then does the fan
// turn, its speed running by 1 a frame to 448 one way or the other.
TEST_F(Final, ChainFansOpenToTheirLimitThenTurnUpTo448) {
  struct Case {
    uint8_t difficulty;
    int32_t start, step, limit;
  };
  for (const Case c : {Case{0, 4096, 10, 8192}, Case{1, 3840, 5, 5461}, Case{2, 3584, 5, 5461}}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << int{c.difficulty});
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(d, 5);
    guest::write8(d + 134, 2); // the spirals set aside
    guest::write16(d + 100, 1200);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    ASSERT_EQ(state(), 6);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 196)), c.start);
    guest::write8(d, 8);
    guest::write8(d + 6, 0);
    guest::write32(d + 184, 0);
    guest::write8(d + 173, c.difficulty == 0 ? 1 : 0);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 196)), c.start + c.step);
    EXPECT_EQ(guest::read32(d + 184), 0u) << "no turn while the spread grows";
    int n = 1;
    while (static_cast<int32_t>(guest::read32(d + 196)) < c.limit && n < 2000) {
      game::ch5FinalUpdate(d, 0, 0, 0, 0);
      ++n;
    }
    EXPECT_EQ(n, (c.limit - c.start + c.step - 1) / c.step);
    for (int k = 0; k < 600; ++k)
      game::ch5FinalUpdate(d, 0, 0, 0, 0);
    const int32_t end = c.difficulty == 0 ? 448 : -448;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 184)), end);
    // A drop-out stops the turn: the speed starts again from 0 that frame.
    const int32_t angle = static_cast<int32_t>(guest::read32(d + 192));
    guest::write8(game::stage::kBattleFlags, 4);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    guest::write8(game::stage::kBattleFlags, 0);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 184)), end / 448);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 192)), angle + end / 448);
  }
}

// While the fan spacing still grows a drop-out leaves the turn speed alone.
TEST_F(Final, ADropOutWhileTheFanOpensLeavesItsTurn) {
  guest::write8(game::core::kDifficulty, 1);
  guest::write8(d, 8);
  guest::write8(d + 6, 0);
  guest::write32(d + 196, 4000);
  guest::write32(d + 184, 300);
  guest::write8(game::stage::kBattleFlags, 4);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(guest::read32(d + 196), 4005u);
  EXPECT_EQ(guest::read32(d + 184), 300u);
}

// Leaving: the battle eases up to its end point and its angle about X to
// 20480; from state 11 on its world position is worked out every frame,
// (x, 0, -y) through the play plane's placement (here none).
TEST_F(Final, TheBattleLeavesToItsEndPointAndIsPlacedInTheWorld) {
  quiet({testkit::callee::kSequenceSetVolume});
  literals({{0x8C0C0EC4, 250.0f}, {0x8C0C0F48, 1024.0f}, {0x8C0C0F4C, 32768.0f}, {0x8C0C0F54, 0.5f}});
  for (uint32_t a = 0x8C1D1528; a < 0x8C1D1544; a += 4)
    guest::write32(a, 0);
  guest::write8(d, 9);
  guest::write8(d + 7, 0);
  guest::write16(d + 100, 89);
  guest::write_float(d + 104, -30.0f);
  guest::write_float(d + 108, 60.0f);
  guest::write32(d + 116, 10240);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  ASSERT_EQ(state(), 10);
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  const float w = 0.5f + game::njCos(1024) * 0.5f;
  EXPECT_EQ(guest::read_float(d + 108), w * 60.0f + (1.0f - w) * 250.0f) << "on a cosine from where it was";
  EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 116)), cpu::ftrc(w * 10240.0f + (1.0f - w) * 20480.0f));
  EXPECT_EQ(1 + run_out_of(10), 32);
  EXPECT_EQ(guest::read_float(d + 108), 250.0f);
  EXPECT_EQ(guest::read32(d + 116), 20480u);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(guest::read_float(d + 288), -30.0f);
  EXPECT_EQ(guest::read_float(d + 292), 0.0f);
  EXPECT_EQ(guest::read_float(d + 296), -250.0f);
}

// A spiral volley: eight kind-34 bullets an eighth of a turn apart from the
// spiral angle (plus or minus 4096), eight kind-17 ones at the mirrored
// angles less the turn (a volley's eighth of the start angle); the next
// volley, four frames on, starts one turn further.
TEST_F(Final, SpiralVolleysGoRoundFromTheSpiralAngleAndItsMirror) {
  guest::write8(d + 134, 0);
  guest::write16(d + 100, 0);
  game::ch5FinalSpirals(static_cast<int32_t>(d), 0, 0);
  const int32_t start = static_cast<int32_t>(guest::read32(d + 136)) - static_cast<int32_t>(guest::read32(d + 140));
  ASSERT_TRUE(start == 4096 || start == -4096) << start;
  const int32_t turn = start / 8;
  EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 140)), turn);
  for (int k = 0; k < 4; ++k)
    game::ch5FinalSpirals(static_cast<int32_t>(d), 0, 0);
  const auto shots = calls(fn::kBulletSpriteFireAt10508);
  ASSERT_EQ(shots.size(), 32u);
  for (uint32_t volley = 0; volley < 2; ++volley)
    for (uint32_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(testing::Message() << "volley " << volley << " arm " << i);
      const auto& even = shots[16 * volley + 2 * i];
      const auto& odd = shots[16 * volley + 2 * i + 1];
      const int32_t a = start + turn * static_cast<int32_t>(volley);
      EXPECT_EQ(even.words[0], 34u);
      EXPECT_EQ(static_cast<int32_t>(even.words[2]), a + 8192 * static_cast<int32_t>(i));
      EXPECT_EQ(odd.words[0], 17u);
      EXPECT_EQ(static_cast<int32_t>(odd.words[2]), -a - turn - 8192 * static_cast<int32_t>(i));
    }
}

// A ring wave: its pairs of spiral bullets (turning 64 either way) evenly
// round the circle from a random angle, ten pairs on easy, two pairs of
// kind 17 then two of kind 34; the next wave, 64 frames on, has two pairs
// more.
TEST_F(Final, RingWavesGoEvenlyRoundByPairsOfBothKinds) {
  release(fn::kCh5FinalRingWaves);
  guest::write8(game::core::kDifficulty, 0);
  guest::write8(d + 172, 2);
  guest::write32(d + 180, 10);
  guest::write16(d + 176, 0);
  game::ch5FinalRingWaves(static_cast<int32_t>(d));
  const std::vector<uint32_t> bullets = with_update(4, 0x8C0C172C);
  ASSERT_EQ(bullets.size(), 20u);
  const auto kinds = calls(fn::kHitInit);
  ASSERT_GE(kinds.size(), 20u);
  const uint32_t first = guest::read32(bullets[0] + 112);
  for (uint32_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(testing::Message() << "bullet " << i);
    const uint32_t b = bullets[i];
    EXPECT_EQ(guest::read32(b + 112) - first, (i / 2) * (0x10000u / 10u));
    EXPECT_EQ(static_cast<int32_t>(guest::read32(b + 116)), i % 2 == 0 ? 64 : -64);
    EXPECT_EQ(kinds[kinds.size() - 20 + i].words[0], b + 32);
    EXPECT_EQ(kinds[kinds.size() - 20 + i].words[1], (i / 2) % 4 < 2 ? 17u : 34u);
  }
  EXPECT_EQ(guest::read32(d + 180), 12u);
}

TEST_F(Final, TimeUpDuringTheAttacksLeavesAtState7) {
  guest::write8(d, 6);
  guest::write16(d + 100, 1200);
  guest::write8(d + 160, 2);
  guest::write8(d + 6, 1);
  guest::write8(d + 2, 5);
  guest::write8(d + 3, 6);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 7);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 8) << "state 7 and state 8's steps in one frame";
  EXPECT_EQ(count(fn::kSequenceStop), 2u);
  EXPECT_EQ(guest::read8(d + 133), 0);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 9);
}

TEST_F(Final, ClosingRingsComeAt3345566) {
  literals({{0x8C0C1050, 10.0f}, {0x8C0C120C, 1.0f}, {0x8C0C1208, 1.0f}, {0x8C0C1214, 0.5f}});
  word(0x8C0C1204, 0);
  guest::write8(d, 11);
  guest::write8(d + 1, 255);
  guest::write8(game::chapter5::kRingCloseRequest, 1);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(count(fn::kCh5FinalRingClose), 1u);
  EXPECT_EQ(guest::read8(game::chapter5::kRingCloseRequest), 0);
  EXPECT_EQ(state(), 11);
  guest::write8(game::stage::kStagePart, 4);
  guest::write8(game::stage::kJoinedPlayers, 1);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(state(), 12);
  EXPECT_EQ(count(fn::kVibrationStart), 1u);
  std::vector<int> intervals;
  int last = 0;
  for (int n = 1; n <= 60; ++n) {
    const size_t before = count(fn::kExplosionRing);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    if (count(fn::kExplosionRing) != before) {
      intervals.push_back(n - last);
      last = n;
    }
  }
  ASSERT_GE(intervals.size(), 8u);
  EXPECT_EQ(std::vector<int>(intervals.begin(), intervals.begin() + 8), (std::vector<int>{3, 3, 4, 4, 5, 5, 6, 6}));
  // Each ring smaller by 0.5 until the step reaches 12; from then the size stays.
  std::vector<float> sizes;
  for (const auto& c : calls(fn::kExplosionRing))
    sizes.push_back(fr(c, 1));
  ASSERT_GE(sizes.size(), 9u);
  EXPECT_EQ(std::vector<float>(sizes.begin(), sizes.begin() + 9),
            (std::vector<float>{10.0f, 9.5f, 9.0f, 8.5f, 8.0f, 7.5f, 7.0f, 7.0f, 7.0f}));
}

// The explosions' sound 259 and music 9 start once, in the update in which
// the closing sub-step, counted up from 0, reaches 2.
TEST_F(Final, TheExplosionsSoundAndMusicStartWhenTheSubStepReaches2) {
  quiet({fn::kSequencePlay});
  guest::write8(d, 12);
  guest::write8(d + 232, 0);
  guest::write16(d + 280, 12);
  guest::write16(d + 100, 0);
  for (int n = 1; n <= 4; ++n) {
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    EXPECT_EQ(count(fn::kSequencePlay), n >= 2 ? 1u : 0u) << "frame " << n;
  }
  EXPECT_EQ(calls(fn::kSequencePlay).at(0).words[1], 9u);
  EXPECT_EQ(calls(fn::kSoundPlay).back().words[1], 259u);
  EXPECT_EQ(guest::read8(d + 232), 3);
}

TEST_F(Final, AChainSlotWhoseBulletsBlockServesAnotherTaskIsLetGo) {
  // The fan's bullets are real tasks here, so that one can go and its block
  // be taken.
  direct_double(fn::kCh5FinalChainBullet).answers([](const CallArgs&) {
    CallResult r{};
    r.int_word = game::taskCreate(0x8C0C2010, 0, 172, 4);
    return r;
  });
  game::ch5FinalUpdate(d, 0, 0, 0, 0); // states 0 and 1: the slots are cleared
  guest::write8(d + 188, 1);
  guest::write8(d + 189, 2);
  guest::write16(d + 190, 0);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  ASSERT_EQ(count(fn::kCh5FinalChainBullet), 2u);
  const uint32_t b0 = guest::read32(d + 200), b1 = guest::read32(d + 204);
  // Bullet 0 is removed before the battle's next update and its block taken.
  guest::write8(b1 - 24, 200);
  game::taskRemoveLevel(4, 199);
  const uint32_t other = game::taskCreate(0x8C0C2014, 0, 172, 4);
  ASSERT_EQ(other, b0);
  guest::write32(other + 168, 0x1234);
  for (int n = 0; n < 5; ++n)
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
  ASSERT_EQ(count(fn::kCh5FinalChainBullet), 4u);
  EXPECT_EQ(calls(fn::kCh5FinalChainBullet)[2].words[3], 0u) << "slot 0 starts a new chain";
  EXPECT_EQ(calls(fn::kCh5FinalChainBullet)[3].words[3], b1);
  EXPECT_EQ(guest::read32(other + 168), 0x1234u) << "no link written into the other task";
  EXPECT_EQ(guest::read32(b1 + 168), guest::read32(d + 204));
}

TEST_F(Final, AWaveOfAnUnknownDifficultyStopsAtTheFirstBulletWithoutATask) {
  release(fn::kCh5FinalRingWaves);
  quiet({fn::kRandomNext});
  guest::write8(game::core::kDifficulty, 3);
  guest::write8(d + 172, 2);
  guest::write16(d + 174, 0);
  guest::write16(d + 176, 0);
  guest::write32(d + 180, 0x7FFFFFF0); // the task data's own, never set for this difficulty
  testkit::AllocationSwitch heap;
  heap.fail_after(7);
  game::ch5FinalRingWaves(static_cast<int32_t>(d));
  EXPECT_EQ(heap.allocations(), 7u) << "seven bullets, then the first refusal ends the wave";
  EXPECT_EQ(guest::read16(d + 174), 1) << "the wave still counts";
}

TEST_F(Final, NoTaskStillLoadsTheSoundsAndSetsTheFlag) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  guest::write8(game::stage::kFinalBattle, 0);
  game::ch5FinalCreate(0, 0, 0, 0);
  EXPECT_EQ(count(fn::kSoundLoadBanks), 2u);
  EXPECT_EQ(guest::read8(game::stage::kFinalBattle), 1);
}

// State 3 eases the battle from its start to its end point on a cosine of
// its ease word; each update steps its three motions' frames.
TEST_F(Final, TheArrivalEasesFromItsStartToItsEndPoint) {
  literals({{0x8C0C0A18, 0.5f}, {0x8C0C14F8, 0.75f}});
  guest::write8(d, 3);
  guest::write_float(d + 128, 0.0f);
  for (uint32_t i = 0; i < 3; ++i) {
    guest::write_float(d + 248 + 4 * i, 10.0f * (i + 1));
    guest::write_float(d + 260 + 4 * i, -100.0f * (i + 1));
  }
  const size_t steps = count(fn::kModelMotionStep);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  ASSERT_EQ(state(), 3);
  const float w = 0.5f + game::njCos(256) * 0.5f;
  EXPECT_EQ(std::vector<float>({f(d + 104), f(d + 108), f(d + 112)}),
            std::vector<float>({w * 10.0f + (1.0f - w) * -100.0f, w * 20.0f + (1.0f - w) * -200.0f,
                                -300.0f * (1.0f - w) + w * 30.0f}));
  const auto all = calls(fn::kModelMotionStep);
  ASSERT_EQ(all.size() - steps, 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    const auto& c = all[steps + k];
    EXPECT_EQ(std::vector<uint32_t>(c.words, c.words + 4), std::vector<uint32_t>({1, 0x40000 + k, 0, d + 236 + 4 * k}));
    EXPECT_EQ(fr(c, 0), 0.75f);
  }
}

// The draw files the battle's hit record only in camera mode 1 and only while
// byte 133 is set; with byte 132 set only the main model is drawn.
TEST_F(Final, DrawFilesTheHitRecordOnlyInCameraMode1) {
  quiet({fn::kHitFile, fn::kModelDrawMotion});
  for (uint32_t a = 0x8C1D1528; a < 0x8C1D1544; a += 4)
    guest::write32(a, 0);
  guest::write8(d + 7, 0);
  guest::write8(d + 20, 1);
  struct Case {
    uint8_t mode, filed, main_only;
    size_t files, models;
  };
  for (const Case c :
       {Case{0, 1, 0, 0, 3}, Case{1, 1, 0, 1, 3}, Case{1, 0, 0, 0, 3}, Case{2, 1, 0, 0, 3}, Case{1, 1, 1, 1, 1}}) {
    guest::write8(kCamera, c.mode);
    guest::write8(d + 133, c.filed);
    guest::write8(d + 132, c.main_only);
    const size_t files = count(fn::kHitFile), models = count(fn::kModelDrawMotion);
    game::ch5FinalDraw(static_cast<int32_t>(d), Word(0), Word(0), Word(0), 0, 0, 0, 0);
    SCOPED_TRACE(testing::Message() << "mode " << int{c.mode} << " filed " << int{c.filed});
    ASSERT_EQ(count(fn::kHitFile) - files, c.files);
    if (c.files != 0) {
      EXPECT_EQ(std::vector<uint32_t>({calls(fn::kHitFile).back().words[0], calls(fn::kHitFile).back().words[1]}),
                std::vector<uint32_t>({3, d + 300}));
    }
    EXPECT_EQ(count(fn::kModelDrawMotion) - models, c.models);
  }
}

// The flash's sprite number is set to 0x10A00 on the frames whose blink count
// is even, the first one included.
TEST_F(Final, TheFlashSpriteIsSetOnEvenBlinkCounts) {
  guest::write8(d, 13); // a state with no step
  guest::write8(d + 7, 1);
  guest::write8(d + 9, 0);
  std::vector<uint32_t> sprites;
  for (int n = 0; n < 4; ++n) {
    guest::write32(d + 12, 5);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    sprites.push_back(guest::read32(d + 12));
  }
  EXPECT_EQ(sprites, (std::vector<uint32_t>{0x10A00, 5, 0x10A00, 5}));
  EXPECT_EQ(guest::read8(d + 9), 4);
}

// State 9 dims a flash by 15 a frame and puts it out at 0.
TEST_F(Final, TheFlashDimsBy15AndGoesOutAt0) {
  quiet({testkit::callee::kSequenceSetVolume});
  guest::write8(d, 9);
  guest::write8(d + 7, 1);
  guest::write8(d + 8, 30);
  guest::write16(d + 100, 0);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(guest::read8(d + 8), 15);
  EXPECT_EQ(guest::read8(d + 7), 1);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  EXPECT_EQ(guest::read8(d + 8), 0);
  EXPECT_EQ(guest::read8(d + 7), 0);
}

// A charge particle of kind 2 at the battle's matrix, sized by its two charge
// words.
TEST_F(Final, ChargeParticlesTakeTheBattlesMatrixAndChargeSizes) {
  release(fn::kCh5FinalCharge);
  quiet({fn::kChargeParticleCreate});
  literal(0x8C0C0704, 7.0f);
  guest::write_float(d + 24, 3.0f);
  guest::write_float(d + 28, 5.0f);
  game::ch5FinalCharge(static_cast<int32_t>(d));
  const auto c = calls(fn::kChargeParticleCreate).at(0);
  EXPECT_EQ(std::vector<uint32_t>(c.words, c.words + 4), std::vector<uint32_t>({2, d, d + 20, d + 36}));
  EXPECT_EQ(std::vector<float>({fr(c, 0), fr(c, 1), fr(c, 2)}), std::vector<float>({3.0f, 5.0f, 7.0f}));
}

// An orb's and a spiral bullet's records as made, for an even and an odd
// kind: the orb's two sprite attributes by the kind's bit 0, its speeds and
// angle; the spiral bullet's centre, distance, growth, angle, turn and first
// sprite; each hit record of 1 point on its own shape list.
TEST_F(Final, OrbsAndSpiralBulletsAreMadeWithTheirRecords) {
  release(fn::kCh5FinalOrb);
  direct_double(fn::kHitInit).answers([](const CallArgs& a) {
    guest::write8(a.int_words[0] + 2, static_cast<uint8_t>(a.int_words[1]));
    return CallResult{};
  });
  literals({{0x8C0C1DE0, 3.5f}, {0x8C0C1984, 4.5f}, {0x8C0C1988, 5.5f}, {0x8C0C198C, 6.5f}});
  constexpr uint32_t kPoint = 0x8C340000;
  guest::write_float(kPoint, 11.0f);
  guest::write_float(kPoint + 4, 12.0f);
  guest::write_float(kPoint + 8, 13.0f);
  struct Case {
    uint8_t kind;
    uint32_t glow, core;
  };
  for (const Case c : {Case{34, 0x810000, 0x1840000}, Case{17, 0x800000, 0x1870000}}) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind});
    const uint32_t o = game::ch5FinalOrb(c.kind, kPoint, Word(0x1234), 2.25f, 7.25f, 0.75f);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(std::vector<float>({f(o), f(o + 4), f(o + 8), f(o + 12), f(o + 24), f(o + 28), f(o + 96), f(o + 100),
                                  f(o + 104), f(o + 116), f(o + 120), f(o + 124)}),
              std::vector<float>({11.0f, 12.0f, 0.0f, 3.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.25f, 7.25f, 0.75f}));
    EXPECT_EQ(std::vector<uint32_t>(
                  {guest::read8(o + 108), guest::read32(o + 112), guest::read32(o + 128), guest::read32(o + 132)}),
              std::vector<uint32_t>({0, 0x1234, c.glow, c.core}));
    const auto orb_hit = calls(fn::kHitInit).back();
    EXPECT_EQ(
        std::vector<uint32_t>({orb_hit.words[0], orb_hit.words[1] & 0xFF, orb_hit.words[2] & 0xFFFF,
                               orb_hit.words[3] & 0xFFFF, orb_hit.args.stack_words[0], orb_hit.args.stack_words[1]}),
        std::vector<uint32_t>({o + 32, c.kind, 1, 1, 0x8C107B18, 0x8C107B18}));

    const uint32_t b = game::ch5FinalSpiralBullet(c.kind, kPoint, Word(0x2345), Word(0x40), 1.25f);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(std::vector<float>({f(b), f(b + 4), f(b + 8), f(b + 12), f(b + 16), f(b + 20), f(b + 24), f(b + 28),
                                  f(b + 104), f(b + 108), f(b + 120), f(b + 124)}),
              std::vector<float>({11.0f, 12.0f, 0.0f, 4.5f, 0.0f, 0.0f, 0.0f, 5.5f, 11.0f, 12.0f, 6.5f, 1.25f}));
    EXPECT_EQ(std::vector<uint32_t>({guest::read8(b + 96), guest::read8(b + 97), guest::read32(b + 100),
                                     guest::read32(b + 112), guest::read32(b + 116), guest::read32(b + 128)}),
              std::vector<uint32_t>({0, 0, 0, 0x2345, 0x40, 0x1030C}));
    const auto bullet_hit = calls(fn::kHitInit).back();
    EXPECT_EQ(std::vector<uint32_t>({bullet_hit.words[0], bullet_hit.words[1] & 0xFF, bullet_hit.words[2] & 0xFFFF,
                                     bullet_hit.words[3] & 0xFFFF, bullet_hit.args.stack_words[0],
                                     bullet_hit.args.stack_words[1]}),
              std::vector<uint32_t>({b + 32, c.kind, 1, 1, 0x8C107B10, 0x8C107B10}));
  }
}

// An orb and a spiral bullet each move by the move they keep: the orb along
// its heading at its speed, raised towards its top; the spiral bullet round
// its centre at a growing distance.
TEST_F(Final, OrbsAndSpiralBulletsMoveByTheMoveTheyKeep) {
  release(fn::kCh5FinalOrb);
  for (uint32_t bounds : {0x8C0C1C74u, 0x8C0C1874u})
    literals({{bounds, -1000.0f}, {bounds + 4, 1000.0f}, {bounds + 8, -1000.0f}, {bounds + 12, 1000.0f}});
  literal(0x8C0C198C, 10.0f);
  constexpr uint32_t kPoint = 0x8C340000;
  guest::write_float(kPoint, 5.0f);
  guest::write_float(kPoint + 4, 6.0f);
  const auto ready = [](uint32_t b) {
    guest::write8(b + 35, 0);
    guest::write16(b + 40, 1);
  };
  const uint32_t o = game::ch5FinalOrb(34, kPoint, Word(0x2000), 2.0f, 4.0f, 0.5f);
  ASSERT_NE(o, 0u);
  ready(o);
  guest::write8(o + 108, 2);
  game::ch5FinalOrbUpdate(o);
  EXPECT_EQ(f(o + 116), 2.5f);
  EXPECT_NE(f(o + 16), 0.0f);
  EXPECT_NE(f(o + 20), 0.0f);
  EXPECT_EQ(f(o), 5.0f + f(o + 16));
  EXPECT_EQ(f(o + 4), 6.0f + f(o + 20));

  const uint32_t b = game::ch5FinalSpiralBullet(17, kPoint, Word(0x1000), Word(0x100), 1.5f);
  ASSERT_NE(b, 0u);
  ready(b);
  game::ch5FinalSpiralBulletUpdate(b);
  const float x = game::njSin(0x1100) * 11.5f + 5.0f, y = game::njCos(0x1100) * 11.5f + 6.0f;
  EXPECT_EQ(std::vector<float>({f(b), f(b + 4), f(b + 16), f(b + 20), f(b + 120)}),
            std::vector<float>({x, y, x - 5.0f, y - 6.0f, 11.5f}));
  EXPECT_EQ(guest::read32(b + 112), 0x1100u);
}

// The battle aims at the one ship in play, or between both.
TEST_F(Final, AimsAtTheShipInPlayOrBetweenBoth) {
  release(fn::kCh5FinalAim);
  quiet({fn::kMathAtan2});
  literals({{0x8C0BF890, 0.5f}, {0x8C0BF898, 1.0f}});
  constexpr uint32_t kFrom = 0x8C340000;
  guest::write_float(kFrom, 1.0f);
  guest::write_float(kFrom + 4, 2.0f);
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write_float(kShips[p] + 96, p == 0 ? 10.0f : 30.0f);
    guest::write_float(kShips[p] + 100, p == 0 ? 100.0f : 300.0f);
  }
  struct Case {
    uint8_t joined;
    float x, y;
  };
  for (const Case c : {Case{1, 10.0f, 100.0f}, Case{2, 30.0f, 300.0f}, Case{3, 20.0f, 200.0f}}) {
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    game::ch5FinalAim(kFrom);
    const auto atan = calls(fn::kMathAtan2).back();
    EXPECT_EQ(std::vector<float>({fr(atan, 0), fr(atan, 1)}), std::vector<float>({-(c.x - 1.0f), c.y - 2.0f}))
        << int(c.joined);
  }
}

// The moving rings' first speed, 256 at difficulty 0 and 1 and 384 at any
// other, 16 more at each point up to 512; the ring waves' bullets a wave, 10,
// 20 and 30 by difficulty (any other leaving the count).
TEST_F(Final, RingSpeedAndWaveSizeByDifficulty) {
  release(fn::kCh5FinalMoveRings);
  release(fn::kCh5FinalRingWaves);
  quiet({fn::kRandomFloat, fn::kRandomNext});
  literals({{0x8C0C041C, 1.0f}, {0x8C0C0420, 1.0f}});
  word(0x8C0C0418, 0);
  struct Case {
    uint8_t difficulty;
    int32_t speed;
    uint32_t bullets;
  };
  for (const Case c : {Case{0, 256, 10}, Case{1, 256, 20}, Case{2, 384, 30}, Case{3, 384, 77}}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << int{c.difficulty});
    guest::write8(game::core::kDifficulty, c.difficulty);
    guest::write8(d + 160, 1);
    guest::write32(d + 168, 1);
    guest::write16(d + 100, 59);
    game::ch5FinalMoveRings(static_cast<int32_t>(d));
    EXPECT_EQ(guest::read8(d + 160), 1) << "waits for the stage timer's 60";
    game::ch5FinalMoveRings(static_cast<int32_t>(d));
    EXPECT_EQ(guest::read8(d + 160), 2);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 168)), c.speed);
    game::ch5FinalMoveRings(static_cast<int32_t>(d));
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 168)), c.speed + 16) << "the first point";
    guest::write8(d + 172, 1);
    guest::write_float(d + 128, 0.0f);
    guest::write32(d + 180, 77);
    game::ch5FinalRingWaves(static_cast<int32_t>(d));
    EXPECT_EQ(guest::read8(d + 172), 2);
    EXPECT_EQ(guest::read32(d + 180), c.bullets);
  }
  for (const auto& [before, after] : {std::pair<int32_t, int32_t>{495, 511}, {496, 512}, {497, 512}, {512, 512}}) {
    guest::write8(d + 160, 2);
    guest::write32(d + 168, static_cast<uint32_t>(before));
    game::ch5FinalMoveRings(static_cast<int32_t>(d));
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 168)), after) << before;
  }
}

// A lost ship: the moving rings 256 slower, never below 128, once the first
// point is picked (sub-state 2 on); the ring waves 16 bullets fewer, never
// below 10.
TEST_F(Final, ALostShipSlowsTheRingsAndThinsTheWaves) {
  release(fn::kCh5FinalMoveRings);
  release(fn::kCh5FinalRingWaves);
  quiet({fn::kRandomFloat, fn::kRandomNext});
  guest::write8(game::stage::kBattleFlags, 4);
  struct Rings {
    uint8_t step;
    int32_t before, after;
  };
  for (const Rings c :
       {Rings{4, 640, 384}, Rings{4, 385, 129}, Rings{4, 384, 128}, Rings{4, 200, 128}, Rings{1, 640, 640}}) {
    guest::write8(d + 160, c.step);
    guest::write16(d + 162, 1); // no volley this frame
    guest::write16(d + 100, 0);
    guest::write32(d + 168, static_cast<uint32_t>(c.before));
    game::ch5FinalMoveRings(static_cast<int32_t>(d));
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 168)), c.after) << "step " << int{c.step} << " " << c.before;
  }
  for (const auto& [before, after] : {std::pair<int32_t, int32_t>{30, 14}, {27, 11}, {26, 10}, {20, 10}}) {
    guest::write8(d + 172, 2);
    guest::write16(d + 176, 1); // no wave this frame
    guest::write32(d + 180, static_cast<uint32_t>(before));
    game::ch5FinalRingWaves(static_cast<int32_t>(d));
    EXPECT_EQ(static_cast<int32_t>(guest::read32(d + 180)), after) << before;
  }
  guest::write8(game::stage::kBattleFlags, 0);
  guest::write32(d + 180, 30);
  guest::write16(d + 176, 1);
  game::ch5FinalRingWaves(static_cast<int32_t>(d));
  EXPECT_EQ(guest::read32(d + 180), 30u) << "no loss, no change";
}

// Step 2 of the ring moves picks the next end point on the far side of the
// centre.
TEST_F(Final, RingMovesPickTheirNextEndOnTheOtherSide) {
  release(fn::kCh5FinalMoveRings);
  quiet({fn::kRandomFloat});
  literals({{0x8C0BFF9C, 5.0f},
            {0x8C0BFFA0, 60.0f},
            {0x8C0BFF44, 5.0f},
            {0x8C0BFF48, 70.0f},
            {0x8C0BFFA4, 5.0f},
            {0x8C0BFFA8, 80.0f}});
  for (const auto& [x, end] : {std::pair<float, float>{-1.0f, 60.0f}, {0.0f, 60.0f}, {1.0f, -70.0f}}) {
    guest::write8(d + 160, 2);
    guest::write_float(d + 104, x);
    game::ch5FinalMoveRings(static_cast<int32_t>(d));
    EXPECT_EQ(std::vector<float>({f(d + 260), f(d + 264)}), std::vector<float>({end, 80.0f})) << x;
    EXPECT_EQ(guest::read8(d + 160), 3);
  }
  // Step 3 eases on by the ring speed each update.
  guest::write8(d + 160, 3);
  guest::write_float(d + 128, 0.0f);
  guest::write32(d + 168, 256);
  game::ch5FinalMoveRings(static_cast<int32_t>(d));
  EXPECT_EQ(f(d + 128), 256.0f);
}

// A chain fan's bullets start round the battle's place, each on its own slot,
// from the fan angle less the spread on either side.
TEST_F(Final, ChainFanBulletsStartAtTheBattlesPlace) {
  literals({{0x8C0C12D4, 10.0f}, {0x8C0C13A0, 2.0f}});
  std::vector<std::vector<float>> points;
  direct_double(fn::kLinkBulletCreate).answers([&](const CallArgs& a) {
    points.push_back({guest::read_float(a.int_words[3]), guest::read_float(a.int_words[3] + 4),
                      guest::read_float(a.int_words[3] + 8)});
    return CallResult{};
  });
  guest::write8(d, 12);
  guest::write_float(d + 104, 11.0f);
  guest::write_float(d + 108, 22.0f);
  guest::write8(d + 188, 1);
  guest::write8(d + 189, 4);
  guest::write16(d + 190, 0);
  guest::write32(d + 192, 0x8000);
  guest::write32(d + 196, 0x1000);
  for (uint32_t i = 0; i < 6; ++i)
    guest::write32(d + 200 + 4 * i, 0);
  game::ch5FinalUpdate(d, 0, 0, 0, 0);
  ASSERT_EQ(points.size(), 4u);
  for (const auto& p : points) {
    EXPECT_NEAR(std::hypot(p[0] - 11.0f, p[1] - 22.0f), 10.0f, 1e-3f) << "10 out from its place";
    EXPECT_EQ(p[2], 0.0f);
  }
}

// Charging (state 4), the flash brightens by 2 up to 255 and no further.
TEST_F(Final, TheChargesFlashBrightensBy2UpTo255) {
  for (const auto& [before, after] : {std::pair<uint8_t, uint8_t>{0, 2}, {253, 255}, {254, 254}, {255, 255}}) {
    guest::write8(d, 4);
    guest::write16(d + 100, 0);
    guest::write8(d + 8, before);
    game::ch5FinalUpdate(d, 0, 0, 0, 0);
    EXPECT_EQ(guest::read8(d + 8), after) << int{before};
  }
}

// An orb draws its glow and its core at their sizes (the pulse 0 here), and
// files its hit record once it has come out.
TEST_F(Final, OrbsDrawTheirGlowAndCoreAtTheirSizes) {
  release(fn::kCh5FinalOrb);
  quiet({fn::kRandomFloat, fn::kSpriteAtMatrix, fn::kHitFile});
  literal(0x8C0C1ABC, 0.5f);
  std::vector<std::pair<float, float>> sizes;
  const auto size_of = [&](const CallArgs& a) {
    sizes.emplace_back(guest::read_float(a.int_words[2]), guest::read_float(a.int_words[2] + 4));
    return CallResult{};
  };
  direct_double(fn::kSpriteAtMatrixDepth).answers(size_of);
  direct_double(fn::kSpriteAtMatrix).answers(size_of);
  constexpr uint32_t kPoint = 0x8C340000;
  guest::write_float(kPoint, 5.0f);
  guest::write_float(kPoint + 4, 6.0f);
  const uint32_t o = game::ch5FinalOrb(34, kPoint, Word(0), 2.0f, 4.0f, 0.5f);
  ASSERT_NE(o, 0u);
  guest::write_float(o + 96, 3.0f);
  guest::write_float(o + 100, 4.0f);
  guest::write_float(o + 104, 2.0f);
  guest::write8(o + 108, 1);
  game::ch5FinalOrbDraw(o);
  EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{3.0f, 4.0f}, {2.0f, 2.0f}}));
  EXPECT_EQ(calls(fn::kHitFile).at(0).words[1], o + 32);
}

} // namespace
} // namespace ch5test
