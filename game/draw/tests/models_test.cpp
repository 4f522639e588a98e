// Model drawing: the state the drawing flags set, node trees built depth
// first and drawn through their own drawers and callbacks; motion frames and
// steps, model lists and the screen placement.
#include <gtest/gtest.h>

#include "bridge/dispatch.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/tests/fixture.h"
#include "sdk/ninja/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace {

using namespace drawtest;
using namespace game::draw;
using testkit::DispatchDouble;

// Builds one small model in guest memory and checks how the model natives draw it, animate it and
// place it. The model id 0x20001 leads to bank 2, entry 1, whose words point to two lists, the
// root object and the motions. Objects are linked by child and sibling addresses, and the
// node-tree natives turn them into an array of nodes allocated from the guest heap set up here.
// The drawer tables in the image point to doubles, so a draw shows up as a recorded call with the
// object or its model as the first word.
class ModelsTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetUpDoubles();
    testkit::install_heap_record(*image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    // The heap's 0x100000 bytes end at 0x8C300000, exactly where kWork begins, so allocated trees
    // stay clear of the task data and the test records.
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
    // Bank 2's entry 1: lists, the object tree, motions.
    guest::write32(kBanks + kBankSize * 2 + kBankModels, kEntries);
    put_words(kEntries + kModelEntrySize, {0, kList, kList2, kRoot, kMotions});
    put_words(kMotions, {0, kMotion});
    // A motion of 61 frames has 60 as its last position, the value the motion tests work with.
    put_words(kMotion, {0, 61});
    // root -> (a -> (c), b)
    object(kRoot, kA, 0, 0);
    object(kA, kC, kB, 0);
    object(kB, 0, 0, 0);
    object(kC, 0, 0, 0x8);
    // All four slots of a table share one double, so a test sees which table a call went through
    // but not which slot.
    for (uint32_t i = 0; i < 4; ++i) {
      image->u32(kObjectDrawers + 4 * i, kDrawer, "object drawer");
      image->u32(kNodeDrawers + 4 * i, kDrawer + 0x10, "node drawer");
      image->u32(kMotionDrawers + 4 * i, kDrawer + 0x20, "motion drawer");
    }
    put_floats(kModelColour, {1, 2, 3, 4});
    put_floats(kModelColour2, {5, 6, 7, 8});
  }
  // Writes one object: zeroed first, then flags, a model address of a + 0x100, unit scale and the
  // two links. The distinct model addresses let a test tell from a drawer's first word which
  // object was drawn. A link of 0 ends the chain.
  void object(uint32_t a, uint32_t child, uint32_t sibling, uint32_t flags) {
    for (uint32_t i = 0; i < 52; i += 4)
      guest::write32(a + i, 0);
    put_words(a, {flags, a + 0x100});
    put_floats(a + kObjectScale, {1, 1, 1});
    guest::write32(a + kObjectChild, child);
    guest::write32(a + kObjectSibling, sibling);
  }
  static constexpr uint32_t kModel = 0x20001;
  static constexpr uint32_t kEntries = kData, kList = kData + 0x100, kList2 = kData + 0x108;
  static constexpr uint32_t kMotions = kData + 0x200, kMotion = kData + 0x220;
  static constexpr uint32_t kRoot = kData + 0x1000, kA = kData + 0x1040, kB = kData + 0x1080, kC = kData + 0x10C0;
  static constexpr uint32_t kDrawer = 0x8C0E4000;
  DispatchDouble clip{callee::kCnkModelClip};
  DispatchDouble easy_switch{callee::kEasyMultiLightSwitch};
  DispatchDouble simple_switch{callee::kSimpleMultiLightSwitch};
  void SetUpDoubles() {
    clip.direct();
    easy_switch.direct();
    simple_switch.direct();
  }
  DispatchDouble drawer{kDrawer}, node_drawer{kDrawer + 0x10}, motion_drawer{kDrawer + 0x20};
  uint32_t texlist() const { return guest::read32(game::ninja::kContexts + game::ninja::ctx::kTexList); }
};

