// The differential tester runs library functions compiled for the SH-4 at the
// guest addresses of their carried twins, from the same snapshot, and compares
// results and memory with the carried bodies.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_crc, sh4_font, sh4_date;
}

namespace {

using namespace shinobitest;

class Differential : public ShinobiTest {
protected:
  void SetUp() override {
    ShinobiTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    ShinobiTest::TearDown();
  }
  static std::string report() {
    return testkit::printed([](std::FILE* f) { diff::report(f); });
  }
};

TEST_F(Differential, CrcMatchesItsMachineCode) {
  for (uint32_t i = 0; i < 62; ++i)
    guest::write8(kData + i, static_cast<uint8_t>(i * 7));
  testkit::blobs::sh4_crc.load();
  game::fmcalccrc(62, gptr<unsigned char>(kData));
  EXPECT_NE(report().find("1 functions match the machine code, 0 differ"), std::string::npos) << report();
}

TEST_F(Differential, FontOffsetsMatchTheirMachineCode) {
  // Each function is tested at its first call: one code per fresh tester.
  for (const auto& c : {std::pair{4, 0x889F}, std::pair{2, 0x889F}, std::pair{0, 0xB1}, std::pair{7, 0x41}}) {
    diff::init();
    testkit::blobs::sh4_font.load();
    game::syBtFntGetFontAddr(c.first, static_cast<unsigned short>(c.second));
    EXPECT_NE(report().find("1 functions match the machine code, 0 differ"), std::string::npos)
        << c.first << " " << c.second << report();
  }
}

TEST_F(Differential, CountToDateMatchesItsMachineCode) {
  for (uint32_t count : {0u, 0xFFFFFFFFu, 1095u * 86400 + 4000, 1'555'306'449u - 2'551'423u}) {
    diff::init();
    testkit::blobs::sh4_date.load();
    game::syRtcCountToDate(count, gptr<game::_SYS_RTC_DATE>(kData));
    EXPECT_NE(report().find("1 functions match the machine code, 0 differ"), std::string::npos) << count << report();
  }
}

} // namespace
