// The chapter 1 and chapter 5 sequences frame by frame: their states, the
// players' locking and hand-back, the poses the glides end on, the rings and
// side effects, the camera's path view, and a create without room.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/ships/tests/fixture.h"
#include "game/stage/globals.h"

namespace shipstest {
namespace {

namespace pl = game::player;
using StateRun = std::pair<uint32_t, uint32_t>;
using Sequences = ShipsTest;

// The sequence task of list 2 (the first one there).
uint32_t sequence() {
  // The result is a work area's address, or 0 with list 2 empty, so callers test it before reading
  // through it. As the first task is taken, an older sequence must be off the list before the next
  // one is created.
  const std::vector<uint32_t> list = ShipsTest::tasks(2);
  return list.empty() ? 0 : list[0];
}

// Runs frames for as long as go agrees and packs the states into runs: 0, 0, 1 becomes {0, 2}, {1,
// 1}. go is asked before a frame, so what it samples is the result of the frame before. The limit
// keeps a sequence that hangs from hanging the test.
template <class Go> std::vector<StateRun> trace(uint32_t work, Go go, uint32_t limit = 2000) {
  std::vector<StateRun> runs;
  for (uint32_t n = 0; n < limit && go(); ++n) {
    ShipsTest::frame();
    // The state is read after the frame, so an update that changes it counts towards the new
    // state. A first run of {0, 22} thus means that update 23 was the one that left state 0.
    const uint32_t s = guest::read8(work + kState);
    if (runs.empty() || runs.back().first != s)
      runs.push_back({s, 1});
    else
      ++runs.back().second;
  }
  return runs;
}

// Needs all three bits of 0x2A set in both players' flags and leaves the other bits open, since
// hiding a ship, for instance, changes the same byte. The hold mask has one bit to a player, hence
// 3.
void expect_locked() {
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read8(ShipsTest::player(p) + pl::kLockFlags) & 0x2A, 0x2A) << p;
  EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 3);
}

// Counterpart of expect_locked, with a wider mask: 0x2F adds bits 0 and 2 to the lock's 0x2A, and
// all five must be clear. The speed is the value particular to the sequence under test, compared
// exactly.
void expect_released(float speed) {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = ShipsTest::player(p);
    EXPECT_EQ(guest::read8(P + pl::kLockFlags) & 0x2F, 0) << p;
    EXPECT_EQ(guest::read_float(P + pl::kSpeed), speed);
    EXPECT_EQ(guest::read16(P + pl::kShipHit + 8), 1);
  }
  EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
}

// Follows chapter 5 from its create to the hand-back. The doubles are built before the create so
// that no effect call can reach the real entries.
TEST_F(Sequences, ChapterFiveFliesFourGlidesAndWaitsForTheFlatView) {
  Effects effects;
  game::ch5Ships();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  EXPECT_EQ(guest::read8(game::stage::kBattleFlags) & 0x0A, 0x0A);
  expect_locked();
  std::vector<uint32_t> view;
  uint32_t n = 0;
  // Samples the flat view before each frame and lets state 5 run for 30 frames: n reaches 30 on
  // the thirtieth question asked in that state, which ends the trace. Nothing sets the flat view
  // meanwhile, so the sequence has to keep waiting.
  const auto runs = trace(work, [&] {
    view.push_back(guest::read8(kCamera + pl::kCameraFlatView));
    return guest::read8(work + kState) != 5 || ++n < 30;
  });
  EXPECT_EQ(runs, (std::vector<StateRun>{{0, 22}, {1, 171}, {2, 51}, {3, 190}, {4, 128}, {5, 30}}));
  // The path view from update 140 of state 3: 23 + 171 + 51 + 140 updates in.
  EXPECT_EQ(view[23 + 171 + 51 + 139], 1u);
  // view[k] is taken before update k + 1. Index 384 therefore still shows the value ahead of
  // update 385, and index 385 is the first sample after it.
  EXPECT_EQ(view[23 + 171 + 51 + 140], 0u);
  // Thirty updates of waiting must not have let the players go.
  expect_locked();
  // The glide ended on the hand-back pose, word for word.
  for (uint32_t i = 0; i < 2; ++i) {
    // Exact comparison is intended: the last step of a glide has to land on the pose itself, not
    // close to it. Positions and angles are three words to a ship, 12 bytes apart, and the two
    // ships mirror each other in x and roll.
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i), i == 0 ? -10.0f : 10.0f);
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 4), -16.0f);
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 8), 0.0f);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i), 0x4000u);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i + 8), i == 0 ? static_cast<uint32_t>(-0x20000) : 0x20000u);
  }
  // Rings: slot 0's at updates 8 and 32 of state 3, slot 1's at 38 and 62.
  ASSERT_EQ(effects.rings.size(), 4u);
  EXPECT_EQ(effects.sides.size(), 4u);
  // The boss arrival sets the flat view: the hand-back follows on the next update.
  guest::write8(kCamera + pl::kCameraFlatView, 1);
  // The test plays the boss arrival's part by writing the flag itself, so this single frame must
  // do the whole hand-back: positions, turn effects, release and the end of the task.
  frame();
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read_float(player(p) + pl::kPosition), p == 0 ? -10.0f : 10.0f);
  EXPECT_EQ(effects.turn.calls().size(), 2u);
  expect_released(2.5f);
  // work points at the task's data, and the header lies kTaskHeader bytes below it. A non-zero
  // countdown there marks a task that has been ended but may still be on its list.
  EXPECT_NE(guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
}

