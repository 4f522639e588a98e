// The scene start, its light and fog, and the stage program's fade commands.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/kit/carried.h"
#include "testkit/printed.h"

namespace ch4test {
namespace {

using game::chapter4::kCh4SkyTurnOffset;

// Runs the chapter's start, its light and fog setup and its stage commands with their callees
// replaced by recording doubles, then checks the memory written and the arguments passed. Float
// constants are planted at their image addresses before a command runs, because the command reads
// them from there. The empty fixture names the suite and is the base of the parameterised start
// test, which repeats one scene start over several join states.
class StartTest : public Ch4Test {};

// The end address is exclusive. Filling with 0xEE first means that even a stored 0 or 1 alters the
// byte beneath it.
void fill(uint32_t from, uint32_t to, uint8_t v) {
  for (uint32_t a = from; a < to; ++a)
    guest::write8(a, v);
}

TEST_F(StartTest, LightFogWritesItsWordsAndTheFixedFogColour) {
  lit(0x8C0AD040, 0.5f);
  lit(0x8C0AD044, 0.25f);
  lit(0x8C0AD048, 0.75f);
  lit(0x8C0AD04C, 0.125f);
  lit(0x8C0AD050, 0.375f);
  lit(0x8C0AD058, 0.625f);
  lit(0x8C0AD05C, 100.0f);
  lit(0x8C0AD060, 900.0f);
  // Whatever the image holds next to the fog words, the colour is 60, 30, 0.
  lit(0x8C0AD054, 123.0f);
  auto& table = direct_double(at::kFogTableSet);
  auto& colour = direct_double(at::kFogColorSet);
  auto& level = direct_double(at::kFadeLevelSet);
  fill(0x8C1CB140, 0x8C1CB1A0, 0xEE);
  fill(0x8C1D14E8, 0x8C1D1500, 0xEE);
  const testkit::WriteSet writes;
  game::ch4LightFog();
  // Each pair is a start address and a length in bytes. The 44 bytes at 0x8C1CB170 are the light's
  // eleven words, and the 3 at 0x8C1D14EC are the fog colour. A store elsewhere in the filled
  // blocks would add or widen a range and fail the comparison.
  const std::vector<testkit::ByteRange> expected = {{0x8C1CB144, 1},  {0x8C1CB148, 1}, {0x8C1CB15C, 8},
                                                    {0x8C1CB170, 44}, {0x8C1D14EC, 3}, {0x8C1D14F0, 12}};
  EXPECT_EQ(writes.changes(), expected) << testkit::to_string(writes.changes());
  EXPECT_EQ(guest::read8(0x8C1D14EC), 60);
  EXPECT_EQ(guest::read8(0x8C1D14ED), 30);
  EXPECT_EQ(guest::read8(0x8C1D14EE), 0);
  EXPECT_EQ(guest::read_float(0x8C1CB174), 0.5f);
  EXPECT_EQ(guest::read_float(0x8C1CB198), 0.625f);
  // The light's eleven words: direction, intensities, colour and ambient.
  const float light[11] = {1.0f, 0.5f, 0.25f, 1.0f, 0.75f, 1.0f, 1.0f, 1.0f, 0.125f, 0.375f, 0.625f};
  // Six planted values land in words 1, 2, 4, 8, 9 and 10, and the other five are a fixed 1.0.
  // Word 10, for example, lies at 0x8C1CB170 + 40 = 0x8C1CB198 and takes 0.625 from 0x8C0AD058,
  // skipping the 123.0 planted at 0x8C0AD054.
  for (uint32_t i = 0; i < 11; ++i)
    EXPECT_EQ(guest::read_float(0x8C1CB170 + 4 * i), light[i]) << i;
  EXPECT_EQ(guest::read8(0x8C1CB144), 0);
  EXPECT_EQ(guest::read8(0x8C1CB148), 1);
  ASSERT_EQ(table.calls().size(), 1u);
  EXPECT_EQ(fr(table.calls()[0], 0), 100.0f);
  EXPECT_EQ(fr(table.calls()[0], 1), 900.0f);
  ASSERT_EQ(colour.calls().size(), 1u);
  EXPECT_EQ(colour.calls()[0].words[0], 60u);
  EXPECT_EQ(colour.calls()[0].words[1] & 0xFF, 30u);
  EXPECT_EQ(colour.calls()[0].words[2] & 0xFF, 0u);
  ASSERT_EQ(level.calls().size(), 1u);
  EXPECT_EQ(fr(level.calls()[0], 0), 0.0f);
}

// One start: the demo flag, the mask of joined players, and the pause lock before and after the
// call.
struct JoinCase {
  uint8_t demo, joined, before, after;
};

class SceneStartTest : public StartTest, public testing::WithParamInterface<JoinCase> {};

TEST_P(SceneStartTest, StartsTheStageAndFreesTheJoinedPlayers) {
  const JoinCase c = GetParam();
  for (const uint32_t a : {at::kFogTableSet, at::kFogColorSet, at::kFadeLevelSet})
    direct_double(a);
  auto& banks = direct_double(at::kSoundLoadBanks);
  auto& loads = direct_double(at::kBankLoadMode);
  auto& stage = direct_double(at::kStageStart);
  auto& reached = direct_double(at::kChapterReached);
  auto& fade = direct_double(at::kFadeTo);
  guest::write8(game::core::kDemoFlag, c.demo);
  guest::write8(game::stage::kJoinedPlayers, c.joined);
  guest::write8(game::core::kPauseLock, c.before);
  // Every bit is set beforehand so that the expected 0 proves the start clears the mask, in the
  // demo case as well.
  guest::write8(game::stage::kPlayerHoldMask, 0xFF);
  // The start is called through its guest address here, not by its C++ name.
  EXPECT_EQ(carried::call(0x8C0AD494, {}), 0u);
  EXPECT_EQ(guest::read8(game::core::kPauseLock), c.after);
  EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
  EXPECT_EQ(guest::read8(game::stage::kStageNextMode), 10);
  EXPECT_EQ(reached.calls().size(), 1u);
  ASSERT_EQ(stage.calls().size(), 1u);
  EXPECT_EQ(stage.calls()[0].words[0], 0x8C0E736Cu);
  ASSERT_EQ(banks.calls().size(), 1u);
  EXPECT_EQ(banks.calls()[0].words[0], 0x8C0E7651u);
  EXPECT_EQ(banks.calls()[0].words[1] & 0xFF, 1u);
  // The list tag the start never sets: 0, as every chapter passes, not a
  // register read without a value.
  EXPECT_EQ(banks.calls()[0].words[2], 0u);
  EXPECT_EQ(testkit::printed([](std::FILE* f) { cpu::report_unknowns(f, 1000); }).find("sceneChapter4Start"),
            std::string::npos);
  // Each row lists the four argument words of one bank load, and the rows are compared in call
  // order, so swapping two loads fails.
  const std::array<std::array<uint32_t, 4>, 3> want = {
      {{0, 0x8C0E7634, 8, 0x8C0EA580}, {0, 0x8C0E763D, 2, 0x8C0EA354}, {0, 0x8C0E7647, 3, 0x8C0EA540}}};
  ASSERT_EQ(loads.calls().size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    for (size_t w = 0; w < 4; ++w)
      EXPECT_EQ(loads.calls()[i].words[w], want[i][w]) << i << " " << w;
  ASSERT_EQ(fade.calls().size(), 1u);
  EXPECT_EQ(fade.calls()[0].words[0], 0u);
  // The SH-4 convention passes four integer words in registers, so the 90 is looked for in the
  // first stack word.
  EXPECT_EQ(fade.calls()[0].args.stack_words[0], 90u);
}

// Outside a demo the joined bits are removed from the lock: 0x03 with mask 3 gives 0x00, and with
// mask 2 gives 0x01. In a demo 0x03 stays, and with nobody joined 0x07 stays.
INSTANTIATE_TEST_SUITE_P(Joins, SceneStartTest,
                         testing::Values(JoinCase{0, 3, 0x03, 0x00}, JoinCase{0, 2, 0x03, 0x01},
                                         JoinCase{1, 3, 0x03, 0x03}, JoinCase{0, 0, 0x07, 0x07}));

// The colour and distance members hold the addresses of image floats, not the values; frames is
// the duration expected as the second argument.
struct FogCase {
  void (*command)();
  uint32_t red, green, blue, near_z, far_z;
  uint32_t frames;
};

TEST_F(StartTest, FogFadesTakeTheirTargetsFromTheImageAndOnlyTheThirdABlue) {
  const FogCase cases[] = {
      {game::ch4FogFade1, 0x8C0AD0C0, 0x8C0AD0C4, 0x8C0AD0C8, 0x8C0AD0CC, 0x8C0AD0D0, 60},
      {game::ch4FogFade2, 0x8C0AD304, 0x8C0AD308, 0x8C0AD30C, 0x8C0AD310, 0x8C0AD314, 300},
      {game::ch4FogFade3, 0x8C0AD364, 0x8C0AD368, 0x8C0AD370, 0x8C0AD374, 0x8C0AD378, 300},
      {game::ch4FogFade4, 0x8C0AD3C8, 0x8C0AD3CC, 0x8C0AD3D0, 0x8C0AD3D4, 0x8C0AD3D8, 180},
      {game::ch4FogLightFade1, 0x8C0AD198, 0x8C0AD19C, 0x8C0AD1A0, 0x8C0AD1A4, 0x8C0AD1A8, 200},
      {game::ch4FogLightFade2, 0x8C0AD288, 0x8C0AD28C, 0x8C0AD290, 0x8C0AD294, 0x8C0AD298, 500},
  };
  // The thirty addresses get the values 1 to 30, so a command that reads a neighbour's constant or
  // swaps two of them is caught.
  float v = 1.0f;
  for (const FogCase& c : cases)
    for (const uint32_t a : {c.red, c.green, c.blue, c.near_z, c.far_z})
      lit(a, v++);
  std::vector<std::array<uint32_t, 6>> targets;
  // The six target words are copied while the call is running, since a block built on the stack is
  // good only until the command returns.
  auto& fog = direct_double(at::kFogFadeTo).answers([&](const CallArgs& args) {
    std::array<uint32_t, 6> t{};
    for (uint32_t i = 0; i < 6; ++i)
      t[i] = guest::read32(args.int_words[0] + 4 * i);
    targets.push_back(t);
    return CallResult{};
  });
  // ch4FogLightFade1 also fades the lights; that call is merely absorbed here and has its own test
  // below.
  direct_double(at::kLightsFadeTo);
  for (const FogCase& c : cases) {
    targets.clear();
    // The double keeps its calls across the loop, so the count before the command is needed to
    // show that it made exactly one.
    const size_t before = fog.calls().size();
    c.command();
    ASSERT_EQ(fog.calls().size(), before + 1);
    const auto& t = targets.at(0);
    EXPECT_EQ(t[0], guest::read32(c.red));
    EXPECT_EQ(t[1], guest::read32(c.green));
    // The third command must pass its planted blue, 13.0. The others must pass 0 although a
    // nonzero value was planted at their blue address too.
    EXPECT_EQ(t[2], c.command == game::ch4FogFade3 ? guest::read32(c.blue) : 0u);
    EXPECT_EQ(t[3], guest::read32(c.near_z));
    EXPECT_EQ(t[4], guest::read32(c.far_z));
    EXPECT_EQ(t[5], 0u);
    EXPECT_EQ(fog.calls().back().words[1], c.frames);
  }
}

TEST_F(StartTest, FogAndLightFadeRepeatsTheLightColourAsTheSecondLight) {
  const uint32_t words[] = {0x8C0AD198, 0x8C0AD19C, 0x8C0AD1A4, 0x8C0AD1A8, 0x8C0AD1AC,
                            0x8C0AD1B4, 0x8C0AD1B8, 0x8C0AD1BC, 0x8C0AD1C0, 0x8C0AD1C4};
  // Starting at 2 keeps the planted values apart from the fixed 1.0 words in the expected block.
  float v = 2.0f;
  for (const uint32_t a : words)
    lit(a, v++);
  direct_double(at::kFogFadeTo);
  std::array<uint32_t, 13> light{};
  auto& lights = direct_double(at::kLightsFadeTo).answers([&](const CallArgs& args) {
    for (uint32_t i = 0; i < 13; ++i)
      light[i] = guest::read32(args.int_words[0] + 4 * i);
    return CallResult{};
  });
  // The canary has to exist before the command runs, so that it covers the time in which the
  // 13-word block is built.
  const testkit::StackCanary canary;
  game::ch4FogLightFade1();
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(lights.calls().size(), 1u);
  EXPECT_EQ(lights.calls()[0].words[1], 200u);
  const uint32_t one = std::bit_cast<uint32_t>(1.0f);
  // The words are compared as raw bits. The planted 6.0 and 7.0, from 0x8C0AD1AC and 0x8C0AD1B4,
  // appear in words 3 and 4 and again in words 8 and 9, which is the repeated colour.
  const std::array<uint32_t, 13> want = {0xFFFFE000u,
                                         0,
                                         one,
                                         guest::read32(0x8C0AD1AC),
                                         guest::read32(0x8C0AD1B4),
                                         one,
                                         guest::read32(0x8C0AD1B8),
                                         one,
                                         guest::read32(0x8C0AD1AC),
                                         guest::read32(0x8C0AD1B4),
                                         guest::read32(0x8C0AD1BC),
                                         guest::read32(0x8C0AD1C0),
                                         guest::read32(0x8C0AD1C4)};
  EXPECT_EQ(light, want);
}

// The stage program's single commands: each plays its own sound without a
// position, starts its music or band, or its spawn script.
TEST_F(StartTest, EachCommandPlaysItsOwnSoundOrStartsItsOwnPart) {
  // The callee address selects the double that must be hit. A second word of 0 means the second
  // argument is not checked, as for the band and the scripts.
  struct Row {
    void (*command)();
    uint32_t callee, first, second;
  };
  const Row rows[] = {
      {game::ch4Sound100, at::kSoundPlay, 0, 256},
      {game::ch4Sound101, at::kSoundPlay, 0, 257},
      {game::ch4Sound102, at::kSoundPlay, 0, 258},
      {game::ch4Sound103, at::kSoundPlay, 0, 259},
      {game::ch4Sound3a, at::kSoundPlay, 0, 58},
      {game::ch4SoundEffect101, at::kSoundEffect, 0, 257},
      {game::ch4LeftBand, at::kLeftBandCreate, 0x80000, 0},
      {game::ch4Script1Start, at::kScriptStart, 0x8C0E7728, 0},
      {game::ch4Script2Start, at::kScriptStart, 0x8C0E8010, 0},
      {game::ch4Script3Start, at::kScriptStart, 0x8C0E9608, 0},
  };
  auto& play = direct_double(at::kSoundPlay);
  auto& effect = direct_double(at::kSoundEffect);
  auto& band = direct_double(at::kLeftBandCreate);
  auto& script = direct_double(at::kScriptStart);
  auto& sequence = direct_double(at::kSequencePlay);
  auto& volume = direct_double(at::kSequenceSetVolume);
  testkit::DispatchDouble* doubles[] = {&play, &effect, &band, &script};
  for (const Row& row : rows) {
    size_t before[4];
    for (int d = 0; d < 4; ++d)
      before[d] = doubles[d]->calls().size();
    row.command();
    // All four doubles are checked after each command: the row's own must gain one call and the
    // rest none. This tells ch4Sound101 from ch4SoundEffect101, which both pass 257 but to
    // different callees.
    for (int d = 0; d < 4; ++d) {
      const bool mine = doubles[d]->address() == row.callee;
      ASSERT_EQ(doubles[d]->calls().size(), before[d] + (mine ? 1 : 0)) << std::hex << row.callee;
      if (mine) {
        EXPECT_EQ(doubles[d]->calls().back().words[0], row.first);
        if (row.second != 0) {
          EXPECT_EQ(doubles[d]->calls().back().words[1], row.second);
        }
      }
    }
  }
  // None of the rows may start a sequence, so the single call expected below belongs to ch4Music.
  EXPECT_TRUE(sequence.calls().empty());
  // The music: sequence 10 on port 0 at once, then sound 266.
  game::ch4Music();
  ASSERT_EQ(sequence.calls().size(), 1u);
  EXPECT_EQ(sequence.calls()[0].words[0] & 0xFF, 0u);
  EXPECT_EQ(sequence.calls()[0].words[1] & 0xFF, 10u);
  EXPECT_EQ(play.calls().back().words[0], 0u);
  EXPECT_EQ(play.calls().back().words[1], 266u);
  // Its fade-out: slot 0 to silence over 0x4000.
  game::ch4MusicFadeOut();
  ASSERT_EQ(volume.calls().size(), 1u);
  EXPECT_EQ(volume.calls()[0].words[0] & 0xFF, 0u);
  // Only the low byte is compared because 0x81 is negative as a signed byte, -127, and may arrive
  // sign-extended.
  EXPECT_EQ(volume.calls()[0].words[1] & 0xFF, 0x81u);
  EXPECT_EQ(volume.calls()[0].words[2], 0x4000u);
}

} // namespace
} // namespace ch4test
