// The differential tester runs a twin of the shock ring's vertex function,
// compiled for the SH-4 at its guest address and calling the library's sine
// and cosine by address, from the same snapshot as the carried function.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "game/bullets/tests/effects_fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_shock_ring_vertices;
}

namespace {

using namespace effectstest;

constexpr uint32_t kRing = 0x8C320000, kBuffer = 0x8C321000;

class EffectsDifferential : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    EffectTest::TearDown();
  }
};

TEST_F(EffectsDifferential, ShockRingVerticesMatchTheirMachineCode) {
  const struct {
    uint8_t segments, flags, alpha;
    uint32_t step;
    float inner, outer, v, range;
  } cases[] = {
      {31, 0, 0x80, 0x10000 / 31, 3.7f, 11.3f, 0.4f, 1.0f},   // the usual ring
      {31, 2, 0xFF, 0x10000 / 31, 0.0f, 8.0f, 0.9f, 4.0f},    // v on the outer edge
      {7, 6, 0x01, 0x2493, 12.5f, 1.25f, 0.1f, 0.3f},         // inner past outer, an odd range
      {130, 0, 0x40, 0x10000 / 130, 2.0f, 2.5f, 0.5f, 1.0f},  // more spokes than the count byte holds
      {1, 2, 0x10, 0x7FFFFFFF, -3.0f, 3.0f, 0.0f, 2.0f},      // one spoke, a step that wraps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.segments));
    guest::write8(kRing + kRingSegments, c.segments);
    guest::write8(kRing + kRingFlags, c.flags);
    guest::write8(kRing + kRingAlpha, c.alpha);
    guest::write32(kRing + kRingAngleStep, c.step);
    guest::write_float(kRing + kRingInner, c.inner);
    guest::write_float(kRing + kRingOuter, c.outer);
    guest::write_float(kRing + kRingV, c.v);
    guest::write32(kRing + kRingBuffer, kBuffer);
    // Each case is compared at its first call.
    diff::init();
    testkit::blobs::sh4_shock_ring_vertices.load();
    guest::write_float(kRingURange, c.range); // after the twin, whose room it may share
    testing::internal::CaptureStderr();
    game::shockRingVertices(gptr<uint8_t>(kRing));
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    EXPECT_NE(report.find("1 functions match the machine code, 0 differ"), std::string::npos) << report << log;
    // The strip closes on spoke 0.
    const uint32_t last = kBuffer + 24 * (2u * c.segments);
    EXPECT_EQ(guest::read32(last), guest::read32(kBuffer));
    EXPECT_EQ(guest::read32(last + 24 + 4), guest::read32(kBuffer + 24 + 4));
  }
}

} // namespace
