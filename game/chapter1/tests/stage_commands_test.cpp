// The scene start of chapter 1 and its stage commands.
#include <gtest/gtest.h>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "game/chapter1/chapter1.h"
#include "game/chapter1/stage_globals.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "testkit/bank_loads.h"
#include "testkit/frame_driver.h"

namespace {

using namespace ch1test;
namespace c1 = game::chapter1::stage;

// Shares the stage fixture's doubles, guest memory and frame driver with the command tests below;
// it adds nothing of its own.
class CommandTest : public StageTest {};

// The first five fields are inputs written to guest memory before the call; the rest are what the
// scene start must do with them. A call flagged false must be missing from the recorded order, not
// just unchecked.
struct StartCase {
  uint8_t part, demo, option20, option21, joined;
  bool fades, demos, music;
  uint8_t out_after; // the per-player out byte, from 3
};

// Each case runs the scene start once against doubles that log their own address, then checks
// three things: the order of the calls, their arguments, and the exact guest bytes that changed.
TEST_F(CommandTest, SceneStartCallsInOrderAndWritesOnlyItsBytes) {
  // out_after is 3 with the joined players' bits cleared: joined 1 gives 3 & ~1 = 2, joined 2
  // gives 1, and joined 0 leaves 3. The demo row is the exception, keeping 3 although both players
  // are joined.
  const StartCase cases[] = {
      {0, 0, 0, 0, 3, false, false, true, 0},  // a new game: black, music, both players in
      {2, 0, 0, 0, 1, true, false, true, 2},   // a later part fades in; only player 0's bit cleared
      {0, 1, 0, 0, 3, false, true, false, 3},  // the attract demo leaves the out bits
      {0, 0, 1, 0, 2, false, false, false, 1}, // save option 20 set: no music
      {0, 0, 0, 3, 0, false, false, false, 3}, // difficulty option 3: no music
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "part " << int(c.part) << " demo " << int(c.demo));
    std::vector<uint32_t> order;
    for (uint32_t a : {fn::kSoundLoadBanks, fn::kFadeSet, fn::kFadeTo, fn::kStageStart, fn::kDemoStart,
                       fn::kSequencePlay, fn::kSoundPlay}) {
      // Releasing the double first drops the calls of the case before, so the counts of exactly
      // one further down hold for every row.
      release(a);
      // The address is captured by value because the loop variable is gone by the time the double
      // answers; the order vector outlives the call and is captured by reference.
      direct_double(a).answers([&order, a](const CallArgs&) {
        order.push_back(a);
        return CallResult{};
      });
    }
    guest::write8(game::stage::kStagePart, c.part);
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::core::kSaveBlock + 20, c.option20);
    guest::write8(game::core::kSaveBlock + 21, c.option21);
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    // Both player bytes start at 3 and the next mode at 0, so a cleared bit, a zeroed mask and the
    // new mode 7 each show up as a change.
    guest::write8(game::core::kPauseLock, 3);
    guest::write8(game::stage::kPlayerHoldMask, 3);
    guest::write8(game::stage::kStageNextMode, 0);
    // Must be made after the set-up writes above; otherwise they would count as changes of the
    // scene start.
    const testkit::WriteSet writes;
    EXPECT_EQ(game::sceneChapter1Start(1.0f, 2.0f, 3.0f, 4.0f), 0);
    // The bank load and the fade set come first in every case, and the sound comes last. The
    // optional calls are slotted in between at fixed places, so a call that is made but out of
    // turn also fails.
    std::vector<uint32_t> expected_order = {fn::kSoundLoadBanks, fn::kFadeSet};
    if (c.fades)
      expected_order.push_back(fn::kFadeTo);
    expected_order.push_back(fn::kStageStart);
    if (c.demos)
      expected_order.push_back(fn::kDemoStart);
    if (c.music)
      expected_order.push_back(fn::kSequencePlay);
    expected_order.push_back(fn::kSoundPlay);
    EXPECT_EQ(order, expected_order);
    ASSERT_EQ(count(fn::kSoundLoadBanks), 1u);
    EXPECT_EQ(calls(fn::kSoundLoadBanks)[0].words[0], c1::kCh1SoundList);
    EXPECT_EQ(calls(fn::kSoundLoadBanks)[0].words[1], 1u);
    // The fourth float of the scene start, 4.0, must arrive unchanged as the bank load's fourth
    // float.
    EXPECT_EQ(farg(calls(fn::kSoundLoadBanks)[0], 3), 4.0f);
    ASSERT_EQ(count(fn::kFadeSet), 1u);
    EXPECT_EQ(calls(fn::kFadeSet)[0].words[0], 255u);
    EXPECT_EQ(count(fn::kFadeTo), c.fades ? 1u : 0u);
    if (c.fades) {
      EXPECT_EQ(calls(fn::kFadeTo)[0].args.stack_words[0], 90u);
    }
    ASSERT_EQ(count(fn::kStageStart), 1u);
    EXPECT_EQ(calls(fn::kStageStart)[0].words[0], c1::kCh1StageProgram);
    EXPECT_EQ(count(fn::kDemoStart), c.demos ? 1u : 0u);
    if (c.demos) {
      EXPECT_EQ(calls(fn::kDemoStart)[0].words[0], c1::kCh1DemoInput);
    }
    EXPECT_EQ(count(fn::kSequencePlay), c.music ? 1u : 0u);
    if (c.music) {
      EXPECT_EQ(calls(fn::kSequencePlay)[0].words[1], 6u);
    }
    ASSERT_EQ(count(fn::kSoundPlay), 1u);
    EXPECT_EQ(calls(fn::kSoundPlay)[0].words[1], 271u);
    EXPECT_EQ(guest::read8(game::stage::kStageNextMode), 7);
    EXPECT_EQ(guest::read8(game::core::kPauseLock), c.out_after);
    EXPECT_EQ(guest::read8(game::stage::kPlayerHoldMask), 0);
    std::vector<testkit::ByteRange> expected = {{game::stage::kPlayerHoldMask, 1}, {game::stage::kStageNextMode, 1}};
    // When the out byte ends at 3 it equals its starting value and must not be listed. When it is
    // listed it goes in front, because the vectors are compared element by element.
    if (c.out_after != 3)
      expected.insert(expected.begin(), {game::core::kPauseLock, 1});
    EXPECT_EQ(writes.changes(), expected) << testkit::to_string(writes.changes());
  }
}

