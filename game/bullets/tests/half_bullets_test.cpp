// The front end's half-bullets tweak over bullets the creators made: every
// second new plain, sprite or spin bullet is removed at the next run of list
// 4, silently (no burst, no destructor); link bullets and effects are left.
#include <gtest/gtest.h>

#include <set>

#include "frontend/tweaks.h"
#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"

namespace {

using namespace bullettest;
using Word = raw_word<unsigned int, float>;

class HalfBullets : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    tweaks::reset_state();
    on.half_bullets = 1;
  }
  void TearDown() override {
    tweaks::reset_state();
    BulletTest::TearDown();
  }
  std::set<uint32_t> listed() {
    std::set<uint32_t> s;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 4); t != 0;
         t = guest::read32(t + game::core::kTaskNext))
      s.insert(t + 24);
    return s;
  }
  render::Tweaks on;
};

TEST_F(HalfBullets, EverySecondNewBulletGoesAtTheNextRunWithoutABurst) {
  std::vector<uint32_t> bullets;
  for (int round = 0; round < 2; ++round) {
    bullets.push_back(game::bulletFire(0x11, gptr<float>(point(0, 0, 0)), 0, 0.0f, 0.0f));
    bullets.push_back(game::bulletSpriteFireAt10508(0x22, gptr<Word>(point(1, 0, 0)), 0, 0.0f, 0.0f));
    bullets.push_back(game::bulletSpinFireAt(0x11, gptr<Word>(point(2, 0, 0)), 0, 0.0f, 0.0f));
  }
  const uint32_t link = game::linkBulletCreate(0, 8, 0x11, gptr<float>(point(3, 0, 0)), 0.0f, 3.0f, 0, 0);
  for (const uint32_t B : bullets) {
    ASSERT_NE(B, 0u);
    EXPECT_EQ(guest::read8(B - 24 + game::core::kTaskCountdown), 0) << "countdown 0 when made";
    EXPECT_EQ(guest::read32(B - 24 + game::core::kTaskDestructor), 0u) << "nothing to do on ending";
  }
  const uint32_t updates[] = {tweaks::kBulletUpdate, tweaks::kBulletSpriteUpdate, tweaks::kBulletSpinUpdate};
  for (size_t i = 0; i < bullets.size(); ++i)
    EXPECT_EQ(guest::read32(bullets[i] - 24 + 4), updates[i % 3]);

  tweaks::apply(on);
  const size_t bursts = callees->calls(kEffectBurst).size();
  game::taskRunList(4);
  const std::set<uint32_t> left = listed();
  for (size_t i = 0; i < bullets.size(); ++i)
    EXPECT_EQ(left.contains(bullets[i]), i % 2 == 0) << "bullet " << i;
  EXPECT_TRUE(left.contains(link)) << "link bullets are not halved";
  EXPECT_EQ(callees->calls(kEffectBurst).size(), bursts);

  // Bullets seen once are not halved again; a new one is counted on.
  tweaks::apply(on);
  const uint32_t late = game::bulletFire(0x22, gptr<float>(point(4, 0, 0)), 0, 0.0f, 0.0f);
  tweaks::apply(on);
  game::taskRunList(4);
  const std::set<uint32_t> now = listed();
  for (const uint32_t B : {bullets[0], bullets[2], bullets[4], late})
    EXPECT_TRUE(now.contains(B)) << B;
}

} // namespace
