// Chapter 2's scene entry and stage commands: the next scene, the demo road,
// the exact words the immediate light and fog write, the fades' targets, and
// the banks each command loads.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "bridge/dispatch.h"
#include "game/chapter2/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "testkit/bank_loads.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/frame_driver.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;

using namespace testkit::callee; // the shared entries, and besides them:

// Float arguments are recorded as raw 32-bit words, so this turns word i of the call back into the
// float with the same bits. An integer conversion would give a wrong number.
float fr(const testkit::DispatchDouble::Call& c, int i) { return std::bit_cast<float>(c.args.float_words[i]); }

class SetupTest : public StageTest {};

// Checks the registration itself: the table must report no fault, and the scene entry and each
// placeholder address must resolve to a row owned by this subsystem.
TEST_F(SetupTest, TheRowsAreSoundAndCoverTheHalf) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  const auto ours = [](uint32_t a) {
    const bridge::DispatchRow* row = bridge::find_dispatch(a);
    // The null test comes first, so an address with no row counts as not ours and fails its
    // expectation without being dereferenced.
    return row != nullptr && std::string(bridge::subsystem_of(row)) == "game/chapter2/stage";
  };
  EXPECT_TRUE(ours(game::chapter2::kSceneChapter2Start));
  for (unsigned n = 0; n < kPlaceholderCount; ++n)
    EXPECT_TRUE(ours(at(n))) << n;
  EXPECT_EQ(testkit::rows_entered_elsewhere("game/chapter2/stage"), "");
}

// Runs the scene entry once per case against doubled services and checks both what it leaves in
// guest memory and what it passes on. The short game flag picks mode 12 over 8; the demo flag
// decides whether the lock bits are cleared and the demo input is started.
TEST_F(SetupTest, SceneStartChoosesTheNextSceneAndTheDemoRoad) {
  struct Case {
    uint8_t short_game, demo, joined, lock, mode, lock_after;
  };
  // Outside the demo, the joined players' bits are taken out of the pause lock: 0xFF without 3
  // leaves 0xFC, and 0x07 without 1 leaves 0x06. With the demo on, 0x03 stays 0x03 although both
  // bits are joined.
  const Case cases[] = {
      {0, 0, 3, 0xFF, 8, 0xFC},
      {1, 0, 1, 0x07, 12, 0x06},
      {0, 1, 3, 0x03, 8, 0x03}, // the demo leaves the joined players' flags
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "short " << int(c.short_game) << " demo " << int(c.demo));
    // Each double is released and set up anew for every case, because the checks below expect one
    // call per run and calls from the case before would add to the count.
    for (uint32_t a : {kSoundLoadBanks, kFadeSet, kFadeTo, kStageStart, kDemoStart, kChapterReached})
      release(a), direct_double(a);
    guest::write8(game::stage::kShortGame, c.short_game);
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write8(game::core::kPauseLock, c.lock);
    // A non-zero start value makes the later check for 0 prove that the entry cleared the mask.
    guest::write8(game::stage::kPlayerHoldMask, 0x55);
    EXPECT_EQ(game::sceneChapter2Start(1.0f, 2.0f, 3.0f, 4.0f), 0u);
    EXPECT_EQ(guest::read8(game::stage::kStageNextMode), c.mode);
    EXPECT_EQ(guest::read8(game::core::kPauseLock), c.lock_after);
    EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
    ASSERT_EQ(calls(kSoundLoadBanks).size(), 1u);
    EXPECT_EQ(calls(kSoundLoadBanks)[0].words[0], kCh2SoundList);
    EXPECT_EQ(calls(kSoundLoadBanks)[0].words[1], 1u);
    // The entry's fourth float argument, 4.0, must still be in place when the sound banks are
    // loaded.
    EXPECT_EQ(fr(calls(kSoundLoadBanks)[0], 3), 4.0f);
    EXPECT_EQ(firsts(kFadeSet), std::vector<uint32_t>{255});
    for (uint32_t i = 1; i < 4; ++i)
      EXPECT_EQ(calls(kFadeSet)[0].words[i], 0u) << "opaque black";
    ASSERT_EQ(calls(kFadeTo).size(), 1u);
    for (uint32_t i = 0; i < 4; ++i)
      EXPECT_EQ(calls(kFadeTo)[0].words[i], 0u) << "to clear";
    // The four colour words fill the word arguments, so the frame count is a fifth argument and is
    // read from the stack words.
    EXPECT_EQ(calls(kFadeTo)[0].args.stack_words[0], 90u) << "over 90 frames";
    EXPECT_EQ(firsts(kStageStart), std::vector<uint32_t>{kCh2StageProgram});
    // An empty list here means that the demo start was not called at all, which is what the two
    // cases without the demo require.
    EXPECT_EQ(firsts(kDemoStart), c.demo != 0 ? std::vector<uint32_t>{kCh2DemoInput} : std::vector<uint32_t>{});
    EXPECT_EQ(calls(kChapterReached).size(), 1u);
  }
}

