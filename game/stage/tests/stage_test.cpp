// The stage task and its program: scroll and speeds, waits, calls and their
// argument words, locks and phases, eases and their busy bytes, the end, the
// scroll stop, the camera settings, the demo's end, and the guards.
#include <cmath>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

float f(uint32_t a) { return guest::read_float(a); }
// Encodes a float as the integer word a command multiplies by k again; the cast drops any
// fraction, so value should be a multiple of k.
uint32_t fk(float value, float k) { return static_cast<uint32_t>(static_cast<int32_t>(value / k)); }

TEST_F(StageTest, SpeedApproachesItsTargetAndTheScrollStopsAtThePathsEnd) {
  program({Path, kPoints, SetFloat, kScrollSpeed, fk(2.0f, kSetFloatK), SetFloat, kScrollTargetSpeed,
           fk(5.0f, kSetFloatK), SetFloat, kScrollSpeedStep, fk(2.0f, kSetFloatK), Stop});
  game::stageStart(kProgram);
  const uint32_t S = stage();
  ASSERT_NE(S, 0u);
  EXPECT_EQ(guest::read8(S + kStageStarted), 1);
  // Eleven words of four bytes precede Stop, so the start itself ran the program and left the
  // counter on the Stop.
  EXPECT_EQ(guest::read32(S + kStagePc), kProgram + 44);
  std::vector<float> speeds, positions;
  for (int i = 0; i < 3; ++i) {
    frame();
    speeds.push_back(f(kScrollSpeed));
    positions.push_back(f(kScrollPosition));
  }
  // The speed steps from 2 to 4, then is held at the target 5 instead of 6; each position adds the
  // new speed: 4, 4 + 5, 9 + 5.
  EXPECT_EQ(speeds, (std::vector<float>{4.0f, 5.0f, 5.0f}));
  EXPECT_EQ(positions, (std::vector<float>{4.0f, 9.0f, 14.0f}));
  for (int i = 0; i < 60; ++i)
    frame();
  EXPECT_EQ(f(kScrollPosition), 200.0f);
  EXPECT_FLOAT_EQ(f(kStagePosition), 200.0f); // the path's x at its end
}

TEST_F(StageTest, WaitScrollThenCallRunsInTheFirstFrameAtThePosition) {
  // Wait for 30 (60 × 0.5), call f(stage), then f(7) at 40 (10 × 4).
  program({Path, kPoints, SetFloat, kScrollSpeed, fk(7.0f, kSetFloatK), SetFloat, kScrollTargetSpeed,
           fk(7.0f, kSetFloatK), WaitScroll, 60, Call, kTarget, Call1At, 10, kTarget, 7, Stop});
  std::vector<float> seen;
  callee(kTarget).answers([&](const CallArgs&) {
    seen.push_back(f(kScrollPosition));
    return CallResult{};
  });
  game::stageStart(kProgram);
  const uint32_t S = stage();
  for (int i = 0; i < 8; ++i)
    frame();
  // At 7 a frame the first position past 30 is 35 and the first past 40 is 42, and each call runs
  // once.
  EXPECT_EQ(seen, (std::vector<float>{35.0f, 42.0f}));
  const auto& c = calls(kTarget);
  ASSERT_EQ(c.size(), 2u);
  // Four integer and four float words: the plain call hands on zeros, the At
  // form the scroll position's address as the second word.
  EXPECT_EQ(c[0].args.int_words[0], S);
  EXPECT_EQ(c[1].args.int_words[0], 7u);
  EXPECT_EQ(c[1].args.int_words[1], kScrollPosition);
  for (const uint32_t i : {1u, 2u, 3u})
    EXPECT_EQ(c[0].args.int_words[i], 0u) << i;
  for (const uint32_t i : {2u, 3u})
    EXPECT_EQ(c[1].args.int_words[i], 0u) << i;
  for (const auto& call : c)
    for (uint32_t i = 0; i < 4; ++i)
      EXPECT_EQ(call.args.float_words[i], 0u) << i;
  EXPECT_EQ(guest::read32(S + kStagePc), kProgram + 4 * 16);
}