// Runs the two light commands one after the other on the same state. What the second does not set
// must still hold the first one's value, so their order here is the point of the test.
TEST_F(CommandTest, SecondLightKeepsTheFirstSettingsIntensityAmbientMultiColourAndFogLevel) {
  for (uint32_t a : {fn::kFogTableSet, fn::kFogColorSet})
    direct_double(a);
  // The words at 0x8C089Bxx feed the first command and those at 0x8C089Cxx the second. The values
  // differ from each other, so a field read back tells which command wrote it last.
  lit(0x8C089B18, 0.25f);
  lit(0x8C089B24, 100.0f);
  lit(0x8C089B28, 900.0f);
  lit(0x8C089B2C, 7.0f);
  lit(0x8C089C38, 0.5f);
  lit(0x8C089C3C, 0.625f);
  lit(0x8C089C44, 0.75f);
  lit(0x8C089C4C, 50.0f);
  lit(0x8C089C50, 500.0f);
  game::ch1LightFog1();
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent), 0xF380u);
  EXPECT_EQ(guest::read32(game::draw::kLightAngleY), 0xC000u);
  EXPECT_EQ(farg(calls(fn::kFogTableSet).at(0), 1), 900.0f);
  EXPECT_EQ(calls(fn::kFogColorSet).at(0).words[0], 200u);
  EXPECT_EQ(calls(fn::kFogColorSet).at(0).words[2], 100u);
  game::ch1LightFog2();
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent), 0xC000u);
  EXPECT_EQ(guest::read32(game::draw::kLightAngleY), 0u);
  EXPECT_EQ(guest::read_float(game::draw::kLightIntensity), 1.0f);
  // 0.25 was given only to the first command's word at 0x8C089B18, so finding it here shows that
  // the second command left the ambient alone.
  EXPECT_EQ(guest::read_float(game::draw::kLightAmbient), 0.25f);
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(guest::read_float(game::draw::kLightMultiColour + 4 * i), 1.0f);
  EXPECT_EQ(guest::read_float(game::draw::kLightMultiAmbient), 0.5f);
  EXPECT_EQ(guest::read_float(game::draw::kLightMultiAmbient + 8), 0.75f);
  // The fog now mixes both commands: the level 7.0 is still the first one's, while the near
  // distance 50.0 has replaced its 100.0.
  EXPECT_EQ(guest::read_float(game::draw::kFogCurrent + game::draw::kFogLevel), 7.0f);
  EXPECT_EQ(guest::read_float(game::draw::kFogCurrent + game::draw::kFogNear), 50.0f);
  EXPECT_EQ(guest::read8(game::draw::kFogCurrent), 120);
  EXPECT_EQ(calls(fn::kFogColorSet).at(1).words[1], 120u);
  EXPECT_EQ(guest::read8(game::draw::kFogKind), 0);
  EXPECT_EQ(guest::read8(game::draw::kFogActive), 1);
}

