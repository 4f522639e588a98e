// The closing sequence through the real task runner: its states' lengths, the
// ring-close request, its hand-over that removes every task up to level 199
// (itself included) and the delayed unlock of the stage program.
#include <gtest/gtest.h>

#include "game/chapter5/globals.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"

namespace ch5test {
namespace {

constexpr uint32_t kRemovedUpdate = 0x8C0C2000;
constexpr uint32_t kSurvivorUpdate = 0x8C0C2004;

class Closing : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kEaseWord, fn::kEaseFloat, fn::kSoundPlay, fn::kChargeParticleCreate, fn::kShockRingCreate,
           fn::kCh5EndLaser, fn::kCh5EndSpark, fn::kFadeSet, fn::kFadeTo, fn::kFadeStop, fn::kEnemiesClear,
           fn::kStageUnlock, fn::kExplosionRing, fn::kEffectExplosion});
  }
};

TEST_F(Closing, PlacesByJoinedPlayersAndScores) {
  struct Case {
    uint8_t joined;
    uint32_t score0, score1;
    uint8_t place0, place1;
  };
  for (const Case c : {Case{3, 100, 200, 1, 0}, Case{3, 300, 200, 0, 1}, Case{3, 200, 200, 0, 1}, Case{1, 0, 0, 0, 255},
                       Case{2, 0, 0, 255, 0}}) {
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write32(game::stage::kPlayerScore, c.score0);
    guest::write32(game::stage::kPlayerScore + 4, c.score1);
    game::ch5End();
    const uint32_t w = with_update(2, 0x8C0C4620).back();
    EXPECT_EQ(guest::read8(w + 1), c.place0);
    EXPECT_EQ(guest::read8(w + 2), c.place1);
    EXPECT_EQ(guest::read8(w - 24), 129);
    game::taskEnd(w);
  }
  EXPECT_EQ(guest::read8(kShips[0]) & 0x2A, 0x2A);
}

TEST_F(Closing, RunsItsStatesHandsOverAndUnlocksAfter780) {
  guest::write8(game::stage::kJoinedPlayers, 3);
  guest::write8(game::chapter5::kRingCloseRequest, 0);
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  // Two more tasks behind it in list 2: one that the hand-over removes, and a
  // survivor whose update must still run in that frame.
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  testkit::DispatchDouble removed(kRemovedUpdate), survivor(kSurvivorUpdate);
  game::taskCreate(kRemovedUpdate, 0, 16, 2);
  const uint32_t kept = game::taskCreate(kSurvivorUpdate, 0, 16, 2);
  guest::write8(kept - 24, 200);
  std::vector<int> lengths;
  uint8_t state = 0;
  int n = 0, since = 0, request_at = 0;
  while (n < 2000 && !with_update(2, 0x8C0C4620).empty()) {
    frame();
    ++n;
    ++since;
    if (request_at == 0 && guest::read8(game::chapter5::kRingCloseRequest) != 0)
      request_at = since;
    const uint8_t now = guest::read8(w);
    if (now != state) {
      lengths.push_back(since);
      since = 0;
      state = now;
    }
    if (state == 6)
      break;
  }
  EXPECT_EQ(lengths, (std::vector<int>{25, 820, 66, 256, 68, 1}));
  EXPECT_EQ(request_at, 40);
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
  EXPECT_EQ(count(fn::kEnemiesClear), 1u);
  // The hand-over frame: the closing task and the other low task go in the
  // closing task's own update; the runner goes on with the survivor.
  const size_t removed_runs = removed.calls().size(), survivor_runs = survivor.calls().size();
  frame();
  EXPECT_TRUE(with_update(2, 0x8C0C4620).empty());
  EXPECT_EQ(tasks(2), (std::vector<uint32_t>{kept}));
  EXPECT_EQ(removed.calls().size(), removed_runs);
  EXPECT_EQ(survivor.calls().size(), survivor_runs + 1);
  EXPECT_EQ(with_update(0, 0x8C0C50C8).size(), 5u) << "the closing pictures";
  // The delayed unlock, 780 updates on.
  int unlock_at = 0;
  for (int k = 1; k <= 800 && unlock_at == 0; ++k) {
    frame();
    if (count(fn::kStageUnlock) == 2)
      unlock_at = k;
  }
  EXPECT_EQ(unlock_at, 780);
}

} // namespace
} // namespace ch5test

