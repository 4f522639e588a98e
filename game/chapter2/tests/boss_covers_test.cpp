// The covers: the drop and its bounces, pushes by matching hits, the sinking
// at the fire level's rate, the exposed flags and glow, and the fly-off.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/chapter2/tests/boss_fixture.h"
#include "sdk/ninja/ninja.h"

namespace bosstest {
namespace {

namespace en = game::enemies;
using BossCovers = BossTest;

float opening(uint32_t c) { return guest::read_float(c + kCoverOpening); }

TEST_F(BossCovers, DropShutAndBounceUntilTheImpactIsSoft) {
  Callees callees;
  const uint32_t r = create();
  const std::vector<uint32_t> list = tasks(3);
  const uint32_t covers[2] = {list[1], list[2]};
  guest::write8(r + kExposed, 0x77);
  guest::write8(r + kExposed + 1, 0x77);
  for (uint32_t side = 0; side < 2; ++side) {
    const uint32_t c = covers[side];
    game::ch2BossCoverUpdate(c);
    EXPECT_EQ(guest::read8(c + kCoverState), 0) << "waits for the timer";
  }
  guest::write8(r + kTimerStart, 1);
  for (uint32_t side = 0; side < 2; ++side) {
    const uint32_t c = covers[side];
    const size_t sounds = callees[at::kSoundPlay].calls().size();
    game::ch2BossCoverUpdate(c);
    ASSERT_EQ(guest::read8(c + kCoverState), 1);
    EXPECT_EQ(opening(c), 6.0f);
    // Fall 0.5 a frame; below 0 it reflects, and bounces at half speed while
    // the speed is -1.0 or less, else settles.
    float o = 6.0f, v = 0.0f;
    uint32_t bounces = 0, frames = 0;
    bool settled = false;
    while (!settled && frames < 200) {
      v -= 0.5f;
      o += v;
      if (o < 0.0f) {
        o = -o;
        if (v <= -1.0f) {
          v = -(v * 0.5f);
          ++bounces;
        } else {
          v = 0.0f;
          o = 0.0f;
          settled = true;
        }
      }
      game::ch2BossCoverUpdate(c);
      ++frames;
      EXPECT_EQ(opening(c), o) << frames;
      EXPECT_EQ(guest::read_float(r + kGlowSize + 4 * side), o);
      EXPECT_EQ(guest::read8(r + kExposed + side), 0x77) << "not written while dropping";
      EXPECT_EQ(guest::read8(c + kCoverState), settled ? 2 : 1);
    }
    ASSERT_TRUE(settled);
    ASSERT_GE(bounces, 2u);
    const size_t heard = callees[at::kSoundPlay].calls().size() - sounds;
    EXPECT_EQ(heard, side == 0 ? bounces : 0u);
    for (size_t i = sounds; i < callees[at::kSoundPlay].calls().size(); ++i) {
      EXPECT_EQ(callees[at::kSoundPlay].calls()[i].words[0], 0u);
      EXPECT_EQ(callees[at::kSoundPlay].calls()[i].words[1], 262u);
    }
  }
}

// A working cover of side 0 at the given opening.
uint32_t working(uint32_t r, uint32_t c, float at, uint8_t level) {
  guest::write8(c + kCoverState, 2);
  guest::write_float(c + kCoverOpening, at);
  guest::write8(c + kCoverLatch, 0);
  guest::write8(r + kFireLevel, level);
  return c;
}

TEST_F(BossCovers, MatchingHitsPushEverySecondFrameAndTheCoverSinksByTheRate) {
  Callees callees;
  const uint32_t r = create();
  const uint32_t c = working(r, tasks(3)[1], 0.0f, 3); // rate 0.5
  // Hit bits that match kind 53 in the low two bits, on every frame.
  const struct {
    uint8_t bits;
    bool leaving;
    std::vector<float> openings;
  } cases[] = {
      {0x01, false, {1.0f, 0.5f, 1.5f, 1.0f, 2.0f, 1.5f}}, // + c + P - c, then - c
      {0x05, false, {1.0f, 0.5f, 1.5f, 1.0f, 2.0f, 1.5f}}, // the upper hit bits do not matter
      {0x02, false, {0.0f, 0.0f}},                         // no match: nothing pushes, nothing sinks below 0
      {0x01, true, {0.0f, 0.0f}},                          // leaving: no pushes
  };
  for (const auto& k : cases) {
    working(r, c, 0.0f, 3);
    guest::write8(r + kLeaving, k.leaving ? 1 : 0);
    for (size_t i = 0; i < k.openings.size(); ++i) {
      guest::write8(c + kCoverHit + en::kHitBits, k.bits);
      game::ch2BossCoverUpdate(c);
      EXPECT_EQ(opening(c), k.openings[i]) << int(k.bits) << " frame " << i;
      EXPECT_EQ(guest::read_float(r + kGlowSize), k.openings[i]);
    }
  }
  // The push stops at the largest opening, the same frame sinks by the rate.
  working(r, c, 9.5f, 0);
  guest::write8(r + kLeaving, 0);
  guest::write8(c + kCoverHit + en::kHitBits, 1);
  game::ch2BossCoverUpdate(c);
  EXPECT_EQ(opening(c), 10.0f - 0.125f);
  // Without a hit it sinks by the closing table's float of the fire level.
  const struct {
    uint8_t level;
    float rate;
  } rates[] = {{0, 0.125f}, {1, 0.25f}, {2, 0.375f}, {3, 0.5f}, {4, 0.625f}};
  for (const auto& k : rates) {
    working(r, c, 4.0f, k.level);
    guest::write8(c + kCoverHit + en::kHitBits, 0);
    game::ch2BossCoverUpdate(c);
    EXPECT_EQ(opening(c), 4.0f - k.rate) << "level " << int(k.level);
  }
}

TEST_F(BossCovers, ACoreIsExposedOnlyAboveTwo) {
  Callees callees;
  const uint32_t r = create();
  const uint32_t c = tasks(3)[1];
  const struct {
    float from, to;
    uint8_t exposed;
  } cases[] = {{2.125f, 2.0f, 0}, {2.25f, 2.125f, 1}, {0.0f, 0.0f, 0}, {-1.0f, -1.0f, 0}};
  for (const auto& k : cases) {
    working(r, c, k.from, 0);
    game::ch2BossCoverUpdate(c);
    EXPECT_EQ(opening(c), k.to);
    EXPECT_EQ(guest::read8(r + kExposed), k.exposed) << k.from;
  }
}

TEST_F(BossCovers, ABrokenCoreSendsItsCoverFlyingUntilItLeavesTheView) {
  Callees callees;
  const uint32_t r = create();
  const uint32_t c = working(r, tasks(3)[2], 4.0f, 0); // side 1
  guest::write8(r + kBroken + 1, 1);
  game::ch2BossCoverUpdate(c);
  EXPECT_EQ(guest::read8(c + kCoverState), 3);
  EXPECT_EQ(opening(c), 4.0f);
  EXPECT_EQ(guest::read8(r + kExposed + 1), 1);
  float v = 0.0f, o = 4.0f;
  for (uint32_t n = 1; n <= 3; ++n) {
    game::ch2BossCoverUpdate(c);
    v += 0.25f;
    o += v;
    EXPECT_EQ(opening(c), o);
    EXPECT_EQ(guest::read32(c + kCoverAngleX), 256 * n);
    EXPECT_EQ(guest::read32(c + kCoverAngleY), 512 * n);
  }
  EXPECT_EQ(guest::read8(c - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  callees[at::kEnemyModelDraw].returns(63);
  game::ch2BossCoverDraw(c);
  EXPECT_EQ(guest::read8(c + kCoverClip), 63);
  game::ch2BossCoverUpdate(c);
  EXPECT_NE(guest::read8(c - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  EXPECT_EQ(opening(c), o);
}

TEST_F(BossCovers, TheDrawFilesTheRecordAtTheOpeningAndDrawsAtTheCoverY) {
  Callees callees;
  constexpr uint32_t kSeen = 0x8C340000;
  std::vector<std::vector<float>> matrices;
  auto keep = [&](const CallArgs&) {
    game::njGetMatrix(gptr<float>(kSeen));
    std::vector<float> m;
    for (uint32_t i = 0; i < 16; ++i)
      m.push_back(guest::read_float(kSeen + 4 * i));
    matrices.push_back(m);
    return CallResult{0, 0};
  };
  callees[at::kHitFile].answers(keep);
  callees[at::kEnemyModelDraw].answers(keep);
  const uint32_t r = create();
  const uint32_t c = working(r, tasks(3)[1], 1.5f, 0);
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(r + kBodyMatrix + 4 * i, i % 5 == 0 ? 2.0f : 0.0f); // scale 2
  guest::write_float(r + kBodyMatrix + 60, 1.0f);
  guest::write_float(r + kBodyMatrix + 48, 7.0f); // moved by 7 in x
  game::ch2BossCoverDraw(c);
  ASSERT_EQ(matrices.size(), 2u);
  // x -3, z 2 + 1.5, scaled by 2 and moved by 7.
  EXPECT_EQ(matrices[0][12], 7.0f - 6.0f);
  EXPECT_EQ(matrices[0][13], 0.0f);
  EXPECT_EQ(matrices[0][14], 7.0f);
  EXPECT_EQ(matrices[1][13], 2.0f); // then y 1.0
  EXPECT_EQ(callees[at::kHitFile].calls()[0].words[0], 3u);
  EXPECT_EQ(callees[at::kHitFile].calls()[0].words[1], c + kCoverHit);
  const auto& d = callees[at::kEnemyModelDraw].calls()[0];
  EXPECT_EQ(d.words[0], 0x8000001u);
  EXPECT_EQ(d.words[1], 0x40002u);
  EXPECT_EQ(d.words[2], c + kCoverHit);
}

} // namespace
} // namespace bosstest