// Checks each bank set against a doubled loader: the loads it asks for, their order and arguments,
// and which load's result it hands back.
TEST_F(CommandTest, BankSetsLoadInOrderWithTheirModesAndGiveTheLastResult) {
  struct Set {
    int32_t (*run)();
    // In each load, mode 0 loads the bank before returning and mode 1 queues it for the background
    // loader; the next test runs the same sets through the real loader and depends on this split.
    std::vector<std::array<uint32_t, 4>> loads; // mode, name, slot, table
  };
  const Set sets[] = {
      {game::ch1Banks1,
       {{0, 0x8C0D482C, 4, 0x8C0DA968}, {0, 0x8C0D4848, 3, 0x8C0DA884}, {1, 0x8C0D4835, 5, 0x8C0DAA28}}},
      {game::ch1Banks2, {{0, 0x8C0D4848, 3, 0x8C0DA884}, {0, 0x8C0D4835, 5, 0x8C0DAA28}}},
      {game::ch1Banks3,
       {{1, 0x8C0D483E, 2, 0x8C0DA7C4}, {1, 0x8C0D4852, 6, 0x8C0DAAD4}, {1, 0x8C0D485B, 8, 0x8C0DAB44}}},
      {game::ch1Banks4,
       {{0, 0x8C0D483E, 2, 0x8C0DA7C4},
        {0, 0x8C0D4852, 6, 0x8C0DAAD4},
        {0, 0x8C0D485B, 8, 0x8C0DAB44},
        {1, 0x8C0D4865, 7, 0x8C0DAB7C}}},
      {game::ch1Banks5,
       {{0, 0x8C0D485B, 8, 0x8C0DAB44}, {0, 0x8C0D4865, 7, 0x8C0DAB7C}, {1, 0x8C0D486E, 3, 0x8C0DABB8}}},
  };
  int n = 0;
  for (const Set& s : sets) {
    SCOPED_TRACE(++n);
    release(fn::kBankLoadMode);
    std::vector<uint32_t> results;
    // Only the last load answers 0xFFFFFFFF, the others 0. A set that returned its first result,
    // or a sum that stopped early, would give 0 instead of -1.
    for (size_t i = 0; i < s.loads.size(); ++i)
      results.push_back(i + 1 == s.loads.size() ? 0xFFFFFFFF : 0);
    // The double is given four answers whatever the set's length, so shorter sets are padded with
    // zeros: set 2 gets 0, 0xFFFFFFFF, 0, 0 and must stop after two loads.
    direct_double(fn::kBankLoadMode)
        .returns({results.begin()[0], results.size() > 1 ? results[1] : 0, results.size() > 2 ? results[2] : 0,
                  results.size() > 3 ? results[3] : 0});
    EXPECT_EQ(s.run(), -1);
    ASSERT_EQ(count(fn::kBankLoadMode), s.loads.size());
    for (size_t i = 0; i < s.loads.size(); ++i)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(calls(fn::kBankLoadMode)[i].words[k], s.loads[i][k]) << "load " << i << " word " << k;
  }
}

