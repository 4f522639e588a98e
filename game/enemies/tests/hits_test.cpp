// Hit records: the shape bounds, filing at the view's edges, the pools, and the
// collision pass's table of hits, sounds and gauge choice.
#include <gtest/gtest.h>

#include "game/enemies/tests/fixture.h"

namespace {

using namespace enemytest;
using namespace game::enemies;
using game::HitEntry;
using game::HitRecord;
using game::HitShape;

gptr<HitRecord> R(uint32_t a) { return gptr<HitRecord>(a); }

class HitTest : public EnemyTest {};

TEST_F(HitTest, ShapeCentreCountsAKindZeroEntryAsTheOrigin) {
  const uint32_t list = kLists;
  const uint32_t sphere = kLists + 0x80;
  guest::write32(list, 0x01);
  guest::write32(list + 4, sphere);
  // For a kind-0 entry the second word is a radius in units, not an address, and the entry sits at
  // the origin. The centre is the mean of both entries: (2 + 0) / 2 = 1.
  guest::write32(list + 8, 0x80); // kind 0, last
  guest::write32(list + 12, 4);   // 4 units
  guest::write_float(sphere, 2.0f);
  guest::write_float(sphere + 4, 0.0f);
  guest::write_float(sphere + 8, 0.0f);
  guest::write_float(sphere + 12, 1.0f);
  const uint32_t r = record(0);
  // Dirties the flags first, so the zero read below must come from hitInit.
  guest::write16(r, 0xFFFF); // flags start cleared
  game::hitInit(R(r), 53, 40, 3, gptr<HitEntry>(list), gptr<HitEntry>(0));
  EXPECT_EQ(guest::read16(r + kHitFlags), 0);
  EXPECT_EQ(guest::read16(r + kHitPoints), 40);
  EXPECT_EQ(guest::read16(r + kHitMaxPoints), 40);
  EXPECT_EQ(guest::read16(r + kHitDamage), 3);
  EXPECT_EQ(guest::read8(r + kHitSlot), 255);
  EXPECT_EQ(guest::read8(r + kHitAttackSphere), 255);
  EXPECT_EQ(guest::read32(r + kHitShapeA + kShapeCount), 2u);
  EXPECT_EQ(guest::read_float(r + kHitShapeA + kShapeCentre), 1.0f);
  EXPECT_EQ(guest::read_float(r + kHitShapeA + kShapeCentre + 4), 0.0f);
  // max(1 + 1, 1 + 4 x 0.5)
  EXPECT_EQ(guest::read_float(r + kHitShapeA + kShapeRadius), 3.0f);
  // A null list is allowed and leaves the shape with no entries.
  EXPECT_EQ(guest::read32(r + kHitShapeB + kShapeEntries), 0u);
}

TEST_F(HitTest, FilingAtTheViewsEdges) {
  // The limits include the edge itself. With r = 2 and margins of 10 and 20, a sphere is still
  // filed at |x| = 12 and |y| = 22.
  struct Case {
    float x, y, z, r;
    uint16_t flags;
    bool filed;
  } cases[] = {
      {0, 0, 2, 2, 0, true},                  // |z + d| = r
      {0, 0, 2.5f, 2, 0, false},              // off the plane
      {12, 0, 0, 2, 0, true},                 // |x| = r + margin
      {0, -22, 0, 2, 0, true},                // |y| = r + margin
      {0, 22.5f, 0, 2, 0, false},             // past the margin
      {500, 500, 500, 1, 0x100, true},        // filed without the view test
  };
  for (const Case& c : cases) {
    game::hitListsClear();
    const uint32_t list = sphere_list(0, c.x, c.y, c.z, c.r);
    game::hitInit(R(record(0)), 53, 1, 1, gptr<HitEntry>(list), gptr<HitEntry>(0));
    // Must follow hitInit, which clears the flags; set any earlier, 0x100 would be lost and the
    // last case would fail the view test.
    guest::write16(record(0) + kHitFlags, c.flags);
    guest::write8(record(0) + kHitBits, 0x33);
    game::hitFile(3, R(record(0)));
    EXPECT_EQ(filed(3).size(), c.filed ? 1u : 0u) << c.x << " " << c.y << " " << c.z;
    // One sphere takes 16 bytes of the pool, and a record that is turned away takes none.
    EXPECT_EQ(guest::read32(kHitSphereNext), kHitSpherePool + (c.filed ? 16u : 0u));
    EXPECT_EQ(guest::read8(record(0) + kHitBits), c.filed ? 0x33 : 0) << "cleared when nothing is placed";
  }
}

TEST_F(HitTest, ManySphereShapeOutOfViewLeavesThePoolAndOneSphereShapeHasNoBound) {
  // The two spheres are bounded at x = 101 with radius 2, far beyond the limit of 2 + 10, so the
  // shape is rejected and neither pool moves.
  const uint32_t far = spheres_list(0, {{100, 0, 0, 1}, {102, 0, 0, 1}});
  // The bound of these two is centred at x = 1 with radius 1 + 1 = 2, the values read back below.
  const uint32_t near = spheres_list(1, {{0, 0, 0, 1}, {2, 0, 0, 1}});
  const uint32_t one = sphere_list(2, 1, 2, 0, 1);
  game::hitInit(R(record(0)), 53, 1, 1, gptr<HitEntry>(far), gptr<HitEntry>(far));
  game::hitFile(3, R(record(0)));
  EXPECT_TRUE(filed(3).empty());
  EXPECT_EQ(guest::read32(kHitSphereNext), kHitSpherePool);
  EXPECT_EQ(guest::read32(kHitFiledNext), kHitFiledPool);

  game::hitInit(R(record(1)), 53, 1, 1, gptr<HitEntry>(near), gptr<HitEntry>(one));
  game::hitFile(3, R(record(1)));
  // Pool layout of this filing: the bound of A at 0, its two spheres at 16 and 32, then the single
  // sphere of B at 48. B gets no bound, so its bounds pointer stays 0.
  const uint32_t e = kHitFiledPool;
  EXPECT_EQ(guest::read32(e + kFiledBoundsA), kHitSpherePool);
  EXPECT_EQ(guest::read32(e + kFiledSpheresA), kHitSpherePool + 16);
  EXPECT_EQ(guest::read_float(kHitSpherePool), 1.0f) << "bound at the centre";
  EXPECT_EQ(guest::read_float(kHitSpherePool + 12), 2.0f);
  EXPECT_EQ(guest::read32(e + kFiledBoundsB), 0u);
  EXPECT_EQ(guest::read32(e + kFiledSpheresB), kHitSpherePool + 48);
  EXPECT_EQ(guest::read_float(kHitSpherePool + 48 + 4), 2.0f);
  EXPECT_EQ(guest::read32(kHitFiledNext), kHitFiledPool + 28);
}

TEST_F(HitTest, TheSidewaysScreenTurnsPlacedSpheres) {
  guest::write8(game::core::kVerticalScreen, 0);
  const uint32_t list = sphere_list(0, 3, 4, 0, 1);
  game::hitInit(R(record(0)), 53, 1, 1, gptr<HitEntry>(list), gptr<HitEntry>(0));
  game::hitFile(3, R(record(0)));
  // The turn takes (x, y) to (-y, x), so (3, 4) is placed at (-4, 3).
  EXPECT_EQ(guest::read_float(kHitSpherePool), -4.0f);
  EXPECT_EQ(guest::read_float(kHitSpherePool + 4), 3.0f);
}

TEST_F(HitTest, AFullPoolDropsTheFilingAndAListWithoutAnEndTagIsBounded) {
  // Moves the next pointer to the end of the 2048 entries of 28 bytes, so the very next filing
  // finds no room.
  guest::write32(kHitFiledNext, kHitFiledPool + 28 * 2048);
  const uint32_t r = make(0, 53, 1, 1, 0, 0);
  guest::write8(r + kHitBits, 1);
  testing::internal::CaptureStderr();
  game::hitFile(3, R(r));
  EXPECT_TRUE(filed(3).empty());
  // A dropped filing also clears the hit bits, just as a record out of view does.
  EXPECT_EQ(guest::read8(r + kHitBits), 0);
  game::hitListsClear();
  // The clear above has freed the filed entries again, so now only the sphere pool is full. Its
  // pointer must not move beyond the end.
  guest::write32(kHitSphereNext, kHitSpherePool + 16 * 2048);
  game::hitFile(3, R(r));
  EXPECT_TRUE(filed(3).empty());
  EXPECT_EQ(guest::read32(kHitSphereNext), kHitSpherePool + 16 * 2048);
  // A list that never ends: every entry kind 0, no end bit, over zeroed memory.
  game::hitListsClear();
  const uint32_t open = 0x8C340000;
  // Writes more than 2048 entries, so that the count of 2048 checked below comes from the walk's
  // own bound and not from where the written entries stop.
  for (uint32_t i = 0; i < 2100; ++i) {
    guest::write32(open + 8 * i, 0x02);
    guest::write32(open + 8 * i + 4, 0);
  }
  game::hitInit(R(record(1)), 53, 1, 1, gptr<HitEntry>(open), gptr<HitEntry>(0));
  EXPECT_EQ(guest::read32(record(1) + kHitShapeA + kShapeCount), 2048u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("game: hit pool full"), std::string::npos);
  EXPECT_NE(said.find("no end tag"), std::string::npos);
}

TEST_F(HitTest, ThePassAppliesHits) {
  // Each row is one attacker with damage 3 against one target. A doubled hit takes 6, so 40
  // becomes 34; from 5 points it can take only 5. The score is ten times the points really taken,
  // 60 and 50 here, and armour still scores, but 0.
  struct Case {
    const char* what;
    uint8_t attacker_kind;
    uint16_t attacker_flags;
    uint8_t aim;
    uint8_t target_kind;
    uint16_t target_flags, target_hp;
    uint8_t slot;
    uint16_t hp_after;
    uint8_t target_bits, attacker_bits;
    int32_t score; // -1: none
    uint8_t sound;
    uint8_t gauge;
  } cases[] = {
      {"opposite polarity doubles", 2, 0x41, 255, 53, 0, 40, 255, 34, 2, 0x90, 60, 3, 255},
      {"doubled, capped", 2, 0x41, 255, 53, 0, 5, 255, 0, 2, 0x90, 50, 0, 255},
      {"same polarity, second player", 9, 0x41, 255, 53, 0, 40, 7, 37, 9, 0x90, 30, 2, 7},
      {"one point left: no sound", 1, 0x41, 255, 53, 0, 4, 255, 1, 1, 0x90, 30, 0, 255},
      {"armoured", 1, 0x41, 255, 53, 0x02, 40, 255, 40, 1, 0x10, 0, 1, 255},
      {"untouchable", 1, 0x41, 255, 53, 0x04, 40, 255, 40, 1, 0x00, -1, 0, 255},
      {"scores nothing", 1, 0x41, 255, 53, 0x08, 40, 255, 37, 1, 0x90, -1, 2, 255},
      {"needs 0x20", 1, 0x51, 255, 53, 0, 40, 255, 40, 0, 0x00, -1, 0, 255},
      {"has 0x20", 1, 0x51, 255, 53, 0x20, 40, 255, 37, 1, 0x90, 30, 2, 255},
      {"laser on slot 5 passes slot 4", 1, 0x101, 5, 53, 0, 40, 4, 40, 0, 0x00, -1, 0, 255},
      {"laser on slot 5 strikes it", 1, 0x101, 5, 53, 0, 40, 5, 37, 1, 0x90, 30, 0, 5},
      {"kind mask", 1, 0x41, 255, 0x21, 0, 40, 255, 40, 0, 0x00, -1, 0, 255},
  };
  for (const Case& c : cases) {
    game::hitListsClear();
    guest::write8(kHitSoundKind, 0);
    guest::write8(kHitSoundTimer, 1); // the sound waits a frame
    // The spheres have radius 1 and sit 1 apart, so they overlap in every row. Whether a hit lands
    // then depends on kinds, flags and slots alone.
    const uint32_t a = make(0, c.attacker_kind, 1, 3, 0, 0);
    // The flags and slots are set after make, since hitInit would put them back to 0 and 255.
    guest::write16(a + kHitFlags, c.attacker_flags);
    guest::write8(a + kHitAimSlot, c.aim);
    const uint32_t t = make(1, c.target_kind, c.target_hp, 0, 1, 0);
    guest::write16(t + kHitFlags, c.target_flags);
    guest::write8(t + kHitSlot, c.slot);
    // Shots go on list 2 and enemies on list 3, the pair of lists that the pass tests against each
    // other here.
    game::hitFile(2, R(a));
    game::hitFile(3, R(t));
    // A new double for each row, so its call count starts from zero.
    testkit::DispatchDouble score(kScoreAdd);
    score.direct();
    game::hitPass();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(guest::read16(t + kHitPoints), c.hp_after);
    EXPECT_EQ(guest::read8(t + kHitBits), c.target_bits);
    EXPECT_EQ(guest::read8(a + kHitBits), c.attacker_bits);
    if (c.score < 0) {
      EXPECT_TRUE(score.calls().empty());
    } else {
      ASSERT_EQ(score.calls().size(), 1u);
      // Bit 3 of the attacker's kind names the player who scores: kind 9 gives 1, kinds 1 and 2
      // give 0.
      EXPECT_EQ(score.calls()[0].words[0], (c.attacker_kind >> 3) & 1u);
      EXPECT_EQ(static_cast<int32_t>(score.calls()[0].words[1]), c.score);
    }
    EXPECT_EQ(guest::read8(kHitSoundKind), c.sound);
    EXPECT_EQ(guest::read8(kHitGaugeSlot), c.gauge);
    // A struck target carries the attacker's kind in its hit bits. Armoured and untouchable
    // targets count as struck as well, so the sphere numbers are set although no points are lost.
    const bool struck = c.target_bits != 0;
    EXPECT_EQ(guest::read8(a + kHitAttackSphere), struck ? 0 : 255);
    EXPECT_EQ(guest::read8(t + kHitStruckSphere), struck ? 0 : 255);
  }
}

TEST_F(HitTest, AnAbsorbedBulletStillStrikesTheShipAndOneAttackerCanEmptyATarget) {
  // An absorb field (list 1, kind 1), a bullet (list 4, kind 0x11), a ship
  // body of the same polarity (list 0, kind 0x71: struck by bits 0, 2).
  const uint32_t field = make(0, 1, 1, 5, 0, 0);
  const uint32_t bullet = make(1, 0x11, 1, 2, 0, 0);
  const uint32_t body = make(2, 0x71, 10, 0, 0, 0);
  game::hitFile(0, R(body));
  game::hitFile(1, R(field));
  game::hitFile(4, R(bullet));
  // Two shots at one enemy of 3 hit points: the first empties it, the second
  // passes it by.
  const uint32_t shot1 = make(3, 1, 1, 3, 0, 0);
  const uint32_t shot2 = make(4, 1, 1, 3, 0, 0);
  const uint32_t enemy = make(5, 53, 3, 0, 0, 0);
  game::hitFile(2, R(shot1));
  game::hitFile(2, R(shot2));
  game::hitFile(3, R(enemy));
  testkit::DispatchDouble score(kScoreAdd);
  score.direct();
  // One pass settles all the pairs. The field empties the bullet, yet the bullet still takes 2 of
  // the ship's 10 points: having no points left stops a record from being struck, not from
  // striking.
  game::hitPass();
  EXPECT_EQ(guest::read16(bullet + kHitPoints), 0);
  EXPECT_EQ(guest::read16(body + kHitPoints), 8);
  EXPECT_EQ(guest::read16(enemy + kHitPoints), 0);
  EXPECT_EQ(guest::read8(shot1 + kHitBits), 0x90);
  // The shots are tried in filing order, so shot1 takes all 3 points and shot2, finding the enemy
  // empty, keeps no hit bits.
  EXPECT_EQ(guest::read8(shot2 + kHitBits), 0);
}

TEST_F(HitTest, HitSoundsTakeRanksAndWaitFiveFrames) {
  const uint32_t p = 0x8C350000;
  guest::write_float(p, 7.0f);
  guest::write_float(p + 4, 8.0f);
  guest::write_float(p + 8, 9.0f);
  guest::write8(kHitSoundKind, 0);
  guest::write8(kHitSoundTimer, 0);
  // Zeroes the point so that an unwritten z can be told apart from a copied 9.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(kHitSoundPoint + i, 0);
  game::hitSoundRequest(2, gptr<float>(p));
  game::hitSoundRequest(1, gptr<float>(p + 4)); // never replaces
  EXPECT_EQ(guest::read8(kHitSoundKind), 2);
  EXPECT_EQ(guest::read_float(kHitSoundPoint), 7.0f);
  // A higher rank replaces the pending request along with its point, so x becomes 8, the value at
  // p + 4.
  game::hitSoundRequest(3, gptr<float>(p + 4));
  EXPECT_EQ(guest::read8(kHitSoundKind), 3);
  EXPECT_EQ(guest::read_float(kHitSoundPoint), 8.0f);
  EXPECT_EQ(guest::read_float(kHitSoundPoint + 8), 0.0f) << "z is not written";
  // Neither a lower rank nor the number 4, past the three sounds there are, may disturb the
  // pending 3.
  game::hitSoundRequest(2, gptr<float>(p));
  game::hitSoundRequest(4, gptr<float>(p));
  EXPECT_EQ(guest::read8(kHitSoundKind), 3);

  testkit::DispatchDouble effect(0x8C06C844);
  effect.direct();
  std::vector<int> played;
  for (int frame = 0; frame < 12; ++frame) {
    // Asks for rank 1 in each frame. In frame 0 the pending rank 3 wins and plays; the later
    // requests are held back until the wait runs out, so rank 1 is heard in frames 5 and 10.
    game::hitSoundRequest(1, gptr<float>(p));
    const size_t before = effect.calls().size();
    game::hitPass();
    if (effect.calls().size() > before)
      played.push_back(frame);
  }
  EXPECT_EQ(played, (std::vector<int>{0, 5, 10}));
  EXPECT_EQ(effect.calls()[0].words[0], kHitSoundPoint);
  // Ranks start at 1 and the sound table at 0, so rank 3 plays entry 2 and rank 1 plays entry 0.
  EXPECT_EQ(effect.calls()[0].words[1], kSounds[2]);
  EXPECT_EQ(effect.calls()[1].words[1], kSounds[0]);
}

TEST_F(HitTest, StartMakesTwoSurvivingTasksAndClears) {
  // Leaves stale values behind on purpose, so the zeros below prove that hitStart resets them.
  guest::write8(kSceneryCount, 3);
  guest::write8(kHitSoundKind, 2);
  guest::write32(kHitLists, 0x8C1D1590);
  game::hitStart();
  EXPECT_EQ(guest::read8(kSceneryCount), 0);
  EXPECT_EQ(guest::read8(kHitSoundKind), 0);
  EXPECT_EQ(guest::read32(kHitLists), 0u);
  // The first task on list 0 empties the lists from its draw slot, while the one on list 3 runs
  // the collision pass from its update slot. List heads are 8 bytes apart.
  const uint32_t clear = guest::read32(game::core::kTaskLists);
  ASSERT_NE(clear, 0u);
  EXPECT_EQ(guest::read32(clear + game::core::kTaskDraw), entry::kHitListsClear);
  EXPECT_EQ(guest::read8(clear + game::core::kTaskLevel), 200);
  const uint32_t pass = guest::read32(game::core::kTaskLists + 8 * 3);
  ASSERT_NE(pass, 0u);
  EXPECT_EQ(guest::read32(pass + game::core::kTaskUpdate), entry::kHitPass);
  EXPECT_EQ(guest::read8(pass + game::core::kTaskLevel), 200);
}

} // namespace
