// The boss gauge: layers of 400, the lost and missing parts, the feed by slot,
// the fall back to the empty frame, the bar's two orientations, and which bars
// a frame draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/tests/fixture.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

// Works on a gauge made by hpGaugeCreate, whose memory starts with three bars of 64 bytes: four
// corners, each holding x, y, depth and colour.
class GaugeTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    image->f32(0x8C07B9FC, 0.5f, "gauge depth");
    // Gives each colour entry its own low byte, so a test can read from a bar's colour which entry
    // was used.
    for (uint32_t i = 0; i < 4; ++i)
      image->u32(kGaugeColours + 4 * i, 0xFF000000u + i, "gauge colour");
    guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset2, 0);
    game::hpGaugeCreate();
    g = guest::read32(kHpGauge);
  }
  // x0 and x2 of a quad, its colour.
  struct Bar {
    float from, to;
    uint32_t colour;
    bool operator==(const Bar&) const = default;
  };
  // Takes off the bar's left edge at 120, so the ends read as plain gauge units from 0 to 400.
  // Offset 32 is the third corner.
  Bar bar(uint32_t at) {
    return {guest::read_float(g + at) - 120.0f, guest::read_float(g + at + 32) - 120.0f,
            guest::read32(g + at + 12)};
  }
  // Sets the state to 0, as a fresh feed does, so that the update lays the bars out again from the
  // given points.
  void show(uint16_t h, uint16_t m) {
    guest::write16(g + kGaugeHitPoints, h);
    guest::write16(g + kGaugeMaxHitPoints, m);
    guest::write8(g + kGaugeState, 0);
    game::hpGaugeBarsUpdate(gptr<float>(g));
  }
  uint32_t g = 0;
};

TEST_F(GaugeTest, LayersOfFourHundred) {
  ASSERT_NE(g, 0u);
  EXPECT_EQ(guest::read8(g - 24), 200);
  EXPECT_EQ(guest::read8(g + kGaugeState), 2);
  EXPECT_EQ(guest::read_float(g + 136), 0.5f);
  EXPECT_EQ(bar(kGaugeBar2), (Bar{0, 400, 0x40000000}));
  show(400, 400);
  EXPECT_EQ(bar(kGaugeBar0), (Bar{0, 400, 0xFF000001}));
  // 401 points are one point into the second layer: bar 0 covers 0 to 1 in colour 2, and bar 1
  // shows the first layer from 1 to 400 in colour 1.
  show(401, 800);
  EXPECT_EQ(bar(kGaugeBar0), (Bar{0, 1, 0xFF000002}));
  EXPECT_EQ(bar(kGaugeBar1), (Bar{1, 400, 0xFF000001}));
  // An exact multiple of 400 counts as a full layer, not as an empty one above it, so 800 fills
  // bar 0 in colour 2.
  show(800, 800);
  EXPECT_EQ(bar(kGaugeBar0), (Bar{0, 400, 0xFF000002}));
  // With a maximum below 400 the rest of the frame goes to bar 2: the lost points cover 0 to 300
  // and the missing part 300 to 400.
  show(0, 300);
  EXPECT_EQ(bar(kGaugeBar1), (Bar{0, 300, 0xFF000000}));
  EXPECT_EQ(bar(kGaugeBar2), (Bar{300, 400, 0x40000000}));
  show(100, 300);
  EXPECT_EQ(bar(kGaugeBar0), (Bar{0, 100, 0xFF000001}));
  EXPECT_EQ(bar(kGaugeBar1), (Bar{100, 300, 0xFF000000}));
  EXPECT_EQ(guest::read8(g + kGaugeState), 1);
}

TEST_F(GaugeTest, FedOnlyByTheSlotStruckLastAndEmptyAfterNinetyTwoFrames) {
  const uint32_t r = make(0, 53, 40, 1, 0, 0);
  // Lowers only the current points, so the feed must pass on 30 of 40 and not the same number
  // twice.
  guest::write16(r + kHitPoints, 30);
  guest::write8(kHitGaugeSlot, 255);
  game::hpGaugeSet(static_cast<int>(r)); // slot 255 never feeds
  EXPECT_EQ(guest::read8(g + kGaugeState), 2);
  guest::write8(r + kHitSlot, 4);
  guest::write8(kHitGaugeSlot, 5);
  game::hpGaugeSet(static_cast<int>(r));
  EXPECT_EQ(guest::read8(g + kGaugeState), 2);
  guest::write8(kHitGaugeSlot, 4);
  game::hpGaugeSet(static_cast<int>(r));
  EXPECT_EQ(guest::read8(g + kGaugeState), 0);
  EXPECT_EQ(guest::read16(g + kGaugeHitPoints), 30);
  EXPECT_EQ(guest::read16(g + kGaugeMaxHitPoints), 40);
  // The first update takes the state from 0 to 1, and it still holds after 92; the next one drops
  // to state 2 and clears the maximum.
  for (int i = 0; i < 92; ++i)
    game::hpGaugeBarsUpdate(gptr<float>(g));
  EXPECT_EQ(guest::read8(g + kGaugeState), 1);
  game::hpGaugeBarsUpdate(gptr<float>(g));
  EXPECT_EQ(guest::read8(g + kGaugeState), 2);
  EXPECT_EQ(guest::read16(g + kGaugeMaxHitPoints), 0);
  // No gauge: the feed is skipped.
  guest::write32(kHpGauge, 0);
  // Has to be made after the gauge pointer is zeroed, or that write would count as a change.
  const testkit::WriteSet writes;
  game::hpGaugeSet(static_cast<int>(r));
  EXPECT_TRUE(writes.changes().empty());
}

