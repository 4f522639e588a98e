// The differential tester runs twins of the orbit, ring and route placements,
// built for the SH-4 at the functions' guest addresses, from the same snapshot
// as the carried functions, at every call of a table of cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "runtime/guest.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/twins.h"

namespace testkit::blobs {
// Each blob is the SH-4 build of one of the C twins, linked in from elsewhere; only the names are
// declared here.
extern const Blob sh4_orbit_place, sh4_ring_enemy_place, sh4_route_place;
}

namespace {

using namespace ch1test;

class StageDifferential : public StageTest {
protected:
  // The base set-up comes first and comparing is switched on last. Tear-down goes the other way,
  // so the fixture's own work is never compared.
  void SetUp() override {
    StageTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    StageTest::TearDown();
  }
  // Each function is compared at its first call, so each case starts afresh.
  void expect_match(const testkit::Blob& code, const std::function<void()>& call) {
    EXPECT_TRUE(testkit::twins_match({&code}, call));
  }
  // Writes the floats one after another, 4 bytes apart, from the given guest address.
  static void put(uint32_t at, std::initializer_list<float> values) {
    for (const float v : values) {
      guest::write_float(at, v);
      at += 4;
    }
  }
};

TEST_F(StageDifferential, OrbitAndRingPlacementsMatchTheirMachineCode) {
  // The twin reads its data through the pointer at e + 120; here the data sits directly behind it,
  // at e + 124.
  const uint32_t e = block(0), x = e + 124, ring = block(4);
  guest::write32(e + 120, x);
  // The angles count 0x10000 to a full turn: 0x4000 is a quarter, 0x12345 lies past a whole turn,
  // and 0xFFFFFF00 is -256 when taken as signed. One radius is negative.
  const struct {
    uint32_t angle;
    float radius, cx, cy;
  } orbits[] = {{0, 8.0f, 10.0f, 20.0f},
                {0x4000, 8.0f, -3.5f, 1.25f},
                {0x12345, 0.3f, 1e6f, -7.0f},
                {0xFFFFFF00, 100.0f, 0.0f, 0.0f},
                {0x8000, -2.0f, 5.0f, 5.0f}};
  for (const auto& o : orbits) {
    guest::write32(x + 8, o.angle);
    put(x + 12, {o.cx, o.cy, 3.0f});
    guest::write_float(x + 52, o.radius);
    expect_match(testkit::blobs::sh4_orbit_place, [&] { game::ch1OrbitPlace(static_cast<int32_t>(e)); });
  }
  guest::write32(x + 4, ring);
  // The ring's turn is added to the member's angle with 32-bit wrapping: 0xEAA7 + 0xFFFF0000 gives
  // 0xFFFFEAA7, and 0x1555 + 0x7FFFFFFF gives 0x80001554, which is negative as an int.
  const struct {
    uint32_t member, turn;
    float radius, cy, factor;
  } rings[] = {{0, 0x1234, 30.0f, 0.0f, 1.0f},
               {0xEAA7, 0xFFFF0000, 12.5f, 4.0f, 0.75f},
               {0x1555, 0x7FFFFFFF, 0.1f, -8.0f, 1.5f}};
  for (const auto& r : rings) {
    guest::write32(x + 8, r.member);
    guest::write32(ring + 28, r.turn);
    put(ring + 8, {60.0f, r.cy, -2.0f, r.radius});
    expect_match(testkit::blobs::sh4_ring_enemy_place, [&] {
      guest::write_float(0x8C08C0B0, r.factor);
      game::ch1RingEnemyPlace(static_cast<int32_t>(e));
    });
  }
}

TEST_F(StageDifferential, RoutePlacementMatchesItsMachineCodeOnEveryLeg) {
  const uint32_t out = block();
  // The corners are the cases to keep. With length 400, 0.25 gives 100, which is not below the
  // first leg's 100 and so starts the second leg; 0.5 and 0.75 start the third and fourth alike.
  // At 1.0 the point is back at (50, 60), where 0.0 began.
  for (const float m : {0.0f, 0.2f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f, 0.333f}) {
    expect_match(testkit::blobs::sh4_route_place, [&] {
      put(0x8C08D508, {400.0f, 100.0f, 50.0f, 60.0f, 200.0f, -50.0f, -40.0f, 5.0f});
      game::ch1Enemy04RoutePlace(gptr<float>(out), m, 0.0f);
    });
  }
}

} // namespace
