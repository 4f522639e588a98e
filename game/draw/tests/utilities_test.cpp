// Pad auto-repeat, easing tasks and vibration requests.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"

namespace {

using namespace drawtest;
using namespace game::draw;
using testkit::DispatchDouble;

// Fixture for the pad repeat tests. It fills the mask table and points the two pad copies at pad
// records in test memory, so a test only sets held buttons, runs an update and reads the word of
// fired masks.
class PadRepeatTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    // The masks overlap on purpose: 0x30 covers the bits of 0x10 and 0x20, so one held bit can
    // match two entries.
    const uint32_t masks[11] = {0x10, 0x20, 0x40, 0x80, 0x4, 0x2, 0x30, 0x8, 0x200, 0x400, 0x100};
    for (uint32_t k = 0; k < 11; ++k)
      image->u32(kPadRepeatMasks + 4 * k, masks[k], "repeat mask");
    guest::write32(game::core::kPadCopies, kPad0);
    guest::write32(game::core::kPadCopies + 4, kPad1);
    hold(0, 0);
    hold(1, 0);
    // Comes last, after the masks, pad pointers and button words are in place. The 3 is what the
    // first test reads back from kPadRepeatPort.
    game::padRepeatReset(3);
  }
  // Replaces the pad's whole 16-bit button word, so a second call releases whatever the first one
  // held.
  void hold(uint32_t p, uint16_t buttons) { guest::write16((p == 0 ? kPad0 : kPad1) + 8, buttons); }
  // Holds the masks that fired in the latest update, not the held buttons. It goes back to 0 in an
  // update where nothing fires.
  uint32_t fired(uint32_t p) const { return guest::read32(kPadRepeats + 4 * p); }
  static constexpr uint32_t kPad0 = kData, kPad1 = kData + 0x40;
};

// Counts updates from 1: the press fires in update 1, the first repeat comes fifteen later in 16,
// then 18, 20 and 22. The second half covers release, unmapped bits, shared bits and a reset while
// a button is held.
TEST_F(PadRepeatTest, AHeldButtonFiresAtOnceAfterFifteenThenEverySecondUpdate) {
  EXPECT_EQ(guest::read8(kPadRepeatPort), 3u);
  hold(0, 0x4); // A
  std::vector<uint32_t> firings;
  for (uint32_t update = 1; update <= 22; ++update) {
    game::padRepeatsUpdate();
    if (fired(0) != 0)
      firings.push_back(update);
    // Pad 1 holds nothing, so this shows that the two pads keep separate state.
    EXPECT_EQ(fired(1), 0u);
  }
  EXPECT_EQ(firings, (std::vector<uint32_t>{1, 16, 18, 20, 22}));
  // A release for one update starts again; a held bit in no mask never fires;
  // two masks sharing a bit (0x10 and 0x30) fire together.
  hold(0, 0);
  game::padRepeatUpdate(0);
  EXPECT_EQ(fired(0), 0u);
  // Bit 0x1000 is in none of the eleven masks and adds nothing. Bit 0x10 matches masks 0x10 and
  // 0x30, whose union is 0x30, so bit 0x20 shows up although it is not held.
  hold(0, 0x1000 | 0x10);
  game::padRepeatUpdate(0);
  EXPECT_EQ(fired(0), 0x30u);
  // A button held through a reset fires as a new press.
  game::padRepeatUpdate(0);
  // This is the second update of the same press, still inside the fifteen-update wait, so nothing
  // fires.
  EXPECT_EQ(fired(0), 0u);
  game::padRepeatReset(0);
  game::padRepeatUpdate(0);
  EXPECT_EQ(fired(0), 0x30u);
}

// Fixture for the easing tasks. It supplies the blend constants and two task blocks, so a test can
// have two eases alive at once and step each by hand.
class EaseTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    image->f32(kEaseWordK, 0.5f, "word ease K");
    image->f32(kEaseFloatK, 0.5f, "float ease K");
    // These are the addresses the next two task creations hand out, in this order. The blocks lie
    // 0x40 apart, which leaves room for the second task's 24-byte header before its data.
    task_data({kWork, kWork + 0x40});
    guest::write8(kBusy, 0);
    // Starts 24 bytes before kWork to clear the first task's header too. The 0x80 bytes reach
    // kWork + 0x67, past the second task's 24 bytes of data.
    for (uint32_t i = 0; i < 0x80; ++i)
      guest::write8(kWork - 24 + i, 0);
  }
  // Steps one task until it ends and returns how many updates that took, or 0 if the limit passes
  // first. It compares with the count of ended tasks on entry, so earlier endings do not matter.
  uint32_t run(void (*update)(gptr<uint8_t>), uint32_t e, uint32_t limit = 2000) {
    const size_t before = ended().size();
    for (uint32_t n = 1; n <= limit; ++n) {
      update(gptr<uint8_t>(e));
      if (ended().size() != before)
        return n;
    }
    return 0;
  }
  static constexpr uint32_t kBusy = kData, kValue = kData + 4, kFloat = kData + 8;
};

