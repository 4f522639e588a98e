// The fortress: its creation, the drones' launch order, its two endings, and
// what the wheel moves on.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/chapter4/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace ch4test {
namespace {

using namespace game::chapter4;

// Drives the fortress's state machine through guest memory. A test builds a fortress, writes its
// state byte and the few fields that state reads, calls the update by hand and reads the fields
// back, so each stretch of the fight runs without the ones before it. Calls that leave the
// fortress are replaced by doubles that record their arguments, and lit() places the float
// constants the updates read. States are written after create(), because the task's address F is
// known only then. The byte at F - 23 turns nonzero once the task has ended, which several tests
// use as their stop or survival check.
class FortressTest : public Ch4Test {
protected:
  uint32_t create() {
    trees();
    direct_double(kWheelCreate);
    direct_double(kCoreCreate);
    // Seeded with a nonzero value so that the tests can tell creation clearing the offset from the
    // offset having been zero all along.
    guest::write32(kCh4SkyTurnOffset, 77);
    game::ch4FortressCreate();
    // Creation's result is found by looking at list 0, where the new fortress is the last entry.
    // An empty list gives 0, which is how a failed creation reaches the caller.
    const auto list = tasks(0);
    return list.empty() ? 0 : list.back();
  }
};

TEST_F(FortressTest, CreateInstallsItsNodeCallbacksAndMakesWheelAndCore) {
  // Read back below at F + 8, the z of the fortress's position.
  lit(0x8C0AFF70, 500.0f);
  const uint32_t F = create();
  ASSERT_NE(F, 0u);
  const uint32_t tree = guest::read32(F + kFortNodes);
  // Pairs of node number and callback address. A node entry is 20 bytes with its callback word at
  // offset 4, so node 47's word lies at tree + 944.
  const std::pair<uint32_t, uint32_t> hooks[] = {
      {47, 0x8C0AEE90}, {48, 0x8C0AEEBC}, {30, 0x8C0AEECC}, {31, 0x8C0AEEE0}, {32, 0x8C0AEEF4}, {33, 0x8C0AEF08},
      {34, 0x8C0AEF1C}, {35, 0x8C0AEF30}, {36, 0x8C0AEF58}, {37, 0x8C0AEF44}, {39, 0x8C0AEF70}, {40, 0x8C0AEF88}};
  for (const auto& [node, callback] : hooks)
    EXPECT_EQ(guest::read32(tree + 20 * node + 4), callback) << node;
  // Node 15 is not in the table, and its callback word must still be zero after creation.
  EXPECT_EQ(guest::read32(tree + 20 * 15 + 4), 0u);
  EXPECT_EQ(calls(kWheelCreate).size(), 1u);
  EXPECT_EQ(calls(kWheelCreate)[0].words[0], F);
  EXPECT_EQ(calls(kCoreCreate).size(), 1u);
  EXPECT_EQ(guest::read_float(F + 8), 500.0f);
  // 255 in the alarm slot means no alarm is sounding; the gun battle puts the same value back once
  // it has stopped one.
  EXPECT_EQ(guest::read8(F + kFortAlarm), 255);
  EXPECT_EQ(guest::read8(F + kFortWheelShown), 1);
  EXPECT_EQ(guest::read8(F + kFortCoreShown), 1);
  EXPECT_EQ(guest::read32(F - 12), 0x8C0AFDD8u);
  EXPECT_EQ(guest::read32(kCh4SkyTurnOffset), 0u);
}

TEST_F(FortressTest, CreateWithNoRoomOnlyClearsTheSkyOffset) {
  testkit::AllocationSwitch heap;
  // The very first allocation fails, so there is no task at all: create() finds list 0 empty, and
  // neither the wheel nor the core may be asked for.
  heap.fail_after(0);
  EXPECT_EQ(create(), 0u);
  EXPECT_TRUE(calls(kWheelCreate).empty());
  EXPECT_TRUE(calls(kCoreCreate).empty());
  EXPECT_EQ(guest::read32(kCh4SkyTurnOffset), 0u);
}

// Losing the tree must not lose the fortress: the task still exists with a zero tree pointer, and
// the wheel is still made.
TEST_F(FortressTest, CreateWithoutANodeTreeWritesNoCallbacks) {
  testkit::AllocationSwitch heap;
  heap.fail_after(1); // the task, then no tree
  const uint32_t F = create();
  ASSERT_NE(F, 0u);
  EXPECT_EQ(guest::read32(F + kFortNodes), 0u);
  EXPECT_EQ(calls(kWheelCreate).size(), 1u); // the write trap checks the boot ROM
}

TEST_F(FortressTest, LaunchesFiftyFourDronesInItsPolarityRuns) {
  direct_double(at::kModelMotionStep);
  std::string polarities;
  std::vector<uint32_t> sides;
  // Polarity and side are byte arguments carried in whole words, so only the low eight bits are
  // compared. The double builds one digit and one side per launch, which keeps the order of
  // launches as well as their number.
  direct_double(kFortressDrone).answers([&](const CallArgs& args) {
    polarities += static_cast<char>('0' + (args.int_words[1] & 0xFF));
    sides.push_back(args.int_words[2] & 0xFF);
    return CallResult{};
  });
  const uint32_t F = create();
  guest::write8(F + kFortState, 8);
  // State 8 is entered by hand, so the launch count and the timer are put at the start of the
  // sequence themselves.
  guest::write8(F + kFortDronesMade, 0);
  guest::write16(F + kFortTimer, 0);
  int updates = 0;
  // The cap of 5000 turns a state that never moves on into a failed count instead of an endless
  // loop.
  while (guest::read8(F + kFortState) == 8 && updates < 5000) {
    game::ch4FortressUpdate(F);
    ++updates;
  }
  // Three runs: 18 drones in threes, 12 alternating one by one and 24 in pairs, 54 together.
  EXPECT_EQ(polarities, "000111000111000111"
                        "010101010101"
                        "110011001100110011001100");
  ASSERT_EQ(sides.size(), 54u);
  // Sides alternate with the launch number: even launches get 0, odd ones 0x20.
  for (uint32_t n = 0; n < 54; ++n)
    EXPECT_EQ(sides[n], (n & 1) != 0 ? 0x20u : 0u) << n;
  // 54 launches have 53 gaps of 32 frames between them, 1696 frames, and two more updates complete
  // the state: 1698.
  EXPECT_EQ(updates, 53 * 32 + 2);
  EXPECT_EQ(guest::read8(F + kFortLiftSolid), 0);
}

TEST_F(FortressTest, DestroyedFortressExplodesUntilFrame980AndHandsOverAt800) {
  direct_double(at::kModelMotionStep);
  auto& unlock = direct_double(at::kStageUnlock);
  auto& death = direct_double(at::kBossDeathCreate);
  auto& boss_state = direct_double(0x8C07A718); // bossStateSet
  std::vector<uint32_t> timers;
  uint32_t F = 0;
  std::vector<uint32_t> xs;
  direct_double(at::kEffectExplosion).answers([&](const CallArgs& args) {
    // The timer is sampled inside the call, so each entry is the frame on which that explosion was
    // made.
    const uint16_t t = guest::read16(F + kFortTimer);
    timers.push_back(t);
    // Kept as raw bits, because this word is an integer while y and z are floats. The check after
    // the loop adds 16 as unsigned, so one comparison covers both bounds: -16 becomes 0 and 47
    // becomes 63, which pass, while -17 wraps to a huge number and fails.
    xs.push_back(guest::read32(args.int_words[1]));
    // With the random float in [-1, 0): within 1 of the fortress's y on
    // frames with bit 1 clear, up to 2 below it on the others; up to 8 in
    // front of it either way.
    const float y = guest::read_float(args.int_words[1] + 4), z = guest::read_float(args.int_words[1] + 8);
    const float py = guest::read_float(F + 4), pz = guest::read_float(F + 8);
    EXPECT_TRUE((t & 2) == 0 ? (y > py - 1.0f && y <= py + 1.0f) : (y >= py - 2.0f && y < py)) << t << " " << y;
    EXPECT_TRUE(z >= pz - 8.0f && z < pz) << t << " " << z;
    EXPECT_EQ(args.int_words[0], 178u);
    // The third argument points to three words, and all of them must be zero.
    for (uint32_t i = 0; i < 12; i += 4)
      EXPECT_EQ(guest::read32(args.int_words[2] + i), 0u) << "a still explosion";
    return CallResult{};
  });
  lit(0x8C0AFD0C, 8.0f);
  lit(0x8C0AFD10, 2.0f);
  lit(0x8C0AFD14, 1.0f);
  lit(0x8C0AFC14, 8.0f);
  lit(0x8C0AFC18, 2.0f);
  lit(0x8C06D3C8, 1.0f / 65536.0f, "the random float's scale");
  F = create();
  guest::write_float(F, 3.5f);
  guest::write_float(F + 8, 50.0f);
  // State 17 is where the destroyed ending is entered; the loop then runs until the task ends
  // itself.
  guest::write8(F + kFortState, 17);
  int updates = 0, death_at = -1;
  const testkit::StackCanary canary;
  while (guest::read8(F - 23) == 0 && updates < 2000) {
    game::ch4FortressUpdate(F);
    // Taken before the increment, so death_at counts from zero and matches the timer: 800 is the
    // 801st update.
    if (death_at < 0 && !death.calls().empty())
      death_at = updates;
    ++updates;
  }
  EXPECT_TRUE(canary.intact());
  ASSERT_EQ(boss_state.calls().size(), 1u);
  EXPECT_EQ(boss_state.calls()[0].words[0] & 0xFF, 1u);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 1);
  // Timer values 0 to 980 are each one update, which makes 981.
  EXPECT_EQ(updates, 981);
  EXPECT_EQ(death_at, 800);
  EXPECT_EQ(death.calls().at(0).words[0], F);
  EXPECT_EQ(death.calls().at(0).words[1], F + kFortRootMatrix);
  EXPECT_EQ(unlock.calls().size(), 1u);
  // One explosion on each even frame from 32 to 980: (980 - 32) / 2 + 1 = 475.
  ASSERT_EQ(timers.size(), 475u);
  for (size_t i = 0; i < timers.size(); ++i)
    EXPECT_EQ(timers[i], 32 + 2 * i);
  // The explosion's x word holds an integer.
  for (const uint32_t x : xs)
    EXPECT_LT(static_cast<int32_t>(x) + 16u, 64u) << std::hex << x;
  EXPECT_EQ(guest::read8(F + kFortCoreShown), 0);
}

