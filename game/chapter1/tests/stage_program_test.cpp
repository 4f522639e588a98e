// Chapter 1's stage commands as its stage program reaches them, through whole
// game frames: the banks, the light and fog, and script 1, whose waves start
// when the scroll passes their marks and send their enemies on their frames.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/stage_globals.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"
#include "testkit/callees.h"
#include "testkit/frame_driver.h"

namespace {

using namespace ch1test;
using namespace testkit::stage_ops;
namespace c1 = game::chapter1::stage;

constexpr uint32_t kEnemy01Spawn = testkit::callee::kEnemy01Spawn, kSwayCreate = testkit::callee::kSwayCreate,
                   kLineStream = testkit::callee::kLineStream;
constexpr uint32_t kEnemy01Wave = testkit::callee::kEnemy01Wave, kSwayWave = testkit::callee::kSwayWave,
                   kLineWaves = testkit::callee::kLineWaves;
constexpr uint32_t kEnemy01WaveUpdate = 0x8C08CF20, kSwayWaveUpdate = 0x8C08E304, kLineWavesUpdate = 0x8C08E904;
constexpr uint32_t kBanks1 = testkit::callee::kBanks1, kLightFog1 = testkit::callee::kLightFog1,
                   kScript1Start = testkit::callee::kScript1Start;
constexpr uint32_t kPadBlocks = 0x8C360000;

class ProgramTest : public StageTest {};

TEST_F(ProgramTest, TheProgramsCommandsLoadLightAndStartTheWavesAtTheirMarks) {
  // The waves' scroll limits beyond this run, and their constants.
  lit(0x8C08CFB8, 1000.0f);
  lit(0x8C08E448, 1000.0f);
  lit(0x8C08E9B0, 1000.0f);
  lit(0x8C08D0AC, 40.0f);
  lit(0x8C08D0B0, -0.5f);
  lit(0x8C08D0B4, -40.0f);
  lit(0x8C08D0B8, 0.5f);
  lit(0x8C08D0BC, 100.0f);
  lit(0x8C08D0C0, -2.0f);
  lit(0x8C08E9B8, -1.5f);
  lit(0x8C08E9C0, 70.0f);
  for (uint32_t i = 0; i < 16; ++i)
    word(c1::kCh1SwayTemplate + 4 * i, 0);
  for (uint32_t a : {fn::kBankLoadMode, fn::kFogTableSet, fn::kFogColorSet})
    direct_double(a);
  // The play screen's draws are not this test's: the players' panels and the
  // hit-point gauge (hudDraw, hpGaugeDraw), texts, sprites, sprite mode.
  for (uint32_t a : {0x8C0740D4u, 0x8C07B850u, 0x8C06A7A4u, 0x8C06A488u, 0x8C068E38u, 0x8C068208u})
    direct_double(a);
  // Script 1: each wave once the scroll is past its mark, then the end.
  const float marks[3] = {10.0f, 30.0f, 50.0f};
  const uint32_t waves[3] = {kEnemy01Wave, kSwayWave, kLineWaves};
  for (uint32_t i = 0; i < 3; ++i)
    script_record(c1::kCh1Script1, i, {0x0001, static_cast<int32_t>(marks[i]), 1, 0, waves[i], 0});
  script_record(c1::kCh1Script1, 3, {0x8000, 0, 1, 0, 0, 0});
  program(c1::kCh1StageProgram, {SetFloat, game::stage::kScrollSpeed, testkit::stage_float(1.0f, kSetFloatK), SetFloat,
                                 game::stage::kScrollTargetSpeed, testkit::stage_float(1.0f, kSetFloatK), Call, kBanks1,
                                 Call, kLightFog1, Call, kScript1Start, Stop});
  // What each frame saw: the scroll, and the frames the spawns came on.
  std::vector<float> scroll;
  std::vector<std::vector<int>> spawned(3);
  const uint32_t spawns[3] = {kEnemy01Spawn, kSwayCreate, kLineStream};
  for (uint32_t i = 0; i < 3; ++i)
    direct_double(spawns[i]).answers([&spawned, &scroll, i](const CallArgs&) {
      spawned[i].push_back(static_cast<int>(scroll.size()) + 1);
      return CallResult{};
    });
  std::array<int, 3> started = {0, 0, 0};
  const uint32_t updates[3] = {kEnemy01WaveUpdate, kSwayWaveUpdate, kLineWavesUpdate};

  testkit::SceneDoubles scene;
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::core::kPadRecords + 4 * p, kPadBlocks + 0x40 * p);
    guest::write32(game::core::kPadCopies + 4 * p, kPadBlocks + 0x100 + 0x40 * p);
  }
  guest::write8(game::core::kSceneId, 6);
  guest::write8(game::core::kGameMode, 0);
  guest::write8(game::stage::kJoinedPlayers, 1);
  game::stageStart(c1::kCh1StageProgram);
  testkit::FrameDriver driver;
  driver.between = [&](uint64_t) {
    scroll.push_back(guest::read_float(game::stage::kScrollPosition));
    for (uint32_t i = 0; i < 3; ++i)
      if (started[i] == 0)
        for (uint32_t t : tasks(3))
          if (guest::read32(t - 24 + 4) == updates[i])
            started[i] = static_cast<int>(scroll.size());
  };
  driver.frames(200);

  // The first frame: the three loads of set 1, the light and fog.
  ASSERT_EQ(count(fn::kBankLoadMode), 3u);
  EXPECT_EQ(calls(fn::kBankLoadMode)[2].words[0], 1u); // background 01 queued
  EXPECT_EQ(guest::read8(game::draw::kFogActive), 1);
  // Each wave starts on the frame the scroll first passes its mark.
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GT(started[i], 1);
    EXPECT_GT(scroll[started[i] - 1], marks[i]);
    EXPECT_LE(scroll[started[i] - 2], marks[i]);
  }
  // Their enemies on their waves' own updates: enemy 01 on the 21st, 42nd
  // and 63rd, the first sway pair on the 47th, the first line stream on the
  // 79th. A wave made by the script (list 3) takes its first update in the
  // frame it is made, after the script's.
  const int e = started[0] - 1, s = started[1] - 1, l = started[2] - 1;
  ASSERT_GE(spawned[0].size(), 3u);
  EXPECT_EQ((std::vector<int>(spawned[0].begin(), spawned[0].begin() + 3)), (std::vector<int>{e + 21, e + 42, e + 63}));
  ASSERT_GE(spawned[1].size(), 2u);
  EXPECT_EQ(spawned[1][0], s + 47);
  EXPECT_EQ(spawned[1][1], s + 47);
  ASSERT_GE(spawned[2].size(), 1u);
  EXPECT_EQ(spawned[2][0], l + 79);
}

} // namespace