TEST_F(Sequences, ChapterFiveRingsAndSideEffectsCarryTheirRecords) {
  Effects effects;
  // Set before the create so that the two ships differ in polarity and the ring check can tell
  // their sprites apart.
  guest::write8(player(1) + pl::kPolarity, 1);
  game::ch5Ships();
  const uint32_t work = sequence();
  uint32_t frames = 0;
  std::vector<uint32_t> ring_frames;
  while (guest::read8(work + kState) != 4 && frames < 1000) {
    const size_t before = effects.rings.size();
    frame();
    ++frames;
    // Numbers the frame within state 3. Update 245 enters the state and becomes 0, so the first
    // ring, at 8, is made on update 253. Rings made in one frame would be noted once, which the
    // expected list of four would expose.
    if (effects.rings.size() != before)
      ring_frames.push_back(frames - (23 + 171 + 51));
  }
  // Ring 2 follows ring 1 by 24 updates, and the ship in slot 1 runs 30 behind slot 0: 8 + 30 = 38
  // and 32 + 30 = 62.
  EXPECT_EQ(ring_frames, (std::vector<uint32_t>{8, 32, 38, 62}));
  // Sides: delays 30 for the slot-0 ship, 0 for slot 1; flags by side and ship.
  ASSERT_EQ(effects.sides.size(), 4u);
  // The effects come in pairs, k / 2 being the ship and k % 2 the side. Bit 7 of the flags is the
  // ship and bit 0 the side, so k = 3 gives 0x81.
  const uint32_t flags[4] = {0x00, 0x01, 0x80, 0x81}, delays[4] = {30, 30, 0, 0};
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(effects.sides[k].words[0], work);
    // The second argument points at the ship's own 64-byte matrix in the work area, so k = 2 and 3
    // expect the one 64 bytes in.
    EXPECT_EQ(effects.sides[k].words[1], work + game::ships::kMatrices + 64 * (k / 2));
    // The masks keep the comparison to the byte and halfword that matter in these arguments.
    EXPECT_EQ(effects.sides[k].words[2] & 0xFF, flags[k]);
    EXPECT_EQ(effects.sides[k].words[3] & 0xFFFF, delays[k]);
    // Each side effect's phase: +1 at the second key, +1 with ring 2.
    EXPECT_EQ(guest::read8(effects.sides[k].task + 39), 2);
  }
  // Bytes 45 and 49 are the record's padding, left as the stack had them.
  expect_rings(effects.rings, {1.25f, 1.125f, 2.5f, 0.375f, 2.5f, 0.0f, 1.0f, 0.0f, 0x000A0003, 0},
               {1.5f, 1.0f, 0.0f, 0.875f, 3.5f, 0.625f, 0.5f, 0.03125f, 0xFFF80001, 0x003200FF},
               {0x01800000, 0x01840000});
  for (uint32_t k = 0; k < 4; ++k) {
    // The record's first word is an address within the work area, not a copy of the centre. Both
    // rings of a ship share one 12-byte point.
    EXPECT_EQ(effects.rings[k].record[0], work + kRingPoints + 12 * (k / 2)) << k;
    EXPECT_EQ(effects.rings[k].angles, (std::vector<uint32_t>{0, 0, 0})) << k;
  }
  // Ring 1 ended by the ring step; ring 2 left to itself.
  EXPECT_NE(guest::read8(effects.rings[0].task - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  // The non-zero countdown of ring 1 beside the zero of ring 2 shows that the step ended the one
  // and left the other running.
  EXPECT_EQ(guest::read8(effects.rings[1].task - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  // Counts sound 17 alone, one for each ship, and lets other sounds pass.
  size_t ring_sounds = 0;
  for (const auto& c : effects.sound.calls())
    ring_sounds += c.words[1] == 17;
  EXPECT_EQ(ring_sounds, 2u);
}

// Chapter 1 waits in state 6 for the ships' side effects and treats the ships separately. The
// doubled effects sit on a list that frames do not run, so they stay alive until the test ends
// them by hand.
TEST_F(Sequences, ChapterOneHandsEachShipBackWhenItsSideEffectEnds) {
  Effects effects;
  game::ch1ShipsSequence();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  const auto runs = trace(work, [&] { return guest::read8(work + kState) != 6; });
  // The runs add up to 518 updates, the last of which enters state 6. No update of state 6 has run
  // yet, so neither ship has been handed back at this point.
  EXPECT_EQ(runs, (std::vector<StateRun>{{0, 22}, {1, 171}, {2, 50}, {3, 86}, {4, 60}, {5, 128}, {6, 1}}));
  // Each ship's second ring sounds 17.
  std::vector<uint32_t> sounds;
  for (const auto& c : effects.sound.calls())
    sounds.push_back(c.words[1]);
  // Stricter than the chapter 5 count: these two must be the only sounds in the whole flight.
  EXPECT_EQ(sounds, (std::vector<uint32_t>{17, 17}));
  for (uint32_t i = 0; i < 2; ++i) {
    // The pose is tested in the work area, since the players themselves have not been moved yet.
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i), i == 0 ? -10.0f : 10.0f);
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 4), -20.0f);
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 8), 0.0f);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i), 0x4000u);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i + 4), 0u);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i + 8), i == 0 ? static_cast<uint32_t>(-0x40000) : 0x40000u);
  }
  // One call at the speed entry is expected by now, with zero in the low halfword of its second
  // argument.
  ASSERT_EQ(effects.speed.calls().size(), 1u);
  EXPECT_EQ(effects.speed.calls()[0].words[1] & 0xFFFF, 0u);
  // Ship 1's first side effect ends: ship 1 goes back, ship 0 waits.
  game::taskEnd(effects.sides[2].task);
  // Effects 2 and 3 belong to ship 1, and ending the first of that pair is enough for this frame
  // to return the ship.
  frame();
  EXPECT_EQ(guest::read_float(player(1) + pl::kPosition), 10.0f);
  // Player 0 still stands at the x it had before the sequence, because the final pose is written
  // to a player only when that ship is handed back.
  EXPECT_EQ(guest::read_float(player(0) + pl::kPosition), -3.0f);
  EXPECT_EQ(effects.turn.calls().size(), 1u);
  // Returning ship 1 does not unlock it: both players stay held until the last ship is back.
  expect_locked();
  // Ship 0's is gone altogether (ended and removed): it counts as ended.
  game::taskEnd(effects.sides[0].task);
  // taskRemove takes the list and the header's address, whereas taskEnd takes the data address,
  // hence the subtraction.
  game::taskRemove(6, effects.sides[0].task - game::core::kTaskHeader);
  frame();
  EXPECT_EQ(guest::read_float(player(0) + pl::kPosition), -10.0f);
  expect_released(1.5f);
  EXPECT_NE(guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
}

