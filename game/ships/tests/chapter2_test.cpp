// Chapter 2's sequence: the ship state and the camera phase on one counter,
// the path view, the tilt, the rings, the wait for the pitch ease and the
// hand-back with its stage lock; and its tilt curve against its twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/tests/fixture.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/twins.h"

namespace testkit::blobs {
extern const Blob sh4_ch2_ships_camera_angle;
}

namespace shipstest {
namespace {

namespace pl = game::player;
using ChapterTwo = ShipsTest;

TEST_F(ChapterTwo, FliesByTheCounterWaitsForThePitchEaseAndReleasesTheStage) {
  Effects effects;
  testkit::DispatchDouble stop(0x8C0708AC);
  std::vector<uint32_t> stop_at; // the frame counter at the braking call
  uint32_t work = 0;
  stop.direct().answers([&](const CallArgs& a) {
    stop_at.push_back(guest::read16(work + 2));
    EXPECT_EQ(std::bit_cast<float>(a.float_words[0]), 1000.0f);
    EXPECT_EQ(std::bit_cast<float>(a.float_words[1]), 0.125f);
    return CallResult{0, 0};
  });
  guest::write8(game::stage::kStageFlags, 1);
  guest::write8(player(1) + pl::kPolarity, 1);          // ship 1's rings (fired first, slot 0) by sprite 0x01840000
  guest::write32(game::stage::kStageAngles + 4, 0x111); // the path's angles the rings take
  guest::write32(game::stage::kStageAngles + 8, 0x222);
  guest::write32(game::stage::kPlayerScore, 5); // player 0 lower: ship 0 takes slot 1
  guest::write32(game::stage::kPlayerScore + 4, 6);
  game::ch2ShipsSequence();
  work = tasks(2)[0];
  ASSERT_EQ(guest::read8(work + 16), 1);
  struct Seen {
    uint32_t counter;
    uint8_t ship, phase, view, busy;
    int32_t roll, turn; // the camera's angle offsets
  };
  std::vector<Seen> seen;
  for (uint32_t n = 0; n < 2000 && guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown) == 0;
       ++n) {
    const size_t rings = effects.rings.size();
    const bool drifting = guest::read8(work + 1) == 3;
    const float drift = guest::read_float(work + 168);
    const float start_y[2] = {guest::read_float(work + 24), guest::read_float(work + 36)};
    frame();
    if (drifting && guest::read8(work + 1) == 3) {
      // The drift speed grows by its step up to 2.0; each start y moves by it
      // times its slot's factor: ship 0 (slot 1) by -0.25, ship 1 by 0.25.
      const float v = drift < 2.0f ? drift + 0.0078125f : drift;
      EXPECT_EQ(guest::read_float(work + 168), v);
      EXPECT_EQ(guest::read_float(work + 24), start_y[0] + v * -0.25f);
      EXPECT_EQ(guest::read_float(work + 36), start_y[1] + v * 0.25f);
    }
    seen.push_back({guest::read16(work + 2), guest::read8(work + 1), guest::read8(work + 0),
                    guest::read8(kCamera + pl::kCameraFlatView), guest::read8(0x8C1D141C),
                    static_cast<int32_t>(guest::read32(game::stage::kRoll)),
                    static_cast<int32_t>(guest::read32(game::stage::kTurn))});
    if (effects.rings.size() != rings) {
      EXPECT_TRUE(seen.back().counter == 352 || seen.back().counter == 376 || seen.back().counter == 407 ||
                  seen.back().counter == 431)
          << seen.back().counter;
    }
  }
  ASSERT_FALSE(seen.empty());
  // The path view from the 33rd update; the first glide ends at counter 203.
  EXPECT_EQ(seen[31].view, 1);
  EXPECT_EQ(seen[32].view, 0);
  EXPECT_EQ(seen[202].ship, 1);
  EXPECT_EQ(seen[203].ship, 2);
  // The second key on the next update (phase 4 long reached), then 373 updates.
  EXPECT_EQ(seen[204].ship, 3);
  EXPECT_EQ(seen[204 + 372].ship, 3);
  EXPECT_EQ(seen[204 + 373].ship, 4);
  // Counter 625: the pitch ease; phase 6 only once its busy byte is free.
  EXPECT_EQ(seen[624].phase, 4);
  EXPECT_EQ(seen[625].phase, 5);
  size_t six = 0;
  while (six < seen.size() && seen[six].phase != 6)
    ++six;
  ASSERT_LT(six, seen.size());
  EXPECT_EQ(seen[six].busy, 0);
  EXPECT_NE(seen[626].busy, 0);
  EXPECT_GE(six - 625, 275u) << "phase 5 waits out the ease";
  EXPECT_EQ(six + 2, seen.size()) << "the hand-back on the next update";
  EXPECT_EQ(seen.back().view, 1);
  // The camera: the roll and the turn ease to 0xD00 and 0x2BF over 300
  // frames from counter 22; the roll then to a full turn over 420 frames,
  // its ease starting the update after the first one's busy byte is free.
  size_t roll_at = 0, turned_at = 0, full_at = 0, three = 0;
  while (roll_at < seen.size() && seen[roll_at].roll != 0xD00)
    ++roll_at;
  while (turned_at < seen.size() && seen[turned_at].turn != 0x2BF)
    ++turned_at;
  while (three < seen.size() && seen[three].phase < 3)
    ++three;
  while (full_at < seen.size() && seen[full_at].roll != 0x10000)
    ++full_at;
  // The tilt speed rises four steps to its limit, then falls two to its low.
  size_t phase_at[4] = {};
  for (uint8_t p = 1; p < 4; ++p)
    while (phase_at[p] < seen.size() && seen[phase_at[p]].phase < p)
      ++phase_at[p];
  EXPECT_EQ(phase_at[1], 22u);
  EXPECT_EQ(phase_at[2], 22u + 5);
  EXPECT_EQ(phase_at[3], 22u + 5 + 3);
  EXPECT_EQ(roll_at, 22u + 300u);
  EXPECT_EQ(turned_at, 22u + 300u);
  ASSERT_LT(full_at, seen.size());
  EXPECT_EQ(full_at - std::max(three, roll_at), 1u + 420u);
  EXPECT_EQ(guest::read_float(work + 168), 2.0f) << "the drift speed stops at 2.0";
  EXPECT_EQ(stop_at, (std::vector<uint32_t>{580}));
  ASSERT_EQ(stop.calls().size(), 1u);
  ASSERT_EQ(effects.rings.size(), 4u);
  EXPECT_EQ(effects.sides.size(), 4u);
  expect_rings(effects.rings, {1.0f, 1.0f, 2.0f, 0.25f, 2.0f, 0.0f, 1.0f, 0.0f, 0x000A0007, 0},
               {1.0f, 1.0f, 0.0f, 0.75f, 3.0f, 0.5f, 0.25f, 0.0625f, 0xFFF80005, 0x003200FF}, {0x01840000, 0x01800000});
  // The rings' X by slot (slot 0: 0x4000 then 0x3000, slot 1: 0x2000 then
  // 0x4000), Y and Z the path's.
  const uint32_t ring_x[4] = {0x4000, 0x3000, 0x2000, 0x4000};
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(effects.rings[k].angles, (std::vector<uint32_t>{ring_x[k], 0x111, 0x222})) << k;
  // Side effects at the slots' frames: ship 1 (slot 0) at 100, ship 0 at
  // 120; flags by ship and side; each on its ship's matrix (+220 + 64i),
  // its phase stepped before ring 1 and with ring 2.
  const uint32_t side_flags[4] = {0x80, 0x81, 0x00, 0x01};
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(effects.sides[k].words[0], work) << k;
    EXPECT_EQ(effects.sides[k].words[1], work + 220 + 64 * (k < 2 ? 1 : 0)) << k;
    EXPECT_EQ(effects.sides[k].words[2] & 0xFF, side_flags[k]) << k;
    EXPECT_EQ(effects.sides[k].words[3] & 0xFFFF, k < 2 ? 40u : 60u) << k;
    EXPECT_EQ(effects.sides[k].f0, 0.5f) << k;
    EXPECT_EQ(guest::read8(effects.sides[k].task + 39), 2) << k;
  }
  size_t sounds = 0;
  for (const auto& c : effects.sound.calls())
    sounds += c.words[1] == 268;
  EXPECT_EQ(sounds, 2u);
  // The hand-back: positions, speed and turn effects, one stage release.
  for (uint32_t p = 0; p < 2; ++p) {
    EXPECT_EQ(guest::read_float(player(p) + pl::kPosition), p == 0 ? -10.0f : 10.0f);
    EXPECT_EQ(guest::read_float(player(p) + pl::kSpeed), 3.25f);
    EXPECT_EQ(guest::read8(player(p) + pl::kLockFlags) & 0x2F, 0);
  }
  EXPECT_EQ(effects.turn.calls().size(), 2u);
  EXPECT_EQ(guest::read8(game::stage::kStageFlags), 0);
  EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
}

