// The scenery on a scripted scroll: the backgrounds' bounds, background 02's
// row, background 01's strips, the opening's frame counts, its fade-in and
// its chained tilt eases, the title sprites, the fog changes and the flares.
#include <gtest/gtest.h>

#include <bit>

#include <vector>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch1boss;
using namespace game::chapter1::boss_entry;
namespace S = game::stage;

// Adds recorded draw, sound and strip calls and a set of float constants to the boss fixture, so
// that the scenery can be driven by writing a scroll position and calling the updates by hand.
class BossScenery : public BossTest {
protected:
  // The base set-up runs first, since the doubles and constants are put on top of the state it
  // prepares. A test that needs answers from one of these doubles sets them itself afterwards.
  void SetUp() override {
    BossTest::SetUp();
    for (const uint32_t a : {at::kModelDraw, at::kModelListDraw, at::kUvStripsScroll, at::kStageUnlock,
                             at::kFadeLevelSet, at::kSpriteDraw, at::kSoundPlay})
      direct_double(a);
    // Five constants share one bound, so a single scroll value can test all the backgrounds at
    // once. The 160 is the length of a tile in background 02's row.
    lits({{0x8C0927B8, kBound},
          {0x8C09342C, kBound},
          {0x8C093550, kBound},
          {0x8C0936FC, kBound},
          {0x8C0936C0, kBound},
          {0x8C0936D0, 160.0f},
          {0x8C0936D8, 50.0f}});
  }
  void scroll(float s) { guest::write_float(S::kScrollPosition, s); }
  // A non-zero countdown in the header 24 bytes below the data marks a task as ending. Its block
  // stays readable until its list is run, so tests can still look at the data.
  bool ended(uint32_t data) { return u8(data - 24 + game::core::kTaskCountdown) != 0; }
  static constexpr float kBound = 1000.0f;
};

// The comparison with the bound is strict. All four tasks are updated at the bound itself, then a
// sixteenth above it.
TEST_F(BossScenery, AScrollEqualToABoundEndsNoneAndOnePastItEndsAllFour) {
  direct_double(at::kUvStripsFind);
  game::ch1Bg00Create();
  game::ch1Bg01Create();
  game::ch1Bg02Start();
  const std::vector<uint32_t> list = tasks(0);
  ASSERT_EQ(list.size(), 4u);
  // The indices follow the order of creation in list 0. ch1Bg02Start makes two tasks, 02b before
  // 02, which gives four tasks from three calls.
  const auto update = [&] {
    game::ch1Bg00Update(list[0]);
    game::ch1Bg01Update(list[1]);
    game::ch1Bg02bUpdate(list[2]);
    game::ch1Bg02Update(list[3]);
  };
  scroll(kBound);
  update();
  for (const uint32_t d : list)
    EXPECT_FALSE(ended(d));
  // A sixteenth is exact in a float of this size, so the value is truly above the bound and does
  // not round back to 1000.
  scroll(1000.0625f);
  update();
  for (const uint32_t d : list)
    EXPECT_TRUE(ended(d));
}

// The setter reaches the task through a global word that keeps its address after the task is gone.
// It must therefore check that the task still lives before writing, and the test covers the ending
// task and the reused block.
TEST_F(BossScenery, BackgroundZeroZerosFlagsAreWrittenOnlyWhileItLives) {
  game::ch1Bg00Create();
  const uint32_t d = tasks(0).at(0);
  EXPECT_EQ(u32(kCh1Bg00Data), d);
  game::ch1Bg00Flags(0x10);
  EXPECT_EQ(u32(d), 0x10u);
  // Marks the task as ending without freeing it. The address is still good here, yet the setter
  // must already refuse to write.
  game::taskEnd(d);
  game::ch1Bg00Flags(0x20);
  EXPECT_EQ(u32(d), 0x10u) << "ending";
  // Running the list is what removes the ending task and gives its block back.
  game::taskRunList(0);
  // Its block reused by another task of the same size.
  const uint32_t other = game::taskCreate(0x8C000000, 0, 4, 0);
  // The case means something only if the new task got the old address. Then a setter that trusted
  // the global word alone would overwrite the 0x77.
  ASSERT_EQ(other, d);
  guest::write32(other, 0x77);
  game::ch1Bg00Flags(1);
  EXPECT_EQ(u32(other), 0x77u);
  EXPECT_EQ(u32(kCh1Bg00Data), d) << "the word is never cleared";
}

