// The boss record as creation leaves it, the covers and node trees it builds,
// and the teardown that frees the trees.
#include <gtest/gtest.h>

#include <set>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"

namespace bosstest {
namespace {

namespace en = game::enemies;
namespace dr = game::draw;

using BossRecord = BossTest;

TEST_F(BossRecord, CreationWritesItsFieldsAndLeavesTheRestAsTheHeapHeldThem) {
  const testkit::StackCanary canary;
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  EXPECT_TRUE(canary.intact());
  // The written fields, outside the hit records (checked by field below).
  const std::pair<uint32_t, uint32_t> written[] = {{0, 17},    {20, 26},   {28, 100},  {148, 154}, {156, 228},
                                                   {276, 279}, {280, 284}, {288, 376}, {400, 402}, {852, 872}};
  for (uint32_t o = 0; o < kBossSize; ++o) {
    if (o >= kBodyHit && o < kBodyTree)
      continue;
    bool expected = false;
    for (const auto& [from, to] : written)
      expected = expected || (o >= from && o < to);
    if (!expected) {
      EXPECT_EQ(guest::read8(r + o), 0xA5) << "offset " << o;
    }
  }
  const struct {
    uint32_t offset;
    uint32_t value;
  } bytes[] = {{kState, 0},  {kBodyMotion, 2}, {kBodyMode, 1},   {kSoundSlot, 255}, {kFireLevel, 0}, {kLeaving, 0},
               {kFall45, 0}, {kFall67 + 1, 0}, {kTimerStart, 0}, {kFightOver, 0},   {kShotCount, 0}};
  for (const auto& b : bytes)
    EXPECT_EQ(guest::read8(r + b.offset), b.value) << b.offset;
  for (uint32_t o : {0u, 3u, 5u, 7u, 10u, 13u})
    EXPECT_EQ(guest::read8(r + o), 0) << o;
  EXPECT_EQ(guest::read_float(r + kPosition), 0.0f);
  EXPECT_EQ(guest::read_float(r + kPosition + 4), 40.0f);
  EXPECT_EQ(guest::read_float(r + kPosition + 8), 40.0f);
  EXPECT_EQ(guest::read_float(r + kBodySpeed), 1.0f);
  EXPECT_EQ(guest::read_float(r + kGlowSize), 6.0f); // the covers' opening
  EXPECT_EQ(guest::read_float(r + kGlowSize + 4), 6.0f);
  for (uint32_t o = kAngles; o < kBodySpeed; o += 4)
    EXPECT_EQ(guest::read32(r + o), 0u) << o;
  // The task header.
  EXPECT_EQ(guest::read32(r - game::core::kTaskHeader + game::core::kTaskUpdate), entry::kUpdate);
  EXPECT_EQ(guest::read32(r - game::core::kTaskHeader + game::core::kTaskDraw), entry::kDraw);
  EXPECT_EQ(guest::read32(r - game::core::kTaskHeader + game::core::kTaskDestructor), entry::kDestroy);
  // The hit records: kind, hit points, armour bit.
  const struct {
    uint32_t at;
    uint8_t kind;
    uint16_t hp;
    bool armoured;
  } hits[] = {{kBodyHit, 55, 400, true},      {kCoreHit, 53, 600, false},     {kCoreHit + 64, 54, 600, false},
              {kPartHit, 53, 200, true},      {kPartHit + 64, 54, 200, true}, {kPartHit + 128, 53, 400, true},
              {kPartHit + 192, 54, 400, true}};
  for (const auto& h : hits) {
    EXPECT_EQ(guest::read8(r + h.at + en::kHitKind), h.kind) << h.at;
    EXPECT_EQ(guest::read16(r + h.at + en::kHitPoints), h.hp) << h.at;
    EXPECT_EQ((guest::read16(r + h.at + en::kHitFlags) & 2) != 0, h.armoured) << h.at;
  }
  // The node words the trees get.
  const uint32_t body = guest::read32(r + kBodyTree);
  const struct {
    uint32_t tree_at, node, word, value;
  } nodes[] = {{kBodyTree, 0, dr::kNodeCallback, entry::kNodeKeep0},
               {kBodyTree, 1, dr::kNodeDrawer, en::kChunkSimpleDraw},
               {kBodyTree, 1, dr::kNodeCallback, entry::kNodeFlat1},
               {kBodyTree, 2, dr::kNodeDrawer, en::kChunkSimpleDraw},
               {kBodyTree, 2, dr::kNodeCallback, entry::kNodeFlat2},
               {kBodyTree, 3, dr::kNodeCallback, 0},
               {kBodyTree, 4, dr::kNodeCallback, 0},
               {kBodyTree, 5, dr::kNodeCallback, entry::kNodeKeep6},
               {kBodyTree, 6, dr::kNodeCallback, entry::kNodeKeep4},
               {kBodyTree, 7, dr::kNodeCallback, entry::kNodeKeep5},
               {kBodyTree, 8, dr::kNodeCallback, entry::kNodeKeep7},
               {kPartTrees, 2, dr::kNodeCallback, entry::kPart4Hit},
               {kPartTrees + 4, 2, dr::kNodeCallback, entry::kPart5Hit},
               {kPartTrees + 8, 1, dr::kNodeCallback, entry::kPart6Hit},
               {kPartTrees + 12, 1, dr::kNodeCallback, entry::kPart7Hit}};
  ASSERT_NE(body, 0u);
  for (const auto& n : nodes) {
    const uint32_t tree = guest::read32(r + n.tree_at);
    ASSERT_NE(tree, 0u);
    EXPECT_EQ(guest::read32(tree + dr::kNodeSize * n.node + n.word), n.value) << n.tree_at << " node " << n.node;
  }
  // Two covers follow the boss in list 3.
  const std::vector<uint32_t> list = tasks(3);
  ASSERT_EQ(list.size(), 3u);
  for (uint32_t side = 0; side < 2; ++side) {
    const uint32_t c = list[1 + side];
    EXPECT_EQ(guest::read32(c + kCoverOwner), r);
    EXPECT_EQ(guest::read8(c + kCoverSide), side);
    EXPECT_EQ(guest::read8(c + kCoverState), 0);
    EXPECT_EQ(guest::read32(c + kCoverModel), 0x40002u + side);
    EXPECT_EQ(guest::read_float(c + kCoverX), side == 0 ? -3.0f : 3.0f);
    EXPECT_EQ(guest::read8(c + kCoverHit + en::kHitKind), side == 0 ? 53 : 54);
    EXPECT_EQ(guest::read16(c + kCoverHit + en::kHitPoints), 800);
    EXPECT_EQ(guest::read16(c + kCoverHit + en::kHitFlags) & 2, 2);
    // The rest by the record's offsets: clip, latch, y, closed z, opening,
    // the angles and the opening's speed.
    EXPECT_EQ(guest::read8(c + 4), 0);
    EXPECT_EQ(guest::read8(c + 5), 0);
    EXPECT_EQ(guest::read_float(c + 16), 1.0f);
    EXPECT_EQ(guest::read_float(c + 20), 2.0f);
    EXPECT_EQ(guest::read_float(c + 24), 6.0f);
    for (const uint32_t o : {92u, 96u, 100u})
      EXPECT_EQ(guest::read32(c + o), 0u) << o;
  }
}

TEST_F(BossRecord, CoresAndFireLevelFollowPlayersAndDifficulty) {
  const struct {
    uint8_t two_players, difficulty;
    uint16_t cores;
    uint8_t level;
  } cases[] = {{1, 0, 900, 4}, {0, 1, 600, 2}, {1, 2, 900, 0}, {0, 7, 600, 0}};
  for (const auto& c : cases) {
    guest::write8(game::stage::kTwoPlayerFlag, c.two_players);
    guest::write32(game::core::kDifficulty, 0x100u | c.difficulty); // the low byte counts
    const uint32_t r = create();
    ASSERT_NE(r, 0u);
    EXPECT_EQ(guest::read16(r + kCoreHit + en::kHitPoints), c.cores);
    EXPECT_EQ(guest::read16(r + kCoreHit + 64 + en::kHitPoints), c.cores);
    EXPECT_EQ(guest::read16(r + kBodyHit + en::kHitPoints), 400);
    EXPECT_EQ(guest::read8(r + kFireLevel), c.level) << int(c.difficulty);
  }
}

TEST_F(BossRecord, NoTaskNoBoss) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  const testkit::WriteSet writes;
  game::ch2BossCreate();
  EXPECT_EQ(testkit::to_string(writes.changes()), "(none)");
  EXPECT_TRUE(tasks(3).empty());
}

TEST_F(BossRecord, ACoverThatCannotBeMadeLeavesTheBossWhole) {
  // The boss, its five trees and the first cover; the second fails.
  testkit::AllocationSwitch heap;
  heap.fail_after(7);
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  EXPECT_EQ(tasks(3).size(), 2u);
  EXPECT_EQ(guest::read32(r + kGlowSize), 0x40C00000u); // cover 0's opening, 6.0
  EXPECT_EQ(guest::read32(r + kGlowSize + 4), 0u);      // its starting value
  EXPECT_EQ(guest::read8(r + kFireLevel), 0);
}

TEST_F(BossRecord, EndingTheBossFreesItsFiveTrees) {
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  std::set<uint32_t> trees;
  for (uint32_t o = kBodyTree; o < kBodyMatrix; o += 4)
    trees.insert(guest::read32(r + o));
  ASSERT_EQ(trees.size(), 5u);
  testkit::DispatchDouble free_tree(0x8C068B5C);
  free_tree.direct();
  game::taskEnd(r);
  game::taskRunList(3);
  std::set<uint32_t> freed;
  for (const auto& c : free_tree.calls())
    freed.insert(c.words[0]);
  EXPECT_EQ(freed, trees);
  EXPECT_EQ(free_tree.calls().size(), 5u);
}

} // namespace
} // namespace bosstest