// Covers what the state test above leaves out: the frames on which rings appear, the arguments
// passed to the effects, the records, and the two points where one glide takes over from another.
TEST_F(Sequences, ChapterOneRingsCarryTheirRecordsAndTheLastGlideStartsWhereTheTurnEnds) {
  Effects effects;
  guest::write8(player(1) + pl::kPolarity, 1);
  game::ch1ShipsSequence();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  uint32_t frames = 0, glide = 0;
  std::vector<uint32_t> ring_frames;
  while (guest::read8(work + kState) != 5 && frames < 1000) {
    const size_t before = effects.rings.size();
    frame();
    ++frames;
    // Update 244 is the first to show state 3 and is numbered 1 here. The chapter 5 test numbers
    // its entering update 0, so 9 here and 8 there fall at the same distance from the change of
    // state.
    if (effects.rings.size() != before)
      ring_frames.push_back(frames - (22 + 171 + 50));
    // The && keeps glide from counting outside state 4, so the block runs once, on the frame that
    // first shows that state. The positions are then still those left by the ring glide's last
    // update.
    if (guest::read8(work + kState) == 4 && glide++ == 0) {
      // The ring glide ends on the second pose, its y drifted 0.125 by each of its 86 updates.
      const float want[6] = {-6.0f, 3.0f + 10.75f, 0.5f, 6.0f, -3.0f + 10.75f, 0.5f};
      // Words 0 to 2 are ship 0 and 3 to 5 ship 1, which makes the expected y values 13.75 and
      // 7.75. Steps of 0.125 are exactly representable, so 86 of them add up without rounding
      // error.
      for (uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ(guest::read_float(work + kPositions + 4 * k), want[k]) << k;
    }
  }
  // Counted from the first ring-glide update: slot 1 is 30 updates later.
  EXPECT_EQ(ring_frames, (std::vector<uint32_t>{9, 33, 39, 63}));
  ASSERT_EQ(effects.sides.size(), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(effects.sides[k].words[0], work);
    EXPECT_EQ(effects.sides[k].words[1], work + game::ships::kMatrices + 64 * (k / 2));
    EXPECT_EQ(effects.sides[k].words[2] & 0xFF, (k / 2) * 0x80 + k % 2);
    EXPECT_EQ(effects.sides[k].words[3] & 0xFFFF, k < 2 ? 30u : 0u);
    // Compared as bits, because a floating-point comparison would also accept -0.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(effects.sides[k].f0), 0u);
    // Its phase: +1 at the second key, +1 with ring 2.
    EXPECT_EQ(guest::read8(effects.sides[k].task + 39), 2) << k;
  }
  // The turn's last update is the glide's start: positions and angles as they stand.
  for (uint32_t w = 0; w < 24; w += 4) {
    // Six words cover both ships' three components. Comparing raw words demands a copy of the pose
    // and not a recomputed one.
    EXPECT_EQ(guest::read32(work + kStartPos + w), guest::read32(work + kPositions + w)) << w;
    EXPECT_EQ(guest::read32(work + kStartAng + w), guest::read32(work + kAngles + w)) << w;
  }
  // The packed words read from the low half up: 0x000A0003 is flags 3 with an alpha step of 10,
  // 0xFFF80001 is flags 1 with a step of -8, and 0x003200FF is alpha 255 over 50 frames.
  expect_rings(effects.rings, {1.0f, 1.0625f, 2.0f, 0.5f, 2.0f, 0.0f, 1.0f, 0.0f, 0x000A0003, 0},
               {1.0f, 1.0f, 0.0f, 1.0f, 3.0f, 0.75f, 0.25f, 0.0625f, 0xFFF80001, 0x003200FF},
               {0x01800000, 0x01840000});
  for (uint32_t k = 0; k < 4; ++k) {
    // Chapter 1 keeps its ring points at kRingPoints1, unlike chapter 5, whose records point at
    // kRingPoints.
    EXPECT_EQ(effects.rings[k].record[0], work + kRingPoints1 + 12 * (k / 2)) << k;
    EXPECT_EQ(effects.rings[k].angles, (std::vector<uint32_t>{0, 0, 0})) << k;
  }
}

// The trace stops as state 4 is entered, after 763 updates. The poses and effects are checked
// there with the players still locked, and one more frame then performs the hand-back.
TEST_F(Sequences, ChapterFourAFliesThreeGlidesAndHandsBack) {
  Effects effects;
  guest::write8(player(1) + pl::kPolarity, 1);
  game::ch4ShipsA();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  const auto runs = trace(work, [&] { return guest::read8(work + kState) != 4; });
  EXPECT_EQ(runs, (std::vector<StateRun>{{0, 22}, {1, 256}, {2, 256}, {3, 228}, {4, 1}}));
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i), i == 0 ? -10.0f : 10.0f);
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 4), -18.0f);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i), 0x14000u);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i + 8), i == 0 ? static_cast<uint32_t>(-0x20000) : 0x20000u);
  }
  ASSERT_EQ(effects.sides.size(), 4u);
  // The delays are 45 for slot 0's ship and 15 for slot 1's, the same gap of 30 that chapter 1 has
  // with 30 and 0.
  EXPECT_EQ(effects.sides[0].words[3] & 0xFFFF, 45u);
  EXPECT_EQ(effects.sides[2].words[3] & 0xFFFF, 15u);
  EXPECT_EQ(effects.sides[0].f0, 0.75f);
  expect_rings(effects.rings, {1.0f, 1.03125f, 2.25f, 0.25f, 2.25f, 0.0f, 1.0f, 0.0f, 0x000A0003, 0},
               {1.0f, 1.0f, 0.0f, 0.75f, 3.25f, 0.5f, 0.125f, 0.015625f, 0xFFF80001, 0x003200FF},
               {0x01800000, 0x01840000});
  // Each side effect's phase: +1 at the second key, +1 with ring 2; each ring 1 ended by its ring 2.
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(effects.rings[k].angles, (std::vector<uint32_t>{0, 0, 0})) << k;
    EXPECT_EQ(guest::read8(effects.sides[k].task + 39), 2) << k;
    // Even k is a ship's ring 1, which must have ended, and odd k its ring 2, which must still be
    // running.
    EXPECT_EQ(guest::read8(effects.rings[k].task - game::core::kTaskHeader + game::core::kTaskCountdown) != 0,
              k % 2 == 0)
        << k;
  }
  expect_locked();
  frame(); // the hand-back
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read_float(player(p) + pl::kPosition), p == 0 ? -10.0f : 10.0f);
  expect_released(1.75f);
  EXPECT_NE(guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
}