TEST_F(FortressTest, TimedOutFortressReleasesTheStageAtFrame980AndRestsInState20) {
  auto& step = direct_double(at::kModelMotionStep);
  auto& unlock = direct_double(at::kStageUnlock);
  auto& explosion = direct_double(at::kEffectExplosion);
  const uint32_t F = create();
  // State 16 with the timer over and the fortress not destroyed is the timed-out ending. Both
  // flags are written, since together they choose this path over the explosions.
  guest::write8(F + kFortState, 16);
  guest::write8(F + kFortTimerOver, 1);
  guest::write8(F + kFortDestroyed, 0);
  // Gives the fortress a spin of 3 to lose. With mask 7 the spin changes on every eighth frame,
  // and it must be back at 0 by the time the ending is done.
  guest::write16(F + kFortSpinMask, 7);
  guest::write32(F + kFortSpin, 3);
  int updates = 0;
  while (guest::read8(F + kFortState) != 20 && updates < 2000) {
    game::ch4FortressUpdate(F);
    ++updates;
  }
  // 16 goes to 18, which runs 18 and 19 at once; 19's frame 980 unlocks.
  EXPECT_EQ(updates, 1 + 981);
  EXPECT_EQ(unlock.calls().size(), 2u);
  EXPECT_TRUE(explosion.calls().empty());
  EXPECT_EQ(guest::read32(F + kFortSpin), 0u);
  // The motion step belongs to the tail of an update, so an unchanged call count after one more
  // update shows that state 20 leaves before the tail.
  const size_t steps = step.calls().size();
  game::ch4FortressUpdate(F);
  EXPECT_EQ(step.calls().size(), steps) << "state 20 runs no tail";
  // Unlike the destroyed fortress, the timed-out one does not end its task; it stays in the list
  // at rest.
  EXPECT_EQ(guest::read8(F - 23), 0);
}

