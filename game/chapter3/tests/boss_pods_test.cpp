// The mid-boss's pods: their place on the orbit, their chains of link
// bullets, their death and their end with the mid-boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "game/bullets/bullets.h"
#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::chapter3::boss;
using bosstest::literal;
namespace at = bosstest::at;

// These tests run the pod code against a mid-boss made in guest memory, with the callees they
// watch replaced by doubles that record each call. SetUp makes the mid-boss and gives it a known
// place, orbit and pod count; M is its address, which the pods' results are worked out from. A
// test makes a pod with pod(), changes a field of the mid-boss or of the pod's hit record, steps
// one frame with update(), then reads back guest memory and the recorded calls. Ending or firing
// is thus set up by direct writes, not by playing up to it.
class PodTest : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    quiet();
    // The double is in place before the mid-boss is created, and a member holds it so that it
    // lasts beyond SetUp to the end of the test.
    pillar_ = std::make_unique<testkit::DispatchDouble>(kCh3PillarsCreate);
    pillar_->direct();
    game::ch3MidBossCreate();
    M = guest::read32(game::chapter3::stage::kCh3MidBossPointer);
    wr(M + kMbPosition, 10.0f);
    wr(M + kMbPosition + 4, 20.0f);
    wr(M + kMbPosition + 8, 3.0f);
    guest::write32(M + kMbOrbitAngle, 0x2000);
    wr(M + kMbOrbitRadius, 8.0f);
    // The count of four is written by hand, so a test may make a single pod and still see the
    // count go from 4 to 3.
    guest::write8(M + kMbPodsFiring, 0);
    guest::write8(M + kMbPodsAlive, 4);
  }
  static void wr(uint32_t a, float v) { guest::write_float(a, v); }
  // Finds the new pod by comparing the list 3 tasks before and after the call: exactly one must be
  // added, and the last one is taken as the new pod.
  uint32_t pod(uint8_t index, int8_t polarity) {
    const auto before = tasks_of(3, kPodUpdate);
    game::ch3MidBossPodCreate(M, index, polarity);
    const auto after = tasks_of(3, kPodUpdate);
    EXPECT_EQ(after.size(), before.size() + 1);
    const uint32_t P = after.back();
    // The hit record gets its values by hand: 240 points, and kind 54 for a nonzero polarity or 53
    // for zero, the same values the registering call is expected to carry.
    guest::write16(P + kPodHit + game::enemies::kHitPoints, 240);
    guest::write8(P + kPodHit + game::enemies::kHitKind, static_cast<uint8_t>(polarity != 0 ? 54 : 53));
    return P;
  }
  void update(uint32_t P) { game::ch3MidBossPodUpdate(gptr<uint8_t>(P), 0, 0, 0, 0); }
  // Link bullets as real tasks of their kind, so the pods can tell them live.
  testkit::DispatchDouble& real_links() {
    testkit::DispatchDouble& links = dbl(at::kLinkBulletCreate);
    links.answers([](const CallArgs&) {
      CallResult r{};
      // The answer is the new task's address, which the pod keeps as its chain's head. The task
      // must carry the link bullet's own update, since a head running another update counts as
      // gone.
      r.int_word = game::taskCreate(game::bullets::entry::kLinkBulletUpdate, 0, 172, 4);
      return r;
    });
    return links;
  }

  uint32_t M = 0;

private:
  std::unique_ptr<testkit::DispatchDouble> pillar_;
};

TEST_F(PodTest, EachPolaritysPodIsMadeWithItsHitRecordAndModel) {
  testkit::DispatchDouble& registered = dbl(at::kHitInitRegistered);
  for (const int8_t polarity : {0, 1}) {
    const uint32_t P = pod(0, polarity);
    // Both pods register through the same double, so the latest call is the one for this polarity.
    const auto& c = registered.calls().back();
    EXPECT_EQ(c.words[0], P);
    EXPECT_EQ(c.words[1], P + kPodHit);
    EXPECT_EQ(c.words[2] & 0xFF, polarity != 0 ? 54u : 53u);
    EXPECT_EQ(c.words[3] & 0xFFFF, 240u);
    EXPECT_EQ(c.args.stack_words[0] & 0xFFFF, 1u);
    EXPECT_EQ(c.args.stack_words[1], kPodShapes);
    EXPECT_EQ(c.args.stack_words[2], kPodShapes2);
    EXPECT_EQ(guest::read32(P + kPodModel), polarity != 0 ? 0x30002u : 0x30001u);
  }
}