TEST_F(StageTest, NextPhaseWaitsForTheLocksAndTheCommandsAfterItRunInTheSameUpdate) {
  program({Path, kPoints, Lock, Lock, NextPhase, Call, kTarget, Stop});
  game::stageStart(kProgram);
  EXPECT_EQ(guest::read8(kStageFlags), 1); // the start released one
  frame();
  EXPECT_EQ(guest::read8(kStagePhase), 0);
  EXPECT_TRUE(calls(kTarget).empty());
  // Clearing the count by hand takes the place of a release by whoever holds the last lock.
  guest::write8(kStageFlags, 0);
  frame();
  EXPECT_EQ(guest::read8(kStagePhase), 1);
  EXPECT_EQ(calls(kTarget).size(), 1u);
}

TEST_F(StageTest, WaitLockAfterAnEaseWaitsForTheEasesDestructor) {
  const uint32_t value = 0x8C330000;
  guest::write_float(value, 0.0f);
  // The ease marks its busy byte in its first step: the wait comes a frame
  // later.
  program({Path,
           kPoints,
           SetFloat,
           kScrollSpeed,
           fk(1.0f, kSetFloatK),
           SetFloat,
           kScrollTargetSpeed,
           fk(1.0f, kSetFloatK),
           EaseFloat,
           5,
           value,
           fk(8.0f, kEaseFloatK),
           4,
           WaitScroll,
           4,
           WaitLock,
           5,
           Call,
           kTarget,
           Stop});
  bool eased = false;
  callee(kTarget).answers([&](const CallArgs&) {
    // Checked inside the call, because this shows that the value and the busy byte were settled
    // before the program went on.
    eased = f(value) == 8.0f && guest::read8(kStageFlags + 5) == 0;
    return CallResult{};
  });
  game::stageStart(kProgram);
  int frames = 0;
  // The limit of 20 ends the loop if the wait does not let go; the size check below then fails.
  while (calls(kTarget).empty() && frames < 20) {
    frame();
    ++frames;
  }
  ASSERT_EQ(calls(kTarget).size(), 1u);
  EXPECT_TRUE(eased);
  EXPECT_GT(frames, 4);
}

TEST_F(StageTest, AnAtEaseWithoutTaskMemoryIsTriedAgainWhole) {
  const uint32_t value = 0x8C330000;
  // The first Stop keeps the start away from the ease at byte 12, so the runs below reach it by
  // hand.
  program({Path, kPoints, Stop, EaseWordAt, 0, 3, value, 9, 4, Stop});
  game::stageStart(kProgram);
  const uint32_t S = stage();
  guest::write32(S + kStagePc, kProgram + 12);
  {
    testkit::AllocationSwitch heap;
    // With no allocation allowed the ease gets no task, and the counter must stay on the command's
    // first word so that its operands are read again.
    heap.fail_after(0);
    game::stageProgramRun(S);
    EXPECT_EQ(guest::read32(S + kStagePc), kProgram + 12);
  }
  // The switch ended with its block, so the same command now succeeds; its six words move the
  // counter from 12 to 36.
  game::stageProgramRun(S);
  EXPECT_EQ(guest::read32(S + kStagePc), kProgram + 36);
  EXPECT_EQ(guest::read8(kStageFlags + 3), 0); // set by the ease's first step
}