// Tells the ship's index apart from its slot. With the slots swapped, a pose chosen by slot would
// come out mirrored and fail the position checks.
TEST_F(Sequences, ChapterFourBPosesByShipIndexAndHoldsSixtyUpdates) {
  Effects effects;
  guest::write32(game::stage::kPlayerScore, 1); // player 0 lower: slots swap, poses do not
  guest::write32(game::stage::kPlayerScore + 4, 2);
  game::ch4ShipsB();
  const uint32_t work = sequence();
  // The premise of the test: the byte at kSlots is ship 0's slot, and 1 shows that the swap took
  // place.
  ASSERT_EQ(guest::read8(work + kSlots), 1);
  std::vector<std::pair<int32_t, int32_t>> rolls; // the start rolls through the last glide
  // This trace runs until the task has ended, so the frame that hands the ships back is part of
  // the last run.
  const auto runs = trace(work, [&] {
    // Samples are taken before a frame while state 2 is showing. Offsets 8 and 20 are the third
    // angle of ship 0 and of ship 1, 12 bytes apart.
    if (guest::read8(work + kState) == 2)
      rolls.push_back({static_cast<int32_t>(guest::read32(work + kStartAng + 8)),
                       static_cast<int32_t>(guest::read32(work + kStartAng + 20))});
    return guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown) == 0;
  });
  // In the last glide ship 0's start roll turns 0x40 an update one way, ship 1's the other.
  ASSERT_GT(rolls.size(), 2u);
  // Neighbouring samples are one update apart, so their difference is one update's step. The bound
  // leaves the final sample out of the comparison.
  for (size_t k = 1; k + 1 < rolls.size(); ++k) {
    EXPECT_EQ(rolls[k].first - rolls[k - 1].first, 0x40) << k;
    EXPECT_EQ(rolls[k].second - rolls[k - 1].second, -0x40) << k;
  }
  // 494 updates: the hold is entered by the glide's last, then 60 more and the hand-back.
  EXPECT_EQ(runs, (std::vector<StateRun>{{0, 22}, {1, 205}, {2, 205}, {3, 62}}));
  // Ship 0 ends on the negative side although it holds slot 1, which is what posing by index
  // means.
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read_float(player(p) + pl::kPosition), p == 0 ? -9.0f : 9.0f);
  // Here ship 0 has the positive roll, the reverse of sequence A of this chapter.
  EXPECT_EQ(guest::read32(work + kAngles + 8), 0x10000u);
  EXPECT_EQ(guest::read32(work + kAngles + 20), static_cast<uint32_t>(-0x10000));
  // Unlike sequence A, this one makes no side effects.
  EXPECT_TRUE(effects.sides.empty());
  expect_released(1.25f);
}

