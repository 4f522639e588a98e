// The differential tester runs C versions of a few functions, compiled for the
// SH-4 at the guest addresses of their carried twins, from the same snapshot,
// and compares results and memory with the native bodies.
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "sdk/peripheral/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_lcd_plain, sh4_lcd_flip_h, sh4_lcd_flip_v, sh4_lcd_flip_hv, sh4_devgetfd, sh4_storage, sh4_df4,
    sh4_setcmd;
}

namespace {

using namespace pdtest;
using namespace game::peripheral;
namespace blobs = testkit::blobs;

std::string report_text() {
  return testkit::printed([](std::FILE* f) { diff::report(f); });
}

class Differential : public PeripheralTest {
protected:
  // Testing on from here: the set-up before it runs natively only.
  static void enable() {
    // Only the functions with machine code here are tested.
    setenv("SORVANE_DIFF_ONLY",
           "0x8C04AF9A,0x8C04AF42,0x8C04AF10,0x8C04AF6E,0x8C047340,0x8C047410,0x8C041DF4,0x8C0493C4", 1);
    testkit::compare_every_call();
  }
  void TearDown() override {
    unsetenv("SORVANE_DIFF_ONLY");
    testkit::stop_comparing();
    PeripheralTest::TearDown();
  }
};

TEST_F(Differential, ScreenConversionsMatchTheirMachineCode) {
  constexpr uint32_t kPicture = kData, kImage = kData + 0x800;
  guest::write8(kPicture, 0x08);
  guest::write8(kPicture + 49, 0xFF);
  guest::write8(kPicture + 1535, 0x08);
  enable();
  testing::internal::CaptureStderr();
  const struct {
    const testkit::Blob& code;
    int mode;
  } cases[] = {
      {blobs::sh4_lcd_plain, 0}, {blobs::sh4_lcd_flip_h, 1}, {blobs::sh4_lcd_flip_v, 2}, {blobs::sh4_lcd_flip_hv, 3}};
  for (const auto& c : cases) {
    c.code.load();
    game::pdVmsLcdBlt(gptr<unsigned char>(kImage), gptr<unsigned char>(kPicture), c.mode);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(report_text().find("4 functions match the machine code, 0 differ"), std::string::npos) << report_text();
}

TEST_F(Differential, DecodersAndTheQueueMatchTheirMachineCode) {
  put_words(kData, {0x00000103, 0xAAAAAAAA, 0x80100FFF, 0xCCCCCCCC});
  start_driver();
  guest::write32(kData + 0x40, 0x00000001);
  EXPECT_EQ(game::mpdrv_setcmd(0, 9, kData + 0x40, 1, 0, 0), 1); // a frame for port 0 first
  enable();
  testing::internal::CaptureStderr();
  blobs::sh4_devgetfd.load();
  EXPECT_EQ(game::kdDevGetFD(gptr<unsigned int>(kData), 2).addr, kData + 8);
  blobs::sh4_storage.load();
  EXPECT_EQ(game::kdDevGetStorageInfo(gptr<short>(kData + 0x100), gptr<unsigned int>(kData)), 0);
  blobs::sh4_df4.load();
  EXPECT_EQ(game::FUN_8c041df4(0x000F06FE), 0x3FFu);
  blobs::sh4_setcmd.load();
  // A frame for port 0's sub-unit 1 goes after the NOPs.
  EXPECT_EQ(game::mpdrv_setcmd(1, 12, kData, 2, kData + 8, 2), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(report_text().find("4 functions match the machine code, 0 differ"), std::string::npos) << report_text();
  const std::vector<uint32_t> l = list(10);
  EXPECT_EQ(l[4], 0x00000700u);
  EXPECT_EQ(l[8], 0x00000700u);
  EXPECT_EQ(l[9], 0x00000004u) << "the second frame after five NOPs";
  EXPECT_EQ(static_cast<int16_t>(guest::read16(kData + 0x100 + 2)), 512);
}

} // namespace
