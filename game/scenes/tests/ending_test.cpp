// The ending: its unlock bits and name entries, the end page, the credits
// roll and the two finishes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/callees.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/scenes/tests/scenes_fixture.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"

namespace {

using namespace game::scenes;
using namespace scenestest;

namespace at2 {
// These are guest addresses: the routines call out by address, so a double on one of them catches
// the call and records its argument words.
inline constexpr uint32_t kCameraCreate = testkit::callee::kCameraCreate, kRankingFindPlaces = 0x8C073078,
                          kNameEntryStart = 0x8C073218, kPlayerJoinedClear = testkit::callee::kPlayerJoinedClear,
                          kPlayTimeAdd = testkit::callee::kPlayTimeAdd,
                          kGameDemoSet = game::stage::callee::kGameDemoSet, kChapterScoresTotal = 0x8C072FE8,
                          kSequenceSetVolume = testkit::callee::kSequenceSetVolume,
                          kScreenPlace = testkit::callee::kScreenPlace, kTextDraw = game::clib::kTextDraw;
}

// Two pad records in guest memory. SetUp() points the table of pad copies at them, which lets a
// test set either pad by itself.
constexpr uint32_t kPad0 = 0x8C390000, kPad1 = 0x8C390100;

// Doubles the callees the ending reaches and joins player 0 alone. The double for kFadeTo is left
// out: a test that starts the scene has to install it itself, and most keep the returned record to
// check the fade's colours and length.
class EndingTest : public ScenesTest {
protected:
  void SetUp() override {
    ScenesTest::SetUp();
    for (const uint32_t a :
         {at::kBankLoadMode, at2::kCameraCreate, at::kFadeSet, at2::kNameEntryStart, at2::kPlayerJoinedClear,
          at2::kGameDemoSet, at2::kChapterScoresTotal, at2::kSequenceSetVolume, at2::kPlayTimeAdd})
      dbl(a);
    guest::write32(game::core::kPadCopies, kPad0);
    guest::write32(game::core::kPadCopies + 4, kPad1);
    // The byte is a mask with one bit a player: 1 joins player 0, 3 joins both.
    guest::write8(game::stage::kJoinedPlayers, 1);
  }
  // Writes both pads, so leaving out pad1 releases pad 1. The bits stay set over later updates
  // until the next call, and several tests rely on that.
  void press(uint32_t pad0, uint32_t pad1 = 0) {
    guest::write32(kPad0 + game::core::kPadPressed, pad0);
    guest::write32(kPad1 + game::core::kPadPressed, pad1);
  }
  // Finds a task by the update address in its header, which lies just below the data address that
  // tasks() lists. Gives the first match, or 0 when there is none; after a second start of the
  // scene the newer task has to be taken from the back of tasks(0) instead.
  uint32_t task_of(uint32_t update) {
    for (const uint32_t d : tasks(0))
      if (guest::read32(d - game::core::kTaskHeader + game::core::kTaskUpdate) == update)
        return d;
    return 0;
  }
};

// A full run sets 0x01 whatever the continues. Without continues it adds 0x04 at difficulty 0 or
// 0x08 at difficulty 1, and nothing at 2: 0x0100 becomes 0x105, 0x109 or 0x101. A short run sets
// 0x02, and a continue by either player takes that away.
TEST_F(EndingTest, UnlockBitsByRunContinuesAndDifficulty) {
  dbl(at::kFadeTo);
  struct Case {
    uint8_t run, c0, c1, difficulty;
    uint16_t after;
  };
  // The old bits are 0x0100 each time.
  const Case cases[] = {{0, 0, 0, 0, 0x105}, {0, 0, 0, 1, 0x109}, {0, 0, 0, 2, 0x101}, {0, 1, 0, 0, 0x101},
                        {0, 0, 2, 1, 0x101}, {1, 0, 0, 0, 0x102}, {1, 0, 1, 0, 0x100}};
  for (const Case& c : cases) {
    // Reset for each case, as the scene adds to the bits already there; a bit left by an earlier
    // case would pass for one set by this case.
    guest::write16(kUnlockBits, 0x0100);
    guest::write8(game::stage::kShortGame, c.run);
    guest::write8(game::stage::kContinuesUsed, c.c0);
    guest::write8(game::stage::kContinuesUsed + 1, c.c1);
    guest::write8(game::core::kDifficulty, c.difficulty);
    EXPECT_EQ(game::sceneEndingStart(), 0u);
    EXPECT_EQ(guest::read16(kUnlockBits), c.after) << int(c.run) << int(c.c0) << int(c.c1) << int(c.difficulty);
  }
}

TEST_F(EndingTest, NameEntriesOnlyForJoinedPlacedPlayersOutsidePractice) {
  dbl(at::kFadeTo);
  testkit::DispatchDouble& places = dbl(at2::kRankingFindPlaces);
  testkit::DispatchDouble& entries = dbl(at2::kNameEntryStart);
  places.answers([](const CallArgs& a) {
    CallResult r{};
    r.int_word = a.int_words[0] == 1 ? 1 : 0; // only player 1 places
    return r;
  });
  guest::write8(game::stage::kJoinedPlayers, 3);
  game::sceneEndingStart();
  ASSERT_EQ(entries.calls().size(), 1u);
  EXPECT_EQ(entries.calls()[0].words[0], 1u);
  // Player 1 would still place, but is no longer joined, so the count of entries must stay at 1.
  guest::write8(game::stage::kJoinedPlayers, 1);
  game::sceneEndingStart();
  EXPECT_EQ(entries.calls().size(), 1u);
  // Both players are joined again, so that practice alone can explain the missing entry.
  guest::write8(game::stage::kJoinedPlayers, 3);
  guest::write8(game::stage::kPracticeRun, 1);
  game::sceneEndingStart();
  EXPECT_EQ(entries.calls().size(), 1u);
}

TEST_F(EndingTest, EndPageHoldsFor2100UpdatesOrAJoinedPress) {
  testkit::DispatchDouble& fade = dbl(at::kFadeTo);
  // A short game makes the start put up the end page in place of the credits roll.
  guest::write8(game::stage::kShortGame, 1);
  game::sceneEndingStart();
  ASSERT_EQ(fade.calls().size(), 1u);
  EXPECT_EQ(fade.calls()[0].words[0], 0u);
  // The fade takes its four colour words in registers and its length in frames as the fifth
  // argument, which is why the length is read from the stack words.
  EXPECT_EQ(fade.calls()[0].args.stack_words[0], 120u);
  const uint32_t t = task_of(kEndingTrialUpdate);
  ASSERT_NE(t, 0u);
  // Fade-in: presses ignored.
  guest::write8(game::draw::kFadeBusy, 1);
  press(0x0004);
  game::endingTrialUpdate(gptr<uint8_t>(t));
  EXPECT_EQ(guest::read8(t + kPageTrialState), 0);
  guest::write8(game::draw::kFadeBusy, 0);
  press(0x0010); // a direction does not count
  int updates = 0;
  // The count includes the update that leaves state 0. The limit of 3000 turns a page that never
  // ends into a failed check rather than an endless loop.
  while (guest::read8(t + kPageTrialState) != 2 && updates < 3000) {
    game::endingTrialUpdate(gptr<uint8_t>(t));
    ++updates;
  }
  EXPECT_EQ(updates, 2100);
  EXPECT_EQ(fade.calls().back().words[0], 0xFF000000u);
  EXPECT_EQ(fade.calls().back().args.stack_words[0], 90u);
  // A second page: a press of player 1 counts only while player 1 is joined.
  guest::write8(game::draw::kFadeBusy, 0);
  game::sceneEndingStart();
  // The first page's task may still be listed, and task_of() would return that one.
  const uint32_t u = tasks(0).back();
  press(0, 0x0004);
  game::endingTrialUpdate(gptr<uint8_t>(u));
  EXPECT_EQ(guest::read8(u + kPageTrialState), 1);
  // Pad 1's press is still set, so joining player 1 is the one change that can make it count.
  guest::write8(game::stage::kJoinedPlayers, 3);
  game::endingTrialUpdate(gptr<uint8_t>(u));
  EXPECT_EQ(guest::read8(u + kPageTrialState), 2);
  // The finish once the fade is over: joined cleared, demo set, rankings.
  testkit::DispatchDouble& total = dbl(at2::kChapterScoresTotal);
  guest::write8(game::stage::kTwoPlayerFlag, 1);
  guest::write8(game::draw::kFadeBusy, 1);
  game::endingTrialUpdate(gptr<uint8_t>(u));
  EXPECT_EQ(guest::read8(game::core::kGameMode), 0);
  guest::write8(game::draw::kFadeBusy, 0);
  game::endingTrialUpdate(gptr<uint8_t>(u));
  EXPECT_EQ(guest::read8(game::core::kGameMode), 3);
  // This flag makes sceneRankingStart() keep the difficulty just played.
  EXPECT_EQ(guest::read8(game::core::kAfterGameRanking), 1);
  EXPECT_EQ(guest::read8(game::core::kAutosavePending), 1);
  EXPECT_EQ(total.calls().size(), 1u);
  // In practice: the title, no save.
  guest::write8(game::core::kAutosavePending, 0);
  guest::write8(game::stage::kPracticeGame, 1);
  // The page is still in state 2 with no fade running, so another update runs the finish again,
  // now by its practice branch.
  game::endingTrialUpdate(gptr<uint8_t>(u));
  EXPECT_EQ(guest::read8(game::core::kGameMode), 4);
  EXPECT_EQ(guest::read8(game::core::kAutosavePending), 0);
}

class CreditsTest : public EndingTest {
protected:
  // The roll reads its numbers from the image. With these it starts at y = 5 and falls by 1 a
  // frame, an x of -999 ends the list, 20 and 100 bound the part drawn at full strength's edges,
  // 200 is the highest alpha and 10 the distance over which it runs out.
  void SetUp() override {
    EndingTest::SetUp();
    const std::pair<uint32_t, float> floats[] = {
        {0x8C0C9F54, -1.0f}, {0x8C0C9F58, 0.0f},   {0x8C0C9F5C, -999.0f}, {0x8C0C9D5C, -999.0f}, {0x8C0C9D2C, 100.0f},
        {0x8C0C9D30, 20.0f}, {0x8C0C9D34, 200.0f}, {0x8C0C9D38, 10.0f},   {0x8C0C9D50, 1.0f},    {0x8C0C9D54, 2.0f}};
    for (const auto& [a, v] : floats)
      image->f32(a, v, "credits constant");
    image->f32(0x8C0C9F4C, 5.0f, "credits start y");
  }
  // Entries of the list: {x, gap, kind}; the sentinel last.
  void list(std::initializer_list<std::tuple<float, float, uint32_t>> entries) {
    uint32_t a = kCreditsList;
    for (const auto& [x, gap, kind] : entries) {
      image->f32(a, x, "credit x");
      image->f32(a + 4, gap, "credit gap");
      image->u32(a + 8, 0x1000, "credit attribute");
      image->u32(a + 12, kind, "credit kind");
      image->u32(a + 16, 0x20300, "credit sprite");
      // An entry is five words, so 20 bytes. Its gap is measured from the entry before it: with
      // the top at 5, a second entry with gap 30 stands at 35.
      a += 20;
    }
  }
};

TEST_F(CreditsTest, RollsDrawsWithItsAlphasAndStopsAtTheEnd) {
  testkit::DispatchDouble& fade = dbl(at::kFadeTo);
  testkit::DispatchDouble& volume = dbl(at2::kSequenceSetVolume);
  // The sentinel is the fourth entry, so a finished roll has its top at 3 x 20 = 60 bytes into the
  // list. Kind 7 draws nothing but still takes up its gap.
  list({{0.0f, 0.0f, 1}, {0.0f, 30.0f, 1}, {0.0f, 30.0f, 7}, {-999.0f, 0.0f, 0}});
  game::sceneEndingStart();
  // In from white over 120 frames.
  ASSERT_EQ(fade.calls().size(), 1u);
  // The four colour words are checked one by one, since a wrong one would otherwise go unseen
  // behind the first.
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(fade.calls()[0].words[k], 0x00FFFFFFu) << k;
  EXPECT_EQ(fade.calls()[0].args.stack_words[0], 120u);
  const uint32_t r = task_of(kEndingRollUpdate);
  ASSERT_NE(r, 0u);
  auto& sprites = record_sprites();
  game::endingRollDraw(gptr<uint8_t>(r)); // state 0 draws nothing
  EXPECT_TRUE(sprites.empty());
  // The first update does the set-up of state 0 and does not scroll yet, so y is still 5 for the
  // draw below.
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read32(r + kRollTop), kCreditsList);
  // y = 5: above T = 20, a = 200 - 15 x 200 / 10 = -100, low byte 156; the
  // second entry at 35: min(200, 65 x 20) = 200; the third is of no kind.
  game::endingRollDraw(gptr<uint8_t>(r));
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].alpha, static_cast<uint8_t>(-100));
  EXPECT_EQ(sprites[1].alpha, 200);
  EXPECT_EQ(sprites[0].sprite, 0x20300u);
  // Scroll: y falls by 1 a frame; below 0 the top entry moves on by 20.
  for (int f = 0; f < 5; ++f)
    game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read32(r + kRollTop), kCreditsList); // y reached 0, not below
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read32(r + kRollTop), kCreditsList + 20);
  // y went from 0 to -1 and the new top adds its gap of 30, giving 29. That entry stood at 0 + 30
  // = 30 a frame before, so it too moved by 1 and the picture does not jump.
  EXPECT_EQ(guest::read_float(r + kRollTopY), -1.0f + 30.0f);
  int frames = 0;
  while (guest::read32(r + kRollState) == 1 && frames < 1000) {
    game::endingRollUpdate(gptr<uint8_t>(r));
    ++frames;
  }
  EXPECT_EQ(guest::read32(r + kRollState), 2u);
  EXPECT_EQ(guest::read32(r + kRollTop), kCreditsList + 60);
  ASSERT_EQ(volume.calls().size(), 1u);
  // Volume arguments are bytes in 32-bit words; the mask leaves the upper bits out of the
  // comparison.
  EXPECT_EQ(volume.calls()[0].words[0] & 0xFF, 0u);
  EXPECT_EQ(volume.calls()[0].words[1] & 0xFF, 0x81u); // -127
  EXPECT_EQ(volume.calls()[0].words[2], 0x4000u);
  // Out to black over 90 frames.
  ASSERT_EQ(fade.calls().size(), 2u);
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(fade.calls()[1].words[k], 0xFF000000u) << k;
  EXPECT_EQ(fade.calls()[1].args.stack_words[0], 90u);
  // Stopped: the roll stands still while the fade runs, then the finish.
  guest::write8(game::draw::kFadeBusy, 1);
  const float y = guest::read_float(r + kRollTopY);
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read_float(r + kRollTopY), y);
  guest::write8(game::draw::kFadeBusy, 0);
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read8(game::core::kGameMode), 3);
}

