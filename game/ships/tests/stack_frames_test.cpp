// The ring steps that keep the rings' angles in their guest stack frames write
// only inside them: each called alone on the frames that make a ring, with
// the ring makers doubled (a maker's frame would cover a stray write).
#include <gtest/gtest.h>

#include <vector>

#include "game/ships/ships.h"
#include "game/ships/tests/fixture.h"
#include "runtime/guest.h"

namespace shipstest {
namespace {

using StackFrames = ShipsTest;

TEST_F(StackFrames, RingStepsKeepTheirAnglesInsideTheirFrames) {
  Effects effects;
  testkit::DispatchDouble makers[] = {testkit::DispatchDouble(0x8C0A054C), testkit::DispatchDouble(0x8C0A05FC),
                                      testkit::DispatchDouble(0x8C0AB7B8), testkit::DispatchDouble(0x8C0AB870)};
  for (auto& m : makers)
    m.direct();
  const uint32_t work = 0x8C340000;
  struct Case {
    const char* what;
    void (*step)(uint32_t, uint32_t);
    uint32_t slots, counter;
    std::vector<uint16_t> frames; // those that make ring 1, then ring 2
  };
  const Case cases[] = {
      {"ch2ShipsRings", game::ch2ShipsRings, 16, 2, {351, 375}},
      {"ch3ShipsARings", game::ch3ShipsARings, kSlots, kCounter, {128, 152}},
  };
  for (const Case& c : cases)
    for (const uint16_t n : c.frames) {
      for (uint32_t a = 0; a < 0x400; a += 4)
        guest::write32(work + a, 0);
      guest::write8(work + c.slots, 0);
      guest::write8(work + c.slots + 1, 0xFF);
      guest::write16(work + c.counter, n);
      testkit::expect_in_frames(c.what, [&] { c.step(0, work); });
    }
  size_t made = 0;
  for (const auto& m : makers)
    made += m.calls().size();
  EXPECT_EQ(made, 4u);
}

} // namespace
} // namespace shipstest
