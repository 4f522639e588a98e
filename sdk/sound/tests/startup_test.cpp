// Start-up and shutdown on the emulated ARM7 and G2 DMA, the driver image's
// checks, and a driver that never answers.
#include <cstring>
#include <gtest/gtest.h>

#include "runtime/exceptions.h"
#include "runtime/hw.h"
#include "sdk/sound/tests/fixture.h"

namespace soundtest {
namespace {

using namespace game::sound;

class Startup : public SoundTest {};

uint32_t arm_reset() { return hw::read(0x00702C00, 4) & 1; }

TEST_F(Startup, StartsTheDriverAndFinishesIt) {
  ASSERT_EQ(start(), 0u);
  EXPECT_EQ(guest::read32(kDriverState), 1u);
  EXPECT_EQ(arm_reset(), 0u);
  EXPECT_EQ(sound_word(248), kExec);
  // The program sits at sound address 0 (up to the words the driver writes);
  // the information block was read.
  EXPECT_EQ(std::memcmp(guest::aram(), testkit::blobs::arm_driver.bytes, 248), 0);
  EXPECT_EQ(std::memcmp(guest::aram() + 0x120, testkit::blobs::arm_driver.bytes + 0x120, 64), 0);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kHandshake), kHandshake);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kPortStatus), kStatus);
  EXPECT_EQ(guest::read8(kWorkArea + wk::kVersion + 1), 0x50);
  EXPECT_EQ(guest::read8(kWorkArea + wk::kMidiSlots), 48);
  // The second start is refused and changes nothing.
  EXPECT_EQ(game::sdLibInit(), err::kInitialised);
  EXPECT_EQ(guest::read32(kLastErrorCode), err::kInitialised);

  EXPECT_EQ(game::sdSysFinish(), 0u);
  EXPECT_EQ(guest::read32(kWorkAreaPointer), 0u);
  EXPECT_EQ(guest::read32(kDriverState), 0u);
  EXPECT_EQ(arm_reset(), 1u);
  // The driver saw the finish command (its four bytes at +6) before the ARM7
  // was held again and sound memory cleared.
  EXPECT_EQ(sound_word(248), 0u);
  // Every call that checks the work area now refuses.
  EXPECT_EQ(game::sdSndStopAll(), err::kNotReady);
  EXPECT_EQ(game::sdMemBlkDestroyAll(), err::kNotReady);
}

TEST_F(Startup, FinishSendsTheFinishCommandAndWaitsForTheDriver) {
  ASSERT_EQ(start(), 0u);
  EXPECT_EQ(game::sdDrvFinish(), 0u);
  EXPECT_EQ(sound_word(248), 0xFFFFFFFFu);
  EXPECT_EQ(guest::read32(kDriverState), 0u);
  const std::vector<Command> taken = driver_commands();
  ASSERT_FALSE(taken.empty());
  const Command& last = taken.back();
  EXPECT_EQ(last.bytes[0], 0x8F);
  const uint8_t finish_bytes[4] = {0x53, 0x45, 0x47, 0x41};
  EXPECT_EQ(std::memcmp(last.bytes + 4, finish_bytes, 4), 0);
  // Stop all and clear the effect programme went first.
  EXPECT_EQ(taken[0].bytes[0], 0x80);
  EXPECT_EQ(taken[1].bytes[0], 0x85);
}

struct ImageCase {
  const char* what;
  uint8_t b64, b65, b66;
  int32_t length_change; // added to the image's length word
  uint32_t user_size_change;
  uint32_t expected;
};

class ImageChecks : public SoundTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageChecks, AcceptOrRefuseBeforeAnythingChanges) {
  const ImageCase& c = GetParam();
  const uint32_t total = put_image(testkit::blobs::arm_driver);
  guest::write8(kImage + 64, c.b64);
  guest::write8(kImage + 65, c.b65);
  guest::write8(kImage + 66, c.b66);
  guest::write32(kImage + 8, static_cast<uint32_t>(static_cast<int32_t>(total) + c.length_change));
  ASSERT_EQ(game::sdLibInit(), 0u);
  const uint32_t block = block_of(kImage, total + c.user_size_change);
  set_sound_word(0x1000, 0x12345678);
  EXPECT_EQ(game::sdDrvInit(block), c.expected) << c.what;
  if (c.expected != 0) {
    EXPECT_EQ(sound_word(0x1000), 0x12345678u) << c.what;
    EXPECT_EQ(arm_reset(), 1u) << c.what;
    EXPECT_EQ(guest::read32(kDriverState), 0u) << c.what;
    EXPECT_EQ(guest::read32(kLastErrorFunction), 0x8C055DCCu) << c.what;
  } else {
    EXPECT_EQ(guest::read32(kDriverState), 1u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, ImageChecks,
    ::testing::Values(ImageCase{"2/0x50", 2, 0x50, 0, 0, 0, 0}, ImageCase{"2/0xFF", 2, 0xFF, 0x77, 0, 0, 0},
                      ImageCase{"2/0x4F", 2, 0x4F, 0, 0, 0, err::kBadImage},
                      ImageCase{"3/0x00", 3, 0x00, 0, 0, 0, err::kBadImage},
                      ImageCase{"length of the header alone", 2, 0x50, 0, -1000000, 0, err::kBadImage},
                      ImageCase{"length past the block", 2, 0x50, 0, 32, 0, err::kBadImage},
                      ImageCase{"length past sound memory", 2, 0x50, 0, 0x200000, 0x200000, err::kBadImage}));

TEST_F(Startup, ImageTagAndKindBytes) {
  const uint32_t total = put_image(testkit::blobs::arm_driver);
  ASSERT_EQ(game::sdLibInit(), 0u);
  const uint32_t block = block_of(kImage, total);
  guest::write8(kImage + 16, 3);
  EXPECT_EQ(game::sdDrvInit(block), err::kBadImage);
  guest::write8(kImage + 16, 2);
  guest::write8(kImage + 4, 1);
  EXPECT_EQ(game::sdDrvInit(block), err::kBadImage);
  guest::write32(kImage, 0);
  EXPECT_EQ(game::sdDrvInit(block), err::kNotDriver);
  EXPECT_EQ(game::sdDrvInit(0), err::kNullHandle);
  EXPECT_EQ(arm_reset(), 1u);
}

TEST_F(Startup, FinishWithoutARunningDriverStillStopsEverything) {
  ASSERT_EQ(game::sdLibInit(), 0u);
  const uint32_t entry = guest::read32(kWorkArea + wk::kChainEntry);
  EXPECT_NE(entry, 0u);
  set_sound_word(0x100, 5);
  hw::write(0x00702C00, 0, 4);
  EXPECT_EQ(game::sdSysFinish(), 0u);
  EXPECT_EQ(arm_reset(), 1u);
  EXPECT_EQ(sound_word(0x100), 0u);
  // The chain entry was given back: the next start takes it again.
  ASSERT_EQ(game::sdLibInit(), 0u);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kChainEntry), entry);
}

TEST_F(Startup, ADriverThatNeverExecutesEndsAtTheFrameLimit) {
  limit_frames(400);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(start(testkit::blobs::arm_silent), StopRun);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string line = "sound: still waiting for the driver to execute after 5 s\n";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line));
  // The stack is back where it was.
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
} // namespace soundtest
