// The differential tester runs a twin of the laser's length to a ship,
// compiled for the SH-4 at its guest address and calling the 3-D library's
// matrix functions by address, from the same snapshot as the carried function.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "game/bullets/tests/fixture.h"
#include "game/player/globals.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_laser_length_to_ship;
}

namespace {

using namespace bullettest;

class LaserDifferential : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    BulletTest::TearDown();
  }
};

TEST_F(LaserDifferential, TheLengthToAShipMatchesItsMachineCode) {
  const struct {
    const char* what;
    uint32_t player;
    int32_t angle;
    float ox, oy, sx, sy, length;
    float radius2, factor, least;
  } cases[] = {
      {"straight at the ship", 1, 0, 0.0f, 0.0f, 0.0f, 50.0f, 52.0f, 16.0f, 0.5f, 0.125f},
      {"turned, steps that turn back", 0, 0x1234, 12.5f, -30.25f, -20.0f, 60.5f, 90.0f, 256.0f, -0.5f, 0.01f},
      {"passing beside the ship", 0x101, -0x3000, -40.0f, 10.0f, 35.75f, 70.0f, 120.0f, 9.0f, -0.375f, 0.02f},
      {"ending short of the ship", 1, 0x8000, 5.0f, 100.0f, 3.0f, -20.0f, 30.0f, 100.0f, 0.5f, 0.05f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::bullets::put3(kShips[c.player & 1] + game::player::kPosition, c.sx, c.sy, 0.0f);
    const uint32_t origin = point(c.ox, c.oy, 7.0f);
    // Each case is compared at its first call.
    diff::init();
    testkit::blobs::sh4_laser_length_to_ship.load();
    // After the twin, whose room holds the function's own constants.
    literal(0x8C07E8B8, c.radius2);
    literal(0x8C07E8BC, c.factor);
    literal(0x8C07E8C0, c.least);
    testing::internal::CaptureStderr();
    game::laserLengthToShip(c.player, c.angle, gptr<float>(origin), c.length);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    EXPECT_NE(report.find("1 functions match the machine code, 0 differ"), std::string::npos) << report << log;
  }
}

} // namespace