TEST_F(ChapterTwo, ALonePlayerTwoFliesAloneAndPlayerOneGetsNoSpeed) {
  Effects effects;
  testkit::DispatchDouble stop(0x8C0708AC);
  stop.direct();
  guest::write8(game::stage::kJoinedPlayers, 2);
  guest::write8(game::stage::kStageFlags, 1);
  game::ch2ShipsSequence();
  const uint32_t work = tasks(2)[0];
  for (uint32_t n = 0; n < 2000 && guest::read8(work - game::core::kTaskHeader + game::core::kTaskCountdown) == 0; ++n)
    frame();
  EXPECT_EQ(effects.sides.size(), 2u);
  EXPECT_EQ(effects.rings.size(), 2u);
  EXPECT_EQ(guest::read_float(player(0) + pl::kPosition), -3.0f);
  EXPECT_EQ(guest::read_float(player(0) + pl::kSpeed), 1.0f); // neither run down nor given back
  EXPECT_EQ(guest::read_float(player(1) + pl::kSpeed), 3.25f);
  EXPECT_EQ(guest::read8(player(0) + pl::kLockFlags) & 0x2F, 0);
  EXPECT_EQ(effects.turn.calls().size(), 1u);
  EXPECT_EQ(guest::read8(game::stage::kStageFlags), 0);
}