// The sequence is played only with the demo flag at 0, while sound 267 is played once in both
// rounds.
TEST_F(SetupTest, MusicStartsItsSequenceOnlyOutsideTheDemo) {
  for (uint8_t demo : {0, 1}) {
    release(svc::kSequencePlay), release(svc::kSoundPlay);
    direct_double(svc::kSequencePlay), direct_double(svc::kSoundPlay);
    guest::write8(game::core::kDemoFlag, demo);
    game::ch2Music();
    EXPECT_EQ(calls(svc::kSequencePlay).size(), demo != 0 ? 0u : 1u);
    if (demo == 0) {
      EXPECT_EQ(calls(svc::kSequencePlay)[0].words[1], 3u);
    }
    ASSERT_EQ(calls(svc::kSoundPlay).size(), 1u);
    EXPECT_EQ(calls(svc::kSoundPlay)[0].words[1], 267u);
  }
}

// Compares the whole set of changed bytes, not just chosen fields, so a stray write inside or
// outside the light and fog blocks fails too. The planted constants are exact in binary, which
// lets the floats be compared for equality.
TEST_F(SetupTest, ImmediateLightAndFogWriteExactlyTheirWords) {
  for (uint32_t a : {kFogTableSet, kFogColorSet, kFadeLevelSet})
    direct_double(a);
  constants({{0x8C09686C, 0.25f},
             {0x8C096870, 0.5f},
             {0x8C096874, 0.75f},
             {0x8C09687C, 0.125f},
             {0x8C096880, 100.0f},
             {0x8C096884, 900.0f}});
  // Every byte the command may write starts as a value none of them takes.
  for (uint32_t a = 0x8C1CB140; a < 0x8C1CB1A0; ++a)
    guest::write8(a, 0xEE);
  for (uint32_t a = 0x8C1D14EC; a < 0x8C1D14FC; ++a)
    guest::write8(a, 0xEE);
  const testkit::StackCanary canary;
  // Must come after the constants and the 0xEE fill, or the test's own writes would be counted
  // among the command's changes.
  const testkit::WriteSet writes;
  game::ch2LightFog1();
  // The ranges are start and length. The last two leave a gap: three bytes from 0x8C1D14EC end at
  // 0x8C1D14EE, and the next twelve start at 0x8C1D14F0, so the byte at 0x8C1D14EF must keep its
  // 0xEE.
  const std::vector<testkit::ByteRange> expected = {
      {0x8C1CB144, 1}, {0x8C1CB148, 1}, {0x8C1CB15C, 8}, {0x8C1CB170, 44}, {0x8C1D14EC, 3}, {0x8C1D14F0, 12},
  };
  EXPECT_EQ(writes.changes(), expected) << testkit::to_string(writes.changes());
  EXPECT_TRUE(canary.intact());
  using namespace game::draw;
  EXPECT_EQ(guest::read32(kLightsCurrent), 0xC000u);
  EXPECT_EQ(guest::read32(kLightAngleY), 0u);
  EXPECT_EQ(guest::read_float(kLightAmbient), 0.25f);
  EXPECT_EQ(guest::read_float(kLightMultiColour + 4), 1.0f);
  EXPECT_EQ(guest::read_float(kLightMultiAmbient + 8), 0.125f);
  EXPECT_EQ(guest::read8(kFogCurrent + 1), 0xB4);
  EXPECT_EQ(guest::read8(kFogKind), 0);
  EXPECT_EQ(guest::read8(kFogActive), 1);
  ASSERT_EQ(calls(kFogTableSet).size(), 1u);
  EXPECT_EQ(fr(calls(kFogTableSet)[0], 0), 100.0f);
  EXPECT_EQ(fr(calls(kFogTableSet)[0], 1), 900.0f);
  EXPECT_EQ(calls(kFogColorSet)[0].words[0], 0x80u);
  EXPECT_EQ(calls(kFogColorSet)[0].words[2], 0xCDu);
  EXPECT_EQ(fr(calls(kFadeLevelSet)[0], 0), 0.0f);
}

