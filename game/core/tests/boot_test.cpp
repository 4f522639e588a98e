// The start-up on a disc of its own files, then frames of the started game.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <array>
#include <cstring>
#include <vector>

#include "diagnostics/trace.h"
#include "game/draw/draw.h"
#include "game/core/callees.h"
#include "game/core/tests/fixture.h"
#include "sdk/peripheral/globals.h"
#include "sdk/sound/tests/fixture.h"
#include "services/gdfs.h"
#include "testkit/frame_driver.h"

namespace {

using namespace coretest;
using namespace game::core;

class BootTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    game::gdfs::reset_native();
  }
  void TearDown() override {
    game::gdfs::reset_native();
    CoreTest::TearDown();
  }
};

TEST_F(BootTest, TheStartUpLoadsItsFilesAndTheFramesRunTheBootScene) {
  testkit::GameBoot boot(*image);
  ASSERT_EQ(boot.started(), Started::running);
  EXPECT_EQ(guest::read32(kQuitAllowed), 1u);
  EXPECT_EQ(guest::read32(kQuitRequest), 0u);
  EXPECT_EQ(guest::read8(kGameMode), 1);
  // The four palettes went to the palette memory, 256 entries apart.
  const auto& palettes = boot.at(0x8C012DC2).calls();
  ASSERT_EQ(palettes.size(), 4u);
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(palettes[k].words[0], 256 * k);
  for (uint32_t p = 0; p < 2; ++p)
    EXPECT_NE(guest::read32(kPadCopies + 4 * p), 0u) << p;
  // The driver file's program went to the sound chip's address 0 (its
  // first words, below the areas the driver writes).
  EXPECT_EQ(std::memcmp(guest::aram(), testkit::blobs::arm_driver.bytes, 248), 0);
  EXPECT_EQ(testkit::check_task_lists(), "");

  // Frames of the started game: the boot scene starts on the first.
  testkit::SceneDoubles scenes({}, testkit::PadRoad::hardware);
  testkit::DispatchDouble boot_scene(0x8C0884F0);
  testkit::FrameDriver driver_frames({}, testkit::PadRoad::hardware);
  driver_frames.frames(3);
  EXPECT_EQ(boot_scene.calls().size(), 1u);
  EXPECT_EQ(guest::read32(kFrameCount), 3u);
}

// A frame that never ends (a loop in carried code) fails the test instead of
// hanging it, and leaves no limit behind.
TEST_F(BootTest, AFrameThatNeverEndsFailsTheTestAtItsScopeLimit) {
  testkit::GameBoot boot(*image);
  ASSERT_EQ(boot.started(), Started::running);
  testkit::SceneDoubles scenes({}, testkit::PadRoad::hardware);
  testkit::DispatchDouble boot_scene(0x8C0884F0); // the scene start the first frame runs
  boot_scene.answers([](const CallArgs&) -> CallResult {
    for (;;)
      game::randomNext();
  });
  testkit::FrameDriver driver({}, testkit::PadRoad::hardware);
  driver.scope_limit = 200'000;
  EXPECT_NONFATAL_FAILURE(driver.frames(2), "trace scopes");
  EXPECT_EQ(trace::g_entry_limit, UINT64_MAX);
  EXPECT_EQ(driver.frame(), 0u); // the frames stopped there
}

// Presses go into the controllers; the real peripheral server fills its
// records 0 and 6 from them and gameReadPad copies those: a press is newly
// pressed on its first frame only, on either port, and the reset combination
// on the second controller reaches the reset check.
TEST_F(BootTest, PressesReachThePadCopiesThroughTheControllersAndThePeripheralServer) {
  testkit::GameBoot boot(*image);
  ASSERT_EQ(boot.started(), Started::running);
  EXPECT_EQ(guest::read32(kPadRecords), game::peripheral::kPdRecords);
  EXPECT_EQ(guest::read32(kPadRecords + 4), game::peripheral::kPdRecords + 6 * game::peripheral::kPdRecordSize);
  testkit::SceneDoubles scenes({}, testkit::PadRoad::hardware);
  testkit::DispatchDouble boot_scene(0x8C0884F0);
  constexpr uint16_t kB = 0x02, kA = 0x04, kStart = 0x08, kY = 0x200, kX = 0x400;
  testkit::FrameDriver driver({{1, 3, kA, 0}, {2, 4, kB, 1}, {6, 9, kA | kB | kX | kY, 1}, {7, 8, kStart, 1}},
                              testkit::PadRoad::hardware);
  struct Copy {
    uint32_t kind, held, pressed, released;
    bool operator==(const Copy&) const = default;
  };
  std::vector<std::array<Copy, 2>> copies;
  driver.between = [&](uint64_t) {
    std::array<Copy, 2> now;
    for (uint32_t p = 0; p < 2; ++p) {
      const uint32_t c = guest::read32(kPadCopies + 4 * p);
      now[p] = {guest::read32(c), guest::read32(c + kPadHeld), guest::read32(c + kPadPressed),
                guest::read32(c + kPadPressed + 4)};
    }
    copies.push_back(now);
  };
  driver.frames(6);
  constexpr uint32_t kPad = game::peripheral::kPadKind;
  const std::array<Copy, 2> want[6] = {{{{kPad, 0, 0, 0}, {kPad, 0, 0, 0}}},
                                       {{{kPad, kA, kA, 0}, {kPad, 0, 0, 0}}},
                                       {{{kPad, kA, 0, 0}, {kPad, kB, kB, 0}}},
                                       {{{kPad, 0, 0, kA}, {kPad, kB, 0, 0}}},
                                       {{{kPad, 0, 0, 0}, {kPad, 0, 0, kB}}},
                                       {{{kPad, 0, 0, 0}, {kPad, 0, 0, 0}}}};
  ASSERT_EQ(copies.size(), 6u);
  for (uint32_t f = 0; f < 6; ++f)
    for (uint32_t p = 0; p < 2; ++p)
      EXPECT_EQ(copies[f][p], want[f][p]) << "frame " << f << ", port " << p << ": held 0x" << std::hex
                                          << copies[f][p].held << " pressed 0x" << copies[f][p].pressed;
  // A, B, X and Y held, then Start newly pressed: during the attract
  // sequence the loop is asked to end.
  driver.frames(1);
  EXPECT_EQ(guest::read32(kQuitRequest), 0u);
  driver.frames(1);
  EXPECT_EQ(guest::read32(kQuitRequest), 1u);
  EXPECT_EQ(boot_scene.calls().size(), 1u);
}

} // namespace
