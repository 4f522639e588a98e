// The test disc's own machine code for the 3-D library routines the road
// reaches on the interpreter: called by name as the object walk calls them,
// each leaves the current matrix as the walk needs it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "bridge/stubs.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "testkit/game_test.h"
#include "testkit/test_disc.h"

namespace {

constexpr uint32_t kStart = 0x8C300000, kSaved = 0x8C300040, kQuaternion = 0x8C300080, kOut = 0x8C3000C0;

class RoadRoutines : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    guest::sp = 0x8C3F0000; // the stack the machine code runs on
    image_ = std::make_unique<testkit::ImageData>();
    testkit::blobs::sh4_road_stubs.load();
    testkit::road_routines(*image_);
    // A current matrix with a rotation, a scale and a translation in it.
    const float start[16] = {0.8f, 0.6f, 0.0f, 0.0f, -0.6f, 0.8f,  0.0f, 0.0f,
                             0.0f, 0.0f, 2.0f, 0.0f, 10.0f, -4.0f, 7.0f, 1.0f};
    for (int w = 0; w < 16; ++w)
      guest::write<float>(kStart + 4u * w, start[w]);
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
  }
  std::array<float, 16> current() {
    game::njGetMatrix(gptr<float>(kOut));
    std::array<float, 16> m{};
    for (int w = 0; w < 16; ++w)
      m[w] = guest::read<float>(kOut + 4u * w);
    return m;
  }
  std::unique_ptr<testkit::ImageData> image_;
};

// A quaternion's turn about one axis is the library's own turn about that
// axis by the same angle, for each axis and a few angles.
TEST_F(RoadRoutines, AQuaternionTurnsTheCurrentMatrixAsATurnAboutItsAxis) {
  struct Case {
    char axis;
    int32_t angle;
  };
  for (const Case c : {Case{'X', 0x2000}, Case{'Y', 0x1555}, Case{'Z', -0x3000}, Case{'Y', 0x8000}}) {
    SCOPED_TRACE(testing::Message() << c.axis << " " << c.angle);
    const double half = M_PI * c.angle / 65536.0;
    const float s = static_cast<float>(std::sin(half));
    guest::write<float>(kQuaternion, c.axis == 'X' ? s : 0.0f);
    guest::write<float>(kQuaternion + 4, c.axis == 'Y' ? s : 0.0f);
    guest::write<float>(kQuaternion + 8, c.axis == 'Z' ? s : 0.0f);
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
    game::njQuaternionEx2(static_cast<float>(std::cos(half)), gptr<float>(kQuaternion));
    const std::array<float, 16> turned = current();
    game::njSetMatrix(gptr<float>(0), gptr<float>(kStart));
    if (c.axis == 'X')
      game::njRotateX(gptr<float>(0), c.angle);
    else if (c.axis == 'Y')
      game::njRotateY(gptr<float>(0), c.angle);
    else
      game::njRotateZ(gptr<float>(0), c.angle);
    const std::array<float, 16> expected = current();
    for (int w = 0; w < 16; ++w)
      EXPECT_NEAR(turned[w], expected[w], 2e-5f) << "word " << w;
  }
}

// The saved matrix's rotation portion replaces the current one's; the
// translation row and the last column stay.
TEST_F(RoadRoutines, TheSavedRotationReplacesOnlyTheRotationPortion) {
  for (int w = 0; w < 16; ++w)
    guest::write<float>(kSaved + 4u * w, 100.0f + static_cast<float>(w));
  game::_njSetRotate(gptr<float>(kSaved));
  const std::array<float, 16> m = current();
  for (int w = 0; w < 16; ++w) {
    const bool rotation = w < 12 && w % 4 != 3;
    EXPECT_EQ(m[w], rotation ? 100.0f + static_cast<float>(w) : guest::read<float>(kStart + 4u * w)) << "word " << w;
  }
}

} // namespace
