// Chapter 4's sprite bullets: the core's burst bullets and the wheel's ring
// shots fly by their velocity and turn their frame on every other update.
#include <functional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/bullets/globals.h"
#include "game/chapter4/tests/fixture.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "testkit/hit_records.h"

namespace ch4test {
namespace {

class SpriteBulletTest : public Ch4Test {
protected:
  void SetUp() override {
    Ch4Test::SetUp();
    // The play bounds of both kinds, far off; the core's scenery radius out
    // of reach; the core bullet's margin.
    for (const uint32_t a : {0x8C0B5728u, 0x8C0B5730u, 0x8C0B5B14u, 0x8C0B5B1Cu})
      lit(a, -1000.0f, "bound");
    for (const uint32_t a : {0x8C0B572Cu, 0x8C0B5734u, 0x8C0B5B18u, 0x8C0B5B20u})
      lit(a, 1000.0f, "bound");
    lit(0x8C0B5744, 1.0e9f, "scenery radius");
    lit(0x8C0B585C, 0.0f, "margin");
    guest::write_float(kScratch, 10.0f);
    guest::write_float(kScratch + 4, 20.0f);
    guest::write_float(kScratch + 8, 1.0f);
  }
};

TEST_F(SpriteBulletTest, BothKindsFlyByTheirVelocityAndTurnTheirFrameEveryOtherUpdate) {
  using namespace game::bullets;
  struct Kind {
    const char* name;
    std::function<uint32_t()> make;
    void (*update)(uint32_t);
  };
  const Kind kinds[] = {
      {"core bullet",
       [this] {
         game::ch4CoreBullet(34, kScratch, 0x2000, 2.0f, 0.0f);
         return tasks(4).back();
       },
       game::ch4CoreBulletUpdate},
      {"ring shot", [] { return game::ch4Bullet(0, 34, kScratch, 0x2000, 2.0f, 0.0f); }, game::ch4BulletUpdate},
  };
  for (const Kind& k : kinds) {
    const uint32_t B = k.make();
    ASSERT_NE(B, 0u) << k.name;
    const float vx = guest::read_float(B + kVelocity), vy = guest::read_float(B + kVelocity + 4);
    ASSERT_NE(vx, 0.0f) << k.name;
    ASSERT_NE(vy, 0.0f) << k.name;
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
      const float x = guest::read_float(B), y = guest::read_float(B + 4);
      k.update(B);
      EXPECT_EQ(guest::read_float(B), x + vx) << k.name;
      EXPECT_EQ(guest::read_float(B + 4), y + vy) << k.name;
      frames.push_back(guest::read8(B + kFrame));
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0})) << k.name;
  }
}

// A bullet goes once it is past a bound by more than its margin (2 here),
// not before.
TEST_F(SpriteBulletTest, BothKindsLeaveOnlyPastABoundByMoreThanTheirMargin) {
  using namespace game::bullets;
  struct Place {
    float x, y;
    bool gone;
  };
  const Place places[] = {{-1001.5f, 0.0f, false}, {-1002.5f, 0.0f, true}, {1001.5f, 0.0f, false},
                          {1002.5f, 0.0f, true},   {0.0f, -1001.5f, false}, {0.0f, -1002.5f, true},
                          {0.0f, 1001.5f, false},  {0.0f, 1002.5f, true}};
  for (const bool ring : {false, true}) {
    for (const Place& p : places) {
      uint32_t B = 0;
      if (ring) {
        B = game::ch4Bullet(0, 17, kScratch, 0x2000, 0.0f, 0.0f);
      } else {
        game::ch4CoreBullet(17, kScratch, 0x2000, 0.0f, 0.0f);
        B = tasks(4).back();
      }
      guest::write_float(B, p.x);
      guest::write_float(B + 4, p.y);
      guest::write_float(B + kMargin, 2.0f);
      guest::write16(B + kHit + game::enemies::kHitPoints, 1);
      guest::write8(B + kHit + game::enemies::kHitBits, 0);
      (ring ? game::ch4BulletUpdate : game::ch4CoreBulletUpdate)(B);
      EXPECT_EQ(guest::read8(B - 23) != 0, p.gone) << ring << " " << p.x << " " << p.y;
    }
  }
}