TEST_F(FortressTest, UnlocksOnceEachAtTheDescentAndTheRise) {
  direct_double(at::kModelMotionStep);
  auto& unlock = direct_double(at::kStageUnlock);
  const uint32_t F = create();
  // States 4 and 13 each last a single update and hand over to the next state, so two updates must
  // give exactly two unlocks.
  for (const uint8_t state : {4, 13}) {
    guest::write8(F + kFortState, state);
    game::ch4FortressUpdate(F);
    EXPECT_EQ(guest::read8(F + kFortState), state + 1);
  }
  EXPECT_EQ(unlock.calls().size(), 2u);
}

// The descent (state 5) and the rise (state 14) keep the place and angles
// they start from as home and ease from it: the descent to (0, 10, 20) as its
// home turn runs down a unit a frame, the rise to (0, 0, 30), each turning the
// fortress and the sky by what it has eased.
TEST_F(FortressTest, DescentAndRiseEaseFromTheHomeKeptAtTheirStart) {
  direct_double(at::kModelMotionStep);
  direct_double(at::kStageUnlock);
  direct_double(kFortressGuns);
  // The first seven constants serve the descent and the rest the rise. The ones set to 1.0e9 are
  // scroll marks, put out of reach so that neither state moves on, nor changes its motion or deck,
  // while the ease is being measured.
  for (const auto& [a, v] : {std::pair{0x8C0AF42Cu, 0.5f}, {0x8C0AF430u, 10.0f}, {0x8C0AF434u, 20.0f},
                             {0x8C0AF438u, 64.0f}, {0x8C0AF440u, 1.0f}, {0x8C0AF448u, 1.0e9f},
                             {0x8C0AFA30u, 0.5f}, {0x8C0AFA34u, 30.0f}, {0x8C0AFA38u, 128.0f},
                             {0x8C0AFA40u, 1.0e9f}, {0x8C0AFA24u, 1.0e9f}, {0x8C0AFA28u, 1.0e9f}})
    lit(a, v);
  guest::write_float(game::stage::kScrollPosition, 0.0f);
  // 300 frames stop both eases partway: the phase reaches 26 x 300 = 7800 in the descent and 20 x
  // 300 = 6000 in the rise, both short of the 0x8000 where the ease is complete.
  constexpr int kFrames = 300;
  for (const uint8_t start : {4, 13}) {
    const uint32_t F = create();
    // Each axis gets its own value, so a home component stored in the wrong place would show.
    guest::write_float(F + kFortPos, 3.0f);
    guest::write_float(F + kFortPos + 4, 5.0f);
    guest::write_float(F + kFortPos + 8, 7.0f);
    guest::write32(F + kFortAngleX, 0x100);
    guest::write32(F + kFortAngleY, 0x200);
    guest::write32(F + kFortAngleZ, 0x300);
    guest::write8(F + kFortState, start);
    game::ch4FortressUpdate(F);
    ASSERT_EQ(guest::read8(F + kFortState), start + 1);
    // State 4's update still takes the arrival's turn of 16 off the y angle, so the home kept is
    // 512 - 16 = 496. State 13 keeps the 512 as written.
    const float home_turn = start == 4 ? 0x200 - 16 : 0x200;
    EXPECT_EQ(guest::read_float(F + kFortHome), 3.0f);
    EXPECT_EQ(guest::read_float(F + kFortHome + 4), 5.0f);
    EXPECT_EQ(guest::read_float(F + kFortHome + 8), 7.0f);
    // Angles are integers in the fortress but floats in the home, so 0x100 is kept as 256.0.
    EXPECT_EQ(guest::read_float(F + kFortHomeAngle), 256.0f);
    EXPECT_EQ(guest::read_float(F + kFortHomeAngle + 4), home_turn);
    EXPECT_EQ(guest::read_float(F + kFortHomeAngle + 8), 768.0f);
    for (int i = 0; i < kFrames; ++i)
      game::ch4FortressUpdate(F);
    // The weight left on the home: 1 at phase 0, falling to 0 at half a turn. After 300 frames it
    // is about 0.867 for the descent and 0.92 for the rise, so x has gone from 3 to about 2.6 or
    // 2.76 on its way to 0.
    const float f = 0.5f + game::njCos((start == 4 ? 26 : 20) * kFrames) * 0.5f;
    EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos), f * 3.0f) << int(start);
    if (start == 4) {
      const float g = (1.0f - f) * 64.0f, turn = home_turn - kFrames;
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos + 4), f * 5.0f + (1.0f - f) * 10.0f);
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos + 8), f * 7.0f + (1.0f - f) * 20.0f);
      EXPECT_EQ(guest::read_float(F + kFortHomeAngle + 4), turn);
      // The two parts are added as floats and truncated once. Here 0.867 x 196 is about 169.85 and
      // g about 8.54, which gives 178; truncating each part first would give 177. The sky takes g
      // alone, truncated to 8.
      EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortAngleY)), static_cast<int32_t>(f * turn + g));
      EXPECT_EQ(static_cast<int32_t>(guest::read32(kCh4SkyTurnOffset)), static_cast<int32_t>(g));
    } else {
      // The rise's turn does not start from the home's y angle: the fortress and the sky get the
      // same number, about 0.08 x 128 = 10.3, truncated to 10.
      const int32_t turn = static_cast<int32_t>((1.0f - f) * 128.0f);
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos + 4), f * 5.0f);
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos + 8), f * 7.0f + (1.0f - f) * 30.0f);
      EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortAngleY)), turn);
      EXPECT_EQ(static_cast<int32_t>(guest::read32(kCh4SkyTurnOffset)), turn);
    }
    // Ends this fortress and runs a frame before the loop makes the next one, so the second start
    // is measured on a task of its own.
    game::taskEnd(F);
    frame();
  }
}