TEST_F(SetupTest, TheSecondImmediateSettingTakesItsOwnLiterals) {
  for (uint32_t a : {kFogTableSet, kFogColorSet, kFadeLevelSet})
    direct_double(a);
  constants({{0x8C096B88, 0.25f},
             {0x8C096B8C, 0.5f},
             {0x8C096B90, 0.75f},
             {0x8C096B94, 0.125f},
             {0x8C096B98, 0.375f},
             {0x8C096BA0, 0.625f},
             {0x8C096BA4, 100.0f},
             {0x8C096BA8, 900.0f}});
  game::ch2LightFog2();
  using namespace game::draw;
  // Gives a float's bit pattern, so that integer and float fields can be compared in one list of
  // words.
  const auto w = [](float v) { return std::bit_cast<uint32_t>(v); };
  std::vector<uint32_t> light;
  for (const uint32_t a : {kLightsCurrent, kLightAngleY, kLightAmbient, kLightMultiColour, kLightMultiColour + 4,
                           kLightMultiColour + 8, kLightMultiAmbient, kLightMultiAmbient + 4, kLightMultiAmbient + 8})
    light.push_back(guest::read32(a));
  // The first two words are plain integers. The 1.0 matches none of the planted constants, so it
  // has to come from the command itself; the other floats follow the order of their source words.
  EXPECT_EQ(light, (std::vector<uint32_t>{0x9900, 0x4000, w(0.25f), w(1.0f), w(0.5f), w(0.75f), w(0.125f), w(0.375f),
                                          w(0.625f)}));
  // The mask drops the fourth byte, which is not part of the colour. In little-endian order the
  // bytes in memory are 0x80, 0xAA, 0xCD.
  EXPECT_EQ(guest::read32(kFogCurrent) & 0xFFFFFF, 0xCDAA80u);
  EXPECT_EQ(guest::read_float(kFogCurrent + kFogNear), 100.0f);
  EXPECT_EQ(guest::read_float(kFogCurrent + kFogFar), 900.0f);
  EXPECT_EQ(guest::read_float(kFogCurrent + kFogLevel), 0.5f);
  ASSERT_EQ(calls(kFadeLevelSet).size(), 1u);
  EXPECT_EQ(fr(calls(kFadeLevelSet)[0], 0), 0.5f);
}

// The fades pass a pointer to a block of targets in their own stack frame. The doubles therefore
// copy the block while the call is running, since it is no longer valid once the command returns.
TEST_F(SetupTest, FadesHandTheirTargetsFromTheStack) {
  std::vector<float> fog, light;
  direct_double(kFogFadeTo).answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 6; ++i)
      fog.push_back(guest::read_float(a.int_words[0] + 4 * i));
    // The frame count is appended after the six targets, so one comparison covers both the block
    // and the duration.
    fog.push_back(static_cast<float>(a.int_words[1]));
    EXPECT_LT(a.int_words[0], testkit::ChapterTest::kFbrMainSysTbl);
    return CallResult{};
  });
  direct_double(kLightsFadeTo).answers([&](const CallArgs& a) {
    // Words 0 and 1 are integers and the other eleven are floats. Converting the integers lets all
    // share one list, and values as small as 0x9900 are exact as floats.
    for (uint32_t i = 0; i < 13; ++i)
      light.push_back(i < 2 ? static_cast<float>(guest::read32(a.int_words[0] + 4 * i))
                            : guest::read_float(a.int_words[0] + 4 * i));
    light.push_back(static_cast<float>(a.int_words[1]));
    return CallResult{};
  });
  // Each fog fade: red, green, blue, near and far from its own words, fade
  // level 0, over its own frames.
  const struct {
    void (*fade)();
    uint32_t words[5];
    float frames;
  } fades[] = {{game::ch2FogFade1, {0x8C0968E8, 0x8C0968EC, 0x8C0968F4, 0x8C0968F8, 0x8C0968FC}, 360},
               {game::ch2FogFade2, {0x8C096944, 0x8C096948, 0x8C096950, 0x8C096954, 0x8C096958}, 60},
               {game::ch2FogFade3, {0x8C096A48, 0x8C096A4C, 0x8C096A54, 0x8C096A58, 0x8C096A5C}, 300}};
  float v = 1.0f;
  for (const auto& f : fades) {
    // Every source word gets its own rising number, so a swapped or repeated read shows. The first
    // fade reads 2 to 6, the second 7 to 11, the third 12 to 16, and the light fade below then
    // gets 17 to 22.
    const float first = v + 1.0f;
    for (const uint32_t a : f.words)
      constant(a, v += 1.0f);
    fog.clear();
    f.fade();
    EXPECT_EQ(fog, (std::vector<float>{first, first + 1, first + 2, first + 3, first + 4, 0, f.frames}));
  }
  for (uint32_t a : {0x8C0969E0u, 0x8C0969E8u, 0x8C0969ECu, 0x8C0969F0u, 0x8C0969F4u, 0x8C0969F8u})
    constant(a, v += 1.0f);
  game::ch2LightFade();
  // Planted values start at 2, so each 1 in this list is the command's own literal and not a read
  // from one of the planted words.
  EXPECT_EQ(light, (std::vector<float>{0x9900, 0x4000, 1, 1, 1, 1, 17, 1, 18, 19, 20, 21, 22, 300}));
}