// A ring shot is drawn only inside its view box, edges included, as its
// sprite and frame at its depth.
TEST_F(SpriteBulletTest, ARingShotIsDrawnOnlyInsideItsViewBox) {
  using namespace game::bullets;
  lit(0x8C0B59EC, -100.0f, "ring shot's view box");
  lit(0x8C0B59F0, 100.0f, "ring shot's view box");
  lit(0x8C0B59F4, -50.0f, "ring shot's view box");
  lit(0x8C0B59F8, 50.0f, "ring shot's view box");
  auto& sprite = direct_double(game::player::callee::kSpriteAtMatrixDepth);
  direct_double(0x8C0B586C).returns(0); // ch4BulletNearShip
  struct Place {
    float x, y;
    bool drawn;
  };
  const Place places[] = {{-100.0f, 0.0f, true}, {-100.5f, 0.0f, false}, {100.0f, 0.0f, true}, {100.5f, 0.0f, false},
                          {0.0f, -50.0f, true},  {0.0f, -50.5f, false},  {0.0f, 50.0f, true},  {0.0f, 50.5f, false}};
  const uint32_t B = game::ch4Bullet(0, 17, kScratch, 0x2000, 0.0f, 0.0f);
  guest::write8(B + kFrame, 2);
  for (const Place& p : places) {
    guest::write_float(B, p.x);
    guest::write_float(B + 4, p.y);
    const size_t before = sprite.calls().size();
    game::ch4BulletDraw(B);
    ASSERT_EQ(sprite.calls().size(), before + (p.drawn ? 1 : 0)) << p.x << " " << p.y;
    if (p.drawn) {
      const auto& c = sprite.calls().back();
      EXPECT_EQ(c.words[0], 0x800002u);
      EXPECT_EQ(c.words[1], 0x10404u + 2);
      EXPECT_EQ(c.words[2], 0x8C0EA0D0u);
      EXPECT_EQ(c.words[3], 0x2000u);
    }
  }
}

// Both kinds as made: at their point, at the image's depth where the point
// has none, flying along their angle, with their sprite, scale pair and hit
// record; the ring shot also with its owner and sprite flags.
TEST_F(SpriteBulletTest, BothKindsAreMadeAtTheirPointAtTheImagesDepthWhereThePointHasNone) {
  using namespace game::bullets;
  word(0x8C0B5858, 0x40A00000, "core bullet depth");
  word(0x8C0B5C84, 0x40C00000, "ring shot depth");
  struct Kind {
    bool ring;
    float depth;
    uint32_t scale_pair, hits;
  };
  for (const Kind k : {Kind{false, 5.0f, 0x8C0EA0C0, 0x8C0EA0B8}, Kind{true, 6.0f, 0x8C0EA0D0, 0x8C0EA0C8}}) {
    for (const float z : {1.0f, 0.0f}) {
      for (const uint8_t kind : {17, 34}) {
        guest::write_float(kScratch + 8, z);
        uint32_t B = 0;
        if (k.ring) {
          B = game::ch4Bullet(0x8C3456A0, kind, kScratch, 0x2000, 2.0f, 0.0f);
        } else {
          game::ch4CoreBullet(kind, kScratch, 0x2000, 2.0f, 0.0f);
          B = tasks(4).back();
        }
        ASSERT_NE(B, 0u);
        EXPECT_EQ(guest::read_float(B), 10.0f);
        EXPECT_EQ(guest::read_float(B + 4), 20.0f);
        EXPECT_EQ(guest::read_float(B + 8), 0.0f);
        EXPECT_EQ(guest::read_float(B + kDepth), z != 0.0f ? z : k.depth) << k.ring << " " << z;
        game::vectorFromAngle(2.0f, 0x2000, gptr<float>(kScratch + 0x40));
        for (uint32_t i = 0; i < 12; i += 4)
          EXPECT_EQ(guest::read32(B + kVelocity + i), guest::read32(kScratch + 0x40 + i)) << i;
        EXPECT_EQ(guest::read_float(B + kMargin), 0.0f);
        EXPECT_EQ(guest::read32(B + kRotation), 0x2000u);
        EXPECT_EQ(guest::read8(B + kFrame), 0);
        EXPECT_EQ(guest::read8(B + kFrameTimer), 0);
        EXPECT_EQ(guest::read32(B + kSprite), 0x10404u);
        EXPECT_EQ(guest::read32(B + kScalePair), k.scale_pair);
        testkit::expect_hit_record(B + kHit, {kind, 1, 1, k.hits, k.hits, 0, false});
        if (k.ring) {
          EXPECT_EQ(guest::read32(B + kBulletSpriteSize), 0x8C3456A0u);
          EXPECT_EQ(guest::read32(B + kSpriteFlags), (kind & 1) == 0 ? 0x810002u : 0x800002u) << int(kind);
        }
      }
    }
  }
}

