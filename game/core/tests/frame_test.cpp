// One frame of the game through the frame loop's body: scene modes and their
// change, the pause, the soft reset, the idle dimmer and the pad copies.
#include <gtest/gtest.h>

#include "game/core/callees.h"
#include "game/core/tests/fixture.h"
#include "game/draw/globals.h"
#include "testkit/frame_driver.h"

namespace {

using namespace coretest;
using namespace game::core;
namespace callee = game::core::callee;

constexpr uint32_t kRecords = 0x8C300000;
constexpr uint32_t kCopies = 0x8C300100;

class FrameTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(kPadRecords + 4 * p, kRecords + 0x40 * p);
      guest::write32(kPadCopies + 4 * p, kCopies + 0x40 * p);
    }
    for (uint32_t a : {kGameMode, kSceneId, kPauseState, kPausedBy, kPauseLock, kPauseResume, kSoundsPaused,
                       kIdleDimmer, kIdleDimmed, kDemoFlag, kVerticalScreen, kAutosavePending, kSoundHold})
      guest::write8(a, 0);
    guest::write8(kSaveBlock + kSaveRotatedControls, 0);
    guest::write8(kSaveBlock + kSaveAutosave, 0);
    guest::write32(kFrameCount, 0);
    guest::write32(kPlayFrameCount, 0);
    guest::write32(kPlayTime, 0);
    guest::write32(kQuitAllowed, 1);
    guest::write32(kQuitRequest, 0);
    guest::write8(kSceneId, 6);
  }
  testkit::SceneDoubles doubles;
  // A task in each list 0-6 whose update and draw log "u<list>" and "d<list>".
  void task_per_list() {
    for (uint32_t list = 0; list <= 6; ++list) {
      updates_.push_back(std::make_unique<testkit::DispatchDouble>(0x8C0E1000 + 0x10 * list));
      draws_.push_back(std::make_unique<testkit::DispatchDouble>(0x8C0E1100 + 0x10 * list));
      updates_.back()->answers([this, list](const CallArgs&) {
        log += 'u';
        log += static_cast<char>('0' + list);
        return CallResult{};
      });
      draws_.back()->answers([this, list](const CallArgs&) {
        log += 'd';
        log += static_cast<char>('0' + list);
        return CallResult{};
      });
      game::taskCreate(0x8C0E1000 + 0x10 * list, 0x8C0E1100 + 0x10 * list, 0, static_cast<int32_t>(list));
    }
  }
  std::string log;

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> updates_, draws_;
};

TEST_F(FrameTest, ModesStartScenesRunThemOrLeaveThemAlone) {
  task_per_list();
  testkit::FrameDriver driver;
  driver.frames(1); // mode 0: lists 0-5 run, 0-5 draw
  EXPECT_EQ(log, "u0u1u2u3u4u5d0d1d2d3d4d5");
  EXPECT_EQ(guest::read32(kPlayFrameCount), 1u);
  EXPECT_EQ(guest::read32(kFrameCount), 1u);

  // Mode 13 and above: no task runs, the frame still counts.
  log.clear();
  guest::write8(kGameMode, 13);
  driver.frames(1);
  EXPECT_EQ(log, "");
  EXPECT_EQ(guest::read32(kFrameCount), 2u);
  EXPECT_EQ(guest::read32(kPlayFrameCount), 1u);

  // Modes 1-12: every task goes, its scene's start is called, its result is the mode.
  const uint32_t starts[12] = {0x8C0884F0, 0x8C0887B0, 0x8C0C9510, 0x8C087D00, 0x8C0896A0, 0x8C089E3C,
                               0x8C096C24, 0x8C0A1A58, 0x8C0AD494, 0x8C0B7A08, 0x8C0C5E68, 0x8C0C9F98};
  for (uint32_t mode = 1; mode <= 12; ++mode) {
    SCOPED_TRACE(mode);
    testkit::DispatchDouble start(starts[mode - 1]);
    start.returns(0);
    guest::write8(game::draw::kFadeMode, 7);
    guest::write8(kGameMode, static_cast<uint8_t>(mode));
    guest::write8(kPauseState, 1);
    driver.frames(1);
    ASSERT_EQ(start.calls().size(), 1u);
    EXPECT_EQ(guest::read8(kSceneId), mode);
    EXPECT_EQ(guest::read8(kGameMode), 0);
    EXPECT_EQ(guest::read8(kPauseLock) & 3, 3);
    EXPECT_EQ(guest::read8(kPauseState), 0);
    EXPECT_EQ(guest::read32(game::draw::kFadeMode), 0u);
    for (uint32_t list = 0; list <= 6; ++list)
      EXPECT_EQ(head(list), 0u);
  }
}