// The fortress's scenery: the deck's square always, the lift's two squares
// only while the lift is solid, each a four-vertex polygon of the image.
TEST_F(FortressTest, SceneryHasTheDeckAndWhileSolidTheLiftsTwoSquares) {
  using namespace game::enemies;
  std::vector<uint32_t> polygons;
  // Records the address of each polygon handed over. The three sit in the scenery task itself from
  // S + 16 on, 24 bytes apart.
  direct_double(testkit::callee::kSceneryAdd).answers([&](const CallArgs& args) {
    polygons.push_back(args.int_words[1]);
    return CallResult{};
  });
  const uint32_t F = fortress_task();
  game::ch4FortressScenery(F);
  const uint32_t S = tasks(1).back();
  guest::write8(F + kFortDeckSolid, 1);
  // The scenery is updated again with only the lift flag changed, which shows that the flag is
  // read on each update and not just at creation.
  for (const uint8_t lift : {0, 1}) {
    polygons.clear();
    guest::write8(F + kFortLiftSolid, lift);
    game::ch4FortressSceneryUpdate(S);
    EXPECT_EQ(polygons, lift != 0 ? (std::vector<uint32_t>{S + 16, S + 40, S + 64}) : (std::vector<uint32_t>{S + 16}));
  }
  const uint32_t vertices[3] = {0x8C0E9E0C, 0x8C0E9E2C, 0x8C0E9E4C};
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(guest::read16(S + 16 + 24 * k + kPolygonCount), 4) << k;
    EXPECT_EQ(guest::read32(S + 16 + 24 * k + kPolygonVertices), vertices[k]) << k;
  }
  // With the deck no longer solid the scenery has nothing to stand for and ends its own task.
  guest::write8(F + kFortDeckSolid, 0);
  game::ch4FortressSceneryUpdate(S);
  EXPECT_NE(guest::read8(S - 23), 0);
}

// Each keeping node callback stores the current matrix in its part's slot
// and touches no other.
TEST_F(FortressTest, EachNodeKeepsTheCurrentMatrixInItsOwnSlot) {
  const uint32_t F = fortress_task(), M = kScratch + 0x400;
  // Elements 1 to 16, all different and none zero, so a shifted or partial copy cannot match, and
  // an untouched slot still reads as 0.
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(M + 4 * i, static_cast<float>(i + 1));
  // Each callback with the offset of the 64-byte matrix it owns. Parts that come in numbers lie
  // one after another, as with the four turret matrices for nodes 32 to 35.
  const std::pair<void (*)(uint32_t), uint32_t> keeps[] = {
      {game::ch4FortressNodeKeep15, kFortWreckMatrix},       {game::ch4FortressNodeKeep17, kFortWreckMatrix + 64},
      {game::ch4FortressNodeKeep48, kFortCoreMatrix},        {game::ch4FortressNodeKeep30, kFortCannonMatrix},
      {game::ch4FortressNodeKeep31, kFortCannonMatrix + 64}, {game::ch4FortressNodeKeep32, kFortTurretMatrix},
      {game::ch4FortressNodeKeep33, kFortTurretMatrix + 64}, {game::ch4FortressNodeKeep34, kFortTurretMatrix + 128},
      {game::ch4FortressNodeKeep35, kFortTurretMatrix + 192}, {game::ch4FortressNodeKeep37, kFortRailMatrix},
  };
  for (const auto& [keep, slot] : keeps) {
    // Clears the whole stretch of matrices before each callback; otherwise a slot filled by the
    // one before would count as a stray write.
    for (uint32_t a = kFortRootMatrix; a < kFortLiftFrom; a += 4)
      guest::write32(F + a, 0);
    game::njPushMatrixEx();
    // A null first argument stands for the current matrix, the one the callback is to copy. The
    // push and pop around it keep the stack as it was for the next turn.
    game::njSetMatrix(gptr<float>(0), gptr<float>(M));
    keep(F);
    game::njPopMatrixEx();
    for (uint32_t a = kFortRootMatrix; a < kFortLiftFrom; a += 4) {
      // Inside the slot, the byte distance gives the element: 20 bytes in is 20 / 4 + 1 = 6.
      // Everywhere else in the range must still be 0.
      const bool mine = a >= slot && a < slot + 64;
      EXPECT_EQ(guest::read_float(F + a), mine ? static_cast<float>((a - slot) / 4 + 1) : 0.0f)
          << std::hex << slot << " " << a;
    }
  }
}

// The core battle sets the spin's target to 32 and spins up toward it one
// step every eighth frame; a target the core has negated spins it back down
// one step at a time past zero.
TEST_F(FortressTest, CoreBattleSpinsTowardItsTargetEveryEighthFrame) {
  direct_double(at::kModelMotionStep);
  const uint32_t F = create();
  auto& timer = direct_double(at::kBossTimerCreate);
  auto& music = direct_double(at::kSequencePlay);
  lit(0x8C0AFAB4, 45.0f);
  guest::write8(F + kFortState, 15);
  // Both timer flags are set beforehand, so that the change to state 16 has something to clear.
  guest::write8(F + kFortTimerGo, 1);
  guest::write8(F + kFortTimerOver, 1);
  game::ch4FortressUpdate(F);
  ASSERT_EQ(guest::read8(F + kFortState), 16);
  // The core battle's 100-second timer, not yet running; the guns retire and
  // the wheel is no longer drawn; music sequence 2.
  ASSERT_EQ(timer.calls().size(), 1u);
  expect_boss_timer(timer.calls()[0], F, 100u);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 0);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 0);
  EXPECT_EQ(guest::read8(F + kFortGunsRetire), 1);
  EXPECT_EQ(guest::read8(F + kFortWheelShown), 0);
  EXPECT_EQ(guest::read_float(F + kFortPos + 8), 45.0f);
  ASSERT_EQ(music.calls().size(), 1u);
  EXPECT_EQ(music.calls()[0].words[0] & 0xFF, 0u);
  EXPECT_EQ(music.calls()[0].words[1] & 0xFF, 2u);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortSpinTarget)), 32);
  EXPECT_EQ(guest::read16(F + kFortSpinMask), 7);
  // The 17 updates run on timers 0 to 16. The spin is 1 for the first eight, 2 for the next eight
  // and 3 for the last, and the angle adds it up each frame: 8 + 16 + 3 = 27.
  for (int f = 0; f < 17; ++f)
    game::ch4FortressUpdate(F);
  // Steps on timers 0, 8 and 16.
  EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortSpin)), 3);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortAngleY)), 1 * 8 + 2 * 8 + 3 * 1);
  // The next 32 updates run on timers 17 to 48 and step on 24, 32, 40 and 48, taking the spin from
  // 3 through 2, 1 and 0 to -1.
  guest::write32(F + kFortSpinTarget, static_cast<uint32_t>(-32));
  for (int f = 0; f < 32; ++f)
    game::ch4FortressUpdate(F);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortSpin)), -1);
}

