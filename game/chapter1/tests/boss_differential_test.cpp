// The boss's motion step against a twin built for the SH-4 at its guest
// address, the boss handed over in r12 as the game's code takes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "diagnostics/diff.h"
#include "game/chapter1/tests/boss_fixture.h"
#include "sdk/ninja/ninja.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_boss_motion;
}

namespace {

using namespace ch1boss;

// Has each carried call compared with the machine code. Comparison begins only after the doubles
// are in place and stops before the base fixture is taken down.
class BossDifferential : public BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    double_outside();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    BossTest::TearDown();
  }
};

// Runs the same step over differing sound slots, part B states, motions and step sizes, and needs
// an exact match in each case.
TEST_F(BossDifferential, TheMotionStepMatchesItsMachineCodeOnEveryCall) {
  const uint32_t b = create_boss();
  ASSERT_NE(b, 0u);
  testkit::blobs::sh4_boss_motion.load();
  // The twin's room covers the drift offsets: written again over it.
  guest::write_float(0x8C091240, 0.5f);
  guest::write_float(0x8C09123C, 0.25f);
  // Set once, before the loop, so later cases start from whatever matrix the earlier ones left.
  game::njUnitMatrix(gptr<float>(b + kBossPartBMatrix));
  const struct {
    uint8_t slot, shown, attached, motion, flags;
    float step, part_step;
    bool done;
  } cases[] = {{255, 1, 1, 0, 1, 1.0f, 0.0f, false},
               {3, 1, 0, 4, 0, 0.5f, 1.0f, true},
               {255, 1, 0, 12, 0, 1.0f, 1.0f, false},
               {7, 0, 0, 14, 0, 2.0f, 0.0f, true},
               {255, 1, 0, 8, 1, 0.0f, 0.25f, true}};
  for (const auto& c : cases) {
    // Resets the tallies, so the report below speaks of this case alone and must count exactly one
    // function.
    diff::init();
    guest::write8(b + kBossSoundSlot, c.slot);
    guest::write8(b + kBossPartBShown, c.shown);
    guest::write8(b + kBossPartBAttached, c.attached);
    guest::write8(b + kBossMotion, c.motion);
    guest::write8(b + kBossMotionFlags, c.flags);
    guest::write_float(b + kBossMotionStep, c.step);
    guest::write_float(b + kBossPartMotionStep, c.part_step);
    // Sets what the fixture reports as the motion's end; the flag check at the bottom sees that
    // the boss stored it.
    motion_done = c.done;
    game::ch1BossMotion(b);
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    // Asking for the whole phrase makes an inconclusive comparison fail as well as a differing
    // one.
    EXPECT_NE(report.find("1 functions match the machine code, 0 differ, 0 only inconclusive"), std::string::npos)
        << report;
    EXPECT_EQ(u8(b + kBossMotionDone), c.done ? 1 : 0);
  }
}

} // namespace