TEST_F(FrameTest, ChapterFourToItselfKeepsTheBanks) {
  testkit::DispatchDouble start(0x8C0AD494);
  auto& bank_free = doubles.at(callee::kBankFree);
  guest::write8(kSceneId, 9);
  guest::write8(kGameMode, 9);
  testkit::FrameDriver driver;
  driver.frames(1);
  EXPECT_TRUE(bank_free.calls().empty());
  guest::write8(kGameMode, 9);
  guest::write8(kSceneId, 8);
  driver.frames(1);
  ASSERT_EQ(bank_free.calls().size(), 14u);
  EXPECT_EQ(bank_free.calls().front().words[0], 2u);
  EXPECT_EQ(bank_free.calls().back().words[0], 15u);
}

TEST_F(FrameTest, BothStartsInOneFramePauseForPlayerTwoAndOnlyListSixRuns) {
  task_per_list();
  guest::write8(kPauseLock, 0);
  testkit::FrameDriver driver({{1, 2, 0x8, 0}, {1, 2, 0x8, 1}});
  driver.frames(1);
  log.clear();
  driver.frames(1); // both press start: paused now
  EXPECT_EQ(guest::read8(kPausedBy), 2);
  EXPECT_EQ(guest::read8(kPauseState), 1);
  EXPECT_EQ(log, "u6d0d1d2d3d4d5d6");
  EXPECT_EQ(guest::read32(kPlayFrameCount), 1u);
  // The sounds are held from the first update that finds the game paused.
  EXPECT_EQ(guest::read8(kSoundsPaused), 0);
  log.clear();
  driver.frames(1);
  EXPECT_EQ(log, "u6d0d1d2d3d4d5d6");
  EXPECT_EQ(guest::read8(kSoundsPaused), 1);
  EXPECT_EQ(doubles.at(callee::kSoundPauseSequences).calls().size(), 1u);
  EXPECT_EQ(doubles.at(callee::kSoundPauseEffects).calls().size(), 1u);
  // A resume request while paused; the next frame runs lists 0-5 again.
  guest::write8(kPauseResume, 1);
  log.clear();
  driver.frames(1);
  EXPECT_EQ(guest::read8(kPauseState), 0);
  EXPECT_EQ(guest::read8(kSoundsPaused), 0);
  EXPECT_EQ(log, "u0u1u2u3u4u5d0d1d2d3d4d5");
  // A countdown of 2 pauses one frame later.
  guest::write8(kPauseState, 2);
  driver.frames(1);
  EXPECT_EQ(guest::read8(kPauseState), 1);
  EXPECT_EQ(guest::read8(kSoundsPaused), 0);
  driver.frames(1);
  EXPECT_EQ(guest::read8(kSoundsPaused), 1);
}