// The sequence switches views by itself: it flies in the path view and puts the flat view back
// with the hand-back, where chapter 5 waits for that flag to be set from outside.
TEST_F(Sequences, ChapterThreeAFliesInThePathViewAndReturnsToTheFlatView) {
  Effects effects;
  guest::write8(player(1) + pl::kPolarity, 1);
  game::ch3ShipsA();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  // These hold the update after which something was first seen. A zero in phase_at means not yet,
  // which works because no side effect exists before the first update.
  std::vector<uint32_t> side_at, ring_at, phase_at(4);
  uint32_t n = 0;
  // n is the number of updates already run when go is asked, so a change found here was made by
  // update n.
  const auto runs = trace(work, [&] {
    if (!effects.sides.empty() && side_at.empty())
      side_at.push_back(n);
    for (size_t k = 0; k < effects.sides.size(); ++k)
      if (phase_at[k] == 0 && guest::read8(effects.sides[k].task + 39) != 0)
        phase_at[k] = n;
    if (ring_at.size() < effects.rings.size())
      ring_at.push_back(n);
    ++n;
    return guest::read8(work + kState) != 4;
  });
  EXPECT_EQ(runs, (std::vector<StateRun>{{0, 22}, {1, 256}, {2, 256}, {3, 128}, {4, 1}}));
  EXPECT_EQ(side_at, (std::vector<uint32_t>{23 + 96}));
  // Slot 0 gets its rings at counters 128 and 152, and slot 1 gets its own 30 later at 158 and
  // 182.
  EXPECT_EQ(ring_at, (std::vector<uint32_t>{23 + 256 + 128, 23 + 256 + 152, 23 + 256 + 158, 23 + 256 + 182}));
  // The side effects step their phase at counter 120 (slot 0) and 150 (slot 1), eight before ring 1.
  EXPECT_EQ(phase_at, (std::vector<uint32_t>{23 + 256 + 120, 23 + 256 + 120, 23 + 256 + 150, 23 + 256 + 150}));
  // State 4 has been entered but has not run, so the path view still holds.
  EXPECT_EQ(guest::read8(kCamera + pl::kCameraFlatView), 0);
  ASSERT_EQ(effects.rings.size(), 4u);
  // Flags 7 and 5 differ from the 3 and 1 of chapters 1, 4 and 5 by bit 2. These are also the
  // rings whose angles are not zero.
  EXPECT_EQ(effects.rings[0].record[11] & 0xFF, 7u);
  EXPECT_EQ(effects.rings[1].record[11] & 0xFF, 5u);
  expect_rings(effects.rings, {1.125f, 1.0625f, 2.75f, 0.125f, 2.75f, 0.0f, 1.0f, 0.0f, 0x000A0007, 0},
               {1.0f, 1.0f, 0.0f, 0.625f, 3.75f, 0.25f, 0.375f, 0.0078125f, 0xFFF80005, 0x003200FF},
               {0x01800000, 0x01840000});
  // Ring 1 stands at X 0x4800, ring 2 at 0x3E00; ring 2 ends ring 1.
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(effects.rings[k].angles, (std::vector<uint32_t>{k % 2 == 0 ? 0x4800u : 0x3E00u, 0, 0})) << k;
    EXPECT_EQ(guest::read8(effects.rings[k].task - game::core::kTaskHeader + game::core::kTaskCountdown) != 0,
              k % 2 == 0)
        << k;
    EXPECT_EQ(guest::read8(effects.sides[k].task + 39), 2) << k;
  }
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i), i == 0 ? -10.0f : 10.0f);
    EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 4), -12.0f);
    // Read as a word, so a z of -0.0 would fail.
    EXPECT_EQ(guest::read32(work + kPositions + 12 * i + 8), 0u) << "z 0.0";
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i), 0x14000u);
    EXPECT_EQ(guest::read32(work + kAngles + 12 * i + 8), i == 0 ? static_cast<uint32_t>(-0x30000) : 0x30000u);
  }
  frame(); // the hand-back: 664 updates in all
  // The flag changes within this one frame, together with the release checked next.
  EXPECT_EQ(guest::read8(kCamera + pl::kCameraFlatView), 1);
  expect_released(2.25f);
  EXPECT_EQ(effects.turn.calls().size(), 2u);
}

TEST_F(Sequences, ChapterThreeASecondGlideStartsFromTheFirstsEndAndDriftsItsStart) {
  // Chapter 3's work area has its own layout. Each of the first four offsets starts a 24-byte
  // block, three words for each of two ships, so 60, 84, 108 and 132 follow on directly.
  constexpr uint32_t kStart3 = 60, kTarget3 = 84, kStartAng3 = 108, kTargetAng3 = 132, kDrift3 = 192;
  Effects effects;
  game::ch3ShipsA();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  for (uint32_t n = 0; n < 1000 && guest::read8(work + kState) != 2; ++n)
    frame();
  // The loop may also have ended at its cap of 1000 frames, in which case the checks below would
  // be reading another state.
  ASSERT_EQ(guest::read8(work + kState), 2);
  const auto words = [&](uint32_t at) {
    std::vector<uint32_t> out;
    for (uint32_t k = 0; k < 24; k += 4)
      out.push_back(guest::read32(work + at + k));
    return out;
  };
  const auto f = [](float v) { return std::bit_cast<uint32_t>(v); };
  // Taken on the frame that enters state 2, before any drift, so the starts must still equal the
  // pose of the first glide's end.
  EXPECT_EQ(words(kStart3), words(kPositions));
  EXPECT_EQ(words(kStartAng3), words(kAngles));
  // Ship 0's target y is read from the image at its own address, so the expectation follows
  // whatever value is installed there. The other five are spelled out.
  EXPECT_EQ(words(kTarget3), (std::vector<uint32_t>{f(-6.5f), guest::read32(0x8C0E6BBC), f(1.0f), f(6.5f), f(-5.0f),
                                                    f(1.0f)}));
  EXPECT_EQ(words(kTargetAng3), (std::vector<uint32_t>{0x5000, 0, 0x300, 0x5000, 0, static_cast<uint32_t>(-0x300)}));
  // Each update of the second glide drifts both starts by the drift speed: slot 0 by
  // (-1.5, 2) of it, slot 1 by (-2, 3).
  frames(10);
  // Ten updates into the glide the starts are noted, then a single further update is measured
  // against them.
  const float y0 = guest::read_float(work + kStart3 + 4), z0 = guest::read_float(work + kStart3 + 8);
  const float y1 = guest::read_float(work + kStart3 + 16), z1 = guest::read_float(work + kStart3 + 20);
  frame();
  // Read after the update, so it is the speed which that update applied. The check that it is
  // above zero keeps the comparisons below from passing with no drift at all.
  const float v = guest::read_float(work + kDrift3);
  EXPECT_GT(v, 0.0f);
  EXPECT_EQ(guest::read_float(work + kStart3 + 4), y0 - v * 1.5f);
  // fmaf rounds once, where a separate multiply and add would round twice and could differ in the
  // last bit. The exact comparison depends on matching that.
  EXPECT_EQ(guest::read_float(work + kStart3 + 8), std::fmaf(v, 2.0f, z0));
  EXPECT_EQ(guest::read_float(work + kStart3 + 16), y1 - (v + v));
  EXPECT_EQ(guest::read_float(work + kStart3 + 20), std::fmaf(v, 3.0f, z1));
}

