// Object trees: the walk's flags, its matrix stack and its bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/cpu.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

constexpr uint32_t kDrawer = 0x8C0E0000, kStackBuffer = kData + 0x8000;

class TreeTest : public ChunkTest {
protected:
  void SetUp() override {
    ChunkTest::SetUp();
    game::njInitMatrix(gptr<float>(kStackBuffer), 300);
    drawer.answers([this](const CallArgs& a) {
      drawn.push_back({a.int_words[0], cpu::xf[12 ^ 1], guest::read32(cpu::gbr + 388)});
      return CallResult{a.int_words[0] == kRejected ? 0xFFFFFFFFu : 0u, 0};
    });
  }
  struct Draw {
    uint32_t model;
    float x;      // the current matrix's translation x
    uint32_t top; // the matrix stack's top
  };
  static constexpr uint32_t kRejected = 0xBAD;
  std::vector<Draw> drawn;
  DispatchDouble drawer{kDrawer};
};

// Node i at kData + 64 i: flags, model, position x, child and sibling numbers
// (-1 for none); angles 0, scale 1.
struct Node {
  uint32_t flags, model;
  float x;
  int child, sibling;
};
uint32_t node_at(int i) { return i < 0 ? 0 : kData + 64u * static_cast<uint32_t>(i); }
void put_nodes(const std::vector<Node>& nodes) {
  int i = 0;
  for (const Node& n : nodes) {
    const uint32_t a = node_at(i++);
    put_words(a, {n.flags, n.model});
    put_floats(a + 8, {n.x, 0, 0});
    put_words(a + 20, {0, 0, 0});
    put_floats(a + 32, {1, 1, 1});
    put_words(a + 44, {node_at(n.child), node_at(n.sibling), 0});
  }
}

TEST_F(TreeTest, FlagsChooseWhatIsDrawnWalkedAndPushed) {
  const uint32_t base = guest::read32(cpu::gbr + 384);
  const struct Case {
    const char* what;
    std::vector<Node> nodes;
    std::vector<uint32_t> models;
  } cases[] = {
      {"no transform, no children: drawn, nothing pushed", {{0x17, 1, 5, -1, -1}}, {1}},
      {"hidden", {{0x1F, 1, 5, -1, -1}}, {}},
      {"hidden with children", {{0x108, 1, 5, 1, -1}, {0x17, 2, 0, -1, -1}}, {2}},
      {"a rejected model prunes its children, not its siblings",
       {{0x100, kRejected, 0, 1, 2}, {0x17, 3, 0, -1, -1}, {0x17, 4, 0, -1, -1}},
       {kRejected, 4}},
      {"children walk unless bit 4", {{0x0, 1, 0, 1, -1}, {0x17, 2, 0, -1, -1}}, {1, 2}},
      {"bit 4 stops the walk down", {{0x10, 1, 0, 1, -1}, {0x17, 2, 0, -1, -1}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawn.clear();
    put_nodes(c.nodes);
    game::njCnkTransformObject(kData, kDrawer);
    std::vector<uint32_t> models;
    for (const Draw& d : drawn)
      models.push_back(d.model);
    EXPECT_EQ(models, c.models);
    EXPECT_EQ(guest::read32(cpu::gbr + 388), base);
    EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  }
}

TEST_F(TreeTest, TranslationsNestAndFlagSevenLeavesTheStack) {
  const uint32_t base = guest::read32(cpu::gbr + 384);
  // Root at x 10; its child (flags 7) draws under the root's matrix; the
  // root's sibling at x 1 draws after the root's pop.
  put_nodes({{0x0, 1, 10, 1, 2}, {0x7, 2, 99, -1, -1}, {0x10, 3, 1, -1, -1}});
  game::njCnkTransformObject(kData, kDrawer);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].x, 10.0f);
  EXPECT_EQ(drawn[1].x, 10.0f);
  EXPECT_EQ(drawn[1].top, base + 64); // the root's push only
  EXPECT_EQ(drawn[2].x, 1.0f);
  EXPECT_EQ(drawn[2].top, base + 64);
  EXPECT_EQ(guest::read32(cpu::gbr + 388), base);
}