// Both ways out of state 11 are played on one fortress, one after the other, so the flags and call
// counts left by the won battle carry over into the timed-out one.
TEST_F(FortressTest, GunBattleIsWonByDestroyingEveryGunOrTimesOutClosing) {
  direct_double(at::kModelMotionStep);
  direct_double(at::kModelMotionFrames).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(41.0f); // the last frame of motion 1
    return r;
  });
  auto& stop = direct_double(0x8C06C9BC); // effectStop
  // The 7 returned here is the handle by which the alarm must be stopped later.
  auto& alarm = direct_double(at::kSoundEffect).returns(7);
  const uint32_t F = create();
  // Won: the timer banks the seconds left.
  guest::write8(F + kFortState, 11);
  guest::write8(F + kFortTimerOver, 0);
  // Two open cannons start the alarm, and with no gun left the battle ends in the same update: the
  // sound is started, its handle 7 goes to the stop call, and the slot returns to 255.
  guest::write8(F + kFortCannonsOpen, 2);
  guest::write8(F + kFortTurretsLeft, 0);
  guest::write8(F + kFortCannonsLeft, 0);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read8(F + kFortState), 12);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 1);
  EXPECT_EQ(alarm.calls().size(), 1u);
  ASSERT_EQ(stop.calls().size(), 1u);
  EXPECT_EQ(stop.calls()[0].words[0] & 0xFF, 7u);
  EXPECT_EQ(guest::read8(F + kFortAlarm), 255);
  // Timed out, guns left, no alarm (a cannon never opened): it closes.
  guest::write8(F + kFortState, 11);
  // The timer-over flag is not written again, because the win above has left it at 1. That, with
  // turrets remaining, is what makes this the timed-out case.
  guest::write8(F + kFortCannonsOpen, 1);
  guest::write8(F + kFortTurretsLeft, 2);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read8(F + kFortState), 12);
  EXPECT_EQ(alarm.calls().size(), 1u);
  EXPECT_EQ(stop.calls().back().words[0] & 0xFF, 255u);
  // Closing reuses motion 1, the opening motion, entered at its last frame with flags 2.
  EXPECT_EQ(guest::read8(F + kFortMotion), 1);
  EXPECT_EQ(guest::read8(F + kFortMotionFlags), 2);
  EXPECT_EQ(guest::read_float(F + kFortMotionFrame), 41.0f);
  EXPECT_EQ(guest::read8(F + kFortCannonMode), 2);
  EXPECT_EQ(guest::read8(F + kFortTurretsOn), 0);
  // Either way the fortress waits 62 frames before it rises.
  int updates = 0;
  while (guest::read8(F + kFortState) == 12 && updates < 100) {
    game::ch4FortressUpdate(F);
    ++updates;
  }
  EXPECT_EQ(updates, 62);
}

TEST_F(FortressTest, ComingDownItBecomesGroundWithItsSoundAndStartsRaisingItsLift) {
  direct_double(at::kModelMotionStep);
  auto& sound = direct_double(at::kSoundEffect);
  const uint32_t F = create();
  // State 6 lasts one update and runs on into state 7's work, so the phase has already moved by
  // the time the update returns.
  guest::write8(F + kFortState, 6);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read8(F + kFortState), 7);
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[1], 258u);
  EXPECT_EQ(guest::read8(F + kFortDeckSolid), 1);
  EXPECT_EQ(guest::read32(F + kFortPhase), 256u) << "the raise's first step in the same frame";
}

TEST_F(FortressTest, NoTaskHoldsTheFortressOrWheelOnceTheyAreRemoved) {
  trees();
  direct_double(at::kModelMotionStep);
  direct_double(at::kEffectExplosion);
  // Called directly instead of through create(), whose doubles would stand in for the wheel and
  // the core; this test needs the real tasks those calls make.
  game::ch4FortressCreate();
  const uint32_t F = tasks(0).back(), W = tasks(1).at(0);
  // The hub and the glow are made from the wheel, which adds tasks that could be left holding its
  // address.
  game::ch4WheelHub(W);
  game::ch4WheelGlow(W, 0x10A00, 1.0f);
  guest::write8(F + kFortState, 19);
  guest::write8(F + kFortDestroyed, 1);
  // One frame short of the ending's last, 980, so three frames are enough for the fortress to end
  // and for both tasks to be gone.
  guest::write16(F + kFortTimer, 979);
  guest::write16(F + kFortSpinMask, 7);
  frames(3);
  // A serial of 0 means that no task lives at that address any more.
  EXPECT_EQ(game::core::taskSerial(F), 0u);
  EXPECT_EQ(game::core::taskSerial(W), 0u);
  for (int32_t list = 0; list < 7; ++list)
    for (const uint32_t t : tasks(list)) {
      // A task that has ended but is still in its list may keep an old address; only the live ones
      // are checked.
      if (guest::read8(t - 23) != 0)
        continue;
      // The first eight words of a task's data are searched for either address, since a live task
      // that kept one would go on reading memory that is no longer the fortress's or the wheel's.
      for (uint32_t w = 0; w < 8; ++w) {
        EXPECT_NE(guest::read32(t + 4 * w), F) << list;
        EXPECT_NE(guest::read32(t + 4 * w), W) << list;
      }
    }
}