// Checks made inside the trace catch values at the moment a state is first seen. The flags checked
// and glided make them run once, and the expectations after the trace prove that they ran at all.
TEST_F(Sequences, ChapterThreeBRollsBySideAndHoldsThirtyOneUpdates) {
  Effects effects;
  guest::write_float(player(0) + pl::kPosition, 0.0f); // at x = 0.0: the negative way
  game::ch3ShipsB();
  const uint32_t work = sequence();
  bool checked = false, glided = false;
  const auto runs = trace(work, [&] {
    if (!checked && guest::read8(work + kState) == 1) {
      checked = true;
      // The words at 160 and 164 belong to ship 0 and ship 1 and have opposite signs. Offset 132 +
      // 8 is the third target angle of ship 0, negative because its x is not above zero.
      EXPECT_EQ(guest::read32(work + 160), static_cast<uint32_t>(-96));
      EXPECT_EQ(guest::read32(work + 164), 96u);
      EXPECT_EQ(guest::read32(work + 132 + 8), static_cast<uint32_t>(-0x1A000));
    }
    if (!glided && guest::read8(work + kState) == 2) {
      // The first glide ends on its key, whose y sank 205 times.
      glided = true;
      // The expected y is 5 - 6.40625 = -1.40625. As 0.03125 is a power of two, the 205
      // subtractions stay exact.
      for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(guest::read_float(work + kPositions + 12 * i + 4), 5.0f - 205.0f * 0.03125f) << i;
    }
    return guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown) == 0;
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(glided);
  // The last run is two frames long: the update that enters state 4 and the one that hands back.
  EXPECT_EQ(runs, (std::vector<StateRun>{{0, 22}, {1, 205}, {2, 256}, {3, 31}, {4, 2}}));
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read_float(player(p) + pl::kPosition), p == 0 ? -10.0f : 10.0f);
  EXPECT_TRUE(effects.sides.empty());
  expect_released(2.75f);
}

// The final roll goes by the sign of the ship's angle Z at the final key: 0
// rolls the negative way.
TEST_F(Sequences, ChapterThreeBsFinalRollFollowsTheAngleZ) {
  // No frame is run, so the doubled effects are not needed: the create only supplies a work area
  // for calling the final set directly.
  game::ch3ShipsB();
  const uint32_t work = sequence();
  // The order makes the expected sign alternate, negative, positive, negative, so a target left
  // over from the previous pass would fail. 1 is the smallest angle that rolls the positive way.
  for (const int32_t z : {0, 1, -1}) {
    guest::write32(work + kAngles + 8, static_cast<uint32_t>(z));
    game::ch3ShipsBFinalSet(0, work);
    EXPECT_EQ(guest::read32(work + 132 + 8), z >= 1 ? 0x20000u : static_cast<uint32_t>(-0x20000)) << z;
  }
}

// Gives the players distinct poses, runs each sequence until it leaves state 0, and expects that
// pose in both the current and the start blocks of the work area.
TEST_F(Sequences, EachSequenceTakesOverTheShipsWhereThePlayersAreAndHidesThem) {
  const struct {
    const char* name;
    void (*create)();
    // Chapter 3 keeps its start blocks at other offsets than the rest, so the table carries them
    // case by case.
    uint32_t start_pos, start_ang;
  } cases[] = {{"chapter 1", game::ch1ShipsSequence, kStartPos, kStartAng},
               {"chapter 3 A", game::ch3ShipsA, 60, 108},
               {"chapter 3 B", game::ch3ShipsB, 60, 108},
               {"chapter 4 A", game::ch4ShipsA, kStartPos, kStartAng},
               {"chapter 4 B", game::ch4ShipsB, kStartPos, kStartAng},
               {"chapter 5", game::ch5Ships, kStartPos, kStartAng}};
  uint32_t n = 0; // each case's own values: the work area's block is the last case's
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Effects effects;
    ++n;
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t P = player(i);
      guest::write_float(P + pl::kPosition, 1.0f + static_cast<float>(i));
      guest::write_float(P + pl::kPosition + 4, 2.0f + static_cast<float>(n));
      guest::write_float(P + pl::kPosition + 8, 0.5f);
      // These two words and kRoll supply the ship's three angles. They differ by player and by
      // case, so swapped ships or leftovers cannot match.
      guest::write32(P + pl::kSpare132, 0x100 * (i + 1) + n);
      guest::write32(P + pl::kSpare132 + 4, 0x2345 + i + n);
      guest::write32(P + pl::kRoll, 0x777 + i + n);
    }
    c.create();
    const uint32_t work = sequence();
    ASSERT_NE(work, 0u);
    uint8_t flags[2] = {};
    // This inner n merely counts frames. The expected angles further down use the outer n, the
    // number of the case.
    for (uint32_t n = 0; n < 100 && guest::read8(work + kState) == 0; ++n) {
      // Read before each frame, so after the loop they hold the flags as they were just ahead of
      // the update that left state 0.
      flags[0] = guest::read8(player(0) + pl::kLockFlags);
      flags[1] = guest::read8(player(1) + pl::kLockFlags);
      frame();
    }
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t P = player(i);
      const std::vector<uint32_t> pos = {guest::read32(P + pl::kPosition), guest::read32(P + pl::kPosition + 4),
                                         guest::read32(P + pl::kPosition + 8)};
      // The first angle is taken over with 0x4000 added. For the first case and ship 0 the three
      // are 0x4101, 0x2346 and 0x778.
      const std::vector<uint32_t> ang = {0x100 * (i + 1) + n + 0x4000, 0x2345 + i + n, 0x777 + i + n};
      std::vector<uint32_t> got_pos, start_pos, got_ang, start_ang;
      for (uint32_t k = 0; k < 12; k += 4) {
        got_pos.push_back(guest::read32(work + kPositions + 12 * i + k));
        start_pos.push_back(guest::read32(work + c.start_pos + 12 * i + k));
        got_ang.push_back(guest::read32(work + kAngles + 12 * i + k));
        start_ang.push_back(guest::read32(work + c.start_ang + 12 * i + k));
      }
      EXPECT_EQ(got_pos, pos) << i;
      EXPECT_EQ(start_pos, pos) << i;
      EXPECT_EQ(got_ang, ang) << i;
      EXPECT_EQ(start_ang, ang) << i;
      // The takeover adds the hidden bit and must leave the rest of the byte as it was.
      EXPECT_EQ(guest::read8(P + pl::kLockFlags), flags[i] | pl::kHidden) << i;
    }
    game::taskEnd(work);
    // An ended task leaves its list some frames later. The list has to be empty before the next
    // create, because sequence() takes whichever task is first.
    for (uint32_t n = 0; n < 10 && !tasks(2).empty(); ++n)
      frame();
    ASSERT_TRUE(tasks(2).empty());
    game::ships::release(1.0f); // the next case starts from unlocked players
  }
}

