// Double rings: the 24 members' pairs, and how they stand to their wave while
// it lives and once it has gone.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/draw/draw.h"
#include "game/enemies/globals.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;
using namespace game::enemies;

class DoubleRingsTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    lit(0x8C0A8A6C, 6.0f, "radius A");
    lit(0x8C0A8A70, 2.0f, "radius B");
    lit(0x8C0A8A74, 1.0f, "y offset");
    lit(0x8C0A8858, 100.0f, "entry line");
    lit(0x8C0A8860, 1.0f);
    lit(0x8C0A8864, 100.0f, "hold line");
    lit(0x8C0A8868, 0.5f, "drift decay");
    lit(0x8C0A886C, 0.25f, "fly-off acceleration");
    word(0x8C0A8660, 0);
    word(0x8C0A8664, 0);
    game::ch3DoubleRings(gptr<raw_word<unsigned int, float>>(block(0, 0.0f, 50.0f, 4.0f)));
    members = tasks(3, 0x8C07FB38);
    wave = tasks(3, at::kCh3RingsWaveUpdate).at(0);
  }
  static uint32_t extra(uint32_t e) { return guest::read32(e + kModel3Data); }
  std::vector<uint32_t> members;
  uint32_t wave = 0;
};

TEST_F(DoubleRingsTest, TwelvePairsOfOppositePolarityHalfATurnApart) {
  ASSERT_EQ(members.size(), 24u);
  EXPECT_EQ(guest::read8(wave), 24);
  EXPECT_EQ(guest::read16(wave + 4), 1200);
  for (uint32_t i = 0; i < 12; ++i) {
    const uint32_t a = members[2 * i], b = members[2 * i + 1];
    EXPECT_EQ(guest::read8(a + kEnemyHit + kHitKind), (i & 1) == 0 ? 53 : 54) << i;
    EXPECT_EQ(guest::read8(b + kEnemyHit + kHitKind), (i & 1) == 0 ? 54 : 53) << i;
    const uint32_t base = i * 0x1555 + ((i & 1) == 0 ? 0xAAA : 0);
    EXPECT_EQ(guest::read32(extra(a) + 16), base);
    EXPECT_EQ(guest::read32(extra(a) + 20), base + 0x4000);
    EXPECT_EQ(guest::read32(extra(b) + 20), base + 0xC000);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(extra(a) + 24)), (i & 1) == 0 ? -512 : 256);
    EXPECT_EQ(guest::read32(a + kEnemyAngle + 4), (i & 1) == 0 ? 0x8000u : 0u);
    EXPECT_EQ(guest::read32(a + kModel3OnDeath), at::kCh3DoubleRingDeath);
    EXPECT_EQ(guest::read32(extra(a) + 68), wave);
    EXPECT_EQ(f(a + kEnemyVelocity + 8), 0.0f);
  }
}

TEST_F(DoubleRingsTest, DeathsCountIntoALiveWaveOnlyAndAnEndedWaveLetsItsMembersGo) {
  const uint32_t holding = members[0], coming = members[1];
  game::ch3DoubleRingMove(gptr<char>(holding));
  EXPECT_EQ(guest::read8(holding + kKindWork), 1) << "below the hold line at once";
  game::ch3DoubleRingDeath(static_cast<int>(members[5]));
  EXPECT_EQ(guest::read8(wave), 23);
  game::taskEnd(wave);
  game::ch3DoubleRingDeath(static_cast<int>(members[6]));
  EXPECT_EQ(guest::read8(wave), 23) << "an ended wave counts nothing";
  game::ch3DoubleRingMove(gptr<char>(holding));
  EXPECT_EQ(guest::read32(extra(holding) + 68), 0u);
  EXPECT_EQ(guest::read8(holding + kKindWork), 2) << "let go in the same frame";
  EXPECT_EQ(guest::read8(coming + kKindWork), 0);
  game::ch3DoubleRingMove(gptr<char>(coming));
  EXPECT_EQ(guest::read32(extra(coming) + 68), 0u) << "a member in any state lets go";
  // Flying apart, it ends once it is out of view.
  guest::write8(holding + kEnemyClipped, 1);
  EXPECT_EQ(game::ch3DoubleRingMove(gptr<char>(holding)), 1u);
}

