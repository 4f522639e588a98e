// The differential tester runs twins of the fire points, the entry and the
// cover update, built for the SH-4 at the functions' guest addresses, from
// the same snapshot as the carried functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "diagnostics/diff.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/chapter2/tests/boss_fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_boss_fire_points, sh4_boss_enter, sh4_boss_cover_update;
}

namespace bosstest {
namespace {

namespace en = game::enemies;

class BossDifferential : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    BossTest::TearDown();
  }
  // Loads the twin and puts back the invented values its entry's room
  // covered (the body, from `body` on, lies past them).
  void load(const testkit::Blob& twin, const char* body) {
    twin.load();
    const uint32_t end = twin.symbol(body);
    for (const auto& e : image->ledger())
      if (e.address >= twin.base && e.address < end) {
        if (e.width == 4)
          guest::write32(e.address, e.value);
        else if (e.width == 2)
          guest::write16(e.address, static_cast<uint16_t>(e.value));
        else
          guest::write8(e.address, static_cast<uint8_t>(e.value));
      }
  }
  // Each case is compared at its first call: the tester starts afresh.
  void expect_match(const std::function<void()>& call, const testkit::Blob& twin, const char* body) {
    diff::init();
    load(twin, body);
    call();
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    EXPECT_NE(report.find("1 functions match the machine code, 0 differ, 0 only inconclusive"), std::string::npos)
        << report;
  }
};

TEST_F(BossDifferential, FirePointsMatchTheirMachineCode) {
  Callees callees;
  const uint32_t r = create();
  const struct {
    float x, y;
    uint32_t angle;
  } cases[] = {{0.0f, 40.0f, 0}, {-3.5f, 12.25f, 0x2000}, {7.0f, -1.0f, 0xFFFFC000u}, {1.0f, 2.0f, 0x12345}};
  for (const auto& c : cases) {
    guest::write_float(r + kPosition, c.x);
    guest::write_float(r + kPosition + 4, c.y);
    guest::write32(r + kAngles + 4, c.angle);
    expect_match([&] { game::ch2BossFirePoints(r); }, testkit::blobs::sh4_boss_fire_points, "c_boss_fire_points");
  }
}

TEST_F(BossDifferential, TheEntryMatchesItsMachineCode) {
  Callees callees;
  const uint32_t r = create();
  const struct {
    uint8_t step;
    int32_t phase, roll;
  } cases[] = {{0, 0, 0},         {1, 0x1000, 0},  {1, 0x3FC0, 0},       {2, 0x4000, 0x1000},
               {2, 0x7800, 0x7F00}, {3, 0x1000, 0x4000}, {3, 0x7F00, 0x9000}, {3, 0x8000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step) * 0x100000 + c.phase);
    guest::write8(r + kEntryStep, c.step);
    guest::write32(r + kEntryPhase, static_cast<uint32_t>(c.phase));
    guest::write32(r + kRollPhase, static_cast<uint32_t>(c.roll));
    guest::write32(r + kAngles + 8, 0x1234);
    expect_match([&] { game::ch2BossEnter(r); }, testkit::blobs::sh4_boss_enter, "c_boss_enter");
  }
}

TEST_F(BossDifferential, TheCoverUpdateMatchesItsMachineCode) {
  Callees callees;
  const uint32_t r = create();
  const uint32_t covers[2] = {tasks(3)[1], tasks(3)[2]};
  const struct {
    uint32_t side;
    uint8_t state, latch, bits, broken, leaving, level, clip, timer;
    float opening, speed;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 6.0f, 0.0f},     // waiting
      {1, 0, 0, 0, 0, 0, 0, 0, 1, 6.0f, 0.0f},     // the timer starts
      {0, 1, 0, 0, 0, 0, 0, 0, 1, 1.0f, -2.5f},    // a bounce, with the sound
      {1, 1, 0, 0, 0, 0, 0, 0, 1, 0.5f, -0.5f},    // a settle
      {0, 2, 0, 1, 0, 0, 3, 0, 1, 0.0f, 0.0f},     // a push
      {1, 2, 1, 2, 0, 0, 2, 0, 1, 4.0f, 0.0f},     // the latch clears
      {0, 2, 0, 1, 0, 0, 4, 0, 1, 9.5f, 0.0f},     // the clamp
      {1, 2, 0, 2, 0, 1, 1, 0, 1, 2.25f, 0.0f},    // leaving
      {0, 2, 0, 1, 1, 0, 0, 0, 1, 3.0f, 0.0f},     // the core broken
      {1, 3, 0, 0, 1, 0, 0, 0, 1, 3.0f, 0.5f},     // flying off
      {0, 3, 0, 0, 1, 0, 0, 63, 1, 3.0f, 0.5f},    // out of view: the end
  };
  for (const auto& c : cases) {
    const uint32_t v = covers[c.side];
    SCOPED_TRACE(static_cast<int>(c.state) * 100 + static_cast<int>(c.opening * 4.0f));
    guest::write8(v + kCoverState, c.state);
    guest::write8(v + kCoverLatch, c.latch);
    guest::write8(v + kCoverHit + en::kHitBits, c.bits);
    guest::write8(r + kBroken + c.side, c.broken);
    guest::write8(r + kLeaving, c.leaving);
    guest::write8(r + kFireLevel, c.level);
    guest::write8(v + kCoverClip, c.clip);
    guest::write8(r + kTimerStart, c.timer);
    guest::write_float(v + kCoverOpening, c.opening);
    guest::write_float(v + kCoverSpeed, c.speed);
    guest::write8(v - game::core::kTaskHeader + game::core::kTaskCountdown, 0);
    expect_match([&] { game::ch2BossCoverUpdate(v); }, testkit::blobs::sh4_boss_cover_update, "c_boss_cover_update");
  }
}

} // namespace
} // namespace bosstest
