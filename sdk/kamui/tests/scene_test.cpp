// Scenes, passes and renders on a driver brought up as the game does it.
#include <gtest/gtest.h>

#include "diagnostics/diff.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/hw.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

// The helpers act as the game does: the descriptor's first word points at the current list
// pointers, one word a list, and each block written moves its list's pointer on. renders() holds
// the word streams of the frames rendered so far.
class Scene : public KamuiTest {
protected:
  // One 32-byte block through the store queue at the list pointer of list n.
  void write_block(uint32_t n, uint32_t first) {
    const uint32_t a = rd(rd(kDescriptor) + 4 * n);
    for (uint32_t i = 0; i < 8; ++i)
      guest::write32(a + 4 * i, first + i);
    // The eight writes just fill a store queue; the prefetch is what sends its 32 bytes on. It
    // must follow the last write and use the block's own address.
    hw::prefetch(a);
    wr(rd(kDescriptor) + 4 * n, a + 32);
  }
  void frame(uint32_t mode, uint32_t config = kConfig) {
    // A failing ASSERT returns from this helper and not from the test that called it, so the
    // checks after the call still run.
    ASSERT_EQ(kmBeginScene(config), 0u);
    kmBeginPass(kDescriptor);
    write_block(0, 0xA0000000);
    kmEndPass(kDescriptor);
    kmRender(mode);
    kmEndScene(0);
  }
};

TEST_F(Scene, APassHeaderGoesOnlyIntoTheEnabledListsAndKeepsTheStoreQueueTail) {
  bring_up();
  // Only the translucent list in this pass.
  const uint32_t nb = rd(km::kNativeHandles);
  // In the pass information each list has a hex digit; the one non-zero list digit here, the
  // third, is the translucent list's.
  wr(nb + 72, 0x00100200);
  // The driver writes the first three words of a pass header. Words 3 to 7 are whatever the store
  // queue held before, so known values are planted to be found again in the output.
  for (uint32_t i = 3; i < 8; ++i)
    guest::write32(0xE0000000 + 4 * i, 0x51000000 + i);
  ASSERT_EQ(kmBeginScene(kConfig), 0u);
  kmBeginPass(kDescriptor);
  EXPECT_EQ(frame::bytes(0), 0u);
  EXPECT_EQ(frame::bytes(2), 32u);
  EXPECT_EQ(rd(km::kCurrentLists + 8), frame::start(2) + 32);
  kmEndPass(kDescriptor);
  kmRender(1);
  ASSERT_EQ(renders().size(), 1u);
  const std::vector<uint32_t>& w = renders()[0];
  ASSERT_GE(w.size(), 8u);
  const uint32_t header[8] = {0x828C0002, 0x80000000, 0x20800000, 0x51000003,
                              0x51000004, 0x51000005, 0x51000006, 0x51000007};
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_EQ(w[i], header[i]) << i;
}

TEST_F(Scene, AnImmediateRenderWritesTheRenderRegistersAndKeepsTheFrameBuffer) {
  bring_up();
  // Mode 1 has to render at once even though queueing for the vertical sync is switched on.
  wr(km::kQueueForVsync, 1);
  frame(1);
  ASSERT_EQ(renders().size(), 1u);
  EXPECT_TRUE(km::frame_queue().empty());
  EXPECT_EQ(rd(km::kFrameIndex), 0u);
  EXPECT_EQ(rd(0xA05F8068), 0x027F0000u);
  EXPECT_EQ(rd(0xA05F806C), 0x01DF0000u);
  const uint32_t fb = rd(km::kFlowFrames);
  // Word 28 of a frame buffer record is its address. The render writes it to the register at
  // 0xA05F8060 as the drawing target, and the later sync callback writes it to 0xA05F8050 to show
  // it.
  EXPECT_EQ(rd(0xA05F8060), rd(fb + 28));
  EXPECT_EQ(km::pending_display_buffer(), fb);
  // The opaque list holds the pass header, then the block written.
  EXPECT_EQ(renders()[0][8], 0xA0000000u);
  // Not shown yet: the queue is not finished.
  EXPECT_EQ(kmiQueryFinishAllPacket(), km::kRefused);
  kmiFLWCTRLVsyncCallBackFunc();
  EXPECT_EQ(rd(0xA05F8050), rd(fb + 28));
  EXPECT_EQ(kmiQueryFinishAllPacket(), 0u);
}

TEST_F(Scene, QueuedFramesAreRenderedOneAVsyncInOrder) {
  bring_up();
  for (uint32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(kmBeginScene(kConfig), 0u);
    kmBeginPass(kDescriptor);
    write_block(0, 0xB0000000 + 0x100 * i);
    kmEndPass(kDescriptor);
    // In mode 0 the call returns the frame's number, counting from 0, and nothing is rendered
    // until a sync callback comes.
    EXPECT_EQ(kmRender(0), i);
    kmEndScene(0);
  }
  EXPECT_EQ(km::frame_queue().size(), 3u);
  EXPECT_TRUE(renders().empty());
  for (uint32_t i = 0; i < 3; ++i) {
    // One callback hands on exactly one frame, so the marker block at word 8, just after the pass
    // header, tells which frame it was.
    kmiFLWCTRLVsyncCallBackFunc();
    ASSERT_EQ(renders().size(), i + 1);
    EXPECT_EQ(renders()[i][8], 0xB0000000u + 0x100 * i);
  }
  EXPECT_EQ(rd(km::kVblankCount), 3u);
}