TEST_F(ChapterTwo, WithoutRoomThePlayersAndTheStageGoOn) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  guest::write8(game::stage::kStageFlags, 1);
  game::ch2ShipsSequence();
  EXPECT_TRUE(tasks(2).empty());
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_EQ(guest::read8(player(p) + pl::kLockFlags) & 0x2F, 0);
  EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
  EXPECT_EQ(guest::read8(game::stage::kStageFlags), 0);
}

TEST_F(ChapterTwo, EachShipIsDrawnOnThePlaneAtItsOwnPlaceAndRoll) {
  constexpr uint32_t kWork = 0x8C340000, kScratch = 0x8C341000;
  constexpr uint32_t kPositions2 = 120, kAngles2 = 144, kMatrices2 = 220;
  testkit::DispatchDouble model(at::kShipModelDraw);
  model.direct();
  for (uint32_t k = 0; k < 348; ++k)
    guest::write8(kWork + k, 0);
  guest::write8(kWork + 1, 1); // the ship state: drawing
  guest::write8(kWork + 17, 1);
  const float place[2][2] = {{2.0f, 3.0f}, {-5.0f, 1.5f}};
  const uint32_t roll[2] = {0x1000, 0x2400};
  for (uint32_t i = 0; i < 2; ++i) {
    guest::write_float(kWork + kPositions2 + 12 * i, place[i][0]);
    guest::write_float(kWork + kPositions2 + 12 * i + 4, place[i][1]);
    guest::write32(kWork + kAngles2 + 12 * i + 8, roll[i]);
    guest::write8(player(i) + pl::kLockFlags, pl::kHidden);
  }
  guest::write_float(kCamera + 148, 14.0f);
  const float height = 14.0f - game::player::planeDepth();
  game::ch2ShipsDraw(kWork, 0, 5, 6, 0.0f, 0.0f, 0.0f, 0.0f);
  ASSERT_EQ(model.calls().size(), 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    game::njPushMatrixEx();
    game::stage::pathTransform();
    game::njTranslate(gptr<float>(0), place[i][0], height, -place[i][1]);
    game::njRotateZ(gptr<float>(0), static_cast<int32_t>(roll[i]));
    game::njGetMatrix(gptr<float>(kScratch));
    game::njPopMatrixEx();
    for (uint32_t k = 0; k < 64; k += 4)
      EXPECT_EQ(guest::read32(kWork + kMatrices2 + 64 * i + k), guest::read32(kScratch + k)) << k;
    const auto& c = model.calls()[i];
    EXPECT_EQ(c.words[0], player(i));
    EXPECT_EQ(c.words[1], roll[i]);
    EXPECT_EQ(c.words[2], 5u);
    EXPECT_EQ(c.words[3], 6u);
    EXPECT_EQ(std::bit_cast<float>(c.args.float_words[0]), place[i][0]);
    EXPECT_EQ(std::bit_cast<float>(c.args.float_words[1]), height);
    EXPECT_EQ(std::bit_cast<float>(c.args.float_words[2]), -place[i][1]);
  }
  // Ship state 0 draws nothing, whatever lies beside it.
  guest::write8(kWork + 1, 0);
  guest::write8(kWork - 1, 1);
  guest::write8(kWork + 2, 1);
  game::ch2ShipsDraw(kWork, 0, 5, 6, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(model.calls().size(), 2u);
}

TEST_F(ChapterTwo, TheSlowDownStartsEachGlideFromItsPlayerWhileItStillMoves) {
  constexpr uint32_t kWork = 0x8C340000, kStart2 = 20, kStartAng2 = 68;
  for (uint32_t k = 0; k < 348; ++k)
    guest::write8(kWork + k, 0);
  guest::write8(kWork + 17, 1);
  guest::write16(kWork + 2, 7); // no side effect's frame
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t P = player(i);
    for (uint32_t k = 0; k < 3; ++k) {
      guest::write_float(P + pl::kPosition + 4 * k, static_cast<float>(3 * i + k) + 0.5f);
      guest::write32(P + pl::kSpare132 + 4 * k, 0x1000 * (3 * i + k + 1));
    }
    guest::write_float(P + pl::kSpeed, 1.0f);
  }
  for (uint32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    game::ch2ShipsSlow(i, kWork);
    EXPECT_EQ(guest::read_float(player(i) + pl::kSpeed), 0.5f);
    for (uint32_t k = 0; k < 12; k += 4) {
      EXPECT_EQ(guest::read32(kWork + kStart2 + 12 * i + k), guest::read32(player(i) + pl::kPosition + k)) << k;
      EXPECT_EQ(guest::read32(kWork + kStartAng2 + 12 * i + k), guest::read32(player(i) + pl::kSpare132 + k)) << k;
    }
  }
  // A player at rest leaves the start where it was.
  guest::write_float(player(1) + pl::kSpeed, 0.0f);
  guest::write_float(player(1) + pl::kPosition, 9.0f);
  game::ch2ShipsSlow(1, kWork);
  EXPECT_EQ(guest::read_float(kWork + kStart2 + 12), 3.5f);
  EXPECT_EQ(guest::read_float(player(1) + pl::kSpeed), 0.0f);
}

