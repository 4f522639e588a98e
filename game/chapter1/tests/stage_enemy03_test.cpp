// Enemy 03 with its pair watch and attacks, the ring and its enemies, the
// orbiters and the circlers.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "game/chapter1/chapter1.h"
#include "game/chapter1/tests/stage_fixture.h"
#include "testkit/random_draws.h"
#include "game/core/core.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace {

using namespace ch1test;

// Address of the callee the watch calls when its count runs out; the tests put a double there so
// that its calls can be counted.
constexpr uint32_t kSwayWave = testkit::callee::kSwayWave;
// The update address that tells an enemy 03 from the watch, orbiters and ring members sharing list
// 3.
constexpr uint32_t kEnemy03Update = 0x8C08C4C8;

// Base for the tests of all these tasks. SetUp fills the literals and the two-entry set-up table
// the guest code reads, so the expected numbers below (radius 8, radius 30, marks 100 and 200)
// follow from here and change with it.
class Enemy03Test : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    image->code_table(0x8C0D4AA4, {0x8C08BC38, 0x8C08C45C}, "enemy 03's set-ups");
    lit(0x8C08C6F8, 100.0f); // the comeback's scroll mark
    lit(0x8C08B4B8, 200.0f); // the watch's
    lit(0x8C08B854, 0.5f);
    lit(0x8C08CBB4, 8.0f);  // orbit radius
    lit(0x8C08C034, 30.0f); // ring radius
    lit(0x8C08C0B0, 1.0f);
    // word takes raw bits, so the float goes in as its bit pattern, 0x42700000, and not as the
    // integer 60. An attack-one enemy's ring is later expected to hold 60 at ring + 8.
    word(0x8C08C4BC, std::bit_cast<uint32_t>(60.0f));
    word(0x8C08C4C0, 0);
  }
  // A parameter block: start (0, 100, 0), target (40, 50, 0), the attack kind.
  uint32_t params(uint32_t i, uint8_t attack) {
    // The attack kind at byte 63 has to be 0 or 1, since the set-up table has two entries. Tests
    // that need two enemies at once pass different values of i, so that the second does not
    // overwrite the first one's block.
    const uint32_t p = block(i);
    guest::write_float(p + 4, 100.0f);
    guest::write_float(p + 24, 40.0f);
    guest::write_float(p + 28, 50.0f);
    guest::write8(p + 63, attack);
    return p;
  }
  // A task that has ended can stay listed with a non-zero countdown, so the update address alone
  // would also count enemies that died in the last frame. The result keeps the list's order, which
  // the tests rely on when they index it.
  std::vector<uint32_t> enemies03() {
    std::vector<uint32_t> out;
    for (uint32_t t : tasks(3))
      if (guest::read32(t - 24 + 4) == kEnemy03Update && countdown(t) == 0)
        out.push_back(t);
    return out;
  }
  // Only empties the 16-bit life at e + 48. The enemy reacts in its own next update, so a frame or
  // a direct update has to follow before any effect of the death can be seen.
  static void kill(uint32_t e) { guest::write16(e + 48, 0); }
};

