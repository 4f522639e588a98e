// The differential tester runs C library functions compiled for the SH-4 at
// the guest addresses of the carried twins, from the same snapshot, and
// compares results and memory with the native bodies.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_strlen, sh4_strcpy, sh4_strncmp, sh4_memset, sh4_modf_right, sh4_modf_wrong;
}

namespace {

using namespace clibtest;

std::string report_text() {
  return testkit::printed([](std::FILE* f) { diff::report(f); });
}

class Differential : public ClibTest {
protected:
  void SetUp() override {
    ClibTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    ClibTest::TearDown();
  }
};

TEST_F(Differential, StringAndMemoryFunctionsMatchTheirMachineCode) {
  put_string(kData + 1, "differential");
  put_string(kData + 0x40, "different");
  // The compiled functions are longer than the gaps between the library's
  // addresses: each is loaded just before its call.
  testing::internal::CaptureStderr();
  testkit::blobs::sh4_strlen.load();
  EXPECT_EQ(game::strlen(gptr<char>(kData + 1)), 12u);
  testkit::blobs::sh4_strcpy.load();
  EXPECT_EQ(game::strcpy(gptr<char>(kData + 0x103), gptr<char>(kData + 1)).addr, kData + 0x103);
  testkit::blobs::sh4_strncmp.load();
  EXPECT_EQ(game::strncmp(gptr<char>(kData + 1), gptr<char>(kData + 0x40), 12), 'i' - 0);
  testkit::blobs::sh4_memset.load();
  EXPECT_EQ(game::memset(gptr<unsigned char>(kData + 0x201), 0x7F, 13).addr, kData + 0x201);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(get_string(kData + 0x103), "differential");
  EXPECT_EQ(guest::read8(kData + 0x201 + 12), 0x7F);
  EXPECT_EQ(report_text(), "diff: 4 functions match the machine code, 0 differ, 0 only inconclusive\n");
}

TEST_F(Differential, DoubleResultsAreCompared) {
  // modf of 2.75 against machine code that answers 0.75, and against one that
  // answers 0.5: the native result's high word is set beside fr0.
  const uint64_t x = std::bit_cast<uint64_t>(2.75);
  const game::Mantissa high(static_cast<uint32_t>(x >> 32)), low(static_cast<uint32_t>(x));
  const struct {
    const testkit::Blob& code;
    const char* verdict;
  } cases[] = {{testkit::blobs::sh4_modf_right, "1 functions match the machine code, 0 differ"},
               {testkit::blobs::sh4_modf_wrong, "0 functions match the machine code, 1 differ"}};
  for (const auto& c : cases) {
    diff::init(); // each function is tested at its first call
    c.code.load();
    testing::internal::CaptureStderr();
    EXPECT_EQ(game::FUN_8c063138(high, low, gptr<double>(kData)), 0.75);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(guest::read<double>(kData), 2.0);
    EXPECT_NE(report_text().find(c.verdict), std::string::npos) << report_text() << log;
  }
}

} // namespace