TEST_F(SetupTest, SoundAndBandCommandsCallTheirServiceOnceWithTheirWords) {
  const struct {
    void (*command)();
    uint32_t service;
    std::vector<uint32_t> words;
  } commands[] = {{game::ch2MusicFadeOut, kSequenceSetVolume, {0, 0xFFFFFF81u, 10000}},
                  {game::ch2Sound3a, svc::kSoundPlay, {0, 58}},
                  {game::ch2LeftBand, kLeftBandCreate, {0x40000}}};
  for (const auto& c : commands) {
    release(c.service);
    direct_double(c.service);
    c.command();
    ASSERT_EQ(calls(c.service).size(), 1u) << std::hex << c.service;
    // Only the listed words are compared; any further argument words of the call are left
    // unchecked.
    for (size_t i = 0; i < c.words.size(); ++i)
      EXPECT_EQ(calls(c.service)[0].words[i], c.words[i]) << std::hex << c.service << " word " << i;
  }
}

TEST_F(SetupTest, BankCommandsLoadTheirSlotsInOrder) {
  using Load = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;
  // Returns the loads recorded since the last use and starts a fresh double, so each set is
  // compared alone. The calls are copied out before the release. Each entry is mode, name, slot
  // and file list, with mode 0 loading at once and 1 in the background.
  const auto loads = [&] {
    std::vector<Load> out;
    for (const auto& c : calls(kBankLoadMode))
      out.emplace_back(c.words[0], c.words[1], c.words[2], c.words[3]);
    release(kBankLoadMode);
    direct_double(kBankLoadMode);
    return out;
  };
  direct_double(kBankLoadMode);
  direct_double(kBankFree);
  game::ch2Banks1();
  EXPECT_EQ(loads(), (std::vector<Load>{{0, kCh2NameObj00, 2, kCh2FilesObj00},
                                        {0, kCh2NameBg00, 4, kCh2FilesBg00},
                                        {1, kCh2NameBg00b, 5, kCh2FilesBg00b},
                                        {1, kCh2NameBg01, 6, kCh2FilesBg01}}));
  game::ch2Banks2();
  EXPECT_EQ(loads(), (std::vector<Load>{{1, kCh2NameObj01, 3, kCh2FilesObj01}}));
  game::ch2Banks3();
  EXPECT_EQ(loads(), (std::vector<Load>{{0, kCh2NameObj00, 2, kCh2FilesObj00},
                                        {0, kCh2NameObj01, 3, kCh2FilesObj01},
                                        {0, kCh2NameBg01, 6, kCh2FilesBg01}}));
  game::ch2BankFree4();
  game::ch2Banks4();
  EXPECT_EQ(loads(), (std::vector<Load>{{0, kCh2NameBg01, 6, kCh2FilesBg01}, {1, kCh2NameBoss, 4, kCh2FilesBoss}}));
  game::ch2BankFree5();
  game::ch2BankFree2And3();
  // The free double is not renewed between the sets, so this list holds the frees of all three
  // commands in call order: 4, then 5, then 2 and 3.
  EXPECT_EQ(firsts(kBankFree), (std::vector<uint32_t>{4, 5, 2, 3}));
}

