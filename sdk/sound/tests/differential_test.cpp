// The differential tester runs two of the library's functions as machine code
// built from C at their guest addresses, from the same snapshot, and compares
// results and memory with the carried bodies.
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "sdk/sound/tests/fixture.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_get_map, sh4_check;
}

namespace soundtest {
namespace {

using namespace game::sound;

class Differential : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(game::sdLibInit(), 0u);
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    SoundTest::TearDown();
  }
  static std::string report() {
    return testkit::printed([](std::FILE* f) { diff::report(f); });
  }
};

TEST_F(Differential, TheBlockMapQueryAndTheBlockCheckMatchTheirMachineCode) {
  guest::write32(kWorkArea + wk::kMapMirror + 256 + 8 * 4, 0x12000);
  guest::write32(kWorkArea + wk::kMapMirror + 256 + 8 * 4 + 4, 0x3400);
  carried::StackFrame frame(8);
  testing::internal::CaptureStderr();
  testkit::blobs::sh4_get_map.load();
  EXPECT_EQ(game::sdSndMemBlockGetMap(kTagSosb, 4, gptr<uint32_t>(guest::sp), gptr<uint32_t>(guest::sp + 4)), 0u);
  // A failing check: the error trap's words are part of what is compared.
  testkit::blobs::sh4_check.load();
  EXPECT_EQ(game::sdMemBlkCheck(kData), err::kBadHandle);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest::read32(guest::sp), 0x12000u);
  EXPECT_EQ(guest::read32(kLastErrorFunction), 0x8C04F4A8u);
  EXPECT_NE(report().find("diff: 2 functions match the machine code, 0 differ"), std::string::npos) << report() << log;
}

} // namespace
} // namespace soundtest