TEST_F(CreditsTest, SkipNeedsNoNameEntryAndLosesToTheEnd) {
  testkit::DispatchDouble& fade = dbl(at::kFadeTo);
  testkit::DispatchDouble& volume = dbl(at2::kSequenceSetVolume);
  list({{0.0f, 0.0f, 0}, {0.0f, 30.0f, 0}, {-999.0f, 30.0f, 0}});
  game::sceneEndingStart();
  const uint32_t r = task_of(kEndingRollUpdate);
  game::endingRollUpdate(gptr<uint8_t>(r));
  press(0x0008);
  // The press stays set while the mask changes: the same bits are ignored during a name entry and
  // skip the roll once the mask is 0.
  guest::write8(game::stage::kNameEntryMask, 1);
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read32(r + kRollState), 1u);
  guest::write8(game::stage::kNameEntryMask, 0);
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read32(r + kRollState), 3u);
  // The music fades with the picture: volume -127 over 0x4000, black over 90 frames.
  ASSERT_EQ(volume.calls().size(), 1u);
  EXPECT_EQ(volume.calls()[0].words[1] & 0xFF, 0x81u);
  EXPECT_EQ(volume.calls()[0].words[2], 0x4000u);
  EXPECT_EQ(fade.calls().back().words[0], 0xFF000000u);
  EXPECT_EQ(fade.calls().back().args.stack_words[0], 90u);
  // A skipped roll keeps moving during the fade.
  guest::write8(game::draw::kFadeBusy, 1);
  const float y = guest::read_float(r + kRollTopY);
  game::endingRollUpdate(gptr<uint8_t>(r));
  EXPECT_EQ(guest::read_float(r + kRollTopY), y - 1.0f);
  // Skip and end in one frame: the end wins.
  guest::write8(game::draw::kFadeBusy, 0);
  game::sceneEndingStart();
  const uint32_t s = tasks(0).back();
  game::endingRollUpdate(gptr<uint8_t>(s));
  // In this update y falls from 0.5 to -0.5, which moves the top from entry 1 to the sentinel at
  // entry 2, while the skip press is still set. Both conditions hold at once and state 2 must win
  // over 3.
  guest::write_float(s + kRollTopY, 0.5f);
  guest::write32(s + kRollTop, kCreditsList + 20);
  game::endingRollUpdate(gptr<uint8_t>(s));
  EXPECT_EQ(guest::read32(s + kRollState), 2u);
}