TEST_F(ModelsTest, TheFlagsSetTheStateAndPickTheDrawer) {
  struct Case {
    uint32_t flags;
    uint32_t control, list;
    bool easy_off, simple_off;
    uint32_t material; // 0: not set
  };
  // The cases combine bits to show how they interact. The second has both bit 28 and bit 29 and
  // gets the second colour; the fourth has bit 29 without bit 28 and gets the first. The fourth
  // also has bit 31, and there neither the clip question is asked nor 0x100 set, although bit 27
  // is on.
  const Case cases[] = {
      {0x48000000, 0x100, kList, true, false, 0},
      {0x30000000 | 0x4000, 0x100 | 0x810, kList, false, false, kModelColour2},
      {0x10010002 | 0x8000, 0x100 | 0x40 | 0x10, kList2, false, true, kModelColour2},
      {0x80000000 | 0x08000000 | 0x20000000 | 0x4000, 0x810, kList, false, false, kModelColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    // Cleared for each case, since a colour left by the previous one would otherwise satisfy the
    // check.
    guest::write_float(game::ninja::kConstMaterial, 0);
    // The doubles keep their calls for the whole test, so each case compares the growth of the
    // list, not its size.
    const size_t easy = easy_switch.calls().size(), simple = simple_switch.calls().size();
    EXPECT_EQ(game::modelDraw(c.flags, kModel), 0u);
    EXPECT_EQ(guest::read32(game::ninja::kControl3D), c.control);
    EXPECT_EQ(texlist(), c.list);
    EXPECT_EQ(easy_switch.calls().size() - easy, c.easy_off ? 1u : 0u);
    EXPECT_EQ(simple_switch.calls().size() - simple, c.simple_off ? 1u : 0u);
    if (c.material != 0) {
      EXPECT_EQ(guest::read_float(game::ninja::kConstMaterial), guest::read_float(c.material));
    }
    ASSERT_FALSE(drawer.calls().empty());
    EXPECT_EQ(drawer.calls().back().words[0], kRoot);
  }
  EXPECT_EQ(clip.calls().size(), 1u); // only the first case asks, and not with bit 31
  EXPECT_EQ(clip.calls()[0].words[0], kRoot + 0x100);
  // Switching off means light 2 with the value 0.
  EXPECT_EQ(easy_switch.calls()[0].words[0], 2u);
  EXPECT_EQ(easy_switch.calls()[0].words[1], 0u);
  // Outside the view: 63, nothing set or drawn.
  clip.returns(1);
  // A marker value, so that any write to the control word by the rejected draw would show.
  guest::write32(game::ninja::kControl3D, 0x1234);
  const size_t drawn = drawer.calls().size();
  EXPECT_EQ(game::modelDraw(0x08000000, kModel), 63u);
  EXPECT_EQ(guest::read32(game::ninja::kControl3D), 0x1234u);
  EXPECT_EQ(drawer.calls().size(), drawn);
}

TEST_F(ModelsTest, ATreeIsFilledDepthFirstAndDrawnWithItsOwnDrawersAndCallbacks) {
  const uint32_t tree = game::modelNodeTreeCreate(kModel).addr;
  ASSERT_NE(tree, 0u);
  EXPECT_EQ(guest::read8(kModelNodeCount), 4u);
  // The order is the parent, then its children, then its sibling: c comes before b because a's
  // child is visited before a's sibling.
  const uint32_t objects[] = {kRoot, kA, kC, kB};
  for (uint32_t i = 0; i < 4; ++i)
    EXPECT_EQ(guest::read32(tree + kNodeSize * i + kNodeObject), objects[i]) << i;
  // The links are guest addresses into the same array. Node 0 has node 1 as child; node 1 has node
  // 2 as child and node 3 as sibling, skipping past the subtree.
  EXPECT_EQ(guest::read32(tree + kNodeChild), tree + kNodeSize);
  EXPECT_EQ(guest::read32(tree + kNodeSibling), 0u);
  EXPECT_EQ(guest::read32(tree + kNodeSize + kNodeChild), tree + 2 * kNodeSize);
  EXPECT_EQ(guest::read32(tree + kNodeSize + kNodeSibling), tree + 3 * kNodeSize);
  EXPECT_EQ(guest::read32(tree + 3 * kNodeSize + kNodeSibling), 0u);
  // A new node has no drawer of its own; 0 means that the one chosen for the whole tree is used.
  EXPECT_EQ(guest::read32(tree + 2 * kNodeSize + kNodeDrawer), 0u);

  // Node b draws with its own drawer; c (flag 0x8) is not drawn but its
  // callback runs.
  DispatchDouble own(0x8C0E4100), callback(0x8C0E4200);
  guest::write32(tree + 3 * kNodeSize + kNodeDrawer, 0x8C0E4100);
  guest::write32(tree + 2 * kNodeSize + kNodeCallback, 0x8C0E4200);
  // The 77 and 1.5 are arbitrary markers to follow through: 77 reaches the drawers as the third
  // word and the callback as the first, and 1.5 arrives in the first float register.
  EXPECT_EQ(game::modelDrawNodeTree(0x4000, kModel, gptr<uint32_t>(tree), 77, 1.5f, 0, 0, 0), 0u);
  // Four nodes give two calls here: root and a use the common drawer, b uses its own, and c is
  // hidden by its flag.
  ASSERT_EQ(node_drawer.calls().size(), 2u);
  EXPECT_EQ(node_drawer.calls()[0].words[0], kRoot + 0x100);
  EXPECT_EQ(node_drawer.calls()[1].words[0], kA + 0x100);
  EXPECT_EQ(node_drawer.calls()[0].words[1], 1u);
  EXPECT_EQ(node_drawer.calls()[0].words[2], 77u);
  EXPECT_EQ(node_drawer.calls()[0].words[3], 20u); // 20 · entry
  EXPECT_EQ(node_drawer.calls()[0].args.float_words[0], std::bit_cast<uint32_t>(1.5f));
  ASSERT_EQ(own.calls().size(), 1u);
  EXPECT_EQ(own.calls()[0].words[0], kB + 0x100);
  ASSERT_EQ(callback.calls().size(), 1u);
  EXPECT_EQ(callback.calls()[0].words[0], 77u);

  // A 0 tree (the heap was out) draws nothing.
  game::nodeTreeDraw(gptr<uint32_t>(0), kDrawer + 0x10, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(node_drawer.calls().size(), 2u);
}

TEST_F(ModelsTest, AClippedModelStartsNoMotionAndDrawsNoNode) {
  const uint32_t tree = game::modelNodeTreeCreate(kModel).addr;
  ASSERT_NE(tree, 0u);
  // The clip double answers nonzero, meaning outside the view. The tree is valid and has nodes to
  // draw, so the 63 and the empty call list come from the clip answer alone.
  clip.returns(1);
  EXPECT_EQ(game::modelDrawNodes(0x08000000, kModel, gptr<uint32_t>(tree), 9, 1, 0, 0, 0, 0), 63u);
  EXPECT_TRUE(node_drawer.calls().empty());
  // A 0 tree (the heap was out) draws nothing.
  game::modelTreeDraw(gptr<uint32_t>(0), kDrawer + 0x10, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(node_drawer.calls().empty());
}

TEST_F(ModelsTest, AnOutHeapOrATreeOfMoreThan255NodesGivesNoTree) {
  testkit::AllocationSwitch heap;
  // The first allocation already fails, so the result must be 0 and not an address built on a null
  // block.
  heap.fail_after(0);
  EXPECT_EQ(game::modelNodeTreeCreate(kModel).addr, 0u);
  // Allocations work again, so the next 0 can come only from the node limit.
  heap.fail_after(100);
  // A cycle: c's sibling is the root.
  guest::write32(kC + kObjectSibling, kRoot);
  // The walk from root to a to c returns to root and would never finish; the limit is what stops
  // it. The node count is read as a byte, whose highest value is 255.
  EXPECT_EQ(game::modelNodeTreeCreate(kModel).addr, 0u);
  EXPECT_EQ(heap.allocations(), 0u);
}

TEST_F(ModelsTest, MotionFramesAndSteps) {
  EXPECT_EQ(game::modelMotionFrames(kModel, 1), 60.0f);
  struct Case {
    float step, from;
    uint32_t flags;
    float to;
    uint32_t ended;
  };
  // Bit 0 of the flags loops and bit 1 runs backwards. Forward from 59.5 by 1 gives 60.5, which
  // wraps to 0.5 when looping and otherwise stops at 60 and reports the end. Landing exactly on 60
  // counts as reaching it: from 59 a loop goes to 0. Backwards from 0.5 gives −0.5, which wraps to
  // 59.5 or stops at 0.
  const Case cases[] = {
      {1, 59.5f, 1, 0.5f, 0}, {1, 59.5f, 0, 60, 1}, {1, 59, 1, 0, 0},      {1, 59, 0, 60, 1},
      {1, 0.5f, 3, 59.5f, 0}, {1, 0.5f, 2, 0, 1},   {0.5f, 10, 0, 10.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    guest::write_float(kData + 0x300, c.from);
    EXPECT_EQ(game::modelMotionStep(c.step, c.flags, kModel, 1, gptr<float>(kData + 0x300)), c.ended);
    EXPECT_EQ(guest::read_float(kData + 0x300), c.to);
  }
}

TEST_F(ModelsTest, ScreenPlacementAndEmptyLists) {
  image->f32(kScreenPlaceC0, 480, "C0");
  image->f32(kScreenPlaceC0 + 4, 100, "C1");
  image->f32(kScreenPlaceC0 + 8, 20, "C2");
  const uint32_t out = kData + 0x400;
  struct Case {
    uint8_t mode, vertical;
    float x, y;
  };
  // With a nonzero screen byte, 2 as well as 1, the point keeps its axes: mode 0 gives (3, 4) and
  // mode 1 adds the offsets, (100 + 3, 20 + 4). With 0 it is turned: mode 0 gives (480 − 4, 3) and
  // mode 1 gives (100 − 4, 20 + 3).
  const Case cases[] = {{0, 1, 3, 4}, {0, 0, 476, 3}, {1, 2, 103, 24}, {1, 0, 96, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    guest::write8(game::core::kVerticalScreen, c.vertical);
    game::screenPlace(c.mode, gptr<float>(out), 3, 4);
    EXPECT_EQ(guest::read_float(out), c.x);
    EXPECT_EQ(guest::read_float(out + 4), c.y);
  }
  // Mode 2 must write nothing, which the −1 put there beforehand makes visible.
  put_floats(out, {-1, -1});
  game::screenPlace(2, gptr<float>(out), 3, 4);
  EXPECT_EQ(guest::read_float(out), -1.0f);
  game::modelListDraw(gptr<uint32_t>(kData + 0x500), 0);
  EXPECT_TRUE(drawer.calls().empty());
}

} // namespace

namespace {

// A plain TEST, so the table is checked without the fixture and its doubles. The check returns
// text, so a failure prints what it found.
TEST(DrawRegistry, RowsAreSound) { EXPECT_EQ(bridge::check_dispatch_table(), ""); }

} // namespace