// The two bytes are indexed by ship and hold its slot, 0xFF for a ship whose player has not
// joined. The higher score gets slot 0 and a tie goes to player 0. The score 0x80000000 against 1
// shows that the comparison is unsigned, and a lone player gets slot 0 whatever the scores.
TEST_F(Sequences, SlotsGoByScoreAndJoinedPlayers) {
  const struct {
    uint8_t joined;
    uint32_t score0, score1;
    uint8_t slot0, slot1;
  } cases[] = {{3, 100, 100, 0, 1},  {3, 99, 100, 1, 0},   {3, 0x80000000u, 1, 0, 1},
               {2, 500, 0, 0xFF, 0}, {1, 0, 500, 0, 0xFF}, {0, 0, 0, 0xFF, 0xFF}};
  for (void (*create)() :
       {game::ch1ShipsSequence, game::ch3ShipsA, game::ch3ShipsB, game::ch4ShipsA, game::ch4ShipsB, game::ch5Ships})
    for (const auto& c : cases) {
      // Empties the lists first, so that the task found below is the one this case creates.
      game::taskInitLists();
      guest::write8(game::stage::kJoinedPlayers, c.joined);
      guest::write32(game::stage::kPlayerScore, c.score0);
      guest::write32(game::stage::kPlayerScore + 4, c.score1);
      create();
      const uint32_t work = sequence();
      EXPECT_EQ(guest::read8(work + kSlots), c.slot0);
      EXPECT_EQ(guest::read8(work + kSlots + 1), c.slot1);
      // The sequences of chapter 3 keep these two words at 324. They must be zero straight after
      // the create, before a frame has run.
      const uint32_t effects = create == game::ch3ShipsA || create == game::ch3ShipsB ? 324 : kEffects1;
      EXPECT_EQ(guest::read32(work + effects), 0u);
      EXPECT_EQ(guest::read32(work + effects + 4), 0u);
    }
}

// The players must not stay locked when no task exists to release them later. The speeds paired
// here are those of the ordinary hand-backs.
TEST_F(Sequences, ACreateWithoutRoomGivesThePlayersBackAtOnce) {
  using Create = void (*)();
  for (const auto& [create, speed] :
       {std::pair<Create, float>{game::ch1ShipsSequence, 1.5f}, std::pair<Create, float>{game::ch3ShipsA, 2.25f},
        std::pair<Create, float>{game::ch3ShipsB, 2.75f}, std::pair<Create, float>{game::ch4ShipsA, 1.75f},
        std::pair<Create, float>{game::ch4ShipsB, 1.25f}, std::pair<Create, float>{game::ch5Ships, 2.5f}}) {
    testkit::AllocationSwitch heap;
    heap.fail_after(0);
    // Cleared so that the two bits found afterwards can only come from this create.
    guest::write8(game::stage::kBattleFlags, 0);
    create();
    EXPECT_TRUE(tasks(2).empty());
    EXPECT_EQ(guest::read8(game::stage::kBattleFlags) & 0x0A, 0x0A); // the frame's shots still cancelled
    expect_released(speed);
  }
}

// Chapter 1 without players: its states run their 518 updates, and with no
// side effect to wait for the first update of state 6, the 519th, releases
// both players.
TEST_F(Sequences, ChapterOneWithoutShipsReleasesOnTheFirstUpdateOfState6) {
  Effects effects;
  guest::write8(game::stage::kJoinedPlayers, 0);
  game::ch1ShipsSequence();
  const uint32_t work = sequence();
  ASSERT_NE(work, 0u);
  uint32_t n = 0;
  while (n < 2000 && guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown) == 0) {
    ++n;
    frame();
    // The players have to be locked after update 518 and free after 519, which pins the release to
    // that one update.
    if (n == 518) {
      EXPECT_EQ(guest::read8(work + kState), 6);
      expect_locked();
    }
  }
  EXPECT_EQ(n, 519u);
  expect_released(1.5f);
  EXPECT_TRUE(effects.sides.empty());
  EXPECT_TRUE(effects.rings.empty());
  EXPECT_TRUE(effects.turn.calls().empty());
  // The release unlocks an absent player without placing it, so x keeps its old value.
  EXPECT_EQ(guest::read_float(player(0) + pl::kPosition), -3.0f);
}

TEST_F(Sequences, NoShipsStillRunToTheHandBack) {
  Effects effects;
  guest::write8(game::stage::kJoinedPlayers, 0);
  game::ch5Ships();
  const uint32_t work = sequence();
  // Stops on the frame that enters state 5, so a last run of one frame shows that the states were
  // passed through without ships.
  const auto runs = trace(work, [&] { return guest::read8(work + kState) != 5; });
  EXPECT_EQ(runs.back(), (StateRun{5, 1}));
  EXPECT_TRUE(effects.sides.empty());
  EXPECT_TRUE(effects.rings.empty());
  EXPECT_EQ(guest::read8(kCamera + pl::kCameraFlatView), 0); // the path view all the same
  // Both players are hidden even though neither has joined.
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_NE(guest::read8(player(p) + pl::kLockFlags) & pl::kHidden, 0);
  guest::write8(kCamera + pl::kCameraFlatView, 1);
  frame();
  expect_released(2.5f);
  EXPECT_EQ(guest::read_float(player(0) + pl::kPosition), -3.0f);
  EXPECT_TRUE(effects.turn.calls().empty());
}