// The row is checked by the matrix in force at its first draw and by the number of draws, for a
// view behind, at and ahead of the origin.
TEST_F(BossScenery, BackgroundTwosRowFollowsTheViewInWholeTiles) {
  const uint32_t row = 0x8C350000, expected = 0x8C350040;
  std::vector<float> translations;
  // Keeps the matrix of the first draw of model 0x60001 in each case. The vector serves as a
  // marker that it was taken; the matrix itself goes to `row`.
  direct_double(at::kModelDraw).answers([&](const CallArgs& a) {
    if (a.int_words[1] == 0x60001 && translations.empty()) {
      game::njGetMatrix(gptr<float>(row));
      translations.push_back(0);
    }
    return CallResult{};
  });
  // The first tile is the view's z over 160, cut toward zero, plus one tile: 500 gives 3, so 3 *
  // 160 + 160 = 640, and -1300.5 gives -8, so -1280 + 160 = -1120. Rounding down would give -1280
  // for the latter. A scroll at the bound still gives 4 draws, one well past it 8.
  const struct {
    float z, scroll;
    float first;
    size_t draws;
  } cases[] = {{-1300.5f, 0.0f, -1120.0f, 4}, {0.0f, kBound, 160.0f, 4}, {500.0f, 2000.0f, 640.0f, 8}};
  for (const auto& c : cases) {
    translations.clear();
    guest::write_float(S::kStagePosition + 8, c.z);
    scroll(c.scroll);
    // The recorded calls pile up over the cases, so each case counts from here.
    const size_t before = calls(at::kModelDraw).size();
    game::njUnitMatrix(gptr<float>(0));
    game::ch1Bg02Draw(0x8C350100);
    EXPECT_EQ(calls(at::kModelDraw).size() - before, c.draws) << c.z;
    game::njUnitMatrix(gptr<float>(expected));
    game::njTranslate(gptr<float>(expected), 0.0f, 0.0f, c.first);
    for (uint32_t i = 0; i < 64; i += 4)
      EXPECT_EQ(f32(row + i), f32(expected + i)) << c.z << " word " << i / 4;
  }
}

// Creation walks the children of a root object and takes one strip list for each change of model,
// so neighbours with the same model share a list. The walk must also end on a chain without a
// change, on a ring and without a bank.
TEST_F(BossScenery, BackgroundOnesStripsComeFromTheFirstNodesOfOtherModels) {
  const uint32_t entries = 0x8C350000, nodes = 0x8C350100;
  auto node = [&](uint32_t i) { return nodes + 0x40 * i; };
  // root (model A) -> children c1 A, c2 B, c3 B, c4 C.
  const uint32_t models[] = {0xA, 0xA, 0xB, 0xB, 0xC};
  // Links the objects by hand: the word at 4 is the model, 44 the first child and 48 the next
  // sibling. Objects 1 to 4 form the chain and the last one ends it with 0.
  for (uint32_t i = 0; i < 5; ++i) {
    guest::write32(node(i) + 4, models[i]);
    guest::write32(node(i) + 44, 0);
    guest::write32(node(i) + 48, i >= 1 && i < 4 ? node(i + 1) : 0);
  }
  guest::write32(node(0) + 44, node(1));
  guest::write32(game::core::kBanks + 9 * game::core::kBankSize + game::core::kBankModels, entries);
  guest::write32(entries + 2 * 20 + 12, node(0));
  std::vector<uint32_t> found;
  // Answers with a different handle for each call, 0x8C360001 upwards, so that the stored and
  // scrolled handles can be told apart by order.
  direct_double(at::kUvStripsFind).answers([&](const CallArgs& a) {
    found.push_back(a.int_words[0]);
    CallResult r{};
    r.int_word = 0x8C360000 + found.size();
    return r;
  });
  game::ch1Bg01Create();
  // Object 1 repeats the root's model A and object 3 repeats B from object 2, so both are passed
  // over and 0, 2 and 4 remain.
  EXPECT_EQ(found, (std::vector<uint32_t>{node(0), node(2), node(4)}));
  const uint32_t d = tasks(0).back();
  EXPECT_EQ(u32(d + 8), 0x8C360003u);
  // Scrolled on odd frames only.
  for (uint32_t frame = 0; frame < 4; ++frame) {
    guest::write32(game::core::kPlayFrameCount, frame);
    game::ch1Bg01Update(d);
    // Three scrolls are added on each odd frame: the totals after frames 0 to 3 are 0, 3, 3 and 6.
    EXPECT_EQ(calls(at::kUvStripsScroll).size(), 3u * ((frame + 1) / 2)) << "after frame " << frame;
  }
  ASSERT_EQ(calls(at::kUvStripsScroll).size(), 6u);
  for (uint32_t k = 0; k < 6; ++k) {
    const auto c = calls(at::kUvStripsScroll)[k];
    EXPECT_EQ(c.words[0], 0x8C360001u + k % 3) << k;
    EXPECT_EQ(c.words[1], 0xFFFFFFFFu) << k;
    EXPECT_EQ(c.words[2], 0u) << k;
  }
  // A chain of one model ends at its 0 node: one list; a cycle is cut off.
  for (const bool cycle : {false, true}) {
    found.clear();
    for (uint32_t i = 1; i < 5; ++i)
      guest::write32(node(i) + 4, 0xA);
    // Closes the chain into a ring in which the model never changes. Without a limit of its own
    // the creation would never return from this walk.
    if (cycle)
      guest::write32(node(4) + 48, node(1));
    game::ch1Bg01Create();
    EXPECT_EQ(found, (std::vector<uint32_t>{node(0)}));
  }
  // No bank 9: no lists, and nothing freed.
  guest::write32(game::core::kBanks + 9 * game::core::kBankSize + game::core::kBankModels, 0);
  found.clear();
  game::ch1Bg01Create();
  EXPECT_TRUE(found.empty());
  const uint32_t empty = tasks(0).back();
  testkit::DispatchDouble free_thunk(0x8C0687F8);
  free_thunk.direct();
  game::ch1Bg01Destroy(empty);
  EXPECT_TRUE(free_thunk.calls().empty());
  // This task still holds its three handles, so its destructor frees three lists. The empty task
  // before it added no calls to the count.
  game::ch1Bg01Destroy(d);
  EXPECT_EQ(free_thunk.calls().size(), 3u);
}