TEST_F(Enemy03Test, FourLivesDestroyedStartTheSwayWaveAndComebacksApproachFromTheFirstEnd) {
  for (uint32_t i = 0; i < 2; ++i) {
    // Two 64-byte blocks that differ in the sign of the target's x, 40 and -40. Words 3 to 5 are
    // written as integer zeros, the others as float bits.
    const float words[] = {0.0f, 100.0f, 0.0f, 0, 0, 0, i == 0 ? 40.0f : -40.0f, 50.0f, 0.0f};
    for (uint32_t k = 0; k < 9; ++k)
      word(0x8C0D48D8 + 64 * i + 4 * k, k >= 3 && k < 6 ? 0 : std::bit_cast<uint32_t>(words[k]));
    // Clearing the tail sets bytes 56 to 63 to zero too, which makes both enemies first lives
    // (byte 62) with attack kind 0 (byte 63).
    for (uint32_t k = 36; k < 64; k += 4)
      word(0x8C0D48D8 + 64 * i + k, 0);
  }
  direct_double(kSwayWave);
  game::ch1Enemy03Pair();
  const uint32_t watch = tasks(3).at(0);
  // The count covers two first lives and two comebacks. Each death takes one off: 4, then 2 once
  // the firsts are dead, then 0 after the comebacks.
  EXPECT_EQ(guest::read8(watch), 4);
  auto firsts = enemies03();
  ASSERT_EQ(firsts.size(), 2u);
  EXPECT_EQ(guest::read32(firsts[0] + 124), 96u);
  // The first approach: the phase passes 0x8000 after 0x8000 / 96 + 1 updates.
  frames(0x8000 / 96 + 1);
  // 341 * 96 = 32736 is still short of 32768, while 342 * 96 = 32832 is past it, so state 2 begins
  // in the 342nd update.
  ASSERT_EQ(guest::read8(firsts[0] + 105), 2);
  // The end point has to be read while the first enemy still stands on it; its comeback is
  // expected to take these coordinates as its target.
  const float end_x = guest::read_float(firsts[0] + 4), end_y = guest::read_float(firsts[0] + 8);
  for (uint32_t e : firsts)
    kill(e);
  frame();
  EXPECT_EQ(guest::read8(watch), 2);
  auto comebacks = enemies03();
  ASSERT_EQ(comebacks.size(), 2u);
  EXPECT_EQ(guest::read8(comebacks[0] + 108), 1);
  // Three times the first life's 96, so a phase reaches 0x8000 after 114 updates instead of 342
  // (114 * 288 = 32832).
  EXPECT_EQ(guest::read32(comebacks[0] + 124), 288u);
  EXPECT_EQ(guest::read32(comebacks[0] + 448), watch);
  // The enemy keeps its own copy of the parameter block at e + 128, so + 24 and + 28 are the
  // copied target x and y and + 4 is the start's y.
  EXPECT_EQ(guest::read_float(comebacks[0] + 128 + 24), end_x);
  EXPECT_EQ(guest::read_float(comebacks[0] + 128 + 28), end_y);
  EXPECT_EQ(guest::read_float(comebacks[0] + 128 + 4), 100.0f); // the start as before
  for (uint32_t e : comebacks)
    kill(e);
  frame();
  // The count reaches 0 in this frame, but the watch acts on it one frame later. That is why the
  // wave is counted as 0 first and as 1 only after another frame.
  EXPECT_EQ(guest::read8(watch), 0);
  EXPECT_TRUE(enemies03().empty()); // a comeback is never replaced
  EXPECT_EQ(count(kSwayWave), 0u);
  frame();
  EXPECT_EQ(count(kSwayWave), 1u);
  EXPECT_EQ(countdown(watch), 1);
  EXPECT_EQ(count(fn::kEnemyKill), 4u);
}

TEST_F(Enemy03Test, ACreateTakesEachByteOfItsBlockFromItsOwnOffset) {
  const uint32_t p = params(0, 0);
  // Values are spread so that a byte read from a neighbour's offset shows up: 13 has to arrive in
  // the wait timer, 0x20 in the orbiters' angle and the last 1 in the life number.
  const uint8_t bytes[] = {1, 13, 0x20, 3, 5, 6, 1}; // 56 to 62; 63 is the attack kind, 0
  for (uint32_t k = 0; k < 7; ++k)
    guest::write8(p + 56 + k, bytes[k]);
  const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(p));
  ASSERT_NE(e, 0u);
  EXPECT_EQ(guest::read8(e + 42), 54) << "polarity";
  EXPECT_EQ(guest::read8(e + 108), 1) << "life number";
  EXPECT_EQ(guest::read32(e + 124), 288u) << "a second life's approach";
  EXPECT_EQ(guest::read8(e + 104), 0);
  EXPECT_EQ(guest::read32(guest::read32(e + 452) + 144), 0x8C08B530u);
  // The pointer at e + 192 leads to the enemy's own copy and not to the caller's block, so the
  // caller may reuse its block after the create.
  EXPECT_EQ(guest::read32(e + 192), e + 128);
  for (uint32_t k = 0; k < 64; k += 4)
    EXPECT_EQ(guest::read32(e + 128 + k), guest::read32(p + k)) << k;
  // The orbiters start at byte 58's angle and half a turn on, in the enemy's polarity.
  const std::vector<uint32_t> list = tasks(3);
  // The enemy comes first, then its two orbiters. Byte 58 is the high byte of a 16-bit angle: 0x20
  // * 256 = 0x2000, and half a turn more gives 0xA000. No frame has run yet, so neither angle has
  // moved.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(guest::read32(list[1] + 124 + 8), 0x2000u);
  EXPECT_EQ(guest::read32(list[2] + 124 + 8), 0xA000u);
  EXPECT_EQ(guest::read8(list[1] + 42), 54);
  // The approach's end starts the wait timer at byte 57.
  for (int n = 0; n < 200 && guest::read8(e + 105) < 2; ++n)
    frame();
  // The loop stops in the very frame that brings state 2, so the timer is read before a later
  // update can change it. Reaching the cap of 200 without that state fails here.
  ASSERT_EQ(guest::read8(e + 105), 2);
  EXPECT_EQ(guest::read32(e + 112), 13u);
}