TEST_F(ChapterTwo, TheTiltCurveMatchesItsMachineCode) {
  testkit::compare_every_call();
  for (const float t : {0.0f, 1.0f, 0.5f, 0.3333333f, -0.25f, 7.0f}) {
    int32_t angle = 0;
    EXPECT_TRUE(testkit::twins_match({&testkit::blobs::sh4_ch2_ships_camera_angle}, [&] {
      guest::write_float(0x8C0A01C4, 1024.0f); // under the twin's room
      guest::write_float(0x8C0A01C8, -2048.0f);
      angle = game::ch2ShipsCameraAngle(t);
    })) << t;
    EXPECT_EQ(angle, cpu::ftrc((1.0f - t) * 1024.0f + t * -2048.0f)) << t;
  }
  testkit::stop_comparing();
}

// Phase 3 raises the tilt speed by the late rise from counter 351 on.
TEST_F(ChapterTwo, TheTiltSpeedRisesLateFromCounter351) {
  guest::write_float(0x8C0A117C, 0.25f); // the late rise, 0.0 in the fixture
  game::ch2ShipsSequence();
  const uint32_t work = tasks(2)[0];
  for (const auto& [n, v] : {std::pair{350, 0.5f}, std::pair{351, 0.75f}, std::pair{352, 0.75f}}) {
    guest::write8(work + 0, 3); // the camera phase
    guest::write8(work + 1, 4); // the ship state waiting for phase 6
    guest::write16(work + 2, static_cast<uint16_t>(n));
    guest::write_float(work + 8, -4.0f); // the tilt, below the threshold
    guest::write_float(work + 12, 0.5f);
    game::ch2ShipsSequenceUpdate(work);
    EXPECT_EQ(guest::read8(work + 0), 3) << n;
    EXPECT_EQ(guest::read_float(work + 12), v) << n;
  }
}

} // namespace
} // namespace shipstest