namespace ch5test {
namespace {

// The laser state: a laser from each ship on every update from frame 1 to
// 255, to one side (0x3001 to 0x7000) on even play frames and the other on
// odd ones; the ships' motion turns to its firing pose at frame 35 (player
// 0) and 65 (player 1).
TEST_F(Closing, LasersAlternateSidesByThePlayFramesParityAndTheShipsTurnAt35And65) {
  constexpr uint32_t kRecords = 0x8C300000;
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, kRecords + 0x200 * p);
    for (uint32_t k = 0; k < 0x200; k += 4)
      guest::write32(kRecords + 0x200 * p + k, 0);
  }
  word(0x8C0C4B2C, 0x3F800000);
  guest::write8(game::stage::kJoinedPlayers, 3);
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  guest::write8(w, 3);
  guest::write16(w + 6, 1);
  std::vector<int> turned(2, 0);
  for (int frame = 1; frame <= 255; ++frame) {
    guest::write32(game::core::kPlayFrameCount, static_cast<uint32_t>(frame));
    const size_t before = count(fn::kCh5EndLaser);
    game::ch5EndUpdate(w);
    ASSERT_EQ(count(fn::kCh5EndLaser), before + 2) << frame;
    const auto lasers = calls(fn::kCh5EndLaser);
    for (size_t k = before; k < before + 2; ++k) {
      const int32_t angle = static_cast<int32_t>(lasers[k].words[3]);
      if (frame % 2 == 0) {
        EXPECT_GE(angle, 0x3001) << frame;
        EXPECT_LE(angle, 0x7000) << frame;
      } else {
        EXPECT_LE(angle, -0x3001) << frame;
        EXPECT_GE(angle, -0x7000) << frame;
      }
    }
    for (uint32_t p = 0; p < 2; ++p)
      if (turned[p] == 0 && guest::read8(kRecords + 0x200 * p + 14) == 2)
        turned[p] = frame;
  }
  EXPECT_EQ(turned, (std::vector<int>{35, 65}));
  EXPECT_EQ(guest::read32(kRecords + 56), 0x3F800000u);
}

TEST_F(Closing, LaserTurnsFasterUpToItsCapAndBurstsOnTheTarget) {
  quiet({fn::kEffectFollowScaled});
  release(fn::kCh5EndLaser);
  literals({{0x8C0C35D4, 4.0f},
            {0x8C0C3614, 10430.378f},
            {0x8C0C375C, 1.0f},
            {0x8C0C3760, 8.0f},
            {0x8C0C36BC, 1.0f},
            {0x8C0C36C0, 0.5f},
            {0x8C0C3988, 0.0625f},
            {0x8C0C3890, 0.0625f},
            {0x8C0C3BF0, 10430.378f},
            {0x8C0C3C04, 1.0f},
            {0x8C0C37E0, 0.0f},
            {0x8C0C37E4, 1.0f}});
  constexpr uint32_t kTarget = 0x8C340000, kStart = 0x8C340010;
  guest::write_float(kTarget, 0.0f);
  guest::write_float(kTarget + 4, 500.0f);
  guest::write32(game::chapter5::kFinalTarget, kTarget);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(kStart + i, 0);
  game::ch5EndLaser(0, 1, kStart, 0x5000, 1.0f);
  const uint32_t l = with_update(2, 0x8C0C357C).at(0);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(l + 16)), 0x1800) << "-((0x5000 - 0x8000) >> 1)";
  std::vector<int32_t> rates;
  for (int n = 0; n < 5; ++n) {
    game::ch5EndLaserUpdate(l);
    rates.push_back(static_cast<int32_t>(guest::read32(l + 8)));
  }
  EXPECT_EQ(rates, (std::vector<int32_t>{512, 768, 1024, 1024, 1024}));
  // Put the head on the target with two trail points: it bursts and ends.
  guest::write_float(l + 24, 0.0f);
  guest::write_float(l + 28, 499.0f);
  guest::write8(l + 4, 2);
  game::ch5EndLaserUpdate(l);
  EXPECT_EQ(count(fn::kEffectFollowScaled), 1u);
  EXPECT_EQ(calls(fn::kEffectFollowScaled)[0].words[0], 0x40u) << "an odd kind";
  EXPECT_NE(guest::read8(l - 23), 0);
}

} // namespace
} // namespace ch5test
