// The boss's creation, its node tree and hit records, its destructor, the
// motion of every frame and the node callbacks.
#include <gtest/gtest.h>

#include "game/chapter1/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch1boss;
using game::chapter1::boss_entry::kCh1BossDestroy;
namespace E = game::enemies;

// Bytes in the whole target slot table. Two tests use it as the end of the range in which a hit
// record's registration shows up as a write.
constexpr uint32_t kSlotsSize = E::kTargetSlotSize * E::kTargetSlotCount;

// True when the whole range lies in [from, to). The end is exclusive, so a range that stops
// exactly at `to` passes, while one that straddles either border fails.
bool inside(const testkit::ByteRange& r, uint32_t from, uint32_t to) {
  return r.address >= from && r.address + r.length <= to;
}

// The creation runs twice, with the two-player flag at 0 and at 1, because the body's hit points
// depend on it. The other checked values are the same in both passes.
TEST_F(BossTest, CreationFillsTheRecordTheHitRecordsAndTheNodeCallbacks) {
  // Scratch memory for a hit record built by the real initialiser. Its flags become the expected
  // value, so the test need not spell out which bits the initialiser sets.
  const uint32_t reference = 0x8C350000;
  // Done ahead of the write sets below, so this record's own writes are not counted among the
  // creation's.
  game::hitInitRegistered(gptr<void>(reference), gptr<game::HitRecord>(reference), 53, 250, 1,
                          gptr<game::HitEntry>(0x8C0DA40C), gptr<game::HitEntry>(0x8C0DA484));
  const uint16_t initialised = u16(reference + E::kHitFlags);
  for (const uint8_t two : {0, 1}) {
    // Must be written before the boss is created, and before the write set is taken: the flag lies
    // in none of the ranges allowed below.
    guest::write8(game::stage::kTwoPlayerFlag, two);
    const testkit::WriteSet writes;
    const uint32_t b = create_boss();
    ASSERT_NE(b, 0u);
    // Everything written lies in the heap (task and tree), the homing laser's
    // slots, the node walk's counters or the stack.
    for (const testkit::ByteRange& r : writes.changes())
      EXPECT_TRUE(inside(r, kHeap, kHeap + kHeapBytes) || inside(r, E::kTargetSlots, E::kTargetSlots + kSlotsSize) ||
                  inside(r, game::core::kTaskLists, game::core::kTaskLists + 56) ||
                  inside(r, game::draw::kModelNodeCount, game::draw::kModelNodeFill + 4) ||
                  inside(r, kFbrMainSysTbl - 0x1000, kFbrMainSysTbl))
          << std::hex << r.address << " +" << r.length;
    // Two players give the body half as many points again, 1200 + 600 = 1800. The parts keep 250
    // and 400 in both passes.
    EXPECT_EQ(u16(b + kBossBodyHit + E::kHitPoints), two != 0 ? 1800 : 1200);
    EXPECT_EQ(u16(b + kBossPartAHit + E::kHitPoints), 250);
    EXPECT_EQ(u16(b + kBossPartBHit + E::kHitPoints), 400);
    EXPECT_EQ(u8(b + kBossBodyHit + E::kHitKind), 53);
    EXPECT_EQ(u8(b + kBossPartBHit + E::kHitKind), 54);
    // The body carries bits 0x80 and 0x02 on top of the initialiser's flags; the two parts keep
    // those flags unchanged.
    EXPECT_EQ(u16(b + kBossBodyHit + E::kHitFlags), initialised | 0x82);
    EXPECT_EQ(u16(b + kBossPartAHit + E::kHitFlags), initialised);
    EXPECT_EQ(u16(b + kBossPartBHit + E::kHitFlags), initialised);
    // The task's header lies in the 24 bytes below its data, and the word at 12 in that header is
    // the destructor's address.
    EXPECT_EQ(u32(b - 24 + 12), kCh1BossDestroy);
    EXPECT_EQ(f32(b + kBossPosition + 4), kStartY);
    // Ninja angles count 0x10000 to a full turn, so 0x3280 is about 71 degrees and the 0x8000 in
    // the next word is half a turn.
    EXPECT_EQ(u32(b + kBossRotation), 0x3280u);
    EXPECT_EQ(u32(b + kBossRotation + 4), 0x8000u);
    EXPECT_EQ(f32(b + kBossMotionStep), 1.0f);
    EXPECT_EQ(u8(b + kBossMotionFlags), 1);
    EXPECT_EQ(u8(b + kBossMotionDone), 0);
    EXPECT_EQ(u8(b + kBossMotion), 0);
    EXPECT_EQ(u8(b + kBossSoundSlot), 255);
    EXPECT_EQ(u8(b + kBossSoundSlot2), 255);
    // Part A starts hidden and part B shown and attached, the combination for which both node
    // callbacks collapse their nodes.
    EXPECT_EQ(u8(b + kBossPartAHidden), 1);
    EXPECT_EQ(u8(b + kBossPartBShown), 1);
    EXPECT_EQ(u8(b + kBossPartBAttached), 1);
    EXPECT_EQ(f32(b + kBossPointBGlowSize), kGlowBase);
    const uint32_t tree = u32(b + kBossNodeTree);
    ASSERT_NE(tree, 0u);
    // The same record at the offsets of its layout, the hit records' kinds at
    // their byte 2 and hit points at their byte 8.
    expect_fields(b, {{0, 1, 0},
                      {1, 1, 0},
                      {2, 1, 1},
                      {3, 1, 0},
                      {4, 1, 0},
                      {16, 1, 255},
                      {17, 1, 255},
                      {20, 4, bits(1.0f)},
                      {24, 4, 0},
                      {28, 4, 0},
                      {32, 4, 0},
                      {36, 4, 0},
                      {40, 4, bits(kStartY)},
                      {44, 4, 0},
                      {48, 4, 0},
                      {52, 4, 0},
                      {56, 4, 0},
                      {60, 4, 0x3280},
                      {64, 4, 0x8000},
                      {68, 4, 0},
                      {84, 2, initialised | 0x82u},
                      {86, 1, 53},
                      {92, 2, two != 0 ? 1800u : 1200u},
                      {172, 1, 0},
                      {173, 1, 1},
                      {190, 1, 53},
                      {196, 2, 250},
                      {253, 1, 0},
                      {254, 1, 1},
                      {255, 1, 1},
                      {296, 1, 0},
                      {300, 4, bits(kGlowBase)},
                      {306, 1, 54},
                      {312, 2, 400},
                      {368, 1, 0},
                      {372, 4, 0},
                      {376, 4, 0},
                      {380, 4, tree}});
    using namespace game::chapter1::boss_entry;
    // Byte offsets into the tree of the callback words. A node takes 20 bytes with its callback at
    // 4, so 24 = 20 * 1 + 4 is node 1, and 104, 124, 204 and 224 are nodes 5, 6, 10 and 11.
    const std::pair<uint32_t, uint32_t> hooks[] = {{24, kCh1BossNodeHit},
                                                   {104, kCh1BossNodeHideB},
                                                   {124, kCh1BossNodeB},
                                                   {204, kCh1BossNodeHideA},
                                                   {224, kCh1BossNodeA}};
    // Visits nodes 0 to 11. A node whose offset is not in the table must hold 0, so a callback
    // stored one node off fails twice: at the node it missed and at the node it hit.
    for (uint32_t n = 0; n < 12; ++n) {
      uint32_t expected = 0;
      for (const auto& [offset, callback] : hooks)
        if (offset == 20 * n + 4)
          expected = callback;
      EXPECT_EQ(u32(tree + 20 * n + 4), expected) << "node " << n;
    }
  }
}

