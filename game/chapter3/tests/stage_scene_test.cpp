// The scene start and the stage program's set-up commands.
#include <gtest/gtest.h>

#include <bit>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;

// Runs the scene start and the stage's set-up commands, then checks the guest memory they change
// and the arguments they pass to the engine. Where the state during a call matters, or a call gets
// its values by address, an answer function reads memory at that moment; the rest is checked
// afterwards from the recorded calls. Those calls are kept in order, which the checks on bank
// loads, sounds and scripts depend on.
class SceneTest : public StageTest {};

// The masks the scene start leaves, for each of demo and joined players; the
// program's first step (inside stageStart) runs before any of them is set.
TEST_F(SceneTest, StartSetsTheNextModeAndClearsOnlyJoinedPlayersOutsideDemos) {
  struct Case {
    uint8_t demo, joined, out_before, out_after;
  };
  // Outside a demo each joined player's bit is cleared from the lock: 0x07 with joined 3 leaves
  // 0x04, a bit of neither player. With nobody joined, or in a demo, the lock keeps its value.
  const Case cases[] = {
      {0, 1, 0x03, 0x02}, {0, 2, 0x03, 0x01}, {0, 3, 0x07, 0x04}, {0, 0, 0x03, 0x03}, {1, 3, 0x03, 0x03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "demo " << int(c.demo) << " joined " << int(c.joined));
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write8(game::core::kPauseLock, c.out_before);
    guest::write8(game::stage::kPlayerHoldMask, 0x03);
    guest::write8(game::stage::kStageNextMode, 0);
    // 0xEE is neither the old mode nor a lock value used here, so it would stay and fail the
    // checks below if stageStart were never called.
    uint8_t mode_in_start = 0xEE, lock_in_start = 0xEE;
    // After the scene start returns, only the final mode and lock can be seen, so the order of the
    // steps has to be observed from inside this call.
    at(kStageStart).answers([&](const CallArgs& a) {
      EXPECT_EQ(a.int_words[0], kCh3StageProgram);
      mode_in_start = guest::read8(game::stage::kStageNextMode);
      lock_in_start = guest::read8(game::core::kPauseLock);
      return CallResult{};
    });
    const size_t reached = calls(kChapterReached).size();
    // Made after the writes above, so that only the scene start's own changes are listed.
    const testkit::WriteSet writes;
    EXPECT_EQ(game::sceneChapter3Start(1.0f, 2.0f, 3.0f, 4.0f), 0u);
    EXPECT_EQ(mode_in_start, 0);
    EXPECT_EQ(lock_in_start, c.out_before);
    EXPECT_EQ(guest::read8(game::stage::kStageNextMode), 9);
    EXPECT_EQ(guest::read8(game::core::kPauseLock), c.out_after);
    EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
    EXPECT_EQ(calls(kChapterReached).size(), reached + 1);
    // Nothing else in main memory: the doubles answered for everything else.
    std::vector<testkit::ByteRange> expected = {
        {game::core::kPauseLock, 1}, {game::stage::kPlayerHoldMask, 1}, {game::stage::kStageNextMode, 1}};
    // An unchanged lock does not appear among the changes, so its entry is dropped. It has to stay
    // first in the list for this erase to remove the right one.
    if (c.out_after == c.out_before)
      expected.erase(expected.begin());
    EXPECT_EQ(writes.changes(), expected);
  }
  const auto& load = calls(kSoundLoadBanks).back();
  EXPECT_EQ(load.words[0], kCh3SoundBankList);
  EXPECT_EQ(load.words[1], 1u);
  EXPECT_EQ(std::bit_cast<float>(load.args.float_words[3]), 4.0f);
  EXPECT_EQ(load.words[2], 0u) << "the list is loaded with tag 0";
  EXPECT_EQ(calls(kFadeTo).back().args.stack_words[0], 90u);
}