TEST_F(Enemy03Test, TheWatchEndsAtItsMarkWithoutTheSwayWaveAndLateDeathsMakeNoComeback) {
  direct_double(kSwayWave);
  // The watch is made by hand, without its pair, so the count has to be set and the enemy linked
  // to it through e + 448.
  const uint32_t watch = game::taskCreate(0x8C08B47C, 0, 1, 3);
  guest::write8(watch, 4);
  const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(0, 0)));
  guest::write32(e + 448, watch);
  // 150 lies between the two marks, 100 for comebacks and 200 for the watch. The death is
  // therefore still counted, 4 to 3, but brings no new enemy, and the watch goes on.
  guest::write_float(game::stage::kScrollPosition, 150.0f); // past the comeback mark
  kill(e);
  frame();
  EXPECT_EQ(guest::read8(watch), 3);
  EXPECT_TRUE(enemies03().empty());
  guest::write8(watch, 0);
  // An empty count and a passed mark now hold together. Alone, the empty count would start the
  // sway wave; with the scroll past 200 the watch ends without it.
  guest::write_float(game::stage::kScrollPosition, 250.0f); // the mark is tested first
  frame();
  EXPECT_EQ(count(kSwayWave), 0u);
  EXPECT_EQ(countdown(watch), 1);
}

TEST_F(Enemy03Test, TheRingLinkTakesPrecedenceOverTheWatchAndALostRingTurnsTheEnemy) {
  const uint32_t watch = game::taskCreate(0x8C08B47C, 0, 1, 3);
  guest::write8(watch, 4);
  const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(0, 1)));
  ASSERT_NE(e, 0u);
  // A create with attack kind 1 also makes a ring and keeps its link at e + 444. With kind 0 the
  // enemy gets orbiters instead.
  const uint32_t ring = guest::read32(e + 444);
  ASSERT_NE(ring, 0u);
  EXPECT_EQ(guest::read8(e + 104), 1);
  EXPECT_EQ(guest::read32(e + 440), 0x8C08C1BCu);
  EXPECT_EQ(guest::read_float(ring + 8), 60.0f);
  guest::write32(e + 448, watch);
  // The ring's task ending: the link is cleared and the enemy turns toward the player by
  // at most its spin rate.
  guest::write32(e + 120, 5);
  game::taskEnd(ring);
  testkit::DispatchDouble turn(fn::kAngleTurnTowardPlayer);
  turn.direct().returns(0x1234);
  // Calling the update directly runs this one enemy without the rest of the list, so the single
  // recorded turn call can only be its own.
  game::ch1Enemy03Update(gptr<void>(e), gptr<game::NJS_POINT3>(0), 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  // Once the ring has ended its memory is no longer the enemy's to read, so the link has to be 0
  // before the next update.
  EXPECT_EQ(guest::read32(e + 444), 0u);
  ASSERT_EQ(turn.calls().size(), 1u);
  EXPECT_EQ(turn.calls()[0].words[3], 5u);
  // With a ring link, the death tells the ring and leaves the watch alone.
  const uint32_t e2 = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(1, 1)));
  const uint32_t ring2 = guest::read32(e2 + 444);
  guest::write32(e2 + 448, watch);
  kill(e2);
  game::ch1Enemy03Update(gptr<void>(e2), gptr<game::NJS_POINT3>(0), 0, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  // The byte at ring + 1 is the ring's signal to start moving; the ring test below sets the same
  // byte by hand. The watch staying at 4 shows that the death was not counted twice.
  EXPECT_EQ(guest::read8(ring2 + 1), 1);
  EXPECT_EQ(guest::read8(watch), 4);
  EXPECT_EQ(countdown(e2), 1);
  // The first enemy, which lost its ring, lives on. The second is left out because its countdown
  // is already running.
  EXPECT_EQ(enemies03().size(), 1u);
}