TEST_F(PodTest, RidesTheOrbitAQuarterTurnApart) {
  for (uint8_t i = 0; i < 4; ++i) {
    const uint32_t P = pod(i, static_cast<int8_t>(i & 1));
    // Pod i stands 0x4000 x i past the mid-boss's angle; pod 3 is at 0x2000 + 0xC000 = 0xE000.
    // Sine gives x and cosine y, so angle 0 points along +y.
    const int32_t a = 0x2000 + 0x4000 * i;
    EXPECT_EQ(guest::read_float(P + kPodPosition), game::njSin(a) * 8.0f + 10.0f) << int(i);
    EXPECT_EQ(guest::read_float(P + kPodPosition + 4), game::njCos(a) * 8.0f + 20.0f) << int(i);
    EXPECT_EQ(guest::read_float(P + kPodPosition + 8), 3.0f);
    EXPECT_EQ(guest::read32(P + kPodModel), 0x30001u + (i & 1));
    EXPECT_EQ(guest::read32(P + kPodDelta), 0u);
  }
  // The next frame's delta is the position before minus after.
  const uint32_t P = tasks_of(3, kPodUpdate).front();
  const float x0 = guest::read_float(P + kPodPosition);
  guest::write32(M + kMbOrbitAngle, 0x3000);
  update(P);
  EXPECT_EQ(guest::read_float(P + kPodDelta), x0 - (game::njSin(0x3000) * 8.0f + 10.0f));
}

TEST_F(PodTest, ChainsABulletEveryFourthFrameFromTheRingFrame) {
  testkit::DispatchDouble& links = real_links();
  testkit::DispatchDouble& ring = dbl(at::kShockRingFire);
  const uint32_t P = pod(0, 0);
  update(P);
  EXPECT_TRUE(links.calls().empty());
  guest::write8(M + kMbPodsFiring, 1);
  for (int f = 0; f < 9; ++f)
    update(P);
  // Frames 0, 4, 8 of firing: two bullets each, the ring once, in frame 0.
  ASSERT_EQ(links.calls().size(), 6u);
  ASSERT_EQ(ring.calls().size(), 1u);
  EXPECT_EQ(ring.calls()[0].words[0], 0x87u);
  std::vector<uint32_t> made_a, made_b;
  for (size_t i = 0; i < links.calls().size(); ++i) {
    // Even calls belong to chain A (8) and odd ones to chain B (9), so calls 0, 2 and 4 are one
    // chain.
    const auto& c = links.calls()[i];
    EXPECT_EQ(c.words[0], P);
    EXPECT_EQ(c.words[1], i % 2 == 0 ? 8u : 9u);
    EXPECT_EQ(c.words[2], 17u); // kind 53 chains kind 17
    EXPECT_EQ(c.args.stack_words[0], 0x8000u);
  }
  const uint32_t a1 = guest::read32(P + kPodChainA);
  // Each chain's previous bullet is linked forward to the next at +168.
  const uint32_t first_a = links.calls()[2].args.stack_words[1];
  ASSERT_NE(first_a, 0u);
  EXPECT_EQ(links.calls()[0].args.stack_words[1], 0u);
  EXPECT_EQ(links.calls()[1].args.stack_words[1], 0u);
  // Call 4 was handed the bullet made by call 2, and that bullet's link now holds the one call 4
  // made, the current head.
  EXPECT_EQ(guest::read32(links.calls()[4].args.stack_words[1] + 168), a1);
  // An ending head starts a new chain, and nothing is written into it.
  game::taskEnd(a1);
  const uint32_t before = guest::read32(a1 + 168);
  for (int f = 0; f < 4; ++f)
    update(P);
  // Four more frames hold just one firing frame, the 12th, so calls 6 and 7 are added: A starts
  // afresh with no previous bullet while B goes on from its own.
  ASSERT_EQ(links.calls().size(), 8u);
  EXPECT_EQ(links.calls()[6].args.stack_words[1], 0u);
  EXPECT_NE(links.calls()[7].args.stack_words[1], 0u);
  EXPECT_EQ(guest::read32(a1 + 168), before);
  // A head whose block now runs another kind's update reads as ending too.
  const uint32_t b = guest::read32(P + kPodChainB);
  // The task's header lies before the block's address, so the update field is reached by stepping
  // back over it. The pod's update serves here as a kind that is not a link bullet's.
  guest::write32(b - game::core::kTaskHeader + game::core::kTaskUpdate, kPodUpdate);
  const uint32_t b_next = guest::read32(b + 168);
  for (int f = 0; f < 4; ++f)
    update(P);
  EXPECT_EQ(links.calls()[9].args.stack_words[1], 0u);
  EXPECT_EQ(guest::read32(b + 168), b_next);
  // The glow sprites cycle two frames each while the pods fire.
  testkit::DispatchDouble& sprite = dbl(at::kSpriteAtMatrixDepth);
  game::ch3MidBossPodDraw(gptr<uint8_t>(P));
  ASSERT_EQ(sprite.calls().size(), 1u);
  EXPECT_EQ(sprite.calls()[0].words[0], 0x1870000u);
  // The timer's bits 1 and 2 choose among four sprites, repeating every eight frames: a timer of 6
  // gives 3, so 0x1070F.
  EXPECT_EQ(sprite.calls()[0].words[1], 0x1070Cu + ((guest::read16(P + kPodChainTimer) >> 1) & 3));
}