TEST_F(StageTest, EndSwitchesToTheNextModeOrFromPracticeToTheTitle) {
  struct Case {
    uint8_t practice, scene, next, mode;
    size_t restores;
  };
  // Practice ends in mode 4 although the next mode says 9; of these cases only scene 11 restores
  // the players.
  for (const Case c : {Case{0, 7, 9, 9, 0}, Case{0, 11, 6, 6, 1}, Case{1, 8, 9, 4, 0}}) {
    SCOPED_TRACE(testing::Message() << int(c.practice) << " " << int(c.scene));
    callee(kPlayTimeAdd).returns(1);
    // Calls pile up over the cases, so each case compares against the count taken before it ran.
    const size_t cleared = calls(kPlayerJoinedClear).size();
    guest::write8(kPracticeGame, c.practice);
    guest::write8(game::core::kSceneId, c.scene);
    guest::write8(kStageNextMode, c.next);
    guest::write8(kStagePart, 3);
    guest::write8(kJoinedPlayers, 3);
    guest::write8(game::core::kAutosavePending, 0);
    const size_t before = calls(kPlayersRestore).size();
    // The image refuses overlapping entries, so each scene number gets its own program slot of
    // 0x40 bytes.
    image->u32(0x8C0F4000 + 0x40 * c.scene, End, "end");
    image->u32(0x8C0F4004 + 0x40 * c.scene, Stop, "stop");
    const uint32_t S = 0x8C334000;
    guest::write32(S + kStagePc, 0x8C0F4000 + 0x40 * c.scene);
    guest::write32(S + kStagePath, 0);
    game::stageProgramRun(S);
    EXPECT_EQ(guest::read8(game::core::kGameMode), c.mode);
    EXPECT_EQ(guest::read8(kStagePart), 0);
    EXPECT_EQ(calls(kPlayersRestore).size() - before, c.restores);
    EXPECT_EQ(guest::read8(kJoinedPlayers), c.practice ? 0 : 3);
    EXPECT_EQ(guest::read8(game::core::kAutosavePending), c.practice);
    EXPECT_EQ(calls(kPlayerJoinedClear).size() - cleared, c.practice ? 2u : 0u);
    EXPECT_EQ(guest::read32(S + kStagePc), 0x8C0F4004 + 0x40 * c.scene);
  }
}