// Set 3 loads at once what sets 1 and 2 queued; through the real loader it
// finds those loads at any stage, from still queued to done, and finishes
// them.
TEST_F(SetupTest, SetThreeLoadsAtOnceWhatTheSetsBeforeQueuedWhateverFrameItComesOn) {
  testkit::BankLoads banks(*image, 3);
  struct Bank {
    uint32_t name;
    const char* text;
    uint32_t list, slot;
  };
  // BG00 and BOSS share slot 4, which is why that slot is freed before the boss is loaded.
  const Bank obj00{kCh2NameObj00, "OBJ00", kCh2FilesObj00, 2}, obj01{kCh2NameObj01, "OBJ01", kCh2FilesObj01, 3},
      bg00{kCh2NameBg00, "BG00", kCh2FilesBg00, 4}, bg00b{kCh2NameBg00b, "BG00B", kCh2FilesBg00b, 5},
      bg01{kCh2NameBg01, "BG01", kCh2FilesBg01, 6}, boss{kCh2NameBoss, "BOSS", kCh2FilesBoss, 4};
  for (const Bank& b : {obj00, obj01, bg00, bg00b, bg01, boss})
    banks.bank(b.name, b.text, b.list);
  struct Case {
    const char* what;
    void (*first)();
    uint32_t frames; // its background loads take: three texture steps each, in turn
  };
  // Set 2 queues one load and takes 3 frames. Set 1 queues BG00B and BG01 and set 2 adds OBJ01;
  // the three take 7 frames, not 9, so each further load adds only two.
  const Case cases[] = {
      {"set 2 alone", [] { game::ch2Banks2(); }, 3},
      {"set 1, then 2 at once", [] { game::ch2Banks1(), game::ch2Banks2(); }, 7},
  };
  const auto loading = testkit::BankLoads::loading;
  // Brings every round back to an empty start: running loads and their tasks finish first, and
  // only then are all the banks freed. The limit of 100 frames keeps a stuck loader from hanging
  // the test.
  const auto settle = [&] {
    for (int f = 0; f < 100 && (loading() || !tasks(0).empty()); ++f)
      frame();
    for (uint32_t s = 0; s < game::core::kBankCount; ++s)
      game::bankFree(s);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settle();
    c.first();
    // The first pass measures how many frames the background loads need; that number then sets how
    // many interruption points are tried below.
    uint32_t take = 0;
    while (loading() && take < 100) {
      frame();
      ++take;
    }
    EXPECT_EQ(take, c.frames);
    // Replays the case from the start for each k, letting k frames pass before set 3 comes in.
    // With k equal to take, the background loads have already finished.
    for (uint32_t k = 1; k <= take; ++k) {
      settle();
      c.first();
      frames(static_cast<int>(k));
      EXPECT_NO_THROW(game::ch2Banks3()) << "k " << k;
      // BG00 and BG00B are left out because set 3 does not load them; BG00B may still be in
      // progress here, and the loop below lets it finish.
      for (const Bank& b : {obj00, obj01, bg01})
        EXPECT_TRUE(banks.loaded(b.slot, b.text)) << b.text << " k " << k;
      for (int f = 0; f < 100 && loading(); ++f)
        frame();
      frames(2); // a finished loader's task ends on its next run, and goes on the one after
      EXPECT_EQ(guest::read8(game::core::kBankLoaderBusy), 0) << "k " << k;
      EXPECT_TRUE(tasks(0).empty()) << "k " << k; // every loader task ended
      EXPECT_EQ(testkit::check_task_lists(), "") << "k " << k;
    }
  }
  // Then the boss into the freed slot 4, in the background.
  game::ch2BankFree4();
  game::ch2Banks4();
  for (int f = 0; f < 100 && loading(); ++f)
    frame();
  EXPECT_TRUE(banks.loaded(4, "BOSS"));
  EXPECT_TRUE(banks.loaded(6, "BG01"));
  // The count spans the whole test, so it also covers every interrupted round above.
  EXPECT_EQ(banks.error.calls().size(), 0u);
}

// All four starts go through one double, so the list checks their order as well as the script each
// command hands over.
TEST_F(SetupTest, ScriptCommandsStartTheirScripts) {
  direct_double(kScriptStart);
  game::ch2Script1Start();
  game::ch2Script2Start();
  game::ch2Script3Start();
  game::ch2Script4Start();
  EXPECT_EQ(firsts(kScriptStart), (std::vector<uint32_t>{kCh2Script1, kCh2Script2, kCh2Script3, kCh2Script4}));
}

} // namespace