TEST_F(FortressTest, WatchRaisesTheFireRankForEachLostPlayerUpToFour) {
  const uint32_t F = fortress_task();
  game::ch4FortressWatch(F);
  const uint32_t W = tasks(3).at(0);
  guest::write8(F + kFortState, 8);
  guest::write8(F + kFortFireRank, 0);
  // A frame with no ship lost leaves the rank; each loss moves it one entry,
  // until state 11 too, and never past 4.
  game::ch4FortressWatchUpdate(W);
  EXPECT_EQ(guest::read8(F + kFortFireRank), 0);
  // The second 4 is the cap: a fifth loss leaves the rank where it is.
  for (const uint8_t rank : {1, 2, 3, 4, 4}) {
    // Bit value 4 stands for a lost ship. It is raised for one update and dropped again, so each
    // turn of the loop counts as one loss.
    guest::write8(game::stage::kBattleFlags, 4);
    game::ch4FortressWatchUpdate(W);
    guest::write8(game::stage::kBattleFlags, 0);
    EXPECT_EQ(guest::read8(F + kFortFireRank), rank);
    guest::write8(F + kFortState, 11);
  }
  EXPECT_EQ(guest::read8(W - 23), 0);
  // State 12, the end of the gun battle, also ends the watch.
  guest::write8(F + kFortState, 12);
  game::ch4FortressWatchUpdate(W);
  EXPECT_NE(guest::read8(W - 23), 0);
}

// A destroyed cannon's wreck is drawn on its node's kept matrix: 0x20008 for
// cannon 0, 0x20009 for cannon 1.
TEST_F(FortressTest, DrawShowsEachCannonsWreckOnItsOwnMatrix) {
  direct_double(at::kModelDrawNodes);
  std::vector<std::pair<uint32_t, float>> wrecks;
  const uint32_t M = kScratch + 0x600;
  direct_double(testkit::callee::kModelDraw).answers([&](const CallArgs& args) {
    // The draw takes its placing from the current matrix and not from an argument, so the matrix
    // has to be copied during the call. Offset 48 is element 12, the x of its translation.
    game::njGetMatrix(gptr<float>(M));
    wrecks.emplace_back(args.int_words[1], guest::read_float(M + 48));
    return CallResult{};
  });
  const uint32_t F = create();
  // Identity matrices, with ones at elements 0, 5, 10 and 15, apart from element 12: 7 for the
  // first wreck and 8 for the second. That number tells which matrix a draw was made on.
  for (uint32_t i = 0; i < 2; ++i)
    for (uint32_t e = 0; e < 16; ++e)
      guest::write_float(F + kFortWreckMatrix + 64 * i + 4 * e, e == 12 ? 7.0f + i : (e % 5 == 0 ? 1.0f : 0.0f));
  // With neither wreck shown the list must stay empty, so that row also proves that nothing else
  // goes through this draw call.
  for (const auto& [first, second] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
    wrecks.clear();
    guest::write8(F + kFortWreckShown, static_cast<uint8_t>(first));
    guest::write8(F + kFortWreckShown + 1, static_cast<uint8_t>(second));
    game::ch4FortressDraw(F, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<std::pair<uint32_t, float>> want;
    if (first != 0)
      want.emplace_back(0x20008u, 7.0f);
    if (second != 0)
      want.emplace_back(0x20009u, 8.0f);
    EXPECT_EQ(wrecks, want) << first << second;
  }
}

// The rise (state 14) plays the last motion once when the scroll passes its
// mark, ends the deck's scenery at its own, and moves on at a third.
TEST_F(FortressTest, RisePlaysItsLastMotionOnceAndDropsTheDeckByTheScroll) {
  direct_double(at::kModelMotionStep);
  // Scroll marks for the deck (20), the last motion (10) and the move to state 15 (30).
  lit(0x8C0AFA24, 20.0f);
  lit(0x8C0AFA28, 10.0f);
  lit(0x8C0AFA40, 30.0f);
  const uint32_t F = create();
  guest::write8(F + kFortState, 14);
  // Half a turn, where the ease is complete, so only the scroll drives what changes below.
  guest::write32(F + kFortPhase, 0x8000);
  guest::write8(F + kFortMotion, 2);
  guest::write8(F + kFortMotionFlags, 1);
  guest::write8(F + kFortDeckSolid, 1);
  struct Row {
    float scroll;
    uint8_t motion, flags, deck, state;
    float frame;
  };
  // The rows build on one another and must stay in order. At 10.0 nothing happens, as the scroll
  // has to be past the mark and not on it. At 10.5 motion 3 starts from frame 0, and at 15.0 it is
  // not started again.
  for (const Row row : {Row{10.0f, 2, 1, 1, 14, 9.0f}, Row{10.5f, 3, 0, 1, 14, 0.0f}, Row{15.0f, 3, 0, 1, 14, 9.0f},
                        Row{20.5f, 3, 0, 0, 14, 9.0f}, Row{30.5f, 3, 0, 0, 15, 9.0f}}) {
    guest::write_float(game::stage::kScrollPosition, row.scroll);
    // Put back to 9 before each update. The motion step is a double and leaves it alone, so a 0
    // afterwards can only come from the motion being started.
    guest::write_float(F + kFortMotionFrame, 9.0f);
    game::ch4FortressUpdate(F);
    EXPECT_EQ(guest::read8(F + kFortMotion), row.motion) << row.scroll;
    EXPECT_EQ(guest::read8(F + kFortMotionFlags), row.flags) << row.scroll;
    EXPECT_EQ(guest::read_float(F + kFortMotionFrame), row.frame) << row.scroll;
    EXPECT_EQ(guest::read8(F + kFortDeckSolid), row.deck) << row.scroll;
    EXPECT_EQ(guest::read8(F + kFortState), row.state) << row.scroll;
  }
}

// Arrival: state 0 hands over at once; states 1 to 3 turn the fortress 16 a
// frame; the swing (state 2) moves it sideways by the sine of its five-part
// angle of `phase` and back by the cosine of `phase`; the approach (state 3)
// brings it forward to its mark and no further.
TEST_F(FortressTest, ArrivesTurningSwingsSidewaysAndComesForward) {
  direct_double(at::kModelMotionStep);
  // The swing's reach sideways (100) and back (50), then the approach's mark (10) and its step per
  // frame (4).
  lit(0x8C0AF2B8, 100.0f);
  lit(0x8C0AF2C0, 50.0f);
  lit(0x8C0AF2E0, 10.0f);
  lit(0x8C0AF2E4, 4.0f);
  const uint32_t F = create();
  // Leftover values for state 0 to reset: a phase of 77 and both timer flags set.
  guest::write32(F + kFortPhase, 77);
  guest::write8(F + kFortTimerGo, 1);
  guest::write8(F + kFortTimerOver, 1);
  guest::write32(F + kFortAngleY, 1000);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read8(F + kFortState), 1);
  EXPECT_EQ(guest::read32(F + kFortPhase), 0u);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 0);
  EXPECT_EQ(guest::read8(F + kFortTimerOver), 0);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortAngleY)), 1000 - 16);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read8(F + kFortState), 1) << "only the wheel moves it on";
  EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortAngleY)), 1000 - 32);
  // The swing, by the phase after its step of 12.
  guest::write8(F + kFortState, 2);
  // One phase from each of the five parts, with the angle it gives. The first and last parts run
  // at double rate, 0x1000 giving 0x2000. The second and fourth hold at a quarter and three
  // quarters of a turn, where x stays at 100 and -100. At 0x8000 the sine is back at 0 and z is at
  // -50.
  const std::pair<int32_t, int32_t> swings[] = {
      {0x1000, 0x2000}, {0x3000, 0x4000}, {0x8000, 0x8000}, {0xB000, 0xC000}, {0xF000, 0xE000}};
  for (const auto& [p, a] : swings) {
    // The state steps the phase by 12 before using it, so it is set 12 short to land on p.
    guest::write32(F + kFortPhase, static_cast<uint32_t>(p - 12));
    const int32_t turn = static_cast<int32_t>(guest::read32(F + kFortAngleY));
    game::ch4FortressUpdate(F);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortPhase)), p);
    EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos), game::njSin(a) * 100.0f) << std::hex << p;
    EXPECT_FLOAT_EQ(guest::read_float(F + kFortPos + 8), game::njCos(p) * 50.0f) << std::hex << p;
    EXPECT_EQ(static_cast<int32_t>(guest::read32(F + kFortAngleY)), turn - 16);
    EXPECT_EQ(guest::read8(F + kFortState), 2);
  }
  guest::write8(F + kFortState, 3);
  guest::write_float(F + kFortPos + 8, 17.0f);
  // A step of 4 is taken while z is still above the mark of 10: 17 goes to 13 and 13 to 9. From 9
  // there is no further step, so z may come to rest up to a step below the mark.
  for (const float z : {13.0f, 9.0f, 9.0f}) {
    game::ch4FortressUpdate(F);
    EXPECT_EQ(guest::read_float(F + kFortPos + 8), z);
  }
  EXPECT_EQ(guest::read8(F + kFortState), 3);
  // From state 4 on the tail no longer turns it.
  guest::write8(F + kFortState, 12);
  guest::write16(F + kFortTimer, 0);
  const uint32_t turn = guest::read32(F + kFortAngleY);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read32(F + kFortAngleY), turn);
}

