// Chapter 2's sequence: the ship state and the camera phase on one counter,
// the path view, the tilt, the rings, the wait for the pitch ease and the
// hand-back with its stage lock; and its tilt curve against its twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/ships/tests/fixture.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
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
  stop.direct();
  guest::write8(game::stage::kStageFlags, 1);
  guest::write32(game::stage::kPlayerScore, 5); // player 0 lower: ship 0 takes slot 1
  guest::write32(game::stage::kPlayerScore + 4, 6);
  game::ch2ShipsSequence();
  const uint32_t work = tasks(2)[0];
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
    frame();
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
  EXPECT_EQ(roll_at, 22u + 300u);
  EXPECT_EQ(turned_at, 22u + 300u);
  ASSERT_LT(full_at, seen.size());
  EXPECT_EQ(full_at - std::max(three, roll_at), 1u + 420u);
  ASSERT_EQ(stop.calls().size(), 1u);
  EXPECT_EQ(effects.rings.size(), 4u);
  EXPECT_EQ(effects.sides.size(), 4u);
  // Side effects at the slots' frames: ship 1 (slot 0) at 100, ship 0 at 120.
  EXPECT_EQ(effects.sides[0].words[2] & 0xFF, 0x80u);
  EXPECT_EQ(effects.sides[0].words[3] & 0xFFFF, 40u);
  EXPECT_EQ(effects.sides[2].words[2] & 0xFF, 0x00u);
  EXPECT_EQ(effects.sides[2].words[3] & 0xFFFF, 60u);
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

} // namespace
} // namespace shipstest
