#include "game/draw/tests/fixture.h"

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "runtime/cpu.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"

namespace drawtest {

using namespace game::ninja;

void DrawTest::SetUp() {
  testkit::GameTest::SetUp();
  guest::sp = kFbrMainSysTbl;
  cpu::set_fpscr(0x00040000); // round to nearest, as the expected values assume
  // The 3-D library's state (inside the poisoned image): one drawing context,
  // the view block.
  guest::write32(kCurrentContext, kContexts);
  for (uint32_t i = 0; i < 48; i += 4)
    guest::write32(kContexts + i, 0);
  guest::write32(kViewBlockWord, kScaleX);
  // The layer's own words start cleared, as the game's data set-up leaves
  // them; image data (the quads, play areas, colours) stays poisoned until a
  // test invents it.
  for (const game::names::Global& g : game::draw::kNames)
    if (g.address >= game::draw::kFogTable)
      for (uint32_t i = 0; i < g.width; ++i)
        guest::write8(g.address + i, 0);
  guest::write8(game::core::kVerticalScreen, 1);
  // Passes and clipping: no list of the pass is in use.
  guest::write32(kPassIndex, 0);
  guest::write32(kPassSizeRow, kData + 0xF000);
  guest::write32(kSystemConfig + 68, 0xFFFFFFFF);
  // The matrix stack over the image's unit matrix.
  for (uint32_t i = 0; i < 16; ++i)
    image->f32(kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
  game::njInitMatrix(gptr<float>(kData + 0xE000), 8);
  create_ = std::make_unique<testkit::DispatchDouble>(game::draw::callee::kTaskCreate);
  end_ = std::make_unique<testkit::DispatchDouble>(game::draw::callee::kTaskEnd);
  kill_ = std::make_unique<testkit::DispatchDouble>(game::draw::callee::kTaskKillUpdate);
  create_->direct();
  end_->direct();
  kill_->direct();
  task_data({kWork});
}

void DrawTest::TearDown() {
  create_.reset();
  end_.reset();
  kill_.reset();
  testkit::GameTest::TearDown();
}

void DrawTest::task_data(std::vector<uint32_t> addresses) {
  create_->answers([addresses, n = size_t{0}](const CallArgs&) mutable {
    const uint32_t a = n < addresses.size() ? addresses[n] : addresses.back();
    ++n;
    return CallResult{a, 0};
  });
}

uint32_t DrawTest::context_control() const { return guest::read32(kContexts); }

} // namespace drawtest