// Drives the opening through its states by hand, counting the updates spent in each, then runs
// list 5 so that the eases it queued play out for real.
TEST_F(BossScenery, TheOpeningCountsItsFramesAndQueuesThreeTiltEases) {
  lits({{0x8C092E8C, 10.0f}, {0x8C092E90, 20.0f}, {0x8C092F58, 5.0f}, {0x8C092EA8, 8.0f}});
  guest::write32(game::core::kBanks + 4 * game::core::kBankSize + game::core::kBankModels, 0x8C350000);
  direct_double(at::kUvStripsFind);
  // Recorded instead of run, so neither adds a task of its own and list 5 holds nothing but the
  // four eases counted later.
  direct_double(kCh1FadeLevelIn);
  direct_double(kCh1ScreenQuads);
  game::ch1OpeningCreate();
  const uint32_t d = tasks(0).back();
  expect_fields(d, {{0, 1, 0}, {1, 1, 2}, {4, 4, bits(1.0f)}, {8, 2, 0}, {12, 4, bits(5.0f)}, {16, 4, 0xFFFFE800}, {20, 4, 0}});
  // 30 is past both scroll constants, 10 and 20, so one update each is enough for states 0 and 1.
  scroll(30.0f);
  // A value planted to show that entering state 2 resets the timer. Left at 77, the count of 902
  // updates below would come out short.
  guest::write16(d + kOpeningTimer, 77);
  game::ch1OpeningUpdate(d);
  game::ch1OpeningUpdate(d);
  ASSERT_EQ(u8(d + kOpeningState), 2);
  EXPECT_EQ(u16(d + kOpeningTimer), 0) << "the tilt's timer starts with state 2";
  int counts[5] = {};
  int fade_in_at = 0;
  float height = 5.0f;
  // The frame limit ends the loop if a state never moves on; the counts below then fail instead of
  // the test hanging.
  for (int frame = 0; frame < 3000 && u8(d + kOpeningState) != 5; ++frame) {
    const uint8_t s = u8(d + kOpeningState);
    // Counted by the state before the update, so the update that leaves a state still belongs to
    // it. That is the one extra frame in the counts below.
    ++counts[s];
    game::ch1OpeningUpdate(d);
    if (fade_in_at == 0 && !calls(kCh1FadeLevelIn).empty())
      fade_in_at = counts[3];
    // The height grows from state 3 on, to its bound.
    if (u8(d + kOpeningState) > 2)
      height = std::min(8.0f, height + 1.0f);
    EXPECT_EQ(f32(d + kOpeningHeight), height);
  }
  // 901, 801 and 55 frames, each state then moving on in one frame more.
  EXPECT_EQ(counts[2], 901 + 1);
  EXPECT_EQ(counts[3], 801 + 1);
  EXPECT_EQ(counts[4], 55 + 1);
  EXPECT_EQ(fade_in_at, 481);
  EXPECT_EQ(calls(kCh1ScreenQuads).size(), 1u);
  EXPECT_EQ(calls(at::kStageUnlock).size(), 1u);
  game::ch1OpeningUpdate(d);
  EXPECT_TRUE(ended(d));
  // Two strip scrolls a frame in every state but the last.
  EXPECT_EQ(calls(at::kUvStripsScroll).size(), 2u * (2 + 902 + 802 + 56));
  // The three tilt eases, run by the real ease tasks, each in its turn: each
  // is removed the frame after its last update, and the next one takes that
  // frame for its first.
  const uint32_t tilt = S::kStageView + 24;
  std::vector<int> removals;
  size_t live = tasks(5).size();
  ASSERT_EQ(live, 4u) << "the pitch's ease and the three of the tilt";
  for (int frame = 1; frame < 1200 && removals.size() < 4; ++frame) {
    game::taskRunList(5);
    // The list grows shorter when an ease is removed, so the frame number is noted then. Two
    // removals in the same frame would be noted as one and fail the count.
    if (tasks(5).size() < live) {
      removals.push_back(frame);
      live = tasks(5).size();
    }
    // The last update of the first tilt ease. Its target value must be reached exactly before the
    // second ease starts from it.
    if (frame == 328) {
      EXPECT_EQ(static_cast<int32_t>(u32(tilt)), -17000);
    }
  }
  ASSERT_EQ(removals.size(), 4u);
  // 300 frames of the pitch take 301 updates; 325, 375 and 200 frames of the
  // tilt 328, 377 and 202.
  EXPECT_EQ(removals[0], 301 + 1);
  EXPECT_EQ(f32(d + kOpeningPitch), 0.0f);
  EXPECT_EQ(removals[1], 328 + 1);
  // With the first tilt removed in frame 329, the second goes in frame 329 + 377 = 706 and the
  // third in 706 + 202 = 908, well inside the loop's limit.
  EXPECT_EQ(removals[2] - removals[1], 377);
  EXPECT_EQ(removals[3] - removals[2], 202);
  EXPECT_EQ(static_cast<int32_t>(u32(tilt)), 0);
}