TEST_F(SceneTest, BankSetsLoadInOrderWithTheirModes) {
  struct Load {
    uint32_t mode, name, slot, table;
  };
  game::ch3Banks1();
  game::ch3Banks2();
  game::ch3Banks3();
  // Bank 8 loads in mode 0 only. The others load twice, a group at a time: 9, 3 and 2 in mode 1
  // and then in mode 0, and 10 and 4 likewise, with the same name, slot and table both times.
  const Load expected[] = {
      {0, 0x8C0E1AB4, 8, 0x8C0E6CD0},  {1, 0x8C0E1ABD, 9, 0x8C0E6D90},  {1, 0x8C0E1AD9, 3, 0x8C0E6C4C},
      {1, 0x8C0E1ACF, 2, 0x8C0E6C0C},  {0, 0x8C0E1ABD, 9, 0x8C0E6D90},  {0, 0x8C0E1AD9, 3, 0x8C0E6C4C},
      {0, 0x8C0E1ACF, 2, 0x8C0E6C0C},  {1, 0x8C0E1AC6, 10, 0x8C0E6EE8}, {1, 0x8C0E1AE3, 4, 0x8C0E6F5C},
      {0, 0x8C0E1AC6, 10, 0x8C0E6EE8}, {0, 0x8C0E1AE3, 4, 0x8C0E6F5C},
  };
  ASSERT_EQ(calls(kBankLoadMode).size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& w = calls(kBankLoadMode)[i].words;
    EXPECT_EQ((std::vector<uint32_t>{w[0], w[1], w[2], w[3]}),
              (std::vector<uint32_t>{expected[i].mode, expected[i].name, expected[i].slot, expected[i].table}))
        << "load " << i;
  }
  game::ch3BankFree2And3();
  game::ch3BankFree8();
  game::ch3BankFree9();
  // The first call frees both 2 and 3, so three calls give four entries.
  std::vector<uint32_t> freed;
  for (const auto& c : calls(kBankFree))
    freed.push_back(c.words[0]);
  EXPECT_EQ(freed, (std::vector<uint32_t>{2, 3, 8, 9}));
}

TEST_F(SceneTest, LightAndFogSetUpLeavesTheLightDirection) {
  // 0.25 is the ambient level, the next three values are the second ambient's components, and 300
  // is the fog's far distance.
  const float k[] = {0.25f, 0.5f, 0.75f, 0.125f, 10.0f, 300.0f};
  const uint32_t at_[] = {0x8C0A1778, 0x8C0A177C, 0x8C0A1780, 0x8C0A1788, 0x8C0A178C, 0x8C0A1790};
  for (int i = 0; i < 6; ++i)
    lit(at_[i], k[i]);
  // Each word gets a different pattern, so an overwritten or swapped component would show.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(game::draw::kLightDirection + i, 0x1234 + i);
  game::ch3LightFog1();
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent), 0xC000u);
  EXPECT_EQ(f(game::draw::kLightAmbient), 0.25f);
  for (uint32_t i = 0; i < 12; i += 4) {
    EXPECT_EQ(f(game::draw::kLightColour + i), 1.0f) << i;
    EXPECT_EQ(f(game::draw::kLightMultiColour + i), 1.0f) << i;
  }
  EXPECT_EQ(f(game::draw::kLightIntensity), 1.0f);
  EXPECT_EQ(f(game::draw::kLightMultiAmbient), 0.5f);
  EXPECT_EQ(f(game::draw::kLightMultiAmbient + 4), 0.75f);
  EXPECT_EQ(f(game::draw::kLightMultiAmbient + 8), 0.125f);
  for (uint32_t i = 0; i < 12; i += 4)
    EXPECT_EQ(guest::read32(game::draw::kLightDirection + i), 0x1234 + i);
  EXPECT_EQ(guest::read8(game::draw::kFogCurrent + 2), 155);
  EXPECT_EQ(f(game::draw::kFogCurrent + game::draw::kFogFar), 300.0f);
  EXPECT_EQ(guest::read8(game::draw::kFogKind), 0);
  EXPECT_EQ(guest::read8(game::draw::kFogActive), 1);
  EXPECT_EQ(std::bit_cast<float>(calls(kFogTableSet).at(0).args.float_words[1]), 300.0f);
}