// The creation has to cope with a tree shorter than its highest callback node, and with no tree at
// all. The second half also pins down what the destructor frees in each case.
TEST_F(BossTest, ASmallOrMissingTreeGetsOnlyTheCallbacksOfItsRecords) {
  // Six nodes: the callbacks of nodes 1 and 5 only, nothing past the block.
  const uint32_t models = u32(game::core::kBanks + 3 * game::core::kBankSize + game::core::kBankModels);
  // The root of the boss's model is the word at 12 of the first entry in bank 3's model table.
  const uint32_t body = u32(models + 12);
  // Clears the next-sibling link, the last word of a 52-byte Ninja object, in the object at index
  // 5. The tree then has 6 * 20 = 120 bytes, so the callback offsets 124, 204 and 224 fall behind
  // it. This must come before the creation, which reads the links.
  guest::write32(body + 52 * 5 + 48, 0);
  const uint32_t b = create_boss();
  const uint32_t tree = u32(b + kBossNodeTree);
  ASSERT_NE(tree, 0u);
  EXPECT_EQ(u32(tree + 24), game::chapter1::boss_entry::kCh1BossNodeHit);
  EXPECT_EQ(u32(tree + 104), game::chapter1::boss_entry::kCh1BossNodeHideB);
  for (const uint32_t past : {124u, 204u, 224u})
    EXPECT_NE(u32(tree + past), game::chapter1::boss_entry::kCh1BossNodeB) << past;

  // No tree from the heap: nothing stored through 0 (the write trap would
  // fail the test), and the destructor frees nothing.
  testkit::AllocationSwitch heap;
  // One allocation succeeds and the next fails: the task is made, its node tree is not. The
  // creation must still return the record, with 0 as its tree.
  heap.fail_after(1);
  const uint32_t b2 = create_boss();
  ASSERT_NE(b2, 0u);
  EXPECT_EQ(u32(b2 + kBossNodeTree), 0u);
  // Records the calls made to the free routine, so the test can tell which block the destructor
  // passes to it.
  testkit::DispatchDouble free_thunk(0x8C068B5C);
  free_thunk.direct();
  // The record without a tree goes first. With the list still empty after it, the single call
  // found later can only come from the other boss.
  game::ch1BossDestroy(b2);
  EXPECT_TRUE(free_thunk.calls().empty());
  game::ch1BossDestroy(b);
  ASSERT_EQ(free_thunk.calls().size(), 1u);
  EXPECT_EQ(free_thunk.calls()[0].words[0], tree);
}

