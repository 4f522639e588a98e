// The differential tester runs a twin of chapter 5's one-ship blend, built
// for the SH-4 at its guest address and calling the cosine point blend by
// address, from the same snapshot as the carried function.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "diagnostics/diff.h"
#include "game/ships/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_ch5_ships_blend_one;
}

namespace shipstest {
namespace {

constexpr uint32_t kWork = 0x8C340000;

class ShipsDifferential : public ShipsTest {
protected:
  void SetUp() override {
    ShipsTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    ShipsTest::TearDown();
  }
};

TEST_F(ShipsDifferential, BlendOneMatchesItsMachineCode) {
  const struct {
    uint8_t slot;
    uint32_t ship;
    int32_t n;
    int32_t target_z;
  } cases[] = {{0, 0, 0, 0x30000},       {1, 1, 0x2000, -0x20000}, {0, 1, 0x7FFF, 0x12345},
               {1, 0, 0x8000, 0x40000}, {0xFF, 0, 0x1000, 5},      {0, 0, -0x100, 0x7FFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    for (uint32_t k = 0; k < kSize5; k += 4)
      guest::write32(kWork + k, 0x3F000000 + k);
    guest::write8(kWork + kSlots + c.ship, c.slot);
    guest::write32(kWork + kGlide, static_cast<uint32_t>(c.n));
    guest::write32(kWork + kTargetAng + 12 * c.ship + 8, static_cast<uint32_t>(c.target_z));
    guest::write32(kWork + kStartAng + 12 * c.ship, static_cast<uint32_t>(-0x1234));
    diff::init();
    testkit::blobs::sh4_ch5_ships_blend_one.load();
    game::ch5ShipsBlendOne(c.ship, kWork);
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    EXPECT_NE(report.find("1 functions match the machine code, 0 differ, 0 only inconclusive"), std::string::npos)
        << report;
  }
}

} // namespace
} // namespace shipstest
