// Comparison pairs: the zigzag's step, the ring shot's near-ship test and the
// core petal's step against twins built for the SH-4 at their guest
// addresses, run from the same memory.
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "diagnostics/diff.h"
#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
// Each blob is the SH-4 twin of one function tested below, and expect_match loads it just before
// the calls.
extern const Blob sh4_zigzag_move, sh4_bullet_near_ship, sh4_petal_update, sh4_reverser_move;
}

namespace ch4test {
namespace {

using namespace game::chapter4;

// Turns comparison on for every call after the base fixture is ready, and off again before that
// fixture is taken down, so it does not carry over into other tests.
class PairTest : public Ch4Test {
protected:
  void SetUp() override {
    Ch4Test::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    Ch4Test::TearDown();
  }
  // Runs the calls with the twin loaded; every compared call must match.
  void expect_match(const testkit::Blob& twin, const std::function<void()>& calls) {
    // Order matters: the counts are reset and the twin is in guest memory before the first call,
    // and the report is printed only after the last.
    diff::init();
    twin.load();
    calls();
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    EXPECT_NE(report.find(" functions match the machine code, 0 differ, 0 only inconclusive"), std::string::npos)
        << report;
    // The check above would also accept a report of 0 functions, since 0 differ there too. This
    // one fails a run in which nothing was compared.
    EXPECT_EQ(report.find("diff: 0 functions match"), std::string::npos) << report;
  }
  // Clears whole words, so a size that is not a multiple of 4 is rounded up. Returns the address
  // to allow use in a declaration.
  uint32_t zeroed(uint32_t at, uint32_t size) {
    for (uint32_t a = 0; a < size; a += 4)
      guest::write32(at + a, 0);
    return at;
  }
};

TEST_F(PairTest, ZigzagStepsThroughItsLegsAndTurnsAsItsMachineCode) {
  lit(0x8C0AE710, -100.0f);
  lit(0x8C0AE714, -30.0f);
  lit(0x8C0AE718, 30.0f);
  const uint32_t D = zeroed(kScratch, 0x100), E = D + 120;
  guest::write32(D + 116, E);
  guest::write8(E + 4, 3);
  guest::write_float(E + 8, 0.75f);
  guest::write_float(E + 12, -1.5f);
  guest::write_float(D + 20, -1.5f);
  guest::write_float(D + 8, 50.0f);
  expect_match(testkit::blobs::sh4_zigzag_move, [&] {
    // Two cycles of two 3-step legs and two 8-step turns, 44 steps in all.
    for (int i = 0; i < 2 * (3 + 8 + 3 + 8); ++i)
      game::ch4ZigzagMove(D);
    // Below the line but in view, then culled.
    guest::write_float(D + 8, -200.0f);
    game::ch4ZigzagMove(D);
    guest::write8(D, 1);
    game::ch4ZigzagMove(D);
  });
  EXPECT_EQ(guest::read8(E), 0) << "two cycles flip the direction back";
  // The twin is loaded after the literals were written, so a blob reaching too far would have
  // overwritten this value.
  EXPECT_EQ(guest::read_float(0x8C0AE710), -100.0f) << "the twin ends before the literals";
}

TEST_F(PairTest, ReverserWaitsSwingsAndFliesOnAsItsMachineCode) {
  guest::write8(0x8C1E9498, 0); // no scenery this frame
  const uint32_t D = zeroed(kScratch, 0x100), E = D + 124;
  guest::write32(D + 120, E);
  guest::write16(E, 2);
  guest::write_float(E + 4, 10.0f);
  guest::write_float(E + 8, 4.0f);
  guest::write_float(E + 12, 0.03125f);
  guest::write_float(D + 4, 14.0f);
  guest::write_float(D + 20, -1.0f);
  expect_match(testkit::blobs::sh4_reverser_move, [&] {
    // Two steps of waiting, 64 of swinging and three of flying on, 69 in all.
    for (int i = 0; i < 2 + 64 + 3; ++i)
      game::ch4ReverserMove(D, 0.0f, 0.0f);
    guest::write8(D, 1);
    game::ch4ReverserMove(D, 0.0f, 0.0f);
  });
  // Matching the twin does not show how far the steps got; these values confirm that the later
  // phase was reached.
  EXPECT_EQ(guest::read8(D + 104), 2);
  EXPECT_EQ(guest::read32(E + 16), 0x8000u);
}

TEST_F(PairTest, NearShipTestMatchesItsMachineCode) {
  lit(0x8C0B58E0, 25.0f);
  const uint32_t B = zeroed(kScratch, 0x80);
  expect_match(testkit::blobs::sh4_bullet_near_ship, [&] {
    // Four joined masks, including nobody joined, times five x positions make 20 compared calls; y
    // stays at -78.
    for (const uint8_t joined : {0, 1, 2, 3})
      for (const float x : {-50.0f, -46.0f, 0.0f, 45.5f, 50.0f}) {
        guest::write8(game::stage::kJoinedPlayers, joined);
        guest::write_float(B, x);
        guest::write_float(B + 4, -80.0f + 2.0f);
        game::ch4BulletNearShip(B);
      }
  });
  EXPECT_EQ(guest::read_float(0x8C0B58E0), 25.0f) << "the twin ends before its literal";
}

TEST_F(PairTest, PetalStepMatchesItsMachineCode) {
  lit(0x8C0B3FD4, 0.25f);
  const uint32_t D = zeroed(kScratch, 0x200), P = D + kCorePetals;
  expect_match(testkit::blobs::sh4_petal_update, [&] {
    for (const uint16_t h : {80, 79, 41, 40, 1, 0}) {
      // Each height starts afresh in state 0, because the halfwords and the state byte are
      // rewritten before the call.
      guest::write16(P + kPetalSegments + 8, h);
      guest::write16(P + kPetalSegments + 64, 0x82);
      guest::write8(P, 0);
      game::ch4CorePetalUpdate(D, P);
    }
    guest::write8(P, 3);
    // Segments are 64 bytes apart, so 3 * 64 + 8 is the same height field in segment 3, matching
    // the state 3 set above.
    guest::write16(P + kPetalSegments + 3 * 64 + 8, 0);
    guest::write16(D + 4, 0xFFFF);
    game::ch4CorePetalUpdate(D, P);
    for (int i = 0; i < 6; ++i)
      game::ch4CorePetalUpdate(D, P);
  });
  // The last seven calls carry the petal from state 3 to 4, and it must stay there.
  EXPECT_EQ(guest::read8(P), 4);
  EXPECT_EQ(guest::read_float(P + 4), 1.0f);
  EXPECT_EQ(guest::read_float(0x8C0B3FD4), 0.25f) << "the twin ends before its literal";
}

} // namespace
} // namespace ch4test