TEST_F(BossScenery, TheOpeningsEasesHaveTheirTargetsValuesAndLengths) {
  lits({{0x8C092E8C, 10.0f}, {0x8C092E90, 20.0f}, {0x8C092F58, 5.0f}, {0x8C092EA8, 8.0f}});
  guest::write32(game::core::kBanks + 4 * game::core::kBankSize + game::core::kBankModels, 0x8C350000);
  direct_double(at::kUvStripsFind);
  // The ease routine is recorded here, so no ease runs and the arguments of each request can be
  // read one by one.
  direct_double(at::kEaseWord);
  game::ch1OpeningCreate();
  const uint32_t d = tasks(0).back();
  scroll(30.0f);
  // All four requests are made before state 3. Reaching it takes 2 + 902 = 904 updates, which the
  // limit of 1000 allows.
  for (int frame = 0; frame < 1000 && u8(d + kOpeningState) < 3; ++frame)
    game::ch1OpeningUpdate(d);
  const auto eases = calls(at::kEaseWord);
  ASSERT_EQ(eases.size(), 4u);
  // The pitch to 0 in 300 frames, then the tilt to -17000, 7000 and 0 through the busy byte.
  const struct {
    uint32_t flags, busy, target;
    int32_t value;
    uint32_t frames;
  } expected[] = {{0, 0, d + 16, 0, 300},
                  {0x80, 0x8C1D141F, 0x8C1D1514, -17000, 325},
                  {0x80, 0x8C1D141F, 0x8C1D1514, 7000, 375},
                  {0x80, 0x8C1D141F, 0x8C1D1514, 0, 200}};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(eases[k].words[0], expected[k].flags);
    EXPECT_EQ(eases[k].words[1], expected[k].busy);
    EXPECT_EQ(eases[k].words[2], expected[k].target);
    EXPECT_EQ(static_cast<int32_t>(eases[k].words[3]), expected[k].value);
    // The fifth argument. The SH-4 calling convention passes the first four integers in registers
    // and the rest on the stack.
    EXPECT_EQ(eases[k].args.stack_words[0], expected[k].frames);
  }
}

