// Target slots over frames: registration, release through state 2, the view
// byte from filing, aim totals and the laser's choice.
#include <gtest/gtest.h>

#include "game/enemies/tests/fixture.h"

namespace {

using namespace enemytest;
using namespace game::enemies;
using game::HitEntry;
using game::HitRecord;

// Follows target slots from registration to release, and the laser's choice among them. owner()
// makes a task whose data starts with a hit record and registers it, which takes a slot; hitFile
// then gives the slot its position and marks it in view, and laserTarget chooses among such slots.
// hitSlotsUpdate clears the view mark and moves ended owners towards a free slot, so a target has
// to be filed again after each update.
class SlotTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    game::hitSlotsInit();
  }
  // An owner task's data with a hit record registered in it.
  uint32_t owner(uint8_t kind, uint16_t hp, float x, float y) {
    const uint32_t T = game::taskCreate(0, 0, 64, 3);
    const uint32_t list = sphere_list(n_++, x, y, 0, 1);
    game::hitInitRegistered(gptr<void>(T), gptr<HitRecord>(T), kind, hp, 1, gptr<HitEntry>(0),
                            gptr<HitEntry>(list));
    return T;
  }
  uint8_t slot(uint32_t T) { return guest::read8(T + kHitSlot); }
  uint32_t n_ = 0;
};

TEST_F(SlotTest, TheTwoHundredAndFirstGetsNone) {
  // Slots are handed out in order from 0, and the owners lie 64 bytes apart so that no two share
  // an address.
  for (uint32_t n = 0; n < 200; ++n)
    ASSERT_EQ(game::hitRegister(gptr<void>(0x8C380000 + 64 * n)), n);
  const testkit::WriteSet writes;
  EXPECT_EQ(game::hitRegister(gptr<void>(0x8C390000)), 255);
  EXPECT_TRUE(writes.changes().empty());
}

TEST_F(SlotTest, AnEndingOwnerGoesThroughStateTwo) {
  const uint32_t A = owner(53, 40, 0, 0);
  EXPECT_EQ(slot(A), 0);
  EXPECT_TRUE(game::hitSlotUsed(0));
  game::taskEnd(A);
  // Release takes two updates: the first moves the slot to state 2, the second to 0. In between it
  // is neither used nor free, so B gets slot 1.
  game::hitSlotsUpdate();
  EXPECT_EQ(guest::read8(slot_at(0) + kSlotState), 2);
  EXPECT_FALSE(game::hitSlotUsed(0));
  const uint32_t B = owner(53, 40, 0, 0);
  EXPECT_EQ(slot(B), 1) << "a slot in state 2 is not free";
  game::hitSlotsUpdate();
  EXPECT_EQ(guest::read8(slot_at(0) + kSlotState), 0);
  EXPECT_EQ(game::hitRegister(gptr<void>(0x8C390000)), 0);
}

TEST_F(SlotTest, FilingKeepsThePositionAndTheViewByte) {
  const uint32_t A = owner(53, 40, 3, 4);
  EXPECT_FALSE(game::hitSlotTargetable(0));
  game::hitFile(3, gptr<HitRecord>(A));
  EXPECT_TRUE(game::hitSlotTargetable(0));
  const uint32_t at = game::hitSlotPosition(0);
  EXPECT_EQ(at, kTargetSlots + 16);
  EXPECT_EQ(guest::read_float(at), 3.0f);
  EXPECT_EQ(guest::read_float(at + 4), 4.0f);
  game::hitSlotsUpdate(); // not filed again this frame
  EXPECT_FALSE(game::hitSlotTargetable(0));
  // Filed again so that the view byte is set and flag 0x80 alone accounts for the refusal.
  game::hitFile(3, gptr<HitRecord>(A));
  guest::write16(A + kHitFlags, 0x80);
  EXPECT_FALSE(game::hitSlotTargetable(0)) << "0x80 keeps it from the lasers";
  // Slots past 199 name none.
  EXPECT_FALSE(game::hitSlotTargetable(230));
  EXPECT_FALSE(game::hitSlotUsed(230));
  const testkit::WriteSet writes;
  game::hitSlotAim(230, 1);
  EXPECT_TRUE(writes.changes().empty());
}

TEST_F(SlotTest, TheLaserPrefersTheNearestUncoveredTarget) {
  const uint32_t near = owner(53, 40, 0, 5);
  const uint32_t far = owner(54, 40, 0, 15);
  // Both must be filed before laserTarget is asked, since a slot not in view is no target.
  game::hitFile(3, gptr<HitRecord>(near));
  game::hitFile(3, gptr<HitRecord>(far));
  const uint32_t p = 0x8C350000;
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(p + i, 0);
  EXPECT_EQ(game::laserTarget(gptr<float>(p), 0), 0);
  // Two lasers of the other polarity: 20 + 20 covers 40 hit points.
  game::hitSlotAim(0, 2);
  game::hitSlotAim(0, 2);
  EXPECT_EQ(guest::read16(slot_at(0) + kSlotAimTotal), 40);
  // Slot 0's aim total has reached its 40 hit points, so the laser passes over it for slot 1,
  // though that is 15 away instead of 5.
  EXPECT_EQ(game::laserTarget(gptr<float>(p), 0), 1);
  game::hitSlotAim(1, 2); // same polarity as kind 54: +10
  game::hitSlotAim(1, 2);
  game::hitSlotAim(1, 2);
  game::hitSlotAim(1, 2);
  EXPECT_EQ(guest::read16(slot_at(1) + kSlotAimTotal), 40);
  EXPECT_EQ(game::laserTarget(gptr<float>(p), 0), 0) << "all covered: the nearest";
  // Takes back the 20 that one such laser added: 40 becomes 20.
  game::hitSlotUnaim(0, 2);
  EXPECT_EQ(guest::read16(slot_at(0) + kSlotAimTotal), 20);
  // From (0, 10) both lie 5 away: the lower slot wins the tie, unless the
  // weight doubles the one below the point.
  guest::write_float(p + 4, 10.0f);
  game::hitSlotUnaim(0, 2);
  // Polarity 1 is the opposite of kind 54's, so this takes off 20 rather than 10. Slot 1 drops
  // from 40 to 20 and both targets are uncovered again, leaving distance to decide.
  game::hitSlotUnaim(1, 1);
  EXPECT_EQ(guest::read16(slot_at(1) + kSlotAimTotal), 20);
  EXPECT_EQ(game::laserTarget(gptr<float>(p), 0), 0);
  // With the weight, the target at y 5, below the point at y 10, counts as farther than the one at
  // y 15.
  EXPECT_EQ(game::laserTarget(gptr<float>(p), 1), 1);
  guest::write16(near + kHitFlags, 0x80);
  guest::write16(far + kHitFlags, 0x80);
  // 255 means no target, the same value hitRegister gives when no slot is free.
  EXPECT_EQ(game::laserTarget(gptr<float>(p), 0), 255);
}

} // namespace