TEST_F(Enemy03Test, RingMembersStartApartAndTheRingRunsItsStates) {
  lit(0x8C08BF14, 0.5f);
  lit(0x8C08BF18, 40.0f);
  lit(0x8C08BF1C, 1.0f);
  lit(0x8C08BF28, 10.0f);
  lit(0x8C08BF2C, 0.5f);
  lit(0x8C08BF30, 1000.0f);
  const uint32_t b = block();
  guest::write_float(b, 60.0f);
  guest::write_float(b + 8, 4.0f);  // the start's depth
  guest::write_float(b + 32, 8.0f); // the target's
  const uint32_t ring = game::ch1RingCreate(gptr<raw_word<uint32_t, float>>(b));
  ASSERT_NE(ring, 0u);
  const auto members = tasks(3);
  ASSERT_EQ(members.size(), 12u);
  // Twelve members share a full turn: 0x10000 / 12 is cut to 0x1555 = 5461, so the last gap is 4
  // units wider. The byte at x + 1 staggers them by 16, up to 11 * 16 = 176, which still fits a
  // byte. Polarity changes after every third member: 0 to 2 have 53, 3 to 5 have 54, and so on.
  for (uint32_t i = 0; i < 12; ++i) {
    const uint32_t x = members[i] + 124;
    EXPECT_EQ(guest::read32(x + 8), i * 0x1555);
    EXPECT_EQ(guest::read8(x + 1), i * 16);
    EXPECT_EQ(guest::read8(members[i] + 42), (i / 3) % 2 == 0 ? 53 : 54);
    EXPECT_EQ(guest::read32(members[i] + 116), 0x8C08C0B4u);
  }
  // A member's place comes from its own angle plus the ring's common angle at ring + 28, at radius
  // 30 around the ring's x of 60. It is set at the create, before any update.
  const uint32_t a = guest::read32(members[1] + 124 + 8) + guest::read32(ring + 28);
  EXPECT_EQ(guest::read_float(members[1] + 4), game::njSin(static_cast<int32_t>(a)) * 30.0f + 60.0f);
  // The slide's phase steps by 0x140 and its x eases in from the start's.
  game::ch1RingUpdate(gptr<uint8_t>(ring));
  EXPECT_EQ(guest::read32(ring + 4), 0x140u);
  // Floats are compared exactly, so the product keeps this order of operations; another grouping
  // could round differently in the last bit.
  EXPECT_EQ(guest::read_float(ring + 8), ((game::njCos(0x140) + 1.0f) * 60.0f) * 0.5f);
  int updates = 1;
  while (guest::read8(ring) == 0 && updates < 1000)
    game::ch1RingUpdate(gptr<uint8_t>(ring)), ++updates;
  // With a step of 320, 102 updates give 32640 and the 103rd gives 32960, past 0x8000. The count
  // starts at 1 for the update already made above.
  EXPECT_EQ(updates, 103);
  EXPECT_EQ(guest::read_float(ring + 8), 0.0f);
  EXPECT_EQ(guest::read_float(ring + 36), 0.0f);
  // Does by hand what the death of a linked enemy does, and so starts the move toward the target.
  guest::write8(ring + 1, 1);
  updates = 0;
  int eased = 0;
  while (guest::read8(ring) == 1 && updates < 1000) {
    game::ch1RingUpdate(gptr<uint8_t>(ring)), ++updates;
    const int32_t phase = static_cast<int32_t>(guest::read32(ring + 4));
    if (updates == 1) {
      EXPECT_EQ(phase, 0x120) << "the move's phase step";
    }
    // The update that finishes the move is left out, because its phase is past 0x8000, where the
    // cosine would rise again.
    if (guest::read8(ring) == 1 && phase < 0x8000) {
      // The centre eases from the start to the target, in depth too.
      const float t = (game::njCos(phase) + 1.0f) * 0.5f, u = 1.0f - t;
      // t falls from 1 to 0 as the phase goes from 0 to 0x8000, so the weight passes from ring +
      // 44 to ring + 56. std::fma rounds once; a separate multiply and add would round twice and
      // could miss the exact value.
      ASSERT_EQ(guest::read_float(ring + 16), std::fma(guest::read_float(ring + 56), u, t * guest::read_float(ring + 44)))
          << updates;
      ++eased;
    }
  }
  // 113 * 288 = 32544 is short of 0x8000 and 114 * 288 = 32832 is past it.
  EXPECT_EQ(updates, 114);
  // Makes sure the comparison inside the loop really ran; without it a ring that skipped the
  // easing could pass unnoticed.
  EXPECT_GT(eased, 50);
  EXPECT_EQ(guest::read32(ring + 32), 128u + 4 * 96);
  updates = 0;
  while (guest::read8(ring) == 2 && updates < 1000)
    game::ch1RingUpdate(gptr<uint8_t>(ring)), ++updates;
  EXPECT_EQ(updates, 32);
  // Once the ring's task ends, its members vanish on their next update.
  game::taskEnd(ring);
  EXPECT_EQ(game::ch1RingEnemyBehaviour(static_cast<int32_t>(members[0])), 1u);
}

