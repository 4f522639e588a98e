// The fog-table and background-plane packers against machine code of the same
// conversions, run by the differential tester from one snapshot.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

#include "diagnostics/diff.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_fog_table, sh4_plane_image;
}

namespace {

using namespace kamuitest;
namespace km = game::kamui;

class Differential : public KamuiTest {
protected:
  void SetUp() override {
    KamuiTest::SetUp();
    setenv("SORVANE_DIFF", "1", 1);
    diff::init();
  }
  void TearDown() override {
    unsetenv("SORVANE_DIFF");
    diff::init();
    KamuiTest::TearDown();
  }
  static void put(uint32_t address, float f) { wr(address, std::bit_cast<uint32_t>(f)); }
};

TEST_F(Differential, TheFogTableAndThePlaneImageMatchTheirMachineCode) {
  // The fog code keeps its scale at the address the native reads.
  ASSERT_EQ(testkit::blobs::sh4_fog_table.base + 0x64, km::kFogScale);
  const uint32_t table = 0x8C110000;
  const float values[] = {0.5f, -1.0f, 1.5f, std::nanf(""), 1e10f, -1e10f, 300.0f / 255.0f, 0.0f};
  for (uint32_t k = 0; k < 128; ++k)
    put(table + 4 * k, values[k % 8] * static_cast<float>(k) / 64.0f);
  put(table, std::nanf(""));
  // Plane descriptions of each vertex format.
  const uint32_t plane = 0x8C111000;
  for (uint32_t i = 0; i < 25; ++i)
    wr(plane + 4 * i, 0x22220000 + i);

  testing::internal::CaptureStderr();
  testkit::blobs::sh4_fog_table.load();
  EXPECT_EQ(game::kmSetFogTable(table), 0u);
  EXPECT_EQ(testkit::printed([](std::FILE* f) { diff::report(f); }),
            "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n");
  testkit::blobs::sh4_plane_image.load();
  for (uint32_t control : {0x00u, 0x08u, 0x09u, 0x0Cu, 0x0Du, 0x0Fu}) {
    diff::init(); // each function is compared at its first call
    wr(plane, 0xABCDEF00 | control);
    EXPECT_EQ(game::kmyRegisterBGPlane(plane), 0u);
    EXPECT_EQ(testkit::printed([](std::FILE* f) { diff::report(f); }),
              "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n")
        << control;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
