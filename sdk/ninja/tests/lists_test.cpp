// Headers, vertices and the frame bracket through the real capture windows:
// a list pointer that moves by anything but what was flushed ends the run.
#include <gtest/gtest.h>

#include "runtime/frame.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

class ListsTest : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    game::njInitContext(gptr<uint32_t>(kContexts));
    aim_lists();
  }
  const uint32_t a0 = frame::start(0), a2 = frame::start(2), a4 = frame::start(4);
};

// Writes one vertex block at a and flushes it.
void vertex(uint32_t a, uint32_t tag) {
  for (uint32_t w = 0; w < 8; ++w)
    guest::write32(a + 4 * w, tag + w);
  hw::prefetch(a);
}

TEST_F(ListsTest, OpaqueTexturedHeaderKeepsTheQueueWordsItDoesNotWrite) {
  for (uint32_t w = 4; w < 8; ++w)
    guest::write32(a0 + 4 * w, 0xAA00 + w); // stale words in the store queue
  EXPECT_EQ(game::njStartVertexTexOpaque(), a0 + 32);
  EXPECT_EQ(guest::read32(kOpenSlot), kCurrentLists);
  vertex(a0 + 32, 0xE0);
  game::njEndVertex(a0 + 64);
  EXPECT_EQ(guest::read32(kCurrentLists), a0 + 64);
  const auto lists = take_lists();
  const std::vector<uint32_t> expected = {0x808C0000, 0xC8000000, 0x208004C0, 0,    0xAA04, 0xAA05, 0xAA06, 0xAA07,
                                          0xE0,       0xE1,       0xE2,       0xE3, 0xE4,   0xE5,   0xE6,   0xE7};
  EXPECT_EQ(lists[0], expected);
  EXPECT_TRUE(lists[2].empty());
}