// A set that loads at once the banks the set before queued finds their loads
// at any stage, from still queued to done, through the real loader: it
// finishes them, and what it queues itself goes on loading.
TEST_F(CommandTest, ABankSetLoadsAtOnceWhatTheSetBeforeQueuedWhateverFrameItComesOn) {
  // Here the loader itself runs, over bank data set up by the testkit, instead of the double used
  // in the test before.
  testkit::BankLoads banks(*image, 3);
  struct Bank {
    uint32_t name;
    const char* text;
    uint32_t list, slot;
  };
  // OBJ01 and BOSS share slot 3, so a check on that slot has to compare the bank's text as well as
  // the slot.
  const Bank bg00{0x8C0D482C, "BG00", 0x8C0DA968, 4}, bg01{0x8C0D4835, "BG01", 0x8C0DAA28, 5},
      obj00{0x8C0D483E, "OBJ00", 0x8C0DA7C4, 2}, obj01{0x8C0D4848, "OBJ01", 0x8C0DA884, 3},
      bg02{0x8C0D4852, "BG02", 0x8C0DAAD4, 6}, bg02b{0x8C0D485B, "BG02B", 0x8C0DAB44, 8},
      bg03{0x8C0D4865, "BG03", 0x8C0DAB7C, 7}, boss{0x8C0D486E, "BOSS", 0x8C0DABB8, 3};
  for (const Bank& b : {bg00, bg01, obj00, obj01, bg02, bg02b, bg03, boss})
    banks.bank(b.name, b.text, b.list);
  // The at_once banks are the second set's mode 0 loads and the queued ones its mode 1 loads. The
  // frame count follows from the first set's queued loads: one takes 3 frames, and three take 3 +
  // 2 + 2 = 7, since each later load starts in the frame the one before ends.
  struct Pair {
    const char* what;
    int32_t (*first)();
    int32_t (*second)();
    std::vector<Bank> at_once, queued; // the second's
    uint32_t frames;                   // the first's background loads take
  };
  const Pair pairs[] = {
      {"sets 1, 2", game::ch1Banks1, game::ch1Banks2, {obj01, bg01}, {}, 3},
      {"sets 3, 4", game::ch1Banks3, game::ch1Banks4, {obj00, bg02, bg02b}, {bg03}, 7},
      {"sets 4, 5", game::ch1Banks4, game::ch1Banks5, {bg02b, bg03}, {boss}, 3},
  };
  const auto loading = testkit::BankLoads::loading;
  // Brings the loader to rest and empties every bank slot, so that no bank left by an earlier
  // round can pass for a fresh load. The cap of 100 frames keeps a stuck loader from hanging the
  // test.
  const auto settle = [&] {
    for (int f = 0; f < 100 && (loading() || !tasks(0).empty()); ++f)
      frame();
    for (uint32_t s = 0; s < game::core::kBankCount; ++s)
      game::bankFree(s);
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    // The frames the first set's background loads take on their own: three
    // texture steps each, the next load taking the loader in the frame the
    // one before ends.
    settle();
    p.first();
    uint32_t take = 0;
    // If the loader never ends, the loop stops at 100 frames and the comparison below fails.
    while (loading() && take < 100) {
      frame();
      ++take;
    }
    EXPECT_EQ(take, p.frames);
    // Replays the pair from a settled state for each frame on which the second set could come. For
    // sets 3 and 4, k runs from 1 to 7, and at 7 the first set's loads are already done.
    for (uint32_t k = 1; k <= take; ++k) {
      settle();
      p.first();
      frames(static_cast<int>(k));
      // An exception thrown by the loader is reported with its k and the loop goes on, so a single
      // run shows all the frames that fail.
      EXPECT_NO_THROW(EXPECT_EQ(p.second(), 0)) << "k " << k;
      // Checked before another frame runs: these banks must be in place when the second set
      // returns, not some frames later.
      for (const Bank& b : p.at_once)
        EXPECT_TRUE(banks.loaded(b.slot, b.text)) << b.text << " k " << k;
      for (int f = 0; f < 100 && loading(); ++f)
        frame();
      for (const Bank& b : p.queued)
        EXPECT_TRUE(banks.loaded(b.slot, b.text)) << b.text << " k " << k;
      frames(2); // a finished loader's task ends on its next run, and goes on the one after
      EXPECT_EQ(guest::read8(game::core::kBankLoaderBusy), 0) << "k " << k;
      EXPECT_TRUE(tasks(0).empty()) << "k " << k; // every loader task ended
      EXPECT_EQ(testkit::check_task_lists(), "") << "k " << k;
    }
  }
  // Counted over all pairs and frames together, so one error raised anywhere above fails here.
  EXPECT_EQ(banks.error.calls().size(), 0u);
}

