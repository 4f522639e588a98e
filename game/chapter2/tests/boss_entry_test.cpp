// The boss's entry path and its two signs.
#include <gtest/gtest.h>

#include <vector>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace bosstest {
namespace {

using BossEntry = BossTest;

TEST_F(BossEntry, DescendsPausesAndApproachesIn401Calls) {
  Callees callees;
  const uint32_t r = create();
  // Starts the path from its first step, so that n counts calls from the beginning of the descent.
  guest::write8(r + kEntryStep, 0);
  uint32_t ended_on = 0, music_on = 0;
  for (uint32_t n = 1; n <= 500 && ended_on == 0; ++n) {
    // Comparing the log size before and after the call gives the number of the call that starts
    // the music.
    const size_t music = callees[at::kSequencePlay].calls().size();
    if (game::ch2BossEnter(r))
      ended_on = n;
    if (callees[at::kSequencePlay].calls().size() != music)
      music_on = n;
    if (n == 1) {
      EXPECT_EQ(guest::read_float(r + kBodyFrame), static_cast<float>(kBodyFrames[2]) - 1.0f);
      EXPECT_EQ(guest::read_float(r + kBodySpeed), 2.0f);
      EXPECT_EQ(guest::read8(r + kBodyMode), 1);
      EXPECT_EQ(guest::read8(r + kBodyMotion), 2);
      EXPECT_EQ(guest::read_float(r + kPartFrames + 8), 3.0f);
      EXPECT_EQ(guest::read_float(r + kSpeed67), 0.0f);
      // The first descent step: phase 64.
      const float s = game::njSin(64), a = 0.5f + game::njCos(128) * 0.5f;
      EXPECT_EQ(guest::read_float(r + kPosition), (1.0f - s) * 30.0f);
      EXPECT_EQ(guest::read_float(r + kPosition + 4), s * 10.0f + (1.0f - s) * 40.0f);
      EXPECT_EQ(guest::read_float(r + kPosition + 8), s * 40.0f + (1.0f - s) * 40.0f);
      // The angle is stored as a truncated integer, so the expected value goes through the same
      // conversion.
      EXPECT_EQ(static_cast<int32_t>(guest::read32(r + kAngles + 8)), cpu::ftrc((1.0f - a) * 4096.0f + a * 2048.0f));
    }
    if (n == 256) {
      // Call 256 is the last of the descent: parts 6 and 7 start to move and the roll takes its
      // first step of 256.
      EXPECT_EQ(guest::read_float(r + kSpeed67), 1.0f);
      EXPECT_EQ(guest::read32(r + kRollPhase), 256u);
    }
    if (n == 300) { // approach, phase 256 * 27; the roll at 45 * 256
      // The approach starts after 256 + 17 calls, so call 300 is its step 27. The weight k falls
      // from 1 to 0 over 128 steps, taking y from 10 to 12 and z from 40 to 0. The roll began on
      // call 256, so this is its step 45.
      const float k = (game::njCos(27 * 256) + 1.0f) * 0.5f;
      EXPECT_EQ(guest::read_float(r + kPosition), 0.0f);
      EXPECT_EQ(guest::read_float(r + kPosition + 4), k * 10.0f + (1.0f - k) * 12.0f);
      EXPECT_EQ(guest::read_float(r + kPosition + 8), k * 40.0f + (1.0f - k) * 0.0f);
      EXPECT_EQ(static_cast<int32_t>(guest::read32(r + kAngles + 8)),
                cpu::ftrc((0.5f + game::njCos(45 * 256) * 0.5f) * 4096.0f));
    }
    // The roll's last change is at step 127, phase 0x7F00, on call 382. The phase itself keeps
    // counting after that.
    if (n == 390) { // the roll has stopped at 0x8000: its last value stands
      EXPECT_EQ(guest::read32(r + kAngles + 8),
                static_cast<uint32_t>(cpu::ftrc((0.5f + game::njCos(0x7F00) * 0.5f) * 4096.0f)));
    }
  }
  EXPECT_EQ(ended_on, 256u + 17 + 128);
  EXPECT_EQ(music_on, 256u);
  ASSERT_EQ(callees[at::kSequencePlay].calls().size(), 1u);
  EXPECT_EQ(callees[at::kSequencePlay].calls()[0].words[0], 0u);
  EXPECT_EQ(callees[at::kSequencePlay].calls()[0].words[1], 4u);
  ASSERT_EQ(callees[at::kSoundPlay].calls().size(), 1u);
  EXPECT_EQ(callees[at::kSoundPlay].calls()[0].words[1], 261u);
  EXPECT_EQ(guest::read_float(r + kPosition), 0.0f);
  EXPECT_EQ(guest::read_float(r + kPosition + 4), 12.0f);
  EXPECT_EQ(guest::read_float(r + kPosition + 8), 0.0f);
  EXPECT_EQ(guest::read32(r + kAngles + 8), 0u);
  // The roll steps on calls 256 to 400, which makes 145.
  EXPECT_EQ(guest::read32(r + kRollPhase), 145u * 256) << "the last call does not roll";
}

TEST_F(BossEntry, ASignFadesInHoldsFadesOutAndEndsOnUpdate94) {
  Callees callees;
  std::vector<uint32_t> alphas;
  constexpr uint32_t kBlock = 0x8C340000;
  guest::write_float(kBlock, -6.0f);
  guest::write_float(kBlock + 4, 8.0f);
  guest::write_float(kBlock + 8, 1.0f);
  for (const uint8_t side : {0, 1}) {
    game::ch2BossSign(side, kBlock);
    // The sign just created is the newest task in the list, even if the first side's sign is still
    // there.
    const uint32_t s = tasks(4).back();
    EXPECT_EQ(guest::read32(s - game::core::kTaskHeader + game::core::kTaskUpdate), entry::kSignUpdate);
    // The size is read by its constant here and by its raw offset below, so a shifted record fails
    // even if the constant moves with it.
    EXPECT_EQ(guest::read_float(s + kSignSizePair), 2.0f);
    EXPECT_EQ(guest::read8(s + kSignSide), side);
    // The record by its offsets: the block's three words, hold 0, phase 0,
    // opacity 0, the side, the size pair.
    EXPECT_EQ(guest::read_float(s + 0), -6.0f);
    EXPECT_EQ(guest::read_float(s + 4), 8.0f);
    EXPECT_EQ(guest::read_float(s + 8), 1.0f);
    EXPECT_EQ(guest::read16(s + 12), 0);
    EXPECT_EQ(guest::read8(s + 14), 0);
    EXPECT_EQ(guest::read8(s + 15), 0);
    EXPECT_EQ(guest::read8(s + 16), side);
    EXPECT_EQ(guest::read_float(s + 20), 2.0f);
    EXPECT_EQ(guest::read_float(s + 24), 2.0f);
    uint32_t ended = 0;
    std::vector<uint8_t> seen;
    for (uint32_t n = 1; n <= 120 && ended == 0; ++n) {
      game::ch2BossSignUpdate(s);
      // A countdown that is not zero marks the task as ended. The values of that last update are
      // still recorded below.
      if (guest::read8(s - game::core::kTaskHeader + game::core::kTaskCountdown) != 0)
        ended = n;
      seen.push_back(guest::read8(s + kSignAlpha));
      const float w = guest::read_float(s + kSignSizePair);
      // The zoom shrinks from 2 to 1 by 1/16 an update and ends on update 16, one after the
      // opacity is full.
      EXPECT_EQ(w, n <= 16 ? 2.0f - 0.0625f * static_cast<float>(n) : 1.0f);
      EXPECT_EQ(guest::read_float(s + kSignSizePair + 4), w);
    }
    EXPECT_EQ(ended, 94u);
    std::vector<uint8_t> expected;
    // The opacity moves by 17 an update, so 15 updates reach 255 exactly. The whole list is 15 +
    // 63 + 15 + 1 = 94 values.
    for (uint32_t n = 1; n <= 15; ++n)
      expected.push_back(static_cast<uint8_t>(17 * n));
    expected.insert(expected.end(), 63, 255); // the phase change and 62 of holding
    for (uint32_t n = 1; n <= 15; ++n)
      expected.push_back(static_cast<uint8_t>(255 - 17 * n));
    expected.push_back(0);
    EXPECT_EQ(seen, expected);
    // The draw: the shared sprite at the zoom size, then the side's two.
    callees[at::kSpriteAtMatrixDepth].answers([](const CallArgs&) { return CallResult{0, 0}; });
    const size_t before = callees[at::kSpriteAtMatrixDepth].calls().size();
    // The sign has faded to 0 by now, so a value in between shows that the draw takes the alpha
    // from the record.
    guest::write8(s + kSignAlpha, 0x80);
    game::ch2BossSignDraw(s);
    const auto& c = callees[at::kSpriteAtMatrixDepth].calls();
    ASSERT_EQ(c.size() - before, 3u);
    EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), 0x80);
    EXPECT_EQ(c[before].words[0], 0x20000008u);
    EXPECT_EQ(c[before].words[1], 0x11700u);
    EXPECT_EQ(c[before].words[2], s + kSignSizePair);
    EXPECT_EQ(fl(c[before], 0), -1.0f);
    for (uint32_t i = 1; i < 3; ++i) {
      EXPECT_EQ(c[before + i].words[0], 0x24000008u);
      // Side 0 draws 0x11603 and 0x11604, side 1 draws 0x11605 and 0x11606. These two get no size
      // pair, so the zoom acts on the shared sprite alone.
      EXPECT_EQ(c[before + i].words[1], (side != 0 ? 0x11605u : 0x11603u) + i - 1);
      EXPECT_EQ(c[before + i].words[2], 0u);
      EXPECT_EQ(fl(c[before + i], 0), -1.5f);
    }
  }
}

} // namespace
} // namespace bosstest
