// The interrupt check dump: its hexadecimal output on the SCIF, which the
// hardware model prints, and the waits that end when no port answers.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/shinobi/tests/fixture.h"

namespace {

using namespace shinobitest;
using namespace game::shinobi;

class Dump : public ShinobiTest {
protected:
  void SetUp() override {
    ShinobiTest::SetUp();
    guest::write32(kSciBaseWord, 0xFFE00000);
    guest::write32(kScifBaseWord, 0xFFE80000);
  }
};

TEST_F(Dump, HexadecimalOnTheScifMostSignificantDigitFirst) {
  guest::write32(kDumpPort, 0);
  testing::internal::CaptureStderr();
  game::syIntAdrChk_printh(0x1A2B);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "00001A2B");
}

TEST_F(Dump, OrdinaryCodesPrintNothing) {
  const testkit::WriteSet writes;
  game::syIntChkDump(0x320, gptr<unsigned int>(kData));
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
}

TEST_F(Dump, ADumpToAPortThatIsNotThereEnds) {
  // The SCI reads 0 here: it is chosen, never ready to send, and never says
  // that a key came.
  testing::internal::CaptureStderr();
  game::syIntChkDump(0x300, gptr<unsigned int>(kData));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("system: the serial port of the interrupt dump does not answer"), std::string::npos) << said;
  EXPECT_EQ(guest::read32(kDumpPort), 1u);
  EXPECT_EQ(guest::read32(kDumpContext), kData);
  EXPECT_EQ(game::syIntAdrChk_getchar(0, 2), 13); // the port counts as gone
}

} // namespace
