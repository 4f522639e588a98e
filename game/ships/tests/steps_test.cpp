// The shared steps: the blend and its snap, the slow-down, the contract of
// the blend and slow-down with chapter 5's closing sequence, one ship's draw,
// and the tasks a sequence holds.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/ships/tests/fixture.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace shipstest {
namespace {

namespace pl = game::player;
using Steps = ShipsTest;
using Matrix = std::array<float, 16>;
// The two areas lie 0x1000 apart, so filling the 656-byte work area never reaches the matrix
// scratch.
constexpr uint32_t kWork = 0x8C340000, kScratch = 0x8C341000;

// Goes through guest memory because njGetMatrix stores to a guest pointer, then copies out the
// sixteen floats so that matrices taken at different moments can be compared. Each call overwrites
// kScratch.
Matrix current() {
  game::njGetMatrix(gptr<float>(kScratch));
  Matrix m;
  for (uint32_t i = 0; i < 16; ++i)
    m[i] = guest::read_float(kScratch + 4 * i);
  return m;
}

// A 656-byte area patterned as the closing sequence lays it out.
void pattern(uint32_t slots0, uint32_t slots1) {
  // The fill is never zero and its period of 7 is out of step with 4-byte words, so neighbouring
  // words differ. The glide word keeps this fill, which is why tests that blend set it afterwards.
  for (uint32_t k = 0; k < kSize5; ++k)
    guest::write8(kWork + k, static_cast<uint8_t>(0x40 + k % 7));
  // A slot byte with its top bit set, such as 0xFF, marks an absent ship; 0 and 1 both count as
  // present.
  guest::write8(kWork + kSlots, static_cast<uint8_t>(slots0));
  guest::write8(kWork + kSlots + 1, static_cast<uint8_t>(slots1));
  for (uint32_t i = 0; i < 2; ++i)
    for (uint32_t k = 0; k < 3; ++k) {
      // Both ships get the same numbers: starts 1, 2, 3 and targets -4, -8, -12, with start angles
      // of zero.
      guest::write_float(kWork + kStartPos + 12 * i + 4 * k, static_cast<float>(k) + 1.0f);
      guest::write_float(kWork + kTargetPos + 12 * i + 4 * k, -4.0f * static_cast<float>(k + 1));
      guest::write32(kWork + kStartAng + 12 * i + 4 * k, 0);
      // Target angles lie above 0xFFFF on purpose. Cut to 16 bits, 0x30000 would be 0 and the
      // blend would not move, so this shows that the angles are treated as whole numbers.
      guest::write32(kWork + kTargetAng + 12 * i + 4 * k, static_cast<uint32_t>(0x30000 + 0x123 * k));
    }
}

// Drops the ranges that start from 0x8C004000 up to 0x8C00F000, where the guest stack's own
// traffic would drown the writes under test. Only a range's start address is judged.
std::vector<testkit::ByteRange> above_stack(const std::vector<testkit::ByteRange>& all) {
  std::vector<testkit::ByteRange> out;
  for (const auto& r : all)
    if (r.address >= 0x8C00F000 || r.address < 0x8C000000 + 0x4000)
      out.push_back(r);
  return out;
}

TEST_F(Steps, TheBlendSnapsAtHalfATurnAndBlendsAnglesAsNumbers) {
  const struct {
    int32_t n;
    uint32_t result;
  } cases[] = {{0, 0}, {0x2000, 0}, {0x7FFF, 0}, {0x8000, 1}, {0x12345, 1}, {-5, 0}};
  // 0x7FFF is the last count that still blends and 0x8000 the first that snaps. The -5 case needs
  // a signed compare: read as unsigned it would lie far past 0x8000 and snap.
  for (const auto& c : cases) {
    pattern(0, 1);
    guest::write32(kWork + kGlide, static_cast<uint32_t>(c.n));
    // Opened after the setup, so that only the blend's own writes are recorded.
    const testkit::WriteSet writes;
    EXPECT_EQ(game::ch5ShipsBlend(kWork), c.result) << c.n;
    // Only the poses, bytes 8 to 55, above the stack.
    for (const auto& r : above_stack(writes.changes())) {
      EXPECT_GE(r.address, kWork + 8) << c.n;
      EXPECT_LE(r.address + r.length, kWork + 56) << c.n;
    }
    for (uint32_t i = 0; i < 2; ++i)
      for (uint32_t k = 0; k < 3; ++k) {
        // Example for n = 0x2000 and k = 0: the cosine is about 0.7071, so w is about 0.8536, the
        // position about 0.268 and the angle 196608 x 0.1464, truncated to 28792.
        const float a = static_cast<float>(k) + 1.0f, b = -4.0f * static_cast<float>(k + 1);
        const int32_t ta = 0x30000 + 0x123 * static_cast<int32_t>(k);
        if (c.n >= 0x8000) {
          EXPECT_EQ(guest::read_float(kWork + kPositions + 12 * i + 4 * k), b);
          EXPECT_EQ(static_cast<int32_t>(guest::read32(kWork + kAngles + 12 * i + 4 * k)), ta);
          continue;
        }
        // The routine's c = (cos n + 1) x 0.5, the angles through floats.
        const float w = (game::njCos(c.n) + 1.0f) * 0.5f;
        // The comparison is exact, so this expression has to round as the routine does; regrouping
        // its terms could change the last bit.
        EXPECT_EQ(guest::read_float(kWork + kPositions + 12 * i + 4 * k), a * w + b * (1.0f - w)) << c.n;
        EXPECT_EQ(static_cast<int32_t>(guest::read32(kWork + kAngles + 12 * i + 4 * k)),
                  cpu::ftrc(0.0f * w + static_cast<float>(ta) * (1.0f - w)))
            << c.n;
      }
  }
  // An absent ship is not blended.
  pattern(0xFF, 0);
  // At this count a present ship would snap to its target, so an unchanged position word shows
  // that the slot byte was honoured.
  guest::write32(kWork + kGlide, 0x8000);
  const uint32_t before = guest::read32(kWork + kPositions);
  game::ch5ShipsBlend(kWork);
  EXPECT_EQ(guest::read32(kWork + kPositions), before);
}

TEST_F(Steps, TheSlowDownStartsTheGlideWhereTheSteeringPlayerIs) {
  // A positive speed drops by 0.5 and stops at zero: 1.25 becomes 0.75, and 0.25 becomes 0 instead
  // of -0.25. A speed of zero or less is left alone and the glide's start is not taken.
  const struct {
    float speed, after;
    bool moves;
  } cases[] = {{0.0f, 0.0f, false}, {-1.0f, -1.0f, false}, {1.25f, 0.75f, true}, {0.25f, 0.0f, true}};
  for (const auto& c : cases)
    for (uint32_t i = 0; i < 2; ++i) {
      pattern(0, 1);
      const uint32_t P = player(i);
      guest::write_float(P + pl::kSpeed, c.speed);
      // 9.0 differs from the patterned start of 1.0, so the start word tells whether the player's
      // position was copied.
      guest::write_float(P + pl::kPosition, 9.0f);
      const testkit::WriteSet writes;
      game::ch5ShipsSlow(i, kWork);
      EXPECT_EQ(guest::read_float(P + pl::kSpeed), c.after);
      EXPECT_EQ(guest::read_float(kWork + kStartPos + 12 * i), c.moves ? 9.0f : 1.0f);
      // Ship i may touch just its own twelve start bytes and the player's speed word.
      for (const auto& r : above_stack(writes.changes())) {
        const bool start = r.address >= kWork + kStartPos + 12 * i && r.address + r.length <= kWork + kStartPos + 12 * i + 12;
        const bool speed = r.address >= P + pl::kSpeed && r.address + r.length <= P + pl::kSpeed + 4;
        EXPECT_TRUE(start || speed) << std::hex << r.address;
      }
    }
}

TEST_F(Steps, OneShipIsPlacedByTheViewMode) {
  testkit::DispatchDouble model(at::kShipModelDraw);
  std::vector<Matrix> at_draw;
  // The matrix is captured during the model call, since the current matrix after the step returns
  // need not be the ship's.
  model.direct().answers([&](const CallArgs&) {
    at_draw.push_back(current());
    return CallResult{0, 0};
  });
  pattern(0, 1);
  const float x = 2.0f, y = 3.0f, z = 4.0f;
  guest::write_float(kWork + kPositions, x);
  guest::write_float(kWork + kPositions + 4, y);
  guest::write_float(kWork + kPositions + 8, z);
  guest::write32(kWork + kAngles, 0x4000);
  guest::write32(kWork + kAngles + 4, 0x1000);
  guest::write32(kWork + kAngles + 8, 0x2000);
  guest::write32(game::stage::kStagePosition, 0x41200000); // 10.0
  guest::write32(game::stage::kStagePosition + 4, 0);
  guest::write32(game::stage::kStagePosition + 8, 0);
  // Four different angles, so that a swapped word or a changed rotation order gives another
  // matrix. Mode 0 below uses them in the order 1, 0, 3 negated, 2.
  const uint32_t path[4] = {0x800, 0x1800, 0x400, 0x200};
  for (uint32_t k = 0; k < 4; ++k)
    guest::write32(game::stage::kStageAngles + 4 * k, path[k]);
  // The model is drawn only while this flag is set; the flags of 0 further down cover the other
  // side.
  guest::write8(player(0) + pl::kLockFlags, pl::kHidden);
  for (const uint8_t mode : {0, 1, 2}) {
    at_draw.clear();
    guest::write8(kCamera + pl::kCameraFlatView, mode);
    game::ch5ShipsDrawOne(0, kWork, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    // The expected matrix is built from the matrix the step leaves behind, so it matches only if
    // the step restores what it found. The push and pop keep one mode's transforms out of the
    // next.
    game::njPushMatrixEx();
    if (mode == 0) {
      game::njTranslateEx(gptr<float>(game::stage::kStagePosition));
      game::njRotateY(gptr<float>(0), 0x1800);
      game::njRotateX(gptr<float>(0), 0x800);
      game::njRotateZ(gptr<float>(0), -0x200);
      game::njRotateY(gptr<float>(0), 0x400);
      // In this mode the ship's y and z trade places with a sign change, so (2, 3, 4) is placed at
      // (2, 4, -3), and the X rotation is 0 although the pose holds 0x4000.
      game::njTranslate(gptr<float>(0), x, z, -y);
      game::njRotateX(gptr<float>(0), 0);
    } else if (mode == 1) {
      game::njTranslate(gptr<float>(0), x, y, z - static_cast<float>(kDepth));
      game::njRotateX(gptr<float>(0), 0x4000);
    }
    // Mode 2 adds no transform at all: the ship is drawn with the matrix as it stands.
    if (mode <= 1) {
      game::njRotateY(gptr<float>(0), 0x1000);
      game::njRotateZ(gptr<float>(0), 0x2000);
    }
    const Matrix expected = current();
    game::njPopMatrixEx();
    ASSERT_EQ(at_draw.size(), 1u) << int(mode);
    EXPECT_EQ(at_draw[0], expected) << int(mode);
    // The step also has to leave the same matrix in the work area, at the first ship's place.
    Matrix kept;
    for (uint32_t i = 0; i < 16; ++i)
      kept[i] = guest::read_float(kWork + game::ships::kMatrices + 4 * i);
    EXPECT_EQ(kept, expected);
  }
  // No draw without bit 2 or above mode 2; an absent ship writes nothing.
  guest::write8(kCamera + pl::kCameraFlatView, 1);
  // The first pair lacks the flag; the second has it but a player mode of 3. The count of 3 below
  // is then one draw for each view mode and none from these.
  for (const auto& [flags, mode] : {std::pair{0, 0}, std::pair{4, 3}}) {
    guest::write8(player(0) + pl::kLockFlags, static_cast<uint8_t>(flags));
    guest::write8(player(0) + pl::kMode, static_cast<uint8_t>(mode));
    game::ch5ShipsDrawOne(0, kWork, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  EXPECT_EQ(model.calls().size(), 3u);
  pattern(0xFF, 0);
  const testkit::WriteSet writes;
  game::ch5ShipsDrawOne(0, kWork, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(above_stack(writes.changes()).empty());
}

TEST_F(Steps, HeldTasksAreReachedOnlyWhileTheSameTaskRuns) {
  Effects effects;
  guest::write8(game::stage::kJoinedPlayers, 1);
  game::ch5Ships();
  const uint32_t work = tasks(2)[0];
  guest::write16(work + kCounter, 22);
  game::ch5ShipsUpdate(work); // the start step: two side effects for ship 0
  ASSERT_EQ(effects.sides.size(), 2u);
  const uint32_t first = effects.sides[0].task, second = effects.sides[1].task;
  enum Case { zero_word, ended_itself, block_reused };
  // The cases share one sequence and depend on their order: the second puts back the task word the
  // first cleared, and the third frees the task the second ended.
  for (const Case c : {zero_word, ended_itself, block_reused}) {
    SCOPED_TRACE(static_cast<int>(c));
    // Cleared each round, so a 1 found later can only come from this round's step.
    guest::write8(first + 39, 0);
    guest::write8(second + 39, 0);
    uint32_t other = 0;
    if (c == zero_word) {
      guest::write32(work + kEffects1, 0);
    } else if (c == ended_itself) {
      guest::write32(work + kEffects1, first);
      game::taskEnd(first);
    } else {
      // Gone and its block taken by a later task of the same kind.
      game::taskRemove(6, first - game::core::kTaskHeader);
      other = game::taskCreate(kSideEffectUpdate, 0, 156, 6);
      // The later task must sit at the very address the sequence still holds; otherwise the case
      // would not test reuse.
      ASSERT_EQ(other, first);
      guest::write8(other + 39, 0);
    }
    game::ch5ShipsTargetSet(0, work);
    EXPECT_EQ(guest::read8(second + 39), 1) << "the live one is advanced";
    if (c == ended_itself) {
      EXPECT_EQ(guest::read8(first + 39), 0);
    }
    if (other != 0) {
      EXPECT_EQ(guest::read8(other + 39), 0) << "the later task is not touched";
      // A countdown still at zero shows that the later task was not told to end either.
      EXPECT_EQ(guest::read8(other - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
    }
  }
  EXPECT_EQ(stray_writes(), "");
}

TEST_F(Steps, ARingOneWhoseBlockRingTwoTookIsNotEnded) {
  Effects effects;
  guest::write8(game::stage::kJoinedPlayers, 1);
  game::ch5Ships();
  const uint32_t work = tasks(2)[0];
  // State 3 with a count of 8 makes ring 1, and a count of 32 makes ring 2.
  guest::write8(work + kState, 3);
  guest::write16(work + kCounter, 8);
  game::ch5ShipsRings(0, work);
  ASSERT_EQ(effects.rings.size(), 1u);
  const uint32_t ring1 = effects.rings[0].task;
  // Ring 1 ends itself and is freed before ring 2; ring 2 then takes its block.
  game::taskEnd(ring1);
  game::taskRemove(6, ring1 - game::core::kTaskHeader);
  guest::write16(work + kCounter, 32);
  game::ch5ShipsRings(0, work);
  ASSERT_EQ(effects.rings.size(), 2u);
  // Both rings now share one address, so a step that ended ring 1 by its stored address alone
  // would end ring 2.
  ASSERT_EQ(effects.rings[1].task, ring1);
  EXPECT_EQ(guest::read8(ring1 - game::core::kTaskHeader + game::core::kTaskCountdown), 0) << "ring 2 lives on";
  // The ring is still recorded as done, although there was no ring 1 left to end.
  EXPECT_EQ(guest::read8(work + kRingsDone), 1);
}

} // namespace
} // namespace shipstest