// A core bullet tests the scenery only once it is as far from the core's
// centre as the image's radius (squared), by x and y alike.
class CoreBulletTest : public Ch4Test {};

TEST_F(CoreBulletTest, ACoreBulletMeetsSceneryOnlyFromTheCoresRadiusOn) {
  for (const uint32_t a : {0x8C0B5728u, 0x8C0B5730u})
    lit(a, -1000.0f, "bound");
  for (const uint32_t a : {0x8C0B572Cu, 0x8C0B5734u})
    lit(a, 1000.0f, "bound");
  lit(0x8C0B585C, 0.0f, "margin");
  lit(0x8C0B5744, 9.0f, "scenery radius, squared");
  direct_double(game::player::callee::kSceneryHit).returns(1);
  auto& vanish = direct_double(0x8C07C3AC); // bulletVanish
  guest::write_float(game::chapter4::kCoreCentre, 10.0f);
  guest::write_float(game::chapter4::kCoreCentre + 4, 20.0f);
  struct Row {
    float dx, dy;
    bool vanishes;
  };
  for (const Row row : {Row{3.0f, 0.0f, true}, Row{0.0f, -3.0f, true}, Row{2.0f, 2.0f, false}, Row{2.9f, 0.0f, false},
                        Row{-2.0f, 2.5f, true}}) {
    game::ch4CoreBullet(17, kScratch, 0, 0.0f, 0.0f);
    const uint32_t B = tasks(4).back();
    guest::write_float(B, 10.0f + row.dx);
    guest::write_float(B + 4, 20.0f + row.dy);
    const size_t before = vanish.calls().size();
    game::ch4CoreBulletUpdate(B);
    EXPECT_EQ(vanish.calls().size(), before + (row.vanishes ? 1 : 0)) << row.dx << " " << row.dy;
    EXPECT_EQ(guest::read8(B - 23) != 0, row.vanishes) << row.dx << " " << row.dy;
  }
}

// A ring shot's sprite sits deeper by one of two image offsets: the second
// when exactly one of its kind's bit 0 and the frame count's bit 0 is clear.
TEST_F(SpriteBulletTest, ARingShotsDepthOffsetFollowsItsKindAndTheFrameParity) {
  lit(0x8C0B59EC, -100.0f);
  lit(0x8C0B59F0, 100.0f);
  lit(0x8C0B59F4, -100.0f);
  lit(0x8C0B59F8, 100.0f);
  lit(0x8C0B5A0C, 0.25f, "ring shot depth, same parity");
  lit(0x8C0B5A10, 0.5f, "ring shot depth, other parity");
  auto& sprite = direct_double(game::player::callee::kSpriteAtMatrixDepth);
  direct_double(0x8C0B586C).returns(0); // ch4BulletNearShip
  guest::write_float(kScratch + 8, 4.0f);
  for (const auto& [kind, count, offset] :
       {std::tuple{17, 0u, 0.5f}, std::tuple{17, 1u, 0.25f}, std::tuple{34, 0u, 0.25f}, std::tuple{34, 1u, 0.5f}}) {
    const uint32_t B = game::ch4Bullet(0, static_cast<uint8_t>(kind), kScratch, 0, 0.0f, 0.0f);
    guest::write_float(B, 0.0f);
    guest::write_float(B + 4, 0.0f);
    guest::write32(game::core::kFrameCount, count);
    game::ch4BulletDraw(B);
    EXPECT_EQ(fr(sprite.calls().back(), 0), 4.0f + offset) << kind << " " << count;
  }
}

} // namespace
} // namespace ch4test