TEST_F(CreditsTest, AListWithoutItsSentinelIsWalkedNoFurtherThan4096Entries) {
  dbl(at::kFadeTo);
  // The fixture's image leaves the list and sentinel as the poison word: a
  // NaN x that equals no sentinel.
  game::sceneEndingStart();
  const uint32_t r = task_of(kEndingRollUpdate);
  game::endingRollUpdate(gptr<uint8_t>(r));
  guest::write_float(r + kRollTopY, 1000.0f); // everything below B: walked, not drawn
  auto& sprites = record_sprites();
  // No x in such a list can end the walk, so it takes a limit on the count for this call to return
  // at all.
  game::endingRollDraw(gptr<uint8_t>(r));
  EXPECT_TRUE(sprites.empty());
}

// The background: its camera frame runs 1.0 a frame and wraps strictly past
// the camera motion's frame count; the model's motion steps by 1.0, looping.
// The camera record's word +28 is 1 whatever the heap.
TEST_F(EndingTest, TheBackgroundLoopsItsCameraMotionAndStepsItsModel) {
  testkit::DispatchDouble& step = dbl(game::player::callee::kModelMotionStep);
  image->f32(0x8C0CA2B0, 0.375f, "ending ambient");
  // Cleared first, so that the 1 read back must come from endingBg().
  guest::write32(kEndingCamera + 28, 0);
  game::endingBg();
  EXPECT_EQ(guest::read32(0x8C10A1A8), 1u);
  // Its light: angles 0xF380 and 0xC000, white at full intensity, one ambient.
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent), 0xF380u);
  EXPECT_EQ(guest::read32(game::draw::kLightsCurrent + 4), 0xC000u);
  std::vector<float> light;
  // The range is 0x2C bytes, eleven floats lying side by side, compared below in one go.
  for (uint32_t a = 0x8C1CB170; a < 0x8C1CB19C; a += 4)
    light.push_back(guest::read_float(a));
  EXPECT_EQ(light, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.375f, 1.0f, 1.0f, 1.0f, 0.375f, 0.375f, 0.375f}));
  const uint32_t bg = task_of(kEndingBgUpdate);
  ASSERT_NE(bg, 0u);
  EXPECT_EQ(guest::read_float(bg), 0.0f);
  EXPECT_EQ(guest::read_float(bg + 4), 0.0f);
  guest::write32(0x8C10A490, 10); // the camera motion's frames
  guest::write8(game::stage::kShortGame, 0);
  // The wrap is strict: 9 + 1 = 10 equals the frame count and stays, while 10 + 1 = 11 is past it
  // and becomes 11 - 10 = 1, not 0.
  for (const auto& [before, after] : {std::pair{8.0f, 9.0f}, std::pair{9.0f, 10.0f}, std::pair{10.0f, 1.0f}}) {
    guest::write_float(bg, before);
    game::endingBgUpdate(gptr<uint8_t>(bg));
    EXPECT_EQ(guest::read_float(bg), after) << before;
  }
  ASSERT_EQ(step.calls().size(), 3u);
  const auto& c = step.calls()[0];
  EXPECT_EQ(std::bit_cast<float>(c.args.float_words[0]), 1.0f);
  // The words are the loop flag, the model, its motion 0 and the address of the frame to step, the
  // task's second float.
  EXPECT_EQ(std::vector<uint32_t>({c.words[0], c.words[1], c.words[2], c.words[3]}),
            std::vector<uint32_t>({1, 0x20001, 0, bg + 4}));
  // A tutorial run's end page has no background motion.
  guest::write8(game::stage::kShortGame, 1);
  game::endingBgUpdate(gptr<uint8_t>(bg));
  EXPECT_EQ(guest::read_float(bg), 1.0f);
  EXPECT_EQ(step.calls().size(), 3u);
  testkit::AllocationSwitch heap;
  // The switch lets this many allocations through before it fails them. With 0 there is no
  // background task, yet the camera word must still be set.
  heap.fail_after(0);
  guest::write32(kEndingCamera + 28, 0);
  game::endingBg();
  EXPECT_EQ(guest::read32(0x8C10A1A8), 1u);
}

TEST_F(EndingTest, WithoutItsRollTheStartFinishesAtOnce) {
  dbl(at::kFadeTo);
  testkit::AllocationSwitch heap;
  heap.fail_after(1); // the background's task only
  // Without a task nothing could change the mode later, so the start itself returns the next mode,
  // 3 for the rankings, where a normal start returns 0.
  EXPECT_EQ(game::sceneEndingStart(), 3u);
  EXPECT_EQ(guest::read8(game::core::kAfterGameRanking), 1);
}

} // namespace