TEST_F(Enemy03Test, NoRingTaskMeansNoMembersReadingNearZero) {
  testkit::AllocationSwitch heap;
  // The very first allocation fails, which is the ring's own task. The create then has to return 0
  // before making members, since each of them would take its centre through a link to address 0.
  heap.fail_after(0);
  const uint32_t b = block();
  EXPECT_EQ(game::ch1RingCreate(gptr<raw_word<uint32_t, float>>(b)), 0u);
  EXPECT_TRUE(tasks(3).empty());
  EXPECT_TRUE(tasks(4).empty());
}

TEST_F(Enemy03Test, OrbitersFollowTheCentreFireWhenItAttacksAndDriftOnceItEnds) {
  lit(0x8C08CAE8, 3.0f);
  lit(0x8C08CAF0, 2.0f);
  lit(0x8C08CAF4, 0.5f);
  lit(0x8C08CAF8, 1.0f);
  // A bare task without an update serves as the centre. The test moves it by hand through its
  // position at + 4 and its state at + 105, where 1 is the approach and 2 the attack.
  const uint32_t centre = game::taskCreate(0, 0, 128, 3);
  guest::write_float(centre + 4, 10.0f);
  guest::write_float(centre + 8, 20.0f);
  guest::write_float(centre + 12, 0.0f);
  guest::write8(centre + 105, 1);
  game::ch1OrbiterCreate(1, raw_word<uint32_t, float>(centre), raw_word<uint32_t, float>(0x4000u));
  const uint32_t o = tasks(3).at(1);
  EXPECT_EQ(guest::read8(o + 42), 54);
  EXPECT_EQ(guest::read8(o + 105) & 8, 8);
  game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f);
  EXPECT_EQ(guest::read32(o + 124 + 8), 0x4000u - 256); // kind 54 turns backwards
  const uint32_t angle = 0x4000 - 256;
  // The angle is stepped first and the place taken from the new angle, at radius 8 around the
  // centre's x of 10.
  EXPECT_EQ(guest::read_float(o + 4), game::njSin(angle) * 8.0f + 10.0f);
  guest::write_float(centre + 4, 12.0f);
  guest::write8(centre + 105, 2); // attacking: state 1, without copying the centre this frame
  game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f);
  EXPECT_EQ(guest::read8(o + 104), 1);
  EXPECT_EQ(guest::read_float(o + 124 + 12), 10.0f);
  for (int i = 0; i < 127; ++i)
    game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f);
  EXPECT_EQ(count(fn::kBulletFire), 0u);
  // The centre ends just before the update that is due to fire. The shot and the change to state 2
  // both come from that one update, so the shot must not depend on the centre being alive.
  game::taskEnd(centre); // the 128th update still fires, then sees the end
  game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f);
  ASSERT_EQ(count(fn::kBulletFire), 1u);
  // Bullet kind 34 goes with polarity 54; the circler further down, like the first enemy 04, fires
  // kind 17.
  EXPECT_EQ(calls(fn::kBulletFire)[0].words[0], 34u);
  EXPECT_EQ(guest::read8(o + 104), 2);
  const float y = guest::read_float(o + 124 + 16);
  game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f);
  EXPECT_EQ(guest::read_float(o + 124 + 16), y + 0.5f);
  // Together with the update above this makes nine drift updates. At 0.5 each the speed would be
  // 4.5, so 2.0 can only be the cap.
  for (int i = 0; i < 8; ++i)
    game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f);
  EXPECT_EQ(guest::read_float(o + 124 + 56), 2.0f) << "the drift's speed stops at its cap";
  guest::write8(o, 63);
  EXPECT_EQ(game::ch1OrbiterBehaviour(gptr<char>(o), 0.0f, 0.0f), 1u);
  EXPECT_EQ(guest::read32(0x8C08CAFC), 0x8C08C8CCu);
}

