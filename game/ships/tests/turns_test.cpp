// Every turn, roll and drift the sequences make inside a state, update by
// update: the change of each start, target or current angle and coordinate,
// its size and its direction, for each ship, with the formation slots both
// ways round, so that a turn by the ship's slot and one by its index tell
// apart; and the key steps that start each glide where the ships stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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
using Turns = ShipsTest;

// Chapter 3's layout: the glide fields 4 bytes on, its own side fields.
constexpr uint32_t kStartPos3 = 60, kTargetPos3 = 84, kStartAng3 = 108, kTargetAng3 = 132;
constexpr uint32_t kTurnRate3 = 56, kDrift3 = 192, kRingsDone3 = 3;

enum class By { slot, ship };
using When = bool (*)(uint32_t work, uint32_t i);

// One field's change on each update of a state (not the update that ends
// it): d[0] and d[1] by slot 0 and 1, or by ship 0 and 1. With `times` the
// change is d times the value found there after the update (a float for a
// float field, else an s32); with `when` it is 0 unless that holds before
// the update.
struct Change {
  uint8_t state;
  uint32_t field;
  bool real;
  By by;
  double d[2];
  uint32_t times = 0;
  When when = nullptr;
};

struct Sequence {
  const char* name;
  void (*create)();
  uint8_t stop; // the hand-back state
  std::vector<Change> changes;
  // The state changes made by a key step, which starts the next glide where
  // each ship stands: its start pose then equals its pose, word for word.
  std::vector<std::pair<uint8_t, uint8_t>> keys;
  uint32_t start_pos = kStartPos, start_ang = kStartAng;
};

bool ring_done5(uint32_t work, uint32_t i) { return guest::read8(work + kRingsDone + i) != 0; }
bool ring_done3(uint32_t work, uint32_t i) { return guest::read8(work + kRingsDone3 + i) != 0; }
// Chapter 1's ring step runs after the update's step of 384.
bool late_ring_glide(uint32_t work, uint32_t) {
  return static_cast<int32_t>(guest::read32(work + kGlide)) + 384 > 0x6000;
}
bool below_quarter(uint32_t work, uint32_t i) {
  return static_cast<int32_t>(guest::read32(work + kAngles + 12 * i)) < 0x4000;
}

const Sequence kSequences[] = {
    {"chapter 1",
     game::ch1ShipsSequence,
     6,
     {{1, kTargetAng + 8, false, By::slot, {-0x20, 0x20}},
      {2, kAngles + 8, false, By::slot, {-0x20, 0x20}},
      {3, kStartAng + 8, false, By::slot, {-0x20, 0x20}},
      {3, kTargetAng + 8, false, By::slot, {-0x200, 0x200}},
      {3, kTargetAng, false, By::slot, {0x80, -0x80}, 0, late_ring_glide},
      {3, kTargetPos + 4, true, By::slot, {0.125, 0.125}},
      {4, kAngles + 8, false, By::slot, {-0x200, 0x200}},
      {4, kAngles, false, By::slot, {0x80, 0x80}, 0, below_quarter},
      {4, kPositions + 4, true, By::slot, {0.125, 0.125}},
      {5, kStartAng + 8, false, By::slot, {-0x200, 0x200}},
      {5, kStartPos + 4, true, By::slot, {0.125, 0.125}}},
     {{0, 1}, {2, 3}, {4, 5}}},
    {"chapter 3 A",
     game::ch3ShipsA,
     4,
     {{2, kStartAng3, false, By::slot, {1, 1}, kTurnRate3},
      {2, kTargetAng3 + 8, false, By::slot, {-0x180, 0x180}, 0, ring_done3},
      {2, kStartPos3 + 4, true, By::slot, {-1.5, -2.0}, kDrift3},
      {2, kStartPos3 + 8, true, By::slot, {2.0, 3.0}, kDrift3},
      {3, kStartAng3 + 8, false, By::slot, {-0x180, 0x180}}},
     {{0, 1}, {1, 2}, {2, 3}},
     kStartPos3,
     kStartAng3},
    // Chapter 3 B rolls by the side the ship starts on: player 0 at x -3.0, player 1 at 3.0.
    {"chapter 3 B",
     game::ch3ShipsB,
     4,
     {{1, kTargetAng3 + 8, false, By::ship, {-96, 96}},
      {1, kTargetPos3 + 4, true, By::ship, {-0.03125, -0.03125}},
      {2, kStartAng3 + 8, false, By::ship, {-96, 96}},
      {2, kStartPos3 + 4, true, By::ship, {-0.03125, -0.03125}}},
     {{0, 1}, {1, 2}},
     kStartPos3,
     kStartAng3},
    {"chapter 4 A",
     game::ch4ShipsA,
     4,
     {{1, kTargetAng, false, By::ship, {0x80, 0x80}},
      {2, kStartAng, false, By::ship, {0x80, 0x80}},
      {2, kStartPos + 4, true, By::ship, {-1.0, -1.0}, kDrift1},
      {2, kStartPos + 8, true, By::ship, {0.5, 0.5}, kDrift1}},
     {{0, 1}, {1, 2}, {2, 3}}},
    {"chapter 4 B",
     game::ch4ShipsB,
     3,
     {{1, kTargetAng + 8, false, By::ship, {0x40, -0x40}}, {2, kStartAng + 8, false, By::ship, {0x40, -0x40}}},
     {{0, 1}, {1, 2}}},
    {"chapter 5",
     game::ch5Ships,
     5,
     {{1, kTargetAng + 8, false, By::slot, {-32, 32}},
      {2, kAngles + 8, false, By::slot, {-32, 32}},
      {3, kStartAng + 8, false, By::slot, {-32, 32}},
      {3, kTargetAng + 8, false, By::slot, {-256, 256}, 0, ring_done5},
      {4, kStartAng + 8, false, By::slot, {-256, 256}}},
     {{0, 1}, {2, 3}, {3, 4}}},
};