TEST_F(PodTest, ADeathWritesExactlyTheMidBossCounters) {
  guest::write8(game::core::kDifficulty, 2);
  guest::write32(M + kMbOrbitSpeedTarget, 100);
  guest::write16(M + kMbFireDelay, 7);
  testkit::DispatchDouble& kill = dbl(at::kEnemyKill);
  testkit::DispatchDouble& sound = dbl(at::kSoundPlay);
  const uint32_t P = pod(1, 1);
  guest::write16(P + kPodHit + game::enemies::kHitPoints, 0);
  const uint32_t top = guest::sp;
  uint32_t sp_in_kill = 0;
  kill.answers([&](const CallArgs&) {
    sp_in_kill = guest::sp;
    return CallResult{};
  });
  // Recording starts after all the hand-made writes, so the changes hold only what the update
  // itself does.
  const testkit::WriteSet writes;
  update(P);
  EXPECT_EQ(sp_in_kill, top - 288) << "the update's frame of 288 bytes";
  std::vector<testkit::ByteRange> in_boss;
  for (const auto& r : writes.changes())
    if (r.address >= M && r.address < M + kMidBossSize)
      in_boss.push_back(r);
  // podsAlive 4 -> 3, fireDelay 7 -> 60 (low byte), target 100 -> 132.
  const std::vector<testkit::ByteRange> expected = {
      {M + kMbPodsAlive, 1}, {M + kMbOrbitSpeedTarget, 1}, {M + kMbFireDelay, 1}};
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.address < b.address; });
  EXPECT_EQ(in_boss, sorted);
  EXPECT_EQ(guest::read8(M + kMbPodsAlive), 3);
  EXPECT_EQ(guest::read16(M + kMbFireDelay), 60);
  EXPECT_EQ(guest::read32(M + kMbOrbitSpeedTarget), 132u);
  ASSERT_EQ(kill.calls().size(), 1u);
  EXPECT_EQ(kill.calls()[0].words[0], 0u);
  EXPECT_EQ(kill.calls()[0].words[1], P + kPodHit);
  EXPECT_EQ(kill.calls()[0].words[3], P + kPodDelta);
  EXPECT_EQ(kill.calls()[0].args.stack_words[0], 25u) << "its score";
  EXPECT_EQ(std::bit_cast<float>(kill.calls()[0].args.float_words[0]), literal(0x8C0A2F8C));
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[1], 259u);
  EXPECT_NE(guest::read8(P - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  // The raise by difficulty: 16, 24, 32 in the fixture's table.
  for (const auto& [difficulty, raise] : {std::pair{0, 16}, std::pair{1, 24}, std::pair{2, 32}}) {
    guest::write8(game::core::kDifficulty, static_cast<uint8_t>(difficulty));
    // The target goes back to 100 each round; otherwise the raises would add up from one
    // difficulty to the next.
    guest::write32(M + kMbOrbitSpeedTarget, 100);
    const uint32_t Q = pod(0, 0);
    guest::write16(Q + kPodHit + game::enemies::kHitPoints, 0);
    update(Q);
    EXPECT_EQ(guest::read32(M + kMbOrbitSpeedTarget), 100u + raise) << difficulty;
  }
}

TEST_F(PodTest, EndsWithoutABurstOnceTheMidBossEnds) {
  testkit::DispatchDouble& kill = dbl(at::kEnemyKill);
  const uint32_t P = pod(2, 0);
  // With no hit points left the pod would normally die with a burst and lower the count; the
  // mid-boss's end must win over that.
  guest::write16(P + kPodHit + game::enemies::kHitPoints, 0);
  game::taskEnd(M);
  const testkit::WriteSet writes;
  update(P);
  EXPECT_TRUE(kill.calls().empty());
  EXPECT_EQ(guest::read8(M + kMbPodsAlive), 4);
  EXPECT_NE(guest::read8(P - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
  // The mid-boss's block removed and reused: the pod still only ends itself.
  const uint32_t Q = pod(3, 1);
  game::taskRunList(3); // removes the mid-boss (and the first pod)
  EXPECT_LT(game::core::taskLinked(M), 0);
  EXPECT_NE(guest::read8(Q - game::core::kTaskHeader + game::core::kTaskCountdown), 0);
}

} // namespace