TEST_F(Scene, TheFrameBufferIndexTurnsOverTheCountAndStaysLowWhenAlternating) {
  bring_up({.frame_buffers = 3});
  wr(km::kQueueForVsync, 0);
  std::vector<uint32_t> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(rd(km::kFrameIndex));
    frame(0, 0);
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1, 2, 0}));
  wr(km::kFrameIndex, 1);
  wr(km::kAlternating, 1);
  // With a count of 4, plain counting would go from 1 to 2. The alternating flag keeps just the
  // lowest bit, which gives 0.
  wr(km::kFlowFrameCount, 4);
  ASSERT_EQ(kmBeginScene(0), 0u);
  kmRender(0);
  EXPECT_EQ(rd(km::kFrameIndex), 0u); // 2 AND 1
}

TEST_F(Scene, ASceneOpensOnceAndARenderNeedsAnOpenScene) {
  bring_up();
  EXPECT_EQ(kmRender(1), 0xFFFFFFFFu);
  ASSERT_EQ(kmBeginScene(kConfig), 0u);
  EXPECT_EQ(kmBeginScene(kConfig), km::kRefused);
  EXPECT_EQ(kmRender(1), 0u);
  // The first render uses up the scene's right to one, so a second needs a new kmBeginScene.
  EXPECT_EQ(kmRender(1), 0xFFFFFFFFu);
  // The scene still counts as open after its render, and the device cannot be unloaded until
  // kmEndScene.
  EXPECT_EQ(kmUnloadDevice(), km::kRefused);
  kmEndScene(0);
  EXPECT_EQ(rd(km::kSceneState) & 3, 0u);
}

TEST_F(Scene, ASecondPassGoesOnWhereEachListsCaptureEnds) {
  bring_up({.passes = 2});
  ASSERT_EQ(kmBeginScene(kConfig), 0u);
  kmBeginPass(kDescriptor);
  write_block(0, 0xC0000000);
  kmEndPass(kDescriptor);
  kmBeginPass(kDescriptor);
  // The second pass has its own set of list pointers, 20 bytes on: five lists of one word each.
  EXPECT_EQ(rd(kDescriptor), km::kCurrentLists + 20);
  EXPECT_EQ(rd(km::kCurrentLists + 20), frame::start(0) + frame::bytes(0));
  write_block(0, 0xC1000000);
  kmEndPass(kDescriptor);
  kmRender(1);
  ASSERT_EQ(renders().size(), 1u);
  // header, block, header, block in the opaque list
  EXPECT_EQ(renders()[0][8], 0xC0000000u);
  // Every header or block is 8 words, so the second pass's block, fourth in the list, starts at
  // word 24.
  EXPECT_EQ(renders()[0][24], 0xC1000000u);
}

TEST_F(Scene, EightWaitingFramesHandTheOldestOnBeforeItsSlotIsReused) {
  bring_up();
  // The queue has eight slots. The ninth frame reuses the first slot, so the first frame is
  // rendered without any sync callback and eight remain waiting.
  for (uint32_t i = 0; i < 9; ++i) {
    ASSERT_EQ(kmBeginScene(kConfig), 0u);
    kmRender(0);
    kmEndScene(0);
  }
  EXPECT_EQ(renders().size(), 1u);
  EXPECT_EQ(km::frame_queue().size(), 8u);
}

} // namespace

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

using Waits = KamuiTest;

TEST_F(Waits, AQueueNoVblankCanEmptyIsShownAsTheVsyncWouldShowIt) {
  bring_up();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(kmBeginScene(kConfig), 0u);
    kmRender(0);
    kmEndScene(0);
  }
  ASSERT_EQ(km::frame_queue().size(), 2u);
  cpu::set_sr(0x400000F0); // interrupts masked: no vertical blank comes
  // The reset must empty the queue itself here, since waiting for a vertical blank would go on
  // forever. Both frames are rendered and the last one is also shown, which leaves no display
  // buffer pending.
  EXPECT_EQ(kmResetRenderer(), 0u);
  EXPECT_EQ(renders().size(), 2u);
  EXPECT_TRUE(km::frame_queue().empty());
  EXPECT_EQ(km::pending_display_buffer(), 0u);
}

TEST_F(Waits, WhatTouchesTheHostOrWaitsForHardwareAbandonsAShadowRun) {
  bring_up();
  // The destructor clears the shadow flag even when an Abort unwinds through it; otherwise the
  // flag would stay set for the calls and tests that follow.
  struct Shadow {
    Shadow() { diff::g_shadow = 1; }
    ~Shadow() { diff::g_shadow = 0; }
  };
  auto reason = [](auto&& f) -> std::string {
    Shadow shadow;
    try {
      f();
    } catch (const diff::Abort& a) {
      return a.reason;
    }
    return "";
  };
  EXPECT_EQ(reason([] { kmBeginScene(kConfig); }), "renders a frame");
  EXPECT_EQ(reason([] { kmRender(1); }), "renders a frame");
  EXPECT_EQ(reason([] { kmiFLWCTRLVsyncCallBackFunc(); }), "renders a frame");
  EXPECT_EQ(reason([] { kmiLaunchQ(km::kDmaRecords); }), "starts a DMA");
  EXPECT_EQ(reason([] { kmWaitVBlank_8c037080(); }), "waits for the hardware");
  // The abandoned kmBeginScene gave up before opening the scene, so no state is left behind.
  EXPECT_EQ(rd(km::kSceneState) & 3, 0u);
}

} // namespace