TEST_F(Enemy03Test, CirclersEnterSwingSixHalfTurnsFiringThreeTimesAndLeave) {
  lit(0x8C08CF08, 2.0f);
  lit(0x8C08CF0C, 30.0f);
  lit(0x8C08CF14, 0.0f);
  lit(0x8C08CF1C, 6.0f);
  lit(0x8C08CE20, 0.5f);
  lit(0x8C08CE28, 3.0f);
  lit(0x8C08CE30, 2.0f);
  lit(0x8C08CE34, 0.25f);
  lit(0x8C08CE38, 1.0f);
  const uint32_t p = block();
  guest::write_float(p + 24, -20.0f);
  guest::write_float(p + 28, 40.0f);
  guest::write8(p + 57, 0x40);
  uint32_t c = 0;
  {
    // Lives only for the create, so the fixed draws do not reach the updates that follow.
    const testkit::RandomDraws draws; // the start's random depth part is 0.0
    c = game::ch1CirclerCreate(gptr<raw_word<uint32_t, float>>(p));
  }
  ASSERT_NE(c, 0u);
  EXPECT_EQ(guest::read32(c + 124 + 8), 0x4000u);
  // The entry starts at twice the end's x, 30 above it, at depth 0; the centre there.
  std::vector<float> centre_start_end;
  for (uint32_t k = 12; k < 48; k += 4)
    centre_start_end.push_back(guest::read_float(c + 124 + k));
  EXPECT_EQ(centre_start_end, (std::vector<float>{-40.0f, 70.0f, 0.0f, -40.0f, 70.0f, 0.0f, -20.0f, 40.0f, 0.0f}));
  std::vector<int> swings;
  direct_double(fn::kBulletFire).answers([&](const CallArgs&) {
    // The half-turn count is read inside the call because it has moved on by the time the loop
    // returns.
    swings.push_back(guest::read8(c + 124));
    return CallResult{};
  });
  guest::write8(c, 63); // out of view during the entry does not end it
  std::vector<int> lengths;
  int n = 0, state = 0, total = 0;
  while (guest::read8(c + 104) != 3 && total < 2000) {
    EXPECT_EQ(game::ch1CirclerBehaviour(gptr<char>(c), 0.0f, 0.0f), 0u);
    ++n;
    // The entry lasts 257 updates, so the circler is put back in view at 200, while being out of
    // view is still ignored. Later on the same 63 makes it end.
    if (++total == 200)
      guest::write8(c, 0);
    if (guest::read8(c + 104) != state) {
      lengths.push_back(n);
      n = 0;
      state = guest::read8(c + 104);
    }
  }
  // One entry of 257 updates, then six pairs of 34 and 32: thirteen state changes in 257 + 6 * 66
  // = 653 updates, well under the cap of 2000. Shots fall in every second half turn, 1, 3 and 5.
  EXPECT_EQ(lengths, (std::vector<int>{257, 34, 32, 34, 32, 34, 32, 34, 32, 34, 32, 34, 32}));
  EXPECT_EQ(swings, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(calls(fn::kBulletFire).at(0).words[0], 17u);
  EXPECT_EQ(guest::read_float(c + 124 + 12), -20.0f); // the centre landed on the end point
  game::ch1CirclerBehaviour(gptr<char>(c), 0.0f, 0.0f);
  EXPECT_EQ(guest::read_float(c + 124 + 12), -20.25f); // leaves away from x = 0
  guest::write8(c, 63);
  EXPECT_EQ(game::ch1CirclerBehaviour(gptr<char>(c), 0.0f, 0.0f), 1u);
}

} // namespace