TEST_F(SceneTest, FogFadesEndAtLevelZeroAndLightFadesCarryTheirAngles) {
  // Each literal holds the low 12 bits of its own address, 0x7F4 at 0x8C0A17F4, so a value read
  // from the wrong place shows in the result.
  for (const uint32_t from : {0x8C0A17F4u, 0x8C0A1858u, 0x8C0A1950u})
    for (uint32_t a = from; a <= from + 0x14; a += 4)
      lit(a, static_cast<float>(a & 0xFFF));
  for (uint32_t a : {0x8C0A19E8u, 0x8C0A19F0u, 0x8C0A19F4u, 0x8C0A19F8u, 0x8C0A19FCu})
    lit(a, static_cast<float>(a & 0xFF) / 256.0f);
  std::vector<float> fog;
  // Copies the six floats during the call, because three fades run before the check and a recorded
  // address alone would not keep what each one passed.
  at(kFogFadeTo).answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 6; ++i)
      fog.push_back(guest::read_float(a.int_words[0] + 4 * i));
    EXPECT_EQ(a.int_words[1], 360u);
    return CallResult{};
  });
  std::vector<uint32_t> light;
  at(kLightsFadeTo).answers([&](const CallArgs& a) {
    // Kept as raw words because the first two are integer angles; the others are turned back into
    // floats when they are checked.
    for (uint32_t i = 0; i < 13; ++i)
      light.push_back(guest::read32(a.int_words[0] + 4 * i));
    EXPECT_EQ(a.int_words[1], 300u);
    return CallResult{};
  });
  const testkit::StackCanary canary;
  game::ch3FogFade1();
  game::ch3FogFade2();
  game::ch3FogFade3();
  game::ch3LightFade2();
  EXPECT_TRUE(canary.intact());
  // Each fade's red, green, blue (the word after green skipped), near, far.
  EXPECT_EQ(fog, (std::vector<float>{0x7F4, 0x7F8, 0x800, 0x804, 0x808, 0.0f, 0x858, 0x85C, 0x864, 0x868, 0x86C, 0.0f,
                                     0x950, 0x954, 0x95C, 0x960, 0x964, 0.0f}));
  ASSERT_EQ(light.size(), 13u);
  EXPECT_EQ(light[0], 0xA000u);
  EXPECT_EQ(light[1], 0x2000u);
  for (const uint32_t i : {2u, 3u, 4u, 5u, 7u})
    EXPECT_EQ(std::bit_cast<float>(light[i]), 1.0f) << i << ": a colour or intensity of one";
  EXPECT_EQ(std::bit_cast<float>(light[6]), float(0xE8) / 256.0f);
  EXPECT_EQ(std::bit_cast<float>(light[9]), float(0xF4) / 256.0f);
  EXPECT_EQ(std::bit_cast<float>(light[10]), float(0xF4) / 256.0f) << "ambient red is the second colour's blue";
  EXPECT_EQ(std::bit_cast<float>(light[12]), float(0xFC) / 256.0f);
}

TEST_F(SceneTest, MusicSoundsBandAndScripts) {
  game::ch3Music();
  game::ch3MusicFadeOut();
  game::ch3Sound3a();
  game::ch3LeftBand();
  game::ch3Script1Start();
  game::ch3Script2Start();
  EXPECT_EQ(calls(kSequencePlay).at(0).words[1], 5u);
  EXPECT_EQ(calls(kSoundPlay).at(0).words[1], 267u);
  EXPECT_EQ(calls(kSoundPlay).at(1).words[1], 58u);
  // Only the low byte is compared, as a signed number, so 0x81 and 0xFFFFFF81 both count as -127.
  EXPECT_EQ(static_cast<int8_t>(calls(kSequenceSetVolume).at(0).words[1]), -127);
  EXPECT_EQ(calls(kSequenceSetVolume).at(0).words[2], 10000u);
  EXPECT_EQ(calls(kLeftBandCreate).at(0).words[0], 0x80000u);
  EXPECT_EQ(calls(kScriptStart).at(0).words[0], 0x8C0E63FCu);
  EXPECT_EQ(calls(kScriptStart).at(1).words[0], 0x8C0E6494u);
}

} // namespace