// Here the very first allocation fails, so there is no record to fill. The creation returns 0 and
// must leave the target slots alone, since a slot filled now would refer to a record that does not
// exist.
TEST_F(BossTest, WithoutATaskNoTreeIsMadeAndNoRecordRegistered) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  const testkit::WriteSet writes;
  EXPECT_EQ(create_boss(), 0u);
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_FALSE(inside(r, E::kTargetSlots, E::kTargetSlots + kSlotsSize)) << std::hex << r.address;
}

// Part B's matrix has three cases: attached it is left alone by the motion, detached and shown it
// drifts, detached and not shown it stands still. The same frames also show how the body's and the
// part's motions are stepped.
TEST_F(BossTest, ADetachedPartBDriftsEveryFrameAndTheMotionIsStepped) {
  double_outside();
  const uint32_t b = create_boss();
  const uint32_t m = b + kBossPartBMatrix;
  // Starting from the unit matrix lets a second matrix, moved by the same steps, serve as the
  // expected value.
  game::njUnitMatrix(gptr<float>(m));
  game::ch1BossMotion(b);
  const uint32_t unit = 0x8C350000;
  game::njUnitMatrix(gptr<float>(unit));
  for (uint32_t i = 0; i < 64; i += 4)
    EXPECT_EQ(u32(m + i), u32(unit + i)) << "attached: kept by the node callback only";
  guest::write8(b + kBossPartBAttached, 0);
  // Lets the doubled motion step report its end, which ch1BossMotion has to pass on to the
  // record's done byte. The creation left that byte at 0.
  motion_done = true;
  // The reference is moved once more in each pass and never reset, so the offsets add up: (0, 0.5,
  // 0.25), then (0, 1, 0.5), then (0, 1.5, 0.75).
  for (int frame = 1; frame <= 3; ++frame) {
    game::ch1BossMotion(b);
    // The drift in the matrix's own frame, from the unit matrix: n frames of
    // (0, 0.5, 0.25).
    game::njTranslate(gptr<float>(unit), 0.0f, 0.5f, 0.25f);
    for (uint32_t i = 0; i < 64; i += 4)
      EXPECT_EQ(f32(m + i), f32(unit + i)) << "frame " << frame << " word " << i / 4;
  }
  EXPECT_EQ(u8(b + kBossMotionDone), 1);
  // The part is still detached at this point, so the shown flag alone has to stop the drift.
  guest::write8(b + kBossPartBShown, 0);
  // The check below refuses a range that touches any of the matrix's 64 bytes. inside() would not
  // do here, as it misses a range that only overlaps the matrix in part.
  const testkit::WriteSet writes;
  game::ch1BossMotion(b);
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_FALSE(r.address < m + 64 && r.address + r.length > m) << "a part B not shown stays put";
  // Body and part each stepped once a frame: the body by its record, the part
  // at motion 0 of 0x30003 without looping.
  const auto& steps = calls(at::kModelMotionStep);
  // Guards the index size() - 1 below. The last recorded step has to be the part's, which also
  // fixes the order: the body is stepped first.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[steps.size() - 1].words[1], 0x30003u);
  EXPECT_EQ(steps[steps.size() - 1].words[0], 0u);
  EXPECT_EQ(steps[steps.size() - 1].words[2], 0u);
}