TEST_F(StageTest, ScrollStopBrakesFromItsBrakingPoint) {
  guest::write_float(kScrollTargetSpeed, 10.0f);
  const uint32_t T = game::scrollStopAt(1000.0f, 0.5f);
  ASSERT_NE(T, 0u);
  // Braking from 10 by 0.5 a frame takes 10² / (2 × 0.5) = 100 units, so it must begin at 1000 -
  // 100.
  EXPECT_EQ(f(T + kStopBrakingPoint), 900.0f);
  EXPECT_EQ(f(T + kStopPosition), 1000.0f);
  guest::write_float(kScrollPosition, 899.0f);
  game::scrollStopTask(T);
  EXPECT_EQ(f(kScrollTargetSpeed), 10.0f);
  guest::write_float(kScrollPosition, 900.0f);
  // Reaching the point exactly is enough. The task sets target and step, and the stage's own speed
  // stepping does the slowing.
  game::scrollStopTask(T);
  EXPECT_EQ(f(kScrollTargetSpeed), 0.0f);
  EXPECT_EQ(f(kScrollSpeedStep), 0.5f);
  EXPECT_NE(guest::read8(T - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  // The stop command scales both words by its K.
  guest::write_float(kScrollTargetSpeed, 0.0f);
  program({StopScroll, 400, 2, Stop});
  const uint32_t S = 0x8C334000;
  guest::write32(S + kStagePc, kProgram);
  guest::write32(S + kStagePath, 0);
  game::stageProgramRun(S);
  EXPECT_EQ(guest::read32(S + kStagePc), kProgram + 12);
}

TEST_F(StageTest, TheCameraGetsTheViewAfterTheProgramRan) {
  program({Path,
           kPoints,
           SetFloat,
           kStageView + 40,
           fk(-2.75f, kSetFloatK),
           SetWord,
           kStageView + 12,
           0x100,
           SetFloat,
           kStageView + 28,
           fk(12.5f, kSetFloatK),
           SetWord,
           kStageView + 36,
           0xABCD,
           SetWord,
           kStageView + 32,
           0x1234,
           SetFloat,
           kStageView + 4,
           fk(1.5f, kSetFloatK),
           Stop});
  game::stageStart(kProgram);
  EXPECT_EQ(guest::read8(kCamera), 1);
  frame();
  // The float is cut toward zero: -2.75 becomes -2, where rounding down would give -3.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(kCamera + 8)), -2);
  // This word is an offset added to the stage's current angle; the other settings checked here
  // arrive without such a sum.
  EXPECT_EQ(guest::read32(kCamera + 128), 0x100 + guest::read32(kStageAngles));
  EXPECT_EQ(f(kCamera + 148), 12.5f);
  EXPECT_EQ(f(kCamera + 120), 1.5f);
  EXPECT_EQ(guest::read32(kCamera + 4), 0xABCDu);
  EXPECT_EQ(guest::read32(kCamera + 144), 0x1234u);
}

TEST_F(StageTest, TheDemoFadesAt3810AndLeavesAt3900WithoutTheProgram) {
  guest::write8(game::core::kDemoFlag, 1);
  guest::write8(game::core::kSceneId, 6);
  program({Path, kPoints, Call, kTarget, WaitScroll, 1, Stop});
  game::stageStart(kProgram);
  const uint32_t S = stage();
  // The frame count rises before it is compared: 3808 becomes 3809 without a fade, then 3810 with
  // one.
  guest::write32(S + kStageDemoFrames, 3808);
  game::stageUpdate(S);
  EXPECT_TRUE(calls(0x8C068658).empty());
  game::stageUpdate(S);
  ASSERT_EQ(calls(0x8C068658).size(), 1u);
  EXPECT_EQ(calls(0x8C068658)[0].words[0], 0xFF000000u);
  guest::write32(S + kStageDemoFrames, 3899);
  const uint32_t pc = guest::read32(S + kStagePc);
  // With a speed set, an unmoved position shows that the leaving update ends before the scroll;
  // the program counter must stay put as well.
  guest::write_float(kScrollSpeed, 5.0f);
  game::stageUpdate(S);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 3);
  EXPECT_EQ(calls(callee::kSoundStopAll).size(), 1u);
  EXPECT_EQ(f(kScrollPosition), 0.0f);
  EXPECT_EQ(guest::read32(S + kStagePc), pc);
}

TEST_F(StageTest, ARunawayProgramStopsAfter65536CommandsAndGoesOnNextFrame) {
  program({Call, kTarget, Stop});
  const uint32_t S = 0x8C334000;
  guest::write32(S + kStagePc, kProgram);
  guest::write32(S + kStagePath, 0);
  // The target moves the counter back onto its own command.
  callee(kTarget).answers([S](const CallArgs&) {
    // The counter already stands behind the two-word call when the target runs, so taking off 8
    // bytes makes the same call come next.
    guest::write32(S + kStagePc, guest::read32(S + kStagePc) - 8);
    return CallResult{};
  });
  testing::internal::CaptureStderr();
  game::stageProgramRun(S);
  game::stageProgramRun(S);
  const std::string err = testing::internal::GetCapturedStderr();
  // Each run stops at the limit and the next picks up at the same command, giving 2 × 65536 =
  // 131072 calls.
  EXPECT_EQ(calls(kTarget).size(), 2u * kCommandsPerRun);
  EXPECT_EQ(err.find("stage: "), 0u) << err;
}

TEST_F(StageTest, AStageWithoutPathOrTaskMemoryOrCameraStaysSafe) {
  program({Stop});
  {
    testkit::AllocationSwitch heap;
    heap.fail_after(0);
    testing::internal::CaptureStderr();
    game::stageStart(kProgram);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stage: "), std::string::npos);
    EXPECT_EQ(stage(), 0u);
    // Without a stage task the start gives up before it calls this address.
    EXPECT_TRUE(calls(0x8C078CCC).empty());
  }
  // The empty result is zero, which leaves the stage without a camera.
  callee(0x8C078CCC).answers([](const CallArgs&) { return CallResult{}; });
  guest::write_float(kScrollSpeed, 3.0f);
  guest::write_float(kScrollTargetSpeed, 3.0f);
  game::stageStart(kProgram);
  const uint32_t S = stage();
  ASSERT_NE(S, 0u);
  // Taken here so that the start's own writes are not among the changes.
  const testkit::WriteSet writes;
  game::stageUpdate(S);
  EXPECT_EQ(f(kScrollPosition), 3.0f); // no path to clamp it
  // 3.0f is 0x40400000; in little-endian order its low two bytes are zero like those of 0.0f, so
  // just the upper two differ.
  const std::vector<testkit::ByteRange> expected = {{kScrollPosition + 2, 2}};
  EXPECT_EQ(writes.changes(), expected);
}

} // namespace
} // namespace stagetest