TEST_F(GaugeTest, TheSidewaysBarRunsDownTheRightEdge) {
  guest::write8(game::core::kVerticalScreen, 0);
  guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset2, 0xFE); // -2
  // The bar's length now runs along y: 10 and 20 come out as 50 and 60, 40 added to each. Its
  // thickness of 4 lies between x 590 and 586.
  game::hpGaugeBarPlace(gptr<float>(g), raw_word<unsigned int, float>(7), 10, 20);
  EXPECT_EQ(guest::read_float(g), 590.0f);
  EXPECT_EQ(guest::read_float(g + 4), 50.0f);
  EXPECT_EQ(guest::read_float(g + 16), 586.0f);
  EXPECT_EQ(guest::read_float(g + 32 + 4), 60.0f);
  EXPECT_EQ(guest::read32(g + 48 + 12), 7u);
}

} // namespace

namespace {

TEST_F(GaugeTest, AFrameDrawsTheBarsOfItsStateOutsideThePlayAreaClip) {
  std::vector<std::string> log;
  testkit::DispatchDouble polygon(0x8C01578C), clip_off(0x8C068208), clip_area(0x8C0681C8), mode(0x8C068E38);
  // Makes a double append its name to the shared log, so one comparison checks both which calls
  // were made and their order.
  auto record = [this, &log](testkit::DispatchDouble& d, std::string name) {
    d.direct().answers([this, &log, name](const CallArgs& a) {
      log.push_back(name);
      if (name == "polygon") {
        // Turns the corner address back into a bar number: 64 bytes past the gauge is bar 1. A "t"
        // is added when the third argument is nonzero, as it is for bar 2.
        log.back() += std::to_string((a.int_words[0] - g) / 64);
        log.back() += a.int_words[2] != 0 ? "t" : "";
        EXPECT_EQ(a.int_words[1], 4u);
      }
      if (name == "mode") {
        EXPECT_EQ(a.int_words[0], 0u);
      }
      return CallResult{};
    });
  };
  record(polygon, "polygon");
  record(clip_off, "off");
  record(clip_area, "area");
  record(mode, "mode");
  // For 300 of 350 all three bars have some length. With 0 points bar 0 is left out, and with a
  // maximum of 400 or more bar 2 is. The sideways screen makes neither clip call, and the demo
  // draws nothing.
  const struct {
    uint8_t upright, demo, pause, state;
    uint16_t h, m;
    std::vector<std::string> drawn;
  } cases[] = {
      {1, 0, 0, 0, 300, 350, {"off", "mode", "polygon0", "polygon1", "polygon2t", "area"}},
      {0, 0, 0, 0, 0, 350, {"mode", "polygon1", "polygon2t"}},
      {1, 0, 0, 0, 500, 800, {"off", "mode", "polygon0", "polygon1", "area"}},
      {1, 0, 0, 2, 0, 0, {"off", "mode", "polygon2t", "area"}},
      {1, 0, 1, 2, 10, 400, {"off", "mode", "polygon0", "polygon1", "area"}}, // paused: fed again
      {1, 1, 0, 0, 300, 350, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " h " << c.h << " m " << c.m);
    log.clear();
    guest::write8(game::core::kVerticalScreen, c.upright);
    guest::write8(game::core::kDemoFlag, c.demo);
    guest::write8(game::core::kPauseState, c.pause);
    guest::write16(g + kGaugeHitPoints, c.h);
    guest::write16(g + kGaugeMaxHitPoints, c.m);
    // Sets the state for each case, because the draw before may have changed it; the paused case
    // starts from the empty state and must still show its 10 points.
    guest::write8(g + kGaugeState, c.state);
    game::hpGaugeDraw(gptr<float>(g));
    EXPECT_EQ(log, c.drawn);
  }
}

} // namespace