TEST_F(ListsTest, TranslucentStartsSetTheShadowBitAndTheirColourBlocks) {
  guest::write32(kControl3D, 0x400);
  put_floats(kData, {1.0f, 0.5f, 0.25f, 0.125f, 0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(game::njStartVertexIntensityTransSpec(gptr<float>(kData), gptr<float>(kData + 16)), a2 + 64);
  game::njEndVertex(a2 + 64);
  EXPECT_EQ(game::njStartVertexTexTransIntens(gptr<float>(kData)), a2 + 96);
  game::njEndVertex(a2 + 96);
  EXPECT_EQ(guest::read32(kContexts), 0x808C0080u); // the bit stays in the context
  const auto lists = take_lists();
  ASSERT_EQ(lists[2].size(), 24u);
  EXPECT_EQ(std::vector<uint32_t>(lists[2].begin(), lists[2].begin() + 4),
            (std::vector<uint32_t>{0x808C0080, 0xC8000000, 0x949004C0 | 0x100000, 0}));
  EXPECT_EQ(std::vector<uint32_t>(lists[2].begin() + 8, lists[2].begin() + 16),
            (std::vector<uint32_t>{fbits(1.0f), fbits(0.5f), fbits(0.25f), fbits(0.125f), fbits(0.1f), fbits(0.2f),
                                   fbits(0.3f), fbits(0.4f)}));
  // The plain translucent textured start keeps the TSP word as it is.
  EXPECT_EQ(lists[2][18], 0x949004C0u);
  EXPECT_EQ(lists[2][20], fbits(1.0f));
}

TEST_F(ListsTest, UntexturedOpaqueStartLeavesTheTextureWordAndOpaqueTspBits) {
  guest::write32(a0 + 12, 0x5555);
  guest::write32(kControl3D, 0x1000); // the opaque starts of the plain family take no shadow test
  game::njStartVertexNonTexOpaque();
  game::njEndVertex(a0 + 32);
  const auto lists = take_lists();
  EXPECT_EQ(std::vector<uint32_t>(lists[0].begin(), lists[0].begin() + 4),
            (std::vector<uint32_t>{0x808C0000, 0xC8000000, 0x208004C0, 0x5555}));
}

TEST_F(ListsTest, SpriteStartOfALineBatch) {
  EXPECT_EQ(game::njStartVertexNonTexSpriteTrans(0xFF00FF00), a2 + 32);
  game::njEndVertex(a2 + 32);
  const auto lists = take_lists();
  EXPECT_EQ(lists[2][0], 0xA2800000u);
  EXPECT_EQ(lists[2][1], 0xC8000000u);
  EXPECT_EQ(lists[2][2], 0x949004C0u);
  EXPECT_EQ(lists[2][4], 0xFF00FF00u);
}

TEST_F(ListsTest, StartByListTypeTakesTheRowsBitsAndWriter) {
  DispatchDouble writer(0x8C0E0000);
  writer.returns(0x1234);
  put_words(kListTable + 8 * 3, {0x0200000A, 0x8C0E0000});
  guest::write32(kContexts, 0x808C0080);
  EXPECT_EQ(game::njStartVertexIntensity(3, 7, 8), 0x1234u);
  EXPECT_EQ(guest::read32(kContexts), 0x828C000Au);
  ASSERT_EQ(writer.calls().size(), 1u);
  EXPECT_EQ(writer.calls()[0].words[0], 7u);
  EXPECT_EQ(writer.calls()[0].words[1], 8u);
}

TEST_F(ListsTest, PunchThroughModeSwapsTheTranslucentAndPunchThroughPointers) {
  DriverDouble end(callee::kmEndPass), begin(callee::kmBeginPass);
  game::njSetPunchThroughMode(1);
  EXPECT_EQ(guest::read32(kCurrentLists + 8), a4);
  EXPECT_EQ(guest::read32(kCurrentLists + 16), a2);
  // A translucent header now goes into the punch-through list.
  game::njStartVertexTexTrans();
  game::njEndVertex(a4 + 32);
  game::njSetPunchThroughMode(1); // the same mode: nothing
  game::njSetPunchThroughMode(2);
  EXPECT_EQ(guest::read32(kCurrentLists + 8), a2);
  EXPECT_EQ(guest::read32(kCurrentLists + 16), a4 + 32);
  game::njEndPass(); // 2 -> 0 swaps once more
  EXPECT_EQ(guest::read32(kPunchThrough), 0u);
  EXPECT_EQ(guest::read32(kCurrentLists + 8), a4 + 32);
  const auto lists = take_lists();
  EXPECT_EQ(lists[4].size(), 8u);
  EXPECT_TRUE(lists[2].empty());
}

TEST_F(ListsTest, PassesAndTheRenderBracket) {
  DriverDouble end(callee::kmEndPass), begin(callee::kmBeginPass), render(callee::kmRender),
      scene_end(callee::kmEndScene), scene(callee::kmBeginScene);
  DispatchDouble open(0x8C0E0000), done(0x8C0E0100);
  render.returns(0xFFFFFFFF);
  guest::write32(kFrameTime, 0xDEADBEEF);
  uint32_t flags_inside = 0;
  scene_end.answers([&](const CallArgs&) {
    flags_inside = guest::read32(kConfigFlags);
    return CallResult{};
  });
  guest::write32(kPassCount, 2);
  guest::write32(kFrameOpenFunction, 0x8C0E0000);
  guest::write32(kRenderedFunction, 0x8C0E0100);
  guest::write32(kCurrentContext, kContexts + 96);
  game::njStartDraw();
  EXPECT_EQ(guest::read32(kCurrentContext), kContexts);
  EXPECT_NE(guest::read32(kFrameTime), 0xDEADBEEFu); // the timer's count
  EXPECT_EQ(guest::read32(kFrameOpen), 1u);
  EXPECT_EQ(guest::read32(kPassSizeRow), kPassSizes);
  // A second start within the frame begins a scene and a pass only.
  guest::write32(kCurrentContext, kContexts + 96);
  game::njStartDraw();
  EXPECT_EQ(guest::read32(kCurrentContext), kContexts + 96);
  EXPECT_EQ(open.calls().size(), 1u);
  EXPECT_EQ(scene.calls().size(), 2u);
  EXPECT_EQ(begin.calls().size(), 2u);
  EXPECT_EQ(game::njRender(), 0xFFFFFFFFu); // the driver's refusal is passed on
  EXPECT_EQ(begin.calls().size(), 3u);      // one continued pass of two
  EXPECT_EQ(end.calls().size(), 2u);
  EXPECT_EQ(flags_inside & 0x20, 0x20u);
  EXPECT_EQ(guest::read32(kConfigFlags) & 0x20, 0u);
  EXPECT_EQ(guest::read32(kFrameOpen), 0u);
  EXPECT_EQ(done.calls().size(), 1u);
  // A flag that was set stays set.
  guest::write32(kConfigFlags, 0x20);
  guest::write32(kPassCount, 1);
  game::njRender();
  EXPECT_EQ(guest::read32(kConfigFlags), 0x20u);
  EXPECT_EQ(end.calls().size(), 3u);
}

TEST_F(ListsTest, CallbacksForwardOnlyWhenSet) {
  DispatchDouble user(0x8C0E0000);
  game::njEORCallback();
  game::njEOVCallback();
  EXPECT_TRUE(user.calls().empty());
  game::njSetEORCallback(0x8C0E0000);
  guest::write32(kEovFunction, 0x8C0E0000);
  game::njEORCallback();
  game::njEOVCallback();
  EXPECT_EQ(user.calls().size(), 2u);
}

} // namespace