// The descent makes the guns on the first frame whose phase (26 a frame) is
// past 0x5400, once, and leaves for state 6 on the frame the scroll passes
// its mark.
TEST_F(FortressTest, DescentMakesTheGunsOncePastItsPhaseMarkAndEndsByTheScroll) {
  direct_double(at::kModelMotionStep);
  auto& guns = direct_double(kFortressGuns);
  lit(0x8C0AF42C, 0.5f);
  lit(0x8C0AF448, 500.0f);
  // Exactly on the mark, which is not past it, so the state holds for the whole loop.
  guest::write_float(game::stage::kScrollPosition, 500.0f);
  const uint32_t F = create();
  guest::write8(F + kFortState, 5);
  guest::write8(F + kFortGunsMade, 0);
  guest::write32(F + kFortPhase, 0);
  int made_at = 0;
  // Long enough for the phase to reach its stop: 0x8000 / 26 is a little over 1260, so the 1261st
  // step is cut off there.
  for (int update = 1; update <= 1400; ++update) {
    game::ch4FortressUpdate(F);
    if (made_at == 0 && !guns.calls().empty())
      made_at = update;
  }
  // The mark is tested on the phase from before the frame's own step. The 828th update sees 26 x
  // 827 = 0x53FE, just short of 0x5400, and the 829th sees 0x5418.
  EXPECT_EQ(made_at, 829); // 26 x 828 = 0x5418
  EXPECT_EQ(guns.calls().size(), 1u);
  EXPECT_EQ(guns.calls()[0].words[0], F);
  EXPECT_EQ(guest::read32(F + kFortPhase), 0x8000u) << "the ease stops at half a turn";
  EXPECT_EQ(guest::read8(F + kFortState), 5);
  guest::write_float(game::stage::kScrollPosition, 500.5f);
  game::ch4FortressUpdate(F);
  EXPECT_EQ(guest::read8(F + kFortState), 6);
}

// The raise (state 7) lifts for 128 frames of 256 and moves on in the 129th,
// where it sets the guns' fire-delay index by the difficulty and starts the
// watch; an unknown difficulty leaves the index.
TEST_F(FortressTest, RaiseTakesItsFramesAndSetsTheFireRankByDifficulty) {
  direct_double(at::kModelMotionStep);
  auto& watch = direct_double(kFortressWatch);
  auto& sound = direct_double(at::kSoundEffect);
  lit(0x8C0AF504, 0.5f);
  lit(0x8C0AF508, 10.0f);
  lit(0x8C0AF50C, -6.0f);
  // The resting values differ from the ease's own ends, 10 and -6, so the checks can tell that the
  // last frame writes them outright.
  lit(0x8C0AF554, 12.0f);
  lit(0x8C0AF558, 7.0f);
  struct Row {
    uint8_t difficulty, rank;
  };
  // Difficulties 0, 1 and 2 give ranks 4, 2 and 0. Difficulty 3 has none of its own, and the 9
  // written before the run must survive.
  for (const Row row : {Row{0, 4}, Row{1, 2}, Row{2, 0}, Row{3, 9}}) {
    guest::write8(game::core::kDifficulty, row.difficulty);
    const uint32_t F = create();
    guest::write8(F + kFortState, 7);
    guest::write32(F + kFortPhase, 0);
    guest::write8(F + kFortFireRank, 9);
    guest::write16(F + kFortTimer, 33);
    // The doubles live through all four rows and their call lists keep growing, so each row counts
    // from where it started.
    const size_t watches = watch.calls().size(), sounds = sound.calls().size();
    int updates = 0;
    while (guest::read8(F + kFortState) == 7 && updates < 400) {
      game::ch4FortressUpdate(F);
      ++updates;
      // After 64 steps of 256 the phase is 0x4000, a quarter turn, where the cosine is 0 and the
      // ease 0.5: the lift is at 10 x 0.5 and the slide at -6 x 0.5.
      if (updates == 64) { // halfway: e = 0.5, lifting up and sliding back
        EXPECT_FLOAT_EQ(guest::read_float(F + kFortLift), 5.0f);
        EXPECT_FLOAT_EQ(guest::read_float(F + kFortSlide), -3.0f);
      }
    }
    EXPECT_EQ(updates, 129) << int(row.difficulty);
    EXPECT_EQ(guest::read8(F + kFortFireRank), row.rank) << int(row.difficulty);
    EXPECT_EQ(guest::read32(F + kFortPhase), 0u);
    EXPECT_EQ(guest::read16(F + kFortTimer), 0);
    EXPECT_EQ(guest::read_float(F + kFortLift), 12.0f);
    EXPECT_EQ(guest::read_float(F + kFortSlide), 7.0f);
    EXPECT_EQ(guest::read8(F + kFortLiftSolid), 1);
    ASSERT_EQ(watch.calls().size(), watches + 1);
    EXPECT_EQ(watch.calls().back().words[0], F);
    ASSERT_EQ(sound.calls().size(), sounds + 1);
    EXPECT_EQ(sound.calls().back().words[1], 259u);
    game::taskEnd(F);
    frame();
  }
}