// The matrix is captured inside each draw call and compared with one built from the same steps, so
// the order of translation and rotations matters as well as their values.
TEST_F(BossScenery, TheOpeningIsDrawnAboveTheCameraTurnedByItsYawThenPitch) {
  constexpr uint32_t kData = 0x8C350000, kScratch = 0x8C351000;
  const auto current = [] {
    game::njGetMatrix(gptr<float>(kScratch));
    std::vector<uint32_t> m;
    for (uint32_t k = 0; k < 64; k += 4)
      m.push_back(u32(kScratch + k));
    return m;
  };
  std::vector<std::vector<uint32_t>> at_draw;
  // Has to read the matrix during the call, as it is no longer in force once the opening's draw
  // returns.
  direct_double(at::kModelDraw).answers([&](const CallArgs&) {
    at_draw.push_back(current());
    return CallResult{};
  });
  const float cam[3] = {4.0f, -3.0f, 12.0f};
  for (uint32_t k = 0; k < 3; ++k)
    guest::write_float(kCamera + game::player::kCameraPosition + 4 * k, cam[k]);
  guest::write_float(kData + kOpeningHeight, 7.5f);
  // Yaw and pitch differ, so exchanging the two axes or the order of the turns gives another
  // matrix.
  guest::write32(kData + kOpeningYaw, 0x2100);
  guest::write32(kData + kOpeningPitch, 0x0900);
  game::ch1OpeningDraw(kData);
  ASSERT_EQ(at_draw.size(), 2u);
  // Builds the expected matrix on the current one, so the draw must have restored what it found.
  // The height is added to the camera's y: -3 + 7.5 = 4.5.
  game::njPushMatrixEx();
  game::njTranslate(gptr<float>(0), cam[0], cam[1] + 7.5f, cam[2]);
  game::njRotateY(gptr<float>(0), 0x2100);
  game::njRotateX(gptr<float>(0), 0x0900);
  const std::vector<uint32_t> want = current();
  game::njPopMatrixEx();
  EXPECT_EQ(at_draw[0], want);
  EXPECT_EQ(at_draw[1], want);
  EXPECT_EQ(calls(at::kModelDraw)[0].words[1], 0x40001u);
  EXPECT_EQ(calls(at::kModelDraw)[1].words[1], 0x40002u);
}