namespace bosstest {
namespace {

// A body model of fewer nodes than the callbacks name: the words past its
// tree are the heap's, and no callback is written there.
TEST_F(BossRecord, ABodyOfFewerNodesGetsNoCallbackPastItsTree) {
  const uint32_t body_objects = kBankData + 0x400;
  guest::write32(body_objects + 52 * 4 + game::draw::kObjectSibling, 0); // the body's fifth node is its last
  testkit::AllocationSwitch heap;
  heap.fail_after(2); // the boss task and the body's tree; nothing after them
  const uint32_t r = create();
  ASSERT_NE(r, 0u);
  const uint32_t body = guest::read32(r + kBodyTree);
  ASSERT_NE(body, 0u);
  EXPECT_EQ(guest::read32(body + dr::kNodeCallback), entry::kNodeKeep0);
  const uint32_t past[4] = {entry::kNodeKeep6, entry::kNodeKeep4, entry::kNodeKeep5, entry::kNodeKeep7};
  for (uint32_t n = 5; n < 9; ++n)
    EXPECT_NE(guest::read32(body + dr::kNodeSize * n + dr::kNodeCallback), past[n - 5]) << "node " << n;
}

TEST_F(BossRecord, WithoutTreesOrPlayersNothingIsWrittenOutsideMainMemory) {
  Callees callees;
  {
    testkit::AllocationSwitch heap;
    heap.fail_after(1); // the boss task; no trees, no covers
    const uint32_t r = create();
    ASSERT_NE(r, 0u);
    for (uint32_t o = kBodyTree; o < kBodyMatrix; o += 4)
      EXPECT_EQ(guest::read32(r + o), 0u);
    // A core lost with no tree: no node words to write.
    guest::write8(r + kState, 5);
    guest::write16(r + kWaitLength, 1000);
    guest::write16(r + kCoreHit + en::kHitPoints, 0);
    game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(r + kDestroyed), 1);
    // The players gone: the fight's end marks nobody.
    guest::write32(game::player::kPlayers, 0);
    guest::write32(game::player::kPlayers + 4, 0);
    guest::write8(r + kState, 21);
    game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(r + kLeaving), 1);
    guest::write8(r + kState, 23);
    game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(r + kState), 24);
  }
  // A tree whose core node has no object: the callback, no object word.
  const uint32_t r = create();
  const uint32_t node = guest::read32(r + kBodyTree) + dr::kNodeSize * 4;
  guest::write32(node + dr::kNodeObject, 0);
  guest::write8(r + kState, 5);
  guest::write16(r + kCoreHit + 64 + en::kHitPoints, 0);
  game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(guest::read32(node + dr::kNodeCallback), entry::kNodeKeepCore1);
  EXPECT_EQ(stray_writes(), "");
}

} // namespace
} // namespace bosstest