// Lowering (state 9) waits 32 frames, then steps its phase by 256: at half a
// turn (frame 160) it starts the opening motion, the cannons and the 30-second
// timer and moves nothing; the slide stays from then on while the lift comes
// down to 0 at a full turn (frame 288). State 10 waits for the opening
// motion's end and starts the gun battle.
TEST_F(FortressTest, LowersAfterThirtyTwoFramesOpensHalfwayAndStartsTheGunBattle) {
  // The returned 1 reports a motion as ended. State 9 moves by its phase and pays it no heed;
  // state 10 acts on it.
  auto& motion = direct_double(at::kModelMotionStep).returns(1);
  auto& timer = direct_double(at::kBossTimerCreate);
  auto& sound = direct_double(at::kSoundPlay);
  lit(0x8C0AF760, 0.5f);
  lit(0x8C0AF764, 2.0f);
  const uint32_t F = create();
  guest::write8(F + kFortState, 9);
  guest::write16(F + kFortTimer, 0);
  guest::write32(F + kFortPhase, 0);
  // The lift is eased from this kept height rather than from its present value, so both start at
  // the same 8.
  guest::write_float(F + kFortLiftFrom, 8.0f);
  guest::write_float(F + kFortLift, 8.0f);
  guest::write_float(F + kFortSlide, 2.0f);
  guest::write8(F + kFortTimerGo, 1);
  int opened_at = 0, lowered_at = 0;
  float slide_before_opening = 0.0f;
  for (int update = 1; update <= 300 && lowered_at == 0; ++update) {
    game::ch4FortressUpdate(F);
    const int32_t v = static_cast<int32_t>(guest::read32(F + kFortPhase));
    if (update <= 32) {
      EXPECT_EQ(v, 0) << update;
    }
    if (opened_at == 0 && !timer.calls().empty())
      opened_at = update;
    // Frame 160 moves nothing, so the slide's last change is on 159, and that is the value it must
    // still have at frame 200.
    if (update == 159)
      slide_before_opening = guest::read_float(F + kFortSlide);
    if (update == 33) {
      EXPECT_EQ(v, 256);
      // The slide follows the whole phase and the lift half of it. The slide is therefore all but
      // done at half a turn, while the lift needs the full turn to come to 0.
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortSlide), 2.0f * (0.5f + game::njCos(256) * 0.5f));
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortLift), 8.0f * (0.5f + game::njCos(128) * 0.5f));
    }
    // By now 200 - 32 = 168 steps have been taken, and half of 168 x 256 is the 168 x 128 used for
    // the lift.
    if (update == 200) {
      EXPECT_EQ(guest::read_float(F + kFortSlide), slide_before_opening);
      EXPECT_FLOAT_EQ(guest::read_float(F + kFortLift), 8.0f * (0.5f + game::njCos(168 * 128) * 0.5f));
    }
    if (guest::read8(F + kFortState) == 10)
      lowered_at = update;
  }
  // After the 32 frames of waiting, half a turn takes 0x8000 / 256 = 128 steps and a full turn
  // 256.
  EXPECT_EQ(opened_at, 32 + 128);
  EXPECT_EQ(lowered_at, 32 + 256);
  ASSERT_EQ(timer.calls().size(), 1u);
  expect_boss_timer(timer.calls()[0], F, 30u);
  ASSERT_EQ(sound.calls().size(), 1u);
  EXPECT_EQ(sound.calls()[0].words[1], 267u);
  EXPECT_EQ(guest::read8(F + kFortCannonMode), 1);
  EXPECT_EQ(guest::read8(F + kFortMotion), 1);
  EXPECT_EQ(guest::read8(F + kFortMotionFlags), 0);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 0) << "the timer is made stopped";
  EXPECT_EQ(guest::read_float(F + kFortLift), 0.0f);
  // The small rest of the slide held since frame 159 is cleared when the state ends.
  EXPECT_EQ(guest::read_float(F + kFortSlide), 0.0f);
  EXPECT_EQ(guest::read16(F + kFortTimer), 0);
  // State 10: the opening motion (1) has ended.
  const size_t steps = motion.calls().size();
  game::ch4FortressUpdate(F);
  EXPECT_EQ(motion.calls().size(), steps + 1);
  EXPECT_EQ(guest::read8(F + kFortState), 11);
  EXPECT_EQ(guest::read8(F + kFortMotion), 2);
  EXPECT_EQ(guest::read8(F + kFortMotionFlags), 1);
  EXPECT_EQ(guest::read8(F + kFortTurretsOn), 1);
  EXPECT_EQ(guest::read8(F + kFortTimerGo), 1);
}

} // namespace
} // namespace ch4test
