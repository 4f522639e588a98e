// A whole frame with the graphics driver's natives answering the library's
// calls by guest address: start-up as the game does it, a textured quad and
// a polygon, and the render that the driver hands on.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/hw.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/driver_setup.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "sdk/shinobi/globals.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

std::vector<std::vector<uint32_t>>& renders() {
  static std::vector<std::vector<uint32_t>> r;
  return r;
}

class FrameTest : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    static bool registered = false;
    if (!registered) {
      registered = true;
      hw::on_render([](const std::vector<uint32_t>& w) { renders().push_back(w); });
    }
    renders().clear();
    game::kamui::reset_host_state();
    kamuitest::install_tables();
    chain_add.returns(0x8C1F0000);
    sq_start.answers([](const CallArgs& a) { return CallResult{(a.int_words[0] & 0xFFFFFF) | 0xE0000000u, 0}; });
    chain_add.direct();
    chain_delete.direct();
    sq_start.direct();
    cpu::sr = 0x40000000; // interrupts open
  }
  // The system library's interrupt chains and store-queue address, as the driver's tests answer them.
  DispatchDouble chain_add{game::kamui::kSyChainAddHandler}, chain_delete{game::kamui::kSyChainDeleteHandler},
      sq_start{game::kamui::kSySqStart};
};

TEST_F(FrameTest, StartUpAndOneFrameThroughTheDriver) {
  guest::write32(game::shinobi::kVideoStarted, 1);
  guest::write32(game::shinobi::kVideoMode, 0); // VGA
  game::njInitDevice();
  ASSERT_EQ(game::njInitSystem(0x80000038, 0, 1), 1);
  EXPECT_EQ(guest::read32(kModeWord), 0x31u);
  const uint32_t info = kData;
  put_words(info, {0x8C400000, 0, 0x80000, 0, 1, 0x400, 0x80, 0, 0xFFFFFFFF, 0x40000, 0x80000, 0x40000, 0x40000});
  const uint32_t size = game::njCalcVertexBufferSize(gptr<uint32_t>(info));
  EXPECT_GT(size, 0x500000u);
  guest::write32(info + 4, size);
  game::njInitVertexBufferEx(gptr<uint32_t>(info));
  EXPECT_EQ((cpu::sr >> 4) & 0xF, 0u);
  game::njInitMatrix(gptr<float>(0x8C180000), 32);
  game::njInit3D(gptr<void>(kWork), 4096);
  put_floats(kScaleX, {320.0f, 320.0f});

  game::njStartDraw();
  EXPECT_EQ(guest::read32(kFrameOpen), 1u);
  const uint32_t lists = guest::read32(kVertexBufferDesc);
  EXPECT_TRUE(frame::in_lists(guest::read32(lists))) << std::hex << guest::read32(lists);
  // A textured quad at z = -10 and an untextured translucent triangle.
  for (uint32_t v = 0; v < 4; ++v) {
    put_floats(kData + 0x100 + 24 * v, {v & 1 ? 1.0f : -1.0f, v & 2 ? 1.0f : -1.0f, -10.0f, 0.0f, 0.0f});
    guest::write32(kData + 0x100 + 24 * v + 20, 0xFFFFFFFF);
  }
  game::njDrawTexture3DEx(gptr<float>(kData + 0x100), 4, 0);
  for (uint32_t v = 0; v < 3; ++v) {
    put_floats(kData + 0x200 + 16 * v, {100.0f * v, 50.0f, 0.5f});
    guest::write32(kData + 0x200 + 16 * v + 12, 0x80FF0000);
  }
  game::njDrawPolygon(gptr<float>(kData + 0x200), 3, 1);
  EXPECT_EQ(game::njRender(), 0u);
  EXPECT_EQ(guest::read32(kFrameOpen), 0u);
  // Not an immediate render: the driver queues the captured lists for the vertical blank.
  EXPECT_TRUE(renders().empty());
  ASSERT_EQ(game::kamui::frame_queue().size(), 1u);
  const std::vector<uint32_t> w = frame::stream(game::kamui::frame_queue().front().lists);
  game::kamui::reset_host_state();
  // The quad's header (textured and Gouraud-shaded by its colour mode) and its
  // first vertex at (320 - 32, 240 - 32) with 1/w 0.1.
  const std::vector<uint32_t> header = {0x808C000A, 0xC8000000, 0x208004C0, 0};
  EXPECT_NE(std::search(w.begin(), w.end(), header.begin(), header.end()), w.end()) << testing::PrintToString(w);
  const std::vector<uint32_t> first = {kVertex, fbits(288), fbits(208), fbits(0.1f)};
  EXPECT_NE(std::search(w.begin(), w.end(), first.begin(), first.end()), w.end());
  const std::vector<uint32_t> last = {kVertexEnd, fbits(200), fbits(50), fbits(0.5f)};
  EXPECT_NE(std::search(w.begin(), w.end(), last.begin(), last.end()), w.end());
}

} // namespace