// With a step of 0.25 the creation sets 0 and four updates bring the level to 1. The fifth update
// writes 1 once more and ends the task, which makes six recorded levels.
TEST_F(BossScenery, TheFadeInWritesOneInItsLastFrame) {
  lits({{0x8C092F90, 0.25f}});
  game::ch1FadeLevelIn();
  EXPECT_EQ(u8(game::draw::kFogKind), 1);
  const uint32_t t = tasks(5).back();
  for (int i = 0; i < 5; ++i)
    game::ch1FadeLevelInUpdate(t);
  std::vector<float> levels;
  for (const auto& c : calls(at::kFadeLevelSet))
    levels.push_back(float_arg(c, 0));
  EXPECT_EQ(levels, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_TRUE(ended(t));
  // Without a task: the level is set, nothing written through 0.
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  // There is nothing to compare after these two calls. They have to get through a failed
  // allocation without storing into a record at address 0.
  game::ch1FadeLevelIn();
  game::ch1ScreenQuads();
}

TEST_F(BossScenery, TheTitleSpritesFadeInHoldAndFadeOut) {
  // The floats 160, 100 and 1. Creation copies them to the start of the task's data, where the
  // draw later passes them on by address.
  words(0x8C094118, {0x43200000, 0x42C80000, 0x3F800000});
  EXPECT_EQ(game::ch1Bank4Sprites(), 0);
  const uint32_t t = tasks(0).back();
  int full = 0, updates = 0;
  // Counts the updates up to state 2 and notes the first one with full alpha. That is update 17 of
  // 182, so the sprites hold for the remaining 165.
  while (u8(t + kTitleState) != 2 && updates < 400) {
    game::ch1Bank4SpritesUpdate(t);
    ++updates;
    if (full == 0 && u8(t + kTitleAlpha) == 255)
      full = updates;
  }
  EXPECT_EQ(full, 17);
  EXPECT_EQ(updates, 182);
  expect_fields(t, {{0, 4, 0x43200000}, {4, 4, 0x42C80000}, {8, 4, 0x3F800000}, {12, 2, 182}, {14, 1, 2}, {15, 1, 255}});
  int out = 0;
  while (!ended(t) && out < 100) {
    game::ch1Bank4SpritesUpdate(t);
    ++out;
  }
  EXPECT_EQ(out, 17);
  // The task is already ending, but list 0 has not been run since, so its data can still be drawn
  // from.
  game::ch1Bank4SpritesDraw(t);
  EXPECT_EQ(calls(at::kSpriteDraw).size(), 3u);
  EXPECT_EQ(calls(at::kSpriteDraw)[2].words[1], 0x40102u);
  EXPECT_EQ(calls(at::kSpriteDraw)[0].words[2], t);
  // The sound plays also without a task.
  testkit::AllocationSwitch heap;
  // Without memory there is no sprite task, yet the sound call must still be made: one from the
  // first creation and one from this.
  heap.fail_after(0);
  game::ch1Bank4Sprites();
  ASSERT_EQ(calls(at::kSoundPlay).size(), 2u);
  EXPECT_EQ(calls(at::kSoundPlay)[1].words[1], 265u);
}

// Both fades are recorded, and their settings are read while the call is in progress. The order
// inside ch1BossLightFog counts: the fog's current colour has to be black before the fade starts
// from it.
TEST_F(BossScenery, TheBossAreasFogStartsBlackAndTheFarFogPinsTheFarDistance) {
  std::vector<uint32_t> light;
  direct_double(at::kLightsFadeTo).answers([&](const CallArgs& a) {
    // Copies the 52 bytes, 13 words, during the call, so the test does not rely on the setting
    // staying in memory after it returns.
    for (uint32_t k = 0; k < 52; k += 4)
      light.push_back(u32(a.int_words[0] + k));
    return CallResult{};
  });
  lits({{0x8C093D34, 0.5f}, {0x8C093D3C, 0.25f}, {0x8C093D40, 2.0f}, {0x8C093D44, 3.0f}, {0x8C093D48, 4.0f}});
  direct_double(at::kFogFadeTo).answers([&](const CallArgs& a) {
    EXPECT_EQ(u32(game::draw::kFogCurrent) & 0xFFFFFF, 0u);
    EXPECT_EQ(f32(a.int_words[0] + 16), 400.0f);
    EXPECT_EQ(f32(a.int_words[0] + 20), 0.0f);
    return CallResult{};
  });
  lits({{0x8C093DD0, 400.0f}, {0x8C092FF8, 900.0f}});
  // The top byte is a marker. Clearing the colour must touch the low three bytes and leave 0xAA,
  // which is byte 3 in little-endian memory.
  guest::write32(game::draw::kFogCurrent, 0xAA112233);
  game::ch1BossLightFog();
  EXPECT_EQ(u8(game::draw::kFogCurrent + 3), 0xAA);
  EXPECT_EQ(f32(game::draw::kFogCurrent + 4), 400.0f);
  ASSERT_EQ(calls(at::kLightsFadeTo).size(), 1u);
  EXPECT_EQ(calls(at::kLightsFadeTo)[0].words[1], 90u);
  // The light setting it fades to: the two angles, then colours and levels.
  const uint32_t one = 0x3F800000;
  const auto w = [](float v) { return std::bit_cast<uint32_t>(v); };
  // The last constant, 4.0, appears twice at the end, so five constants fill six of the thirteen
  // words.
  EXPECT_EQ(light, (std::vector<uint32_t>{0xA180, 0x5700, one, one, one, one, w(0.5f), one, w(0.25f), w(2.0f), w(3.0f),
                                          w(4.0f), w(4.0f)}));
  ASSERT_EQ(calls(at::kFogFadeTo).size(), 1u);
  EXPECT_EQ(calls(at::kFogFadeTo)[0].words[1], 300u) << "frames";
  direct_double(at::kFogTableSet);
  EXPECT_NE(game::ch1FogFar(), 0u);
  // Changed after the task was made, so the update must read the near distance afresh. It keeps
  // that 30 and replaces the far distance with 900.
  guest::write_float(game::draw::kFogCurrent + 4, 30.0f);
  game::ch1FogFarUpdate();
  EXPECT_EQ(f32(game::draw::kFogCurrent + 8), 900.0f);
  ASSERT_EQ(calls(at::kFogTableSet).size(), 1u);
  EXPECT_EQ(float_arg(calls(at::kFogTableSet)[0], 0), 30.0f);
  EXPECT_EQ(float_arg(calls(at::kFogTableSet)[0], 1), 900.0f);
}

// Steps the background through its states by scroll, then by the stage flag. The sway of state 4
// is checked frame by frame against the same sum worked out here.
TEST_F(BossScenery, BackgroundThreeSlowsThenWaitsForTheTiltEaseBeforeTheLightChange) {
  lits({{0x8C093F14, 10.0f},
        {0x8C093F18, 6.0f},
        {0x8C093F1C, 1.0f},
        {0x8C093F20, 1.0f},
        {0x8C093F30, 100.0f},
        {0x8C093F34, 1000.0f}});
  direct_double(kCh1BossLightFog);
  game::ch1Bg03Create();
  const uint32_t d = tasks(0).back();
  scroll(5.0f);
  game::ch1Bg03Update(d);
  EXPECT_EQ(f32(d + kBg03Scroll), 0.0f) << "no scroll step before the bound";
  // Reaching the bound is enough to start the slowing. This differs from the backgrounds' end
  // bounds, which have to be passed.
  scroll(10.0f);
  for (int i = 0; i < 20 && u8(d + kBg03State) < 3; ++i)
    game::ch1Bg03Update(d);
  ASSERT_EQ(u8(d + kBg03State), 3);
  EXPECT_EQ(f32(d + kBg03Speed), 2.0f);
  // While this flag is set the background must stay in state 3 and leave the light alone. Clearing
  // it lets the next update do both at once, move to state 4 and start the light change.
  guest::write8(S::kStageFlags + 15, 1);
  game::ch1Bg03Update(d);
  EXPECT_EQ(u8(d + kBg03State), 3);
  EXPECT_TRUE(calls(kCh1BossLightFog).empty());
  guest::write8(S::kStageFlags + 15, 0);
  game::ch1Bg03Update(d);
  EXPECT_EQ(u8(d + kBg03State), 4);
  EXPECT_EQ(calls(kCh1BossLightFog).size(), 1u);
  // The sway: its step grows by one on even frames up to 56, its angle by the step, and the
  // view's tilt follows the angle's sine.
  const uint32_t step = u32(d + kBg03SwayStep);
  // Leaves room for the two increments of the next four frames, so the stop at 56 cannot disturb
  // the count.
  ASSERT_LT(step, 50u);
  uint32_t angle = u32(d + kBg03SwayAngle);
  for (uint32_t frame = 0; frame < 4; ++frame) {
    guest::write32(game::core::kPlayFrameCount, frame);
    game::ch1Bg03Update(d);
    // Frames 0 to 3 expect the starting step plus 1, 1, 2 and 2. The angle is then moved by the
    // step already raised in that frame, not by the old one.
    const uint32_t want = step + (frame + 2) / 2;
    EXPECT_EQ(u32(d + kBg03SwayStep), want) << frame;
    angle += want;
    EXPECT_EQ(u32(d + kBg03SwayAngle), angle) << frame;
    // The tilt is the negated sine times 100, cut toward zero to an integer as the SH-4's
    // conversion does.
    EXPECT_EQ(static_cast<int32_t>(u32(S::kStageView + 24)),
              cpu::ftrc(-(game::njSin(static_cast<int32_t>(angle)) * 100.0f)))
        << frame;
  }
  // The step stops at 56.
  for (uint32_t frame = 4; frame < 4 + 2 * 56; ++frame) {
    guest::write32(game::core::kPlayFrameCount, frame);
    game::ch1Bg03Update(d);
  }
  // The 112 frames before this hold 56 even ones, enough to reach the limit from any starting step
  // and show that it holds.
  EXPECT_EQ(u32(d + kBg03SwayStep), 56u);
  expect_fields(d, {{0, 1, 4}, {8, 4, 56}, {16, 4, bits(2.0f)}});
}

// The limit is 0x1800 either way and still counts as level; one unit more brings in the sky and a
// fifth copy. The mirrored cases show that the size of the tilt decides, not its sign.
TEST_F(BossScenery, BackgroundThreeDrawsFourCopiesLevelAndFiveWithTheSkyWhenTilted) {
  game::ch1Bg03Create();
  const uint32_t d = tasks(0).back();
  const struct {
    int32_t tilt;
    std::vector<uint32_t> models;
  } cases[] = {{0, {0x70000, 0x70000, 0x70000, 0x70000}},
               {0x1800, {0x70000, 0x70000, 0x70000, 0x70000}},
               {-0x1800, {0x70000, 0x70000, 0x70000, 0x70000}},
               {0x1801, {0x80000, 0x70000, 0x70000, 0x70000, 0x70000, 0x70000}},
               {-0x1801, {0x80000, 0x70000, 0x70000, 0x70000, 0x70000, 0x70000}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    // Dropping and renewing the double empties its list of calls, so each case sees its own draws.
    release(at::kModelDraw);
    direct_double(at::kModelDraw);
    guest::write32(S::kStageView + 24, static_cast<uint32_t>(c.tilt));
    game::ch1Bg03Draw(d);
    std::vector<uint32_t> models;
    for (const auto& call : calls(at::kModelDraw))
      models.push_back(call.words[1]);
    // The order is compared too: the sky, 0x80000, has to be drawn before the copies.
    EXPECT_EQ(models, c.models);
  }
}

// The flare's life is 51 updates of fading in, 240 of holding and 51 of fading out, 342 in all,
// counted up to the update that marks its task as ending.
TEST_F(BossScenery, AFlareFadesInHoldsAndFadesOut) {
  game::ch1Flare1();
  const uint32_t f = tasks(5).back();
  int frames = 0;
  while (!ended(f) && frames < 1000) {
    game::ch1FlareUpdate(f);
    ++frames;
  }
  EXPECT_EQ(frames, 51 + 240 + 51);
  game::ch1FlareDraw(f);
  ASSERT_EQ(calls(at::kSpriteDraw).size(), 3u);
  const uint32_t sprites[3] = {0x10800, 0x10900, 0x10A02};
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(calls(at::kSpriteDraw)[k].words[0], 0x2100000Cu) << k;
    EXPECT_EQ(calls(at::kSpriteDraw)[k].words[1], sprites[k]) << k;
  }
}

} // namespace