// The callbacks are called directly, without a walk of the node tree. What they do is read from
// the recorded calls, the current matrix and the matrices stored in the record.
TEST_F(BossTest, NodeCallbacksFileTheBodyAndHideThePartsByTheirFlags) {
  const uint32_t b = create_boss();
  testkit::DispatchDouble file(at::kHitFile);
  file.direct();
  game::ch1BossNodeHit(b);
  // With the off byte set the second call must file nothing, so two calls of the callback leave
  // one filing.
  guest::write8(b + kBossBodyHitOff, 1);
  game::ch1BossNodeHit(b);
  ASSERT_EQ(file.calls().size(), 1u);
  EXPECT_EQ(file.calls()[0].words[1], b + kBossBodyHit);

  const uint32_t current = 0x8C350000;
  // Part B's node collapses only when the part is both shown and attached, and part A's follows
  // its hidden flag alone. The second and third rows each clear one of part B's two conditions.
  struct Case {
    uint8_t shown, attached, hidden_a;
    bool b_vanishes, a_vanishes;
  } cases[] = {{1, 1, 1, true, true}, {1, 0, 0, false, false}, {0, 1, 1, false, true}};
  for (const Case& c : cases) {
    guest::write8(b + kBossPartBShown, c.shown);
    guest::write8(b + kBossPartBAttached, c.attached);
    guest::write8(b + kBossPartAHidden, c.hidden_a);
    // Ninja takes a null matrix pointer as the current matrix. Its first element is 1 after this
    // call, so reading 0 there later means that the callback scaled the node away.
    game::njUnitMatrix(gptr<float>(0));
    game::ch1BossNodeHideB(b);
    game::njGetMatrix(gptr<float>(current));
    EXPECT_EQ(f32(current) == 0.0f, c.b_vanishes);
    // Reset between the two callbacks. Otherwise a matrix collapsed by the first would still read
    // 0 and pass for the work of the second.
    game::njUnitMatrix(gptr<float>(0));
    game::ch1BossNodeHideA(b);
    game::njGetMatrix(gptr<float>(current));
    EXPECT_EQ(f32(current) == 0.0f, c.a_vanishes);
  }
  // Part B's matrices are kept only while it is attached; node A's always.
  game::njUnitMatrix(gptr<float>(0));
  // Three different offsets, so that a copied matrix cannot be mistaken for a unit matrix or for
  // one with its axes swapped.
  game::njTranslate(gptr<float>(0), 1.0f, 2.0f, 3.0f);
  game::njGetMatrix(gptr<float>(current));
  guest::write8(b + kBossPartBAttached, 0);
  {
    // Detached, the callback must write nothing at all. Otherwise it would overwrite the matrix
    // that the drift in ch1BossMotion builds up from frame to frame.
    const testkit::WriteSet writes;
    game::ch1BossNodeB(b);
    EXPECT_TRUE(writes.changes().empty());
  }
  guest::write8(b + kBossPartBAttached, 1);
  game::ch1BossNodeB(b);
  game::ch1BossNodeA(b);
  // Both copies are compared with the matrix read before either callback ran. Node A's callback
  // runs second, so part B's must also leave the current matrix as it found it.
  for (uint32_t i = 0; i < 64; i += 4) {
    EXPECT_EQ(u32(b + kBossPartBMatrix + i), u32(current + i));
    EXPECT_EQ(u32(b + kBossNodeAMatrix + i), u32(current + i));
  }
  // The tips: scaled by 1 and moved by (0, 0, 2) for part B, (1, 0, 3) for A.
  game::njTranslate(gptr<float>(current), 0.0f, 0.0f, 2.0f);
  // The offset (1, 2, 3) moved by (0, 0, 2) puts part B's tip at (1, 2, 5).
  for (uint32_t i = 0; i < 64; i += 4)
    EXPECT_EQ(f32(b + kBossPartBTipMatrix + i), f32(current + i));
}

} // namespace