// The step is half a turn divided by the frame count and cut to a whole number: 0x8000 / 1000
// gives 32. Steps of 32 need 1,024 updates to reach 0x8000, so the ease runs longer than the 1,000
// frames asked for.
TEST_F(EaseTest, AWordEaseEndsWhenTheStepsReachHalfATurnAndChainsOnItsBusyByte) {
  guest::write32(kValue, 100);
  const uint32_t e = game::easeWord(0, gptr<uint8_t>(kBusy), gptr<int32_t>(kValue), -300, 1000).addr;
  ASSERT_EQ(e, kWork);
  EXPECT_EQ(created().at(0).words[0], kEaseWordTask);
  EXPECT_EQ(created().at(0).words[2], 24u);
  EXPECT_EQ(created().at(0).words[3], 5u);
  EXPECT_EQ(guest::read16(e + kEaseStep), 32u);
  // A second ease on the same byte waits for the first.
  const uint32_t second = game::easeWord(0x80, gptr<uint8_t>(kBusy), gptr<int32_t>(kValue), 50, 1).addr;
  EXPECT_EQ(guest::read32(second - 24 + game::core::kTaskDestructor), kEaseWordEnd);
  game::easeWordTask(gptr<uint8_t>(e));
  EXPECT_EQ(guest::read8(kBusy), 1u);
  game::easeWordTask(gptr<uint8_t>(second));
  // The busy byte is already 1 from the first ease, so the second stays in state 0 and does not
  // start.
  EXPECT_EQ(guest::read8(second + kEaseState), 0u);
  // The first update was the first of 1,024.
  EXPECT_EQ(run(game::easeWordTask, e) + 1, 1024u);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(kValue)), -300);
  EXPECT_EQ(guest::read8(kBusy), 0u);
  // The second starts from there; one frame ends it.
  EXPECT_EQ(run(game::easeWordTask, second), 1u);
  // The start value is read when the ease begins, not when it is created. The value was 100 at
  // creation and is -300 now.
  EXPECT_EQ(guest::read32(second + kEaseStart), static_cast<uint32_t>(-300));
  EXPECT_EQ(guest::read32(kValue), 50u);
  EXPECT_EQ(guest::read8(kBusy), 1u); // bit 7: its destructor clears it
  game::easeWordEnd(gptr<uint8_t>(second));
  EXPECT_EQ(guest::read8(kBusy), 0u);
}

// With two frames the step is 0x8000 / 2 = 0x4000, so the first update lands on a quarter turn and
// the second on the end.
TEST_F(EaseTest, TwoFramesBlendAtAQuarterTurnAndAnEqualFloatIsNotWritten) {
  guest::write32(kValue, 0);
  // A zero busy address means no chaining: the ease starts on its first update.
  const uint32_t e = game::easeWord(0, gptr<uint8_t>(0), gptr<int32_t>(kValue), 1000, 2).addr;
  game::easeWordTask(gptr<uint8_t>(e));
  // Repeats the task's own arithmetic, fused multiply-add included, so the result matches to the
  // bit before truncation. At a quarter turn the cosine is about 0 and w about 0.5, which puts the
  // value near 500.
  const float w = (game::njCos(0x4000) + 1.0f) * 0.5f;
  EXPECT_EQ(guest::read32(kValue), static_cast<uint32_t>(cpu::ftrc(std::fma(1000.0f, 1.0f - w, w * 0.0f))));
  game::easeWordTask(gptr<uint8_t>(e));
  EXPECT_EQ(guest::read32(kValue), 1000u);

  guest::write_float(kFloat, 2.5f);
  const uint32_t f = game::easeFloat(0, gptr<uint8_t>(0), gptr<float>(kFloat), 4, 2.5f).addr;
  EXPECT_EQ(created().back().words[0], kEaseFloatUpdate);
  // Must exist before the update, because it reports the bytes changed since it was made.
  const testkit::WriteSet writes;
  game::easeFloatUpdate(gptr<uint8_t>(f));
  // Start and target are both 2.5, so no changed range may begin inside the float's four bytes.
  // The task's own fields may still change.
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_FALSE(r.address >= kFloat && r.address < kFloat + 4) << std::hex << r.address;
  EXPECT_EQ(run(game::easeFloatUpdate, f) + 1, 4u);
  EXPECT_EQ(guest::read_float(kFloat), 2.5f);
  // An out heap starts nothing.
  task_data({0});
  EXPECT_EQ(game::easeFloat(0x80, gptr<uint8_t>(kBusy), gptr<float>(kFloat), 4, 1.0f).addr, 0u);
}