// Covers the small commands, each of which passes a fixed argument to one core function.
TEST_F(CommandTest, FreesSoundBandAndScriptsName) {
  direct_double(fn::kBankFree);
  game::ch1BankFree4();
  game::ch1BankFree3();
  game::ch1BankFree5();
  game::ch1BankFree2And6();
  // Four commands give five frees, since the last one frees slot 2 and then slot 6; the combined
  // list checks the order too.
  std::vector<uint32_t> freed;
  for (const auto& c : calls(fn::kBankFree))
    freed.push_back(c.words[0]);
  EXPECT_EQ(freed, (std::vector<uint32_t>{4, 3, 5, 2, 6}));
  // The answer 5 is arbitrary; it shows that the command returns what the sound call gave it.
  double_at(fn::kSoundPlay).returns(5);
  EXPECT_EQ(game::ch1Sound3a(), 5);
  EXPECT_EQ(calls(fn::kSoundPlay).at(0).words[1], 58u);
  direct_double(fn::kLeftBandCreate);
  game::ch1LeftBand();
  EXPECT_EQ(calls(fn::kLeftBandCreate).at(0).words[0], 0x40000u);
  direct_double(fn::kScriptStart);
  for (auto start : {game::ch1Script1Start, game::ch1Script2Start, game::ch1Script3Start, game::ch1Script4Start,
                     game::ch1Script5Start})
    start();
  std::vector<uint32_t> lists;
  for (const auto& c : calls(fn::kScriptStart))
    lists.push_back(c.words[0]);
  EXPECT_EQ(lists, (std::vector<uint32_t>{c1::kCh1Script1, c1::kCh1Script2, c1::kCh1Script3, c1::kCh1Script4,
                                          c1::kCh1Script5}));
}

} // namespace

namespace {

// The source words are not contiguous, as 0x8C089B60 is skipped, while the destination words are.
// The three bit patterns, the floats 0.5, 0.25 and 0.125, differ so that a swapped or shifted copy
// is caught.
TEST_F(CommandTest, TheLightColourCommandCopiesItsThreeWords) {
  word(0x8C089B5C, 0x3F000000);
  word(0x8C089B64, 0x3E800000);
  word(0x8C089B68, 0x3E000000);
  game::ch1LightColor();
  EXPECT_EQ(guest::read32(game::draw::kLightColour), 0x3F000000u);
  EXPECT_EQ(guest::read32(game::draw::kLightColour + 4), 0x3E800000u);
  EXPECT_EQ(guest::read32(game::draw::kLightColour + 8), 0x3E000000u);
}

// The two checks return a text that is empty when they find nothing wrong, so a failure prints the
// rows concerned.
TEST_F(CommandTest, RowsReachTheCommandsByTheirAddresses) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  EXPECT_EQ(testkit::rows_entered_elsewhere("game/chapter1/stage"), "");
  for (uint32_t a : {fn::kFogTableSet, fn::kFogColorSet})
    direct_double(a);
  CallArgs args{};
  guest::call(0x8C089A18, args); // ch1LightFog1, as the stage program's call command reaches it
  // The test calls by guest address alone, so this flag, which the light command sets, shows that
  // the row led to the right function.
  EXPECT_EQ(guest::read8(game::draw::kFogActive), 1);
  EXPECT_EQ(unanswered_calls(), "");
}

} // namespace