namespace {

using namespace ch1boss;
using namespace game::chapter1::boss_entry;

// The wipe advances by 100 a frame, so each of its bounds falls in a known frame. The parts drawn
// are told apart by the argument of one recorded call, 0 for the solid part and 1 for the edge.
TEST_F(BossTest, TheColourWipesSolidPartIsDrawnOnlyBeforeItsBoundAndItsEdgeEveryFrame) {
  lits({{0x8C092BA4, 700.0f},
        {0x8C092BAC, 100.0f},
        {0x8C092BB0, 150.0f},
        {0x8C092BB4, 640.0f},
        {0x8C092BB8, 64.0f},
        {0x8C092BBC, 1.0f},
        {0x8C092BC0, 480.0f},
        {0x8C0928D4, 300.0f}});
  std::vector<uint32_t> modes;
  direct_double(0x8C02FCC0).answers([&](const CallArgs& a) {
    modes.push_back(a.int_words[0]);
    return CallResult{};
  });
  direct_double(0x8C02FD14);
  direct_double(0x8C02FCEE);
  direct_double(0x8C068E38);
  game::ch1ScreenQuads();
  const uint32_t t = tasks(0).back();
  std::vector<std::vector<uint32_t>> drawn;
  for (int frame = 0; frame < 10; ++frame) {
    game::ch1ScreenQuadsUpdate(t);
    // Update 8 brings the progress to 800 and is still drawn. Update 9 finds it past 700 and ends
    // the task, so eight frames are collected.
    if (u8(t - 24 + game::core::kTaskCountdown) != 0)
      break;
    modes.clear();
    game::ch1ScreenQuadsDraw(t);
    drawn.push_back(modes);
  }
  // Progress 100 ... 800: the solid part while below 300, the edge always;
  // the task ends once the progress is past 700.
  const std::vector<std::vector<uint32_t>> expected = {{0, 1}, {0, 1}, {1}, {1}, {1}, {1}, {1}, {1}};
  EXPECT_EQ(drawn, expected);
  // The edge: alpha 0 outside, 0xFF inside; the colour rose by one a frame
  // past progress 150 (frames 2 to 8: green and blue + 7).
  EXPECT_EQ(u32(t + kQuads1 + 12) >> 24, 0u);
  // Vertices take 16 bytes with the colour at 12. Green and blue began at 0x91 and 0x64, and seven
  // frames bring them to 0x98 and 0x6B.
  EXPECT_EQ(u32(t + kQuads1 + 16 + 12), 0xFFC8986Bu);
  EXPECT_EQ(f32(t + kQuads1 + 16), 640.0f - 800.0f);
  // The solid part keeps the vertices of the last frame below 640.
  EXPECT_EQ(f32(t + kQuads0), 640.0f - 600.0f);
}

} // namespace