// Fixture for the vibration requests. The peripheral calls are replaced by doubles, both players'
// options are on, and the demo and pause flags are off, so a test only has to mark a unit ready.
class VibrationTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    // Looks the unit up in ready_ at each call, so a test can change readiness between two updates
    // of the same task.
    ready.direct().answers([this](const CallArgs& a) { return CallResult{ready_[a.int_words[0]], 0}; });
    stop_time.direct().returns(0);
    start.direct().returns(0);
    // Successive calls get successive answers, which lets the stop-all test tell which unit's
    // result is returned.
    stop.direct().returns({5, 6, 7, 8});
    guest::write8(game::core::kSaveBlock + kSaveVibration, 1);
    guest::write8(game::core::kSaveBlock + kSaveVibration + 1, 1);
    guest::write8(game::core::kDemoFlag, 0);
    guest::write8(game::core::kPauseState, 0);
    game::vibrationRequestsClear();
    task_data({kWork, kWork + 0x40});
    put_words(kPattern, {0x11223344, 0x55667788});
  }
  uint32_t ready_[16] = {};
  DispatchDouble ready{0x8C04CD84}, stop_time{0x8C04CD8A}, start{0x8C04CDEE}, stop{0x8C04CE1C};
  static constexpr uint32_t kPattern = kData;
};

// Unit 2 is the second of player 0's two, so the search passes unit 1. Two requests raise that
// unit's counter to 2; the first task still carries 1 and so counts as outdated.
TEST_F(VibrationTest, ARequestGoesToTheFirstReadyUnitAndOnlyTheNewestIsCarriedOut) {
  ready_[2] = 1;
  EXPECT_EQ(game::vibrationStart(0, gptr<uint8_t>(kPattern), 30), 0);
  EXPECT_EQ(game::vibrationStart(0, gptr<uint8_t>(kPattern), 40), 0);
  // Unit 2 uses counter slot 1, hence the + 1.
  EXPECT_EQ(guest::read8(kVibrationRequests + 1), 2u);
  ASSERT_EQ(created().size(), 2u);
  EXPECT_EQ(created()[0].words[0], kVibrationTask);
  EXPECT_EQ(created()[0].words[1], kVibrationTaskDraw);
  EXPECT_EQ(created()[0].words[3], 5u);
  // The level byte sits at the start of the 24-byte header in front of the task's data.
  EXPECT_EQ(guest::read8(kWork - 24), 200u);
  EXPECT_EQ(guest::read32(kWork + 0x40 + kVibrationPattern + 4), 0x55667788u);
  // The first is outdated and ends without touching the unit.
  game::vibrationTask(gptr<uint8_t>(kWork));
  EXPECT_EQ(ended().size(), 1u);
  EXPECT_TRUE(stop_time.calls().empty());
  // The second sets the stop time, then starts the pattern and ends.
  game::vibrationTask(gptr<uint8_t>(kWork + 0x40));
  ASSERT_EQ(stop_time.calls().size(), 1u);
  EXPECT_EQ(stop_time.calls()[0].words[0], 2u);
  EXPECT_EQ(stop_time.calls()[0].words[1], 40u);
  game::vibrationTask(gptr<uint8_t>(kWork + 0x40));
  ASSERT_EQ(start.calls().size(), 1u);
  // The pattern handed to the unit is the task's own copy, not the caller's buffer.
  EXPECT_EQ(start.calls()[0].words[1], kWork + 0x40 + kVibrationPattern);
  EXPECT_EQ(ended().size(), 2u);
}

// Walks through the refusals one at a time, restoring each condition before the next, so that each
// -2 has a single cause.
TEST_F(VibrationTest, NoOptionNoUnitTheDemoAndThePauseStopRequests) {
  ready_[7] = 1;
  guest::write8(game::core::kSaveBlock + kSaveVibration + 1, 0);
  EXPECT_EQ(game::vibrationStart(1, gptr<uint8_t>(kPattern), 1), -2);
  guest::write8(game::core::kSaveBlock + kSaveVibration + 1, 1);
  guest::write8(game::core::kDemoFlag, 1);
  EXPECT_EQ(game::vibrationStart(1, gptr<uint8_t>(kPattern), 1), -2);
  guest::write8(game::core::kDemoFlag, 0);
  EXPECT_EQ(game::vibrationStart(0, gptr<uint8_t>(kPattern), 1), -2); // player 0 has none ready
  EXPECT_TRUE(created().empty());
  // One 32-bit read covers all four counters: a refused request must not move them, or it would
  // cancel a running one.
  EXPECT_EQ(guest::read32(kVibrationRequests), 0u);
  EXPECT_EQ(game::vibrationStart(1, gptr<uint8_t>(kPattern), 1), 0);
  // Unit 7 uses counter slot 2.
  EXPECT_EQ(guest::read8(kVibrationRequests + 2), 1u);
  game::vibrationTaskDraw(gptr<uint8_t>(kWork));
  EXPECT_TRUE(ended().empty());
  guest::write8(game::core::kPauseState, 1);
  game::vibrationTaskDraw(gptr<uint8_t>(kWork));
  EXPECT_EQ(ended().size(), 1u);
  // A unit no longer ready ends its request.
  ready_[7] = 0;
  game::vibrationTask(gptr<uint8_t>(kWork));
  EXPECT_EQ(ended().size(), 2u);
  // The four stops answer 5, 6, 7 and 8 in turn, and only the last answer is returned.
  EXPECT_EQ(game::vibrationStopAll(), 8);
  ASSERT_EQ(stop.calls().size(), 4u);
  EXPECT_EQ(stop.calls()[3].words[0], 8u);
  EXPECT_EQ(game::vibrationIndex(3), -1);
}

} // namespace
