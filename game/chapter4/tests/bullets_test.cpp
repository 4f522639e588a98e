// Chapter 4's sprite bullets: the core's burst bullets and the wheel's ring
// shots fly by their velocity and turn their frame on every other update.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/bullets/globals.h"
#include "game/chapter4/tests/fixture.h"
#include "runtime/guest.h"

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

} // namespace
} // namespace ch4test