TEST_F(Turns, EachStateTurnsAndDriftsEveryShipItsOwnWay) {
  for (const Sequence& q : kSequences)
    for (const bool swapped : {false, true}) {
      SCOPED_TRACE(testing::Message() << q.name << (swapped ? ", player 0 behind" : ", equal scores"));
      Effects effects;
      guest::write32(game::stage::kPlayerScore, swapped ? 1 : 0);
      guest::write32(game::stage::kPlayerScore + 4, swapped ? 2 : 0);
      for (uint32_t p = 0; p < 2; ++p) {
        guest::write_float(player(p) + pl::kPosition, p == 0 ? -3.0f : 3.0f);
        guest::write_float(player(p) + pl::kPosition + 4, 1.0f);
        guest::write_float(player(p) + pl::kPosition + 8, 0.0f);
      }
      guest::write8(kCamera + pl::kCameraFlatView, 1);
      q.create();
      const uint32_t work = tasks(2).empty() ? 0 : tasks(2)[0];
      ASSERT_NE(work, 0u);
      ASSERT_EQ(guest::read8(work + kSlots), swapped ? 1 : 0);
      std::vector<uint32_t> seen(q.changes.size());
      size_t keyed = 0;
      for (uint32_t n = 0; n < 2000 && guest::read8(work + kState) != q.stop; ++n) {
        const uint8_t state = guest::read8(work + kState);
        uint32_t before[16][2];
        bool holds[16][2];
        for (size_t r = 0; r < q.changes.size(); ++r)
          for (uint32_t i = 0; i < 2; ++i) {
            before[r][i] = guest::read32(work + q.changes[r].field + 12 * i);
            holds[r][i] = q.changes[r].when == nullptr || q.changes[r].when(work, i);
          }
        frame();
        const uint8_t next = guest::read8(work + kState);
        if (std::find(q.keys.begin(), q.keys.end(), std::pair{state, next}) != q.keys.end()) {
          ++keyed;
          for (uint32_t w = 0; w < 24; w += 4) {
            EXPECT_EQ(guest::read32(work + q.start_pos + w), guest::read32(work + kPositions + w))
                << int(state) << " to " << int(next) << " at " << w;
            EXPECT_EQ(guest::read32(work + q.start_ang + w), guest::read32(work + kAngles + w))
                << int(state) << " to " << int(next) << " at " << w;
          }
        }
        if (next != state)
          continue;
        for (size_t r = 0; r < q.changes.size(); ++r) {
          const Change& c = q.changes[r];
          if (c.state != state)
            continue;
          ++seen[r];
          for (uint32_t i = 0; i < 2; ++i) {
            const uint32_t which = c.by == By::ship ? i : guest::read8(work + kSlots + i);
            const uint32_t at = work + c.field + 12 * i;
            const double d = holds[r][i] ? c.d[which] : 0.0;
            if (c.real) {
              const float times = c.times != 0 ? guest::read_float(work + c.times) : 1.0f;
              EXPECT_EQ(guest::read_float(at), std::bit_cast<float>(before[r][i]) + static_cast<float>(d) * times)
                  << "state " << int(state) << " field " << c.field << " ship " << i << " update " << n;
            } else {
              const int32_t times = c.times != 0 ? static_cast<int32_t>(guest::read32(work + c.times)) : 1;
              EXPECT_EQ(static_cast<int32_t>(guest::read32(at) - before[r][i]), static_cast<int32_t>(d) * times)
                  << "state " << int(state) << " field " << c.field << " ship " << i << " update " << n;
            }
          }
          if (testing::Test::HasFailure())
            return;
        }
      }
      EXPECT_EQ(guest::read8(work + kState), q.stop);
      EXPECT_EQ(keyed, q.keys.size());
      for (size_t r = 0; r < q.changes.size(); ++r)
        EXPECT_GT(seen[r], 0u) << "row " << r;
      game::taskEnd(work);
      for (uint32_t n = 0; n < 10 && !tasks(2).empty(); ++n)
        frame();
      ASSERT_TRUE(tasks(2).empty());
      game::ships::release(1.0f);
    }
}

} // namespace
} // namespace shipstest