// Each move drifts the pair's centre by the drift, which starts at the
// scroll step and halves every move once the member holds; the member stands
// on the sum of its two circles about the centre, raised by its y offset.
TEST_F(DoubleRingsTest, EachMoveDriftsTheCentreAndPlacesItOnBothCircles) {
  const uint32_t e = members[0], x = extra(e);
  EXPECT_EQ(f(x + 12), kStep);
  EXPECT_EQ(f(x + 36), 0.0f);
  EXPECT_EQ(f(x + 40), 50.0f);
  EXPECT_EQ(f(x + 44), 4.0f);
  EXPECT_EQ(f(x + 52), 4.0f);
  EXPECT_EQ(f(x + 28), 6.0f);
  EXPECT_EQ(f(x + 32), 2.0f);
  EXPECT_EQ(guest::read32(x + 4), 0u);
  const uint32_t circle = 0x8C380000;
  float drift = kStep, cy = 50.0f;
  for (int n = 1; n <= 4; ++n) {
    const uint32_t a = guest::read32(x + 16), b = guest::read32(x + 20), amount = guest::read32(x + 24);
    const testkit::WriteSet writes;
    game::ch3DoubleRingMove(gptr<char>(e));
    // It writes its own record, the matrix stack and its own stack frame only.
    for (const testkit::ByteRange& r : writes.changes())
      EXPECT_TRUE((r.address >= kHeap && r.address + r.length <= kHeap + kHeapBytes) ||
                  (r.address >= kMatrices && r.address + r.length <= kCamera) ||
                  (r.address >= kFbrMainSysTbl - 0x1000 && r.address + r.length <= kFbrMainSysTbl))
          << std::hex << r.address << " +" << r.length;
    if (n > 1)
      drift *= 0.5f;
    cy += drift;
    EXPECT_EQ(f(x + 12), drift) << n;
    EXPECT_EQ(f(x + 40), cy) << n;
    EXPECT_EQ(guest::read32(x + 16), a + 0x80) << n;
    EXPECT_EQ(guest::read32(x + 20), b - amount) << n;
    game::vectorFromAngle(6.0f, static_cast<int32_t>(a + 0x80), gptr<float>(circle));
    game::vectorFromAngle(2.0f, static_cast<int32_t>(b - amount), gptr<float>(circle + 12));
    EXPECT_EQ(f(e + kEnemyPosition), 0.0f + f(circle) + f(circle + 12)) << n;
    EXPECT_EQ(f(e + kEnemyPosition + 4), cy + f(circle + 4) + f(circle + 16) + f(x + 48)) << n;
  }
}

TEST_F(DoubleRingsTest, AMembersVelocityIsItsLastDisplacement) {
  const uint32_t e = members[0];
  const float x = f(e + kEnemyPosition), y = f(e + kEnemyPosition + 4);
  game::ch3DoubleRingMove(gptr<char>(e));
  EXPECT_EQ(f(e + kEnemyVelocity), f(e + kEnemyPosition) - x);
  EXPECT_EQ(f(e + kEnemyVelocity + 4), f(e + kEnemyPosition + 4) - y);
  EXPECT_EQ(f(e + kEnemyPosition + 8), f(extra(e) + 44));
}

// The rings wave starts a group only with more than 120 frames left when its
// count reaches 0, and mirrors one for a next group only with more than 119.
TEST_F(DoubleRingsTest, GroupsNeedMoreThan120FramesLeftAndMirrorWithMoreThan119) {
  constexpr uint32_t kCount = 0, kState = 1, kTime = 4;
  // The target's point stands 20 bytes below the entry stack pointer, in a
  // frame of 280 bytes.
  const uint32_t top = guest::sp;
  std::vector<std::pair<uint32_t, uint32_t>> asked; // point, stack pointer
  at(kTargetPlayerIndex).answers([&](const CallArgs& a) {
    asked.push_back({a.int_words[0], guest::sp});
    return CallResult{};
  });
  struct Case {
    uint8_t state;
    int16_t time;
    uint8_t state_after;
    bool ends;
  };
  for (const Case c : {Case{0, 121, 1, false}, Case{0, 120, 0, false}, Case{2, 120, 1, false}, Case{2, 119, 2, true}}) {
    guest::write8(wave + kCount, 0);
    guest::write8(wave + kState, c.state);
    guest::write16(wave + kTime, static_cast<uint16_t>(c.time));
    game::ch3RingsWaveUpdate(gptr<char>(wave));
    EXPECT_EQ(guest::read8(wave + kState), c.state_after) << int(c.state) << " " << c.time;
    EXPECT_EQ(ending(wave), c.ends) << int(c.state) << " " << c.time;
    if (!c.ends) {
      EXPECT_EQ(static_cast<int16_t>(guest::read16(wave + kTime)), c.time - 1);
    }
  }
  ASSERT_EQ(asked.size(), 1u) << "only the group that starts asks for a target";
  EXPECT_EQ(asked[0].first, top - 20);
  EXPECT_EQ(asked[0].second, top - 280);
}

// A member's entry steps only once its centre is below the entry line, and
// it holds only once below the hold line (both 100 here); on the line
// nothing changes.
TEST_F(DoubleRingsTest, OnItsLinesAMemberNeitherEntersNorHolds) {
  const uint32_t e = members[0], x = extra(e);
  struct Case {
    float cy;
    uint32_t entry;
    uint8_t state;
  };
  for (const Case c : {Case{100.0f, 0, 0}, Case{99.5f, 0x80, 1}}) {
    guest::write_float(x + 40, c.cy);
    guest::write32(x + 4, 0);
    guest::write8(e + kKindWork, 0);
    game::ch3DoubleRingMove(gptr<char>(e));
    EXPECT_EQ(guest::read32(x + 4), c.entry) << c.cy;
    EXPECT_EQ(guest::read8(e + kKindWork), c.state) << c.cy;
  }
}

} // namespace