// Machine code at a routine's address that counts its calls in a word:
// mov.l @(8,pc),r1; mov.l @r1,r0; add #1,r0; mov.l r0,@r1; rts; nop; .long count.
void counting_routine(uint32_t at, uint32_t count) {
  const uint16_t code[6] = {0xD102, 0x6012, 0x7001, 0x2102, 0x000B, 0x0009};
  for (uint32_t i = 0; i < 6; ++i)
    guest::write16(at + 2 * i, code[i]);
  guest::write32(at + 12, count);
  guest::write32(count, 0);
}

// A node's rotation: the saved matrix's (bit 12) over a quaternion (bit 10)
// over its angles, and bit 1 takes none of them.
TEST_F(TreeTest, TheRotationFlagsTakeOneRotationInTheirOrder) {
  constexpr uint32_t kSavedCount = kData + 0x7000, kQuaternionCount = kData + 0x7004;
  counting_routine(0x8C02F470, kSavedCount);      // the saved matrix's rotation
  counting_routine(0x8C0142D4, kQuaternionCount); // the quaternion's
  const struct Case {
    uint32_t flags;
    uint32_t saved, quaternion; // neither: the node's angles, or no rotation
  } cases[] = {
      {0x1400, 1, 0}, {0x1000, 1, 0}, {0x0400, 0, 1}, {0x0000, 0, 0}, {0x1402, 0, 0}, {0x0402, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    guest::write32(kSavedCount, 0);
    guest::write32(kQuaternionCount, 0);
    put_nodes({{c.flags, 0, 0, -1, -1}});
    game::njCnkTransformObject(kData, kDrawer);
    EXPECT_EQ(guest::read32(kSavedCount), c.saved);
    EXPECT_EQ(guest::read32(kQuaternionCount), c.quaternion);
  }
}

TEST_F(TreeTest, BitElevenSavesTheMatrixBeforeTheNodesOwnTransforms) {
  set_current_matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
  put_nodes({{0x818, 0, 50, -1, -1}});
  game::njCnkTransformObject(kData, kDrawer);
  EXPECT_EQ(guest::read_float(kSavedMatrix + 48), 3.0f);
  EXPECT_EQ(guest::read_float(kSavedMatrix + 56), 5.0f);
}

TEST_F(TreeTest, LoopingTreesAreCutWithTheStackBalanced) {
  const uint32_t base = guest::read32(cpu::gbr + 384);
  testing::internal::CaptureStderr();
  // A node that is its own child, then one that is its own sibling.
  put_nodes({{0x0, 1, 0, 0, -1}});
  game::njCnkTransformObject(kData, kDrawer);
  EXPECT_EQ(drawn.size(), 256u);
  EXPECT_EQ(guest::read32(cpu::gbr + 388), base);
  drawn.clear();
  put_nodes({{0x17, 1, 0, -1, 0}});
  game::njCnkTransformObject(kData, kDrawer);
  EXPECT_EQ(drawn.size(), 65536u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ninja: "), 0u);
  EXPECT_EQ(said.find("ninja: ", 1), std::string::npos);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  // Zero model and child addresses with their flags clear are passed over.
  drawn.clear();
  put_nodes({{0x0, 0, 0, -1, -1}});
  game::njCnkTransformObject(kData, kDrawer);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(TreeTest, EachFamilyHandsItsModelDrawerByAddress) {
  put_nodes({{0x17, 0x8C250000, 0, -1, -1}});
  const struct {
    void (*draw)(uint32_t);
    uint32_t drawer;
  } families[] = {{game::njCnkEasyDrawObject, 0x8C01A23A},
                  {game::njCnkSimpleDrawObject, 0x8C01CF3E},
                  {game::njCnkEasyMultiDrawObject, 0x8C01C596},
                  {game::njCnkSimpleMultiDrawObject, 0x8C029772}};
  for (const auto& f : families) {
    DispatchDouble model(f.drawer);
    model.returns(0);
    f.draw(kData);
    ASSERT_EQ(model.calls().size(), 1u);
    EXPECT_EQ(model.calls()[0].words[0], 0x8C250000u);
  }
}

} // namespace