TEST_F(FrameTest, SoftReset) {
  task_per_list();
  auto& reset = doubles.at(0x8C0422B0);
  testkit::FrameDriver driver;
  // During the attract sequence: the loop is asked to end, the frame goes on.
  reset.returns({1, 0, 0, 0});
  guest::write8(kDemoFlag, 1);
  driver.frames(1);
  EXPECT_EQ(guest::read32(kQuitRequest), 1u);
  EXPECT_EQ(log, "u0u1u2u3u4u5d0d1d2d3d4d5");
  // During a game: back to the title, nothing runs in that frame.
  guest::write8(kDemoFlag, 0);
  guest::write32(kQuitRequest, 0);
  // A finished game whose time reaches the first unlock: the autosave is due.
  guest::write8(kPlayTimeOpen, 0);
  guest::write32(kPlayTime, 60);
  guest::write16(kSaveBlock + 32, 0);
  guest::write32(kSaveBlock + 44, 0xFFFFFFFF);
  guest::write32(kSaveBlock + 48, 17999);
  reset.returns({0, 1});
  log.clear();
  driver.frames(1);
  EXPECT_EQ(log, "");
  EXPECT_EQ(guest::read8(kGameMode), 4);
  EXPECT_EQ(guest::read8(kAutosavePending), 1);
  EXPECT_EQ(guest::read32(kQuitRequest), 0u);
  // While a save is written it is no reset at all.
  guest::write8(kGameMode, 0);
  guest::write32(kQuitAllowed, 0);
  reset.returns({1, 0});
  driver.frames(1);
  EXPECT_EQ(log, "u0u1u2u3u4u5d0d1d2d3d4d5");
  EXPECT_EQ(guest::read8(kGameMode), 0);
}

TEST_F(FrameTest, TheIdleDimmerDimsAfter10801FramesAndSwallowsTheWakingPress) {
  guest::write8(kIdleDimmer, 1);
  guest::write16(kIdleFrames, 0);
  testkit::FrameDriver driver({{10802, 10803, 0x4, 0}});
  driver.frames(10800);
  EXPECT_EQ(guest::read8(kIdleDimmed), 0);
  driver.frames(1);
  EXPECT_EQ(guest::read8(kIdleDimmed), 1);
  EXPECT_EQ(guest::read8(kIdleDimLevel), 0);
  driver.frames(1);
  EXPECT_EQ(guest::read8(kIdleDimLevel), 2);
  EXPECT_EQ(doubles.at(0x8C06B2EC /* screenDarken */).calls().back().words[0], 2u);
  driver.frames(1); // the press wakes the screen, the copy stays zero
  EXPECT_EQ(guest::read8(kIdleDimmed), 0);
  EXPECT_EQ(guest::read32(kCopies + kPadPressed), 0u);
  EXPECT_EQ(guest::read32(kCopies + kPadHeld), 0u);
}

// A copy is its record's 13 words: nothing past its 52 bytes is written, awake
// or dimmed.
TEST_F(FrameTest, APadCopyTakesItsRecordsThirteenWordsAndNoMore) {
  for (uint32_t i = 0; i < 0x100; i += 4) {
    guest::write32(kRecords + i, 0x11111111 * (1 + i / 0x40));
    guest::write32(kCopies + i, 0xEEEEEEEE);
  }
  for (uint8_t dimmed : {0, 1}) {
    guest::write8(kIdleDimmer, dimmed);
    guest::write8(kIdleDimmed, dimmed);
    guest::write32(kCopies, 0xEEEEEEEE);
    const testkit::WriteSet writes;
    game::gameReadPad(0);
    bool copy_changed = false;
    for (const testkit::ByteRange& r : writes.changes()) {
      EXPECT_TRUE(r.address + r.length <= kCopies || r.address >= kCopies + 0x100 ||
                  (r.address >= kCopies && r.address + r.length <= kCopies + kPadSize))
          << "dimmed " << int{dimmed} << ": " << testkit::to_string(writes.changes());
      copy_changed = copy_changed || r.address == kCopies;
    }
    EXPECT_TRUE(copy_changed);
    EXPECT_EQ(guest::read32(kCopies + kPadSize - 4), dimmed ? 0u : 0x11111111u);
  }
}

TEST_F(FrameTest, RotatedControlsTurnTheDirectionBits) {
  struct Case {
    uint32_t held, copied;
  };
  const Case cases[] = {{0x40, 0x20}, {0x80, 0x10}, {0x10, 0x40}, {0x20, 0x80}, {0x44C, 0x42C}, {0xF0, 0xF0}};
  guest::write8(kSaveBlock + kSaveRotatedControls, 1);
  for (const Case& c : cases) {
    guest::write32(kRecords + kPadHeld, c.held);
    game::gameReadPad(0);
    EXPECT_EQ(guest::read32(kCopies + kPadHeld), c.copied) << std::hex << c.held;
  }
}

} // namespace