// The camera's eases, by the update that makes them (counted from the
// create, 1 the first; 0 where the tilt's constants choose it): their busy
// byte, variable, value and frames, in the order made. A float ease's value
// is its fifth word here.
TEST_F(Sequences, TheSequencesEaseTheCameraOnTheirUpdates) {
  // Serves for the expected eases and for the recorded ones. The member word tells which of the
  // two ease entries was called.
  struct Ease {
    uint32_t update;
    bool word;
    uint32_t busy, variable, value, frames;
  };
  // Floats are kept as their bits, so both kinds of ease fit one field and compare exactly.
  const auto f = [](float v) { return std::bit_cast<uint32_t>(v); };
  const auto w = [](int32_t v) { return static_cast<uint32_t>(v); };
  const struct {
    const char* name;
    void (*create)();
    // The value of the state byte that ends a case's loop. Chapter 2 has 0xFF here and runs on
    // until its task has ended.
    uint8_t stop;
    std::vector<Ease> eases;
  } cases[] = {
      // Chapter 2 by its counter (update k sees k - 1) and its camera phase;
      // its ship state is byte 1, its end the task's.
      {"chapter 2",
       game::ch2ShipsSequence,
       0xFF,
       {{23, true, 0x8C1D141E, 0x8C1D1510, 0xD00, 300},
        {23, true, 0x8C1D141F, 0x8C1D1514, 0x2BF, 300},
        {0, true, 0x8C1D141E, 0x8C1D1510, 0x10000, 420},
        {0, true, 0x8C1D141F, 0x8C1D1514, 0, 100},
        {626, true, 0x8C1D141C, 0x8C1D1508, w(-0x14000), 275}}},
      {"chapter 3 A",
       game::ch3ShipsA,
       4,
       {{23, true, 0x8C1D141E, 0x8C1D1510, w(-2000), 300},
        {23, false, 0x8C1D1419, 0x8C1D14FC, f(6.0f), 250},
        {23, false, 0x8C1D1419, 0x8C1D14FC, f(0.0f), 300},
        {23, false, 0x8C1D141A, 0x8C1D1500, f(-4.0f), 300},
        {23, false, 0x8C1D141A, 0x8C1D1500, f(0.0f), 250},
        {23 + 256, true, 0x8C1D141E, 0x8C1D1510, 0, 300}}},
      // State 3 from update 246: the path view at its counter 140, its end on
      // its 190th update; the last glide's counter is 0x4000 on its 64th.
      {"chapter 5",
       game::ch5Ships,
       5,
       {{245 + 140, true, 0x8C1D141E, 0x8C1D1510, 0x800, 200},
        {245 + 140, true, 0x8C1D141E, 0x8C1D1510, 0, 160},
        {245 + 190, true, 0x8C1D141F, 0x8C1D1514, 0xA00, 200},
        {245 + 190, true, 0x8C1D141F, 0x8C1D1514, w(-0x600), 200},
        {245 + 190, true, 0x8C1D141F, 0x8C1D1514, 0, 60},
        {435 + 64, true, 0x8C1D141C, 0x8C1D1508, w(-0x1800), 150},
        {435 + 64, true, 0x8C1D141C, 0x8C1D1508, w(-0x1800), 170},
        {435 + 64, true, 0x8C1D141C, 0x8C1D1508, w(-0x4000), 100},
        {435 + 64, false, 0x8C1D141A, 0x8C1D1500, f(24.0f), 320},
        {435 + 64, false, 0x8C1D141A, 0x8C1D1500, f(0.0f), 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Effects effects;
    testkit::DispatchDouble word(at::kEaseWord), real(at::kEaseFloat);
    std::vector<Ease> made;
    uint32_t update = 0;
    // For a word ease the value is the fourth integer argument, which pushes the frames onto the
    // stack.
    word.direct().answers([&](const CallArgs& a) {
      made.push_back({update, true, a.int_words[1], a.int_words[2], a.int_words[3], a.stack_words[0]});
      EXPECT_EQ(a.int_words[0] & 0xFF, 0x80u);
      return CallResult{0, 0};
    });
    // The value travels as a float argument here, so the frames move up into the fourth integer
    // word.
    real.direct().answers([&](const CallArgs& a) {
      made.push_back({update, false, a.int_words[1], a.int_words[2], a.float_words[0], a.int_words[3]});
      EXPECT_EQ(a.int_words[0] & 0xFF, 0x80u);
      return CallResult{0, 0};
    });
    c.create();
    const uint32_t work = sequence();
    ASSERT_NE(work, 0u);
    while (update < 2000 && guest::read8(work + kState) != c.stop &&
           guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown) == 0) {
      // Raised before the frame, so an ease made during the first frame is recorded as update 1.
      ++update;
      frame();
    }
    // Asserted because the loop below indexes the expected list by the number of eases made.
    ASSERT_EQ(made.size(), c.eases.size());
    for (size_t k = 0; k < made.size(); ++k) {
      const Ease& e = c.eases[k];
      const Ease& m = made[k];
      // An expected update of 0 turns the recorded one into 0 as well, so the update is left
      // unchecked while the other fields still count.
      EXPECT_EQ(std::vector<uint32_t>({e.update != 0 ? m.update : 0, m.word, m.busy, m.variable, m.value, m.frames}),
                std::vector<uint32_t>({e.update, e.word, e.busy, e.variable, e.value, e.frames}))
          << "ease " << k;
    }
    game::taskEnd(work);
    for (uint32_t n = 0; n < 10 && !tasks(2).empty(); ++n)
      frame();
    game::ships::release(1.0f);
    // Chapters 3 A and 5 are stopped before their hand-back and leave the path view on, so the
    // flat view is restored for whatever runs next.
    guest::write8(kCamera + pl::kCameraFlatView, 1);
  }
}

} // namespace
} // namespace shipstest
