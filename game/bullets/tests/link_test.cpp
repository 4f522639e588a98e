// Link bullets: a chain's spans, absorption beside the ship, the ends through
// a held owner, and no spark fields touched without sparks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"
#include "game/player/globals.h"

namespace {

using namespace bullettest;
using namespace game::bullets;

// The literals are chosen so that each divisor leaves its own mark on a span: 8 at creation, 4 for
// the two ends of a chain and 2 for a bullet in the middle.
class LinkBullet : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    for (const uint32_t b : {0x8C07DD80u}) {
      literal(b, -100.0f);
      literal(b + 4, 100.0f);
      literal(b + 8, -100.0f);
      literal(b + 12, 100.0f);
    }
    literal(0x8C07DCF8, 2.0f);
    literal(0x8C07DCFC, 4.0f);
    literal(0x8C07E3F8, 8.0f);
  }
  // The creator is given the bullet before it in the chain; the helper then writes the forward
  // link into that bullet, because a span is measured with both neighbours. A link of 0 starts a
  // chain.
  uint32_t make(float x, float y, uint32_t link, uint32_t flags = 8, uint32_t owner = 0) {
    const uint32_t B = game::linkBulletCreate(owner, flags, 0x11, gptr<float>(point(x, y, 0.0f)), 0.0f, 3.0f, 0, link);
    if (link != 0)
      guest::write32(link + kLinkNext, B);
    return B;
  }
};

TEST_F(LinkBullet, AChainSpansBetweenItsNeighbours) {
  const uint32_t a = make(0.0f, 0.0f, 0);
  EXPECT_EQ(f(a + kLinkScaleY), 3.0f) << "the first starts with its width";
  EXPECT_EQ(f(a + kDepth), invented(0x8C07E3DC));
  const uint32_t b = make(0.0f, 16.0f, a);
  EXPECT_EQ(f(b + kLinkScaleY), 2.0f) << "16 over the creation divisor";
  const uint32_t c = make(0.0f, 40.0f, b);
  game::linkBulletDraw(gptr<float>(a));
  game::linkBulletDraw(gptr<float>(b));
  game::linkBulletDraw(gptr<float>(c));
  // The bullets stand at y 0, 16 and 40. The first spans 16 / 4 = 4, the middle one (40 - 0) / 2 =
  // 20 and the last (40 - 16) / 4 = 6.
  EXPECT_EQ(f(a + kLinkScaleY), 4.0f) << "to its next, over the end divisor";
  EXPECT_EQ(f(b + kLinkScaleY), 20.0f) << "from next to previous, over the middle divisor";
  EXPECT_EQ(f(c + kLinkScaleY), 6.0f);
  const auto& filed = callees->calls(kHitFile).back();
  EXPECT_EQ(filed.args.int_words[1], c + kHit);
  // A neighbour that ends is dropped at the next update.
  game::taskEnd(b);
  // One run is enough for both neighbours to drop their links. They are not joined to each other:
  // the chain stays parted where the bullet ended.
  game::taskRunList(4);
  EXPECT_EQ(guest::read32(a + kLinkNext), 0u);
  EXPECT_EQ(guest::read32(c + kLinkBack), 0u);
}

TEST_F(LinkBullet, AnAbsorbedBulletIsPlacedBesideTheShipAndPaysItsUnits) {
  literal(0x8C07DE44, 65536.0f / 6.2831855f);
  // The absorbed bullet is put this far from the ship, in the direction it came from. The result
  // at y -75 stands 5 above a ship at (-50, -80), straight below the bullet's start. The tolerance
  // allows for rounding in the angle.
  literal(0x8C07DE4C, 5.0f);
  // Flag 16 raises the payment from one unit to three.
  for (const auto& [flags, units] : {std::pair<uint32_t, uint32_t>{8, 1}, {8 | 16, 3}}) {
    const uint32_t B = make(-50.0f, -40.0f, 0, flags);
    guest::write16(B + kHit + 8, 0);
    game::linkBulletUpdate(gptr<game::Bullet>(B));
    EXPECT_NE(guest::read8(B - 24 + game::core::kTaskCountdown), 0);
    const auto& paid = callees->calls(kPlayerAbsorb).back();
    EXPECT_EQ(paid.args.int_words[0], 0u);
    EXPECT_EQ(paid.args.int_words[1], units);
    EXPECT_NEAR(f(B + kPosition), -50.0f, 1e-3f);
    EXPECT_NEAR(f(B + kPosition + 4), -75.0f, 1e-3f) << "5 from the ship, on the bullet's side";
  }
}

TEST_F(LinkBullet, AnEndingOwnerOrARemovedOneMakesItVanish) {
  for (const bool removed : {false, true}) {
    game::taskInitLists();
    const uint32_t owner = game::taskCreate(0, 0, 16, 3);
    const uint32_t B = make(0.0f, 0.0f, 0, 8, owner);
    const size_t bursts = callees->calls(kEffectBurst).size();
    game::taskEnd(owner);
    if (removed) {
      // Running list 3 takes the ended owner off it, and clearing the countdown byte then hides
      // the mark of its ending. The bullet must notice that no list holds its owner; in the other
      // pass the countdown alone tells it.
      game::taskRunList(3);
      guest::write8(owner - 23, 0);
    }
    game::taskRunList(4);
    EXPECT_NE(guest::read8(B - 24 + game::core::kTaskCountdown), 0);
    EXPECT_EQ(callees->calls(kEffectBurst).size(), bursts + 1);
  }
}

TEST_F(LinkBullet, WithoutSparksTheSparkFieldsStayUntouched) {
  const uint32_t B = make(0.0f, 0.0f, 0, 8);
  // Taken after creation and compared after 64 frames, so the check does not depend on what the
  // field held at the start.
  const uint32_t before = guest::read32(B + kLinkSparkPosition);
  for (int i = 0; i < 64; ++i)
    frame();
  EXPECT_EQ(guest::read8(B + kLinkSparkTimer), 0);
  EXPECT_EQ(guest::read32(B + kLinkSparkPosition), before);
  EXPECT_EQ(guest::read32(B + kLinkSpriteFlags), 0x01800002u);
  EXPECT_EQ(guest::read32(B + kLinkSparkFlags), 0x21800000u);
}

} // namespace