namespace {

TEST_F(Enemy03Test, AttackZeroCycleFiresTwoVolleysThenEightBurstsAndClosesWithFollowEffects) {
  // Each of the 19 entries holds only an angle, 16 times its index, so the angle of a recorded
  // shot tells which entry it came from.
  for (uint32_t i = 0; i < 19; ++i)
    for (uint32_t k = 0; k < 4; ++k)
      word(0x8C0D4958 + 16 * i + 4 * k, k == 3 ? 16 * i : 0);
  lit(0x8C08BA64, 2.0f);
  lit(0x8C08BB40, 0.5f);
  lit(0x8C08BB44, 1.0f);
  lit(0x8C08B9C0, 100.0f);
  const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(0, 0)));
  ASSERT_NE(e, 0u);
  guest::write_float(e + 4, 5.0f);
  guest::write32(e + 32, 0x100);
  guest::write8(e + 105, 3);
  guest::write8(e + 106, 0); // as the approach's end leaves it
  guest::write32(e + 112, 0);
  std::vector<uint32_t> burst_angles;
  std::vector<float> burst_speeds;
  direct_double(fn::kBulletSpriteFireAt10508).answers([&](const CallArgs& a) {
    burst_angles.push_back(a.int_words[2]);
    burst_speeds.push_back(std::bit_cast<float>(a.float_words[0]));
    return CallResult{};
  });
  // The timer runs from 0 to 192, which takes 193 calls; the last one closes the cycle and returns
  // the enemy to state 2.
  for (int call = 0; call < 193; ++call)
    game::ch1Enemy03Move0(gptr<int>(e), 0.0f, 0.0f);
  ASSERT_EQ(count(fn::kBulletFireAt10308), 30u);
  EXPECT_EQ(calls(fn::kBulletFireAt10308)[0].words[0], 17u);
  EXPECT_EQ(calls(fn::kBulletFireAt10308)[0].words[1], e + 200 + 12 * 4);
  // 16 * 4 shows that the volley starts at entry 4, and the point at e + 200 + 12 * 4 is the
  // matching fifth one, at 12 bytes a point. 0x100 is the enemy's own angle. Entries 0 to 3 belong
  // to the bursts.
  EXPECT_EQ(calls(fn::kBulletFireAt10308)[0].words[2], 16u * 4 + 0x100);
  ASSERT_EQ(burst_angles.size(), 32u);
  for (uint32_t n = 0; n < 8; ++n)
    for (uint32_t i = 0; i < 4; ++i) {
      // Each burst turns by 512 against the last, from 0x800 at n = 0 to 0x800 - 7 * 512 = -0x600
      // at n = 7. Negative sums wrap in 32 bits on both sides of the comparison. The speed grows
      // from 1.0 to 0.5 * 7 + 1 = 4.5.
      EXPECT_EQ(burst_angles[4 * n + i], 16 * i + 0x800 - 512 * n + 0x100) << n << " " << i;
      EXPECT_EQ(burst_speeds[4 * n + i], 0.5f * static_cast<float>(n) + 1.0f);
    }
  EXPECT_EQ(count(fn::kEffectFollowScaled), 34u);
  std::vector<uint32_t> sounds;
  for (const auto& c : calls(fn::kSoundEffect))
    sounds.push_back(c.words[1]);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{18, 18, 259}));
  EXPECT_EQ(guest::read_float(e + 432), 0.0f);
  EXPECT_EQ(guest::read8(e + 106), 1);
  EXPECT_EQ(guest::read8(e + 105), 2);
}

TEST_F(Enemy03Test, AfterItsBurstsTheCycleUnwindsItsTurnByOneAnUpdate) {
  const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(0, 0)));
  ASSERT_NE(e, 0u);
  guest::write8(e + 105, 3);
  // At 100 the four calls stay clear of the cycle's end at 192. The turn stops at 0 and does not
  // run on below it.
  guest::write32(e + 112, 100); // past the bursts
  guest::write32(e + 120, 2);
  guest::write32(e + 32, 0x1000);
  std::vector<std::pair<int32_t, uint32_t>> seen; // turn, angle
  for (int call = 0; call < 4; ++call) {
    game::ch1Enemy03Move0(gptr<int>(e), 0.0f, 0.0f);
    seen.push_back({static_cast<int32_t>(guest::read32(e + 120)), guest::read32(e + 32)});
  }
  // Attack zero keeps its angle: its bursts' angles build on it.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, uint32_t>>{{1, 0x1000}, {0, 0x1000}, {0, 0x1000}, {0, 0x1000}}));
}

