// The start-up on a disc of its own files, then frames of the started game.
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/callees.h"
#include "game/core/tests/fixture.h"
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
  testkit::SceneDoubles scenes;
  testkit::DispatchDouble boot_scene(0x8C0884F0);
  testkit::FrameDriver driver_frames;
  driver_frames.frames(3);
  EXPECT_EQ(boot_scene.calls().size(), 1u);
  EXPECT_EQ(guest::read32(kFrameCount), 3u);
}

} // namespace