// Past the scroll mark the cycle's end sends the enemy away instead: it
// speeds up to its most and rolls with its speed, clockwise on either side,
// moving away from x = 0, until its draw finds it out of view.
TEST_F(Enemy03Test, PastTheMarkTheCycleEndSendsTheEnemyAwayRollingWithItsSpeed) {
  lit(0x8C08B9C0, 100.0f);
  lit(0x8C08BC10, 0.25f);   // the leaving speed's most
  lit(0x8C08BC14, 0.125f);  // its step
  lit(0x8C08BC18, 1024.0f); // the roll per unit of speed
  guest::write_float(game::stage::kScrollPosition, 150.0f);
  for (const float x : {5.0f, -5.0f}) {
    SCOPED_TRACE(x);
    const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(0, 0)));
    ASSERT_NE(e, 0u);
    guest::write_float(e + 4, x);
    guest::write8(e + 105, 3);
    // 192 is the cycle's last count, so one call decides what follows: state 4 here, with the
    // scroll at 150 past the mark of 100, and state 2 in the attack-zero test above.
    guest::write32(e + 112, 192);
    game::ch1Enemy03Move0(gptr<int>(e), 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(e + 105), 4);
    EXPECT_EQ(guest::read_float(e + 428), 0.0f);
    guest::write8(e + 0, 0); // in view
    std::vector<int32_t> rolls;
    std::vector<float> xs;
    for (int call = 0; call < 3; ++call) {
      game::ch1Enemy03Move0(gptr<int>(e), 0.0f, 0.0f);
      rolls.push_back(static_cast<int32_t>(guest::read32(e + 36)));
      xs.push_back(guest::read_float(e + 4));
    }
    // The speed grows by 0.125 before it is used and stops at 0.25, which gives rolls of 128, 256
    // and 256. The moves add up to 0.125, 0.375 and 0.625, all exact in binary, so plain equality
    // holds.
    EXPECT_EQ(rolls, (std::vector<int32_t>{-128, -256, -256}));
    const float away = x > 0.0f ? 1.0f : -1.0f;
    EXPECT_EQ(xs, (std::vector<float>{x + away * 0.125f, x + away * 0.375f, x + away * 0.625f}));
    guest::write8(e + 0, 1); // out of view: it ends
    game::ch1Enemy03Move0(gptr<int>(e), 0.0f, 0.0f);
    EXPECT_NE(countdown(e), 0);
  }
}

TEST_F(Enemy03Test, AttackOneFiresItsLaserAtTheApproachEndAndEndsTheBeamAt257) {
  lit(0x8C08C438, 0.5f);
  const uint32_t e = game::ch1Enemy03Create(gptr<raw_word<uint32_t, float>>(params(0, 1)));
  ASSERT_NE(e, 0u);
  // The two doubles return different numbers so that the fade-out can be traced: it has to receive
  // the 7 from the sound effect and not the 3.
  double_at(fn::kSoundPlay).returns(3);
  double_at(fn::kSoundEffect).returns(7);
  int calls_made = 0;
  while (count(fn::kEnemyLaserFire) == 0 && calls_made < 1000) {
    const uint32_t angle = guest::read32(e + 32);
    game::ch1Enemy03Move1(gptr<char>(e));
    ++calls_made;
    // Attack one turns its angle by its turn each update.
    ASSERT_EQ(guest::read32(e + 32), angle + guest::read32(e + 120)) << calls_made;
  }
  EXPECT_EQ(calls_made, 114);
  const auto laser = calls(fn::kEnemyLaserFire).at(0);
  EXPECT_EQ(laser.words[1], e);
  EXPECT_EQ(laser.words[2], e + 200);
  EXPECT_EQ(laser.words[3], e + 32);
  // The laser is given the address of e + 107 rather than its value, so it can follow later
  // changes. When the beam ends, that byte becomes 128.
  EXPECT_EQ(laser.args.stack_words[0], e + 107);
  EXPECT_EQ(calls(fn::kSoundPlay).at(0).words[1], 268u);
  // The turn takes off 3 in each of the last 114 - 67 = 47 updates before the shot, which leaves
  // -141.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(e + 120)), -3 * (114 - 67));
  // The laser sound is seen stopped: its slot becomes 255.
  EXPECT_EQ(guest::read8(e + 110), 255);
  while (guest::read8(e + 105) == 2 && calls_made < 2000) {
    game::ch1Enemy03Move1(gptr<char>(e));
    ++calls_made;
  }
  // A count that starts at 0 shows 257 in the 258th call. The end also fades the sound and puts
  // 255 in its slot at e + 109, the same mark as at e + 110 for the laser sound.
  EXPECT_EQ(calls_made, 114 + 258);
  EXPECT_EQ(calls(fn::kSoundEffect).at(0).words[1], 266u);
  ASSERT_EQ(count(fn::kEffectFadeOut), 1u);
  EXPECT_EQ(calls(fn::kEffectFadeOut)[0].words[0], 7u);
  EXPECT_EQ(guest::read8(e + 109), 255);
  EXPECT_EQ(guest::read8(e + 107), 128);
}

} // namespace
