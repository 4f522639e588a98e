#include "hardware/pvr_core.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hardware/holly_intc.h"
#include "hardware/memory.h"
#include "hardware/pvr_spg.h"
#include "hardware/scheduler.h"
#include "hardware/sh4_intc.h"

using orvel::pvr::Core;
using orvel::pvr::TaParser;

namespace {

// Parameter control words: type in 31-29, list type in 26-24.
constexpr uint32_t kEndOfList = 0u << 29;
constexpr uint32_t kPolygon = 4u << 29;
constexpr uint32_t kSprite = 5u << 29;
constexpr uint32_t kVertex = 7u << 29;
constexpr uint32_t list(uint32_t type) { return type << 24; }

struct Block {
  uint32_t w[8] = {};
  explicit Block(uint32_t control) { w[0] = control; }
};

struct ParserTest : ::testing::Test {
  TaParser p;
  std::vector<uint32_t> ends;
  ParserTest() {
    p.on_list_end = [this](uint32_t l) { ends.push_back(l); };
  }
  uint32_t push(uint32_t control) {
    Block b(control);
    p.push(b.w);
    return p.state;
  }
};

struct CoreTest : ::testing::Test {
  std::unique_ptr<orvel::mem::DcMemory> m = std::make_unique<orvel::mem::DcMemory>();
  orvel::sched::Scheduler s;
  orvel::sh4::Intc sh4_intc;
  orvel::holly::Intc holly{&sh4_intc};
  orvel::pvr::Spg spg{s, holly};
  Core core{s, holly, spg, *m};
};

} // namespace

TEST_F(ParserTest, StatesFollowTheParameterSizes) {
  struct Case {
    uint32_t control;
    uint32_t state;
  };
  const Case headers[] = {
      {kPolygon | list(0), 1},                   // untextured, packed colour: 32-byte vertices
      {kPolygon | list(0) | 8 | 0x10, 2},        // textured, floating colour: 64-byte vertices
      {kPolygon | list(0) | 8 | 0x40, 2},        // textured, two volumes
      {kPolygon | list(0) | 0x40 | 0x20, 4},     // two volumes, intensity: 64-byte header
      {kPolygon | list(2) | 8 | 4 | 0x20, 4},    // textured offset intensity: 64-byte header
      {kPolygon | list(2) | 8 | 0x40 | 0x20, 5}, // both 64 bytes
      {kPolygon | list(1), 3},                   // modifier volume
      {kSprite | list(4), 2},
  };
  for (const Case& c : headers) {
    p.reset();
    EXPECT_EQ(push(c.control), c.state) << std::hex << c.control;
  }
}

TEST_F(ParserTest, ListsEndWithTheirInterruptType) {
  EXPECT_EQ(push(kPolygon | list(0)), 1u);
  EXPECT_EQ(push(kVertex), 1u);
  EXPECT_EQ(push(kEndOfList), 0u);
  EXPECT_EQ(p.list_type, TaParser::kNoList);

  // Textured, floating colour: every vertex takes two blocks.
  push(kPolygon | list(2) | 8 | 0x10);
  EXPECT_EQ(push(kVertex), 6u);
  EXPECT_EQ(push(0xFFFFFFFF), 2u); // the second half is not decoded
  EXPECT_EQ(push(kVertex), 6u);
  push(0);
  push(kEndOfList);

  // Modifier volume in list 1: two blocks per parameter.
  push(kPolygon | list(1));
  EXPECT_EQ(push(kVertex), 7u);
  EXPECT_EQ(push(kVertex), 3u);
  push(kEndOfList);

  // No current list: the end-of-list word's own type; above 4 nothing.
  push(kEndOfList | list(4));
  push(kEndOfList | list(6));
  EXPECT_EQ(ends, (std::vector<uint32_t>{0, 2, 1, 4}));
  EXPECT_EQ(p.words.size(), 8u * 15); // every block is kept
  EXPECT_EQ(push(kVertex), 0u);       // a vertex with no polygon open is ignored
}

TEST_F(CoreTest, ListEndRaisesItsHollyInterrupt) {
  const uint32_t expected[5] = {7, 8, 9, 10, 21};
  for (uint32_t l = 0; l < 5; ++l) {
    holly.reset();
    Block b(kEndOfList | list(l));
    core.write_burst(0x10000000, b.w);
    EXPECT_TRUE(holly.is_set(expected[l])) << l;
  }
  EXPECT_EQ(core.reg(0x5F8138), 5u * 32); // TA_ITP_CURRENT
}

TEST_F(CoreTest, StagedWordsMakeOneBlockAndFirstDataIsReported) {
  int first = 0;
  core.on_first_data = [&](uint32_t address, const uint32_t*) {
    ++first;
    EXPECT_EQ(address, 0x10000000u);
  };
  for (uint32_t i = 0; i < 8; ++i)
    core.write(0x10000000 + 4 * i, i == 0 ? (kPolygon | list(0)) : i, 4);
  EXPECT_EQ(core.parser.state, 1u);
  EXPECT_EQ(core.parser.words.size(), 8u);
  Block v(kVertex);
  core.write_burst(0x10000020, v.w);
  EXPECT_EQ(first, 1);
}

TEST_F(CoreTest, RenderStartEndsAfterItsComputedTime) {
  for (uint32_t i = 0; i < 10; ++i) {
    Block b(kPolygon | list(0));
    core.write_burst(0x10000000, b.w);
  }
  ASSERT_EQ(core.parser.words.size(), 80u);
  size_t handed = 0;
  core.on_render = [&](const std::vector<uint32_t>& words) { handed = words.size(); };
  core.write(0x5F8014, 1, 4);
  EXPECT_EQ(handed, 80u);
  EXPECT_EQ(s.events[core.render_event].due, 200'000u + 4 * 80);
  s.run_until(200'320);
  EXPECT_EQ(holly.ISTNRM & 7, 7u);
}

TEST_F(CoreTest, YuvMacroblockBecomesSixteenRowsOfUyvy) {
  core.write(0x5F8148, 0, 4); // TA_YUV_TEX_BASE
  core.write(0x5F814C, 0, 4); // TA_YUV_TEX_CTRL: one macroblock
  uint8_t input[384];
  for (uint32_t i = 0; i < 384; ++i)
    input[i] = static_cast<uint8_t>(i * 7 + 3);
  for (uint32_t i = 0; i < 384; i += 4)
    core.write(0x10800000 + i, input[i] | input[i + 1] << 8 | input[i + 2] << 16 | uint32_t{input[i + 3]} << 24, 4);
  const uint8_t* vram = m->vram();
  for (uint32_t row = 0; row < 16; ++row) {
    for (uint32_t px = 0; px < 16; ++px) {
      // Pixel (px, row): luma from its 8x8 quadrant; chroma from the 8x8 U/V
      // planes at half resolution, one pair per two pixels.
      const uint32_t quadrant = (row / 8) * 2 + px / 8;
      const uint8_t y = input[128 + 64 * quadrant + 8 * (row % 8) + px % 8];
      // Each word is U, Y(even pixel), V, Y(odd pixel).
      const uint32_t pair = 32 * row + 4 * (px / 2);
      EXPECT_EQ(vram[pair + ((px & 1) ? 3 : 1)], y) << row << "," << px;
      EXPECT_EQ(vram[pair], input[8 * (row / 2) + px / 2]);
      EXPECT_EQ(vram[pair + 2], input[64 + 8 * (row / 2) + px / 2]);
    }
  }
  EXPECT_EQ(vram[0x200], 0);
  EXPECT_EQ(core.reg(0x5F8150), 0u); // one macroblock wraps back to 0
}

TEST_F(CoreTest, RegistersWithAnEffect) {
  EXPECT_EQ(core.read(0x5F8000, 4), 0x17FD11DBu);
  core.write(0x5F8000, 0, 4);
  EXPECT_EQ(core.read(0x5F8000, 4), 0x17FD11DBu);
  EXPECT_EQ(core.read(0x5F8004, 4), 0x11u);
  core.write(0x5F8050, 0xFFFFFFFF, 4);
  EXPECT_EQ(core.read(0x5F8050, 4), 0x00FFFFFCu);
  core.write(0x5F8060, 0xFFFFFFFF, 4);
  EXPECT_EQ(core.read(0x5F8060, 4), 0x01FFFFFCu);
  core.write(0x5F8044, 0x800000, 4); // FB_R_CTRL: fast pixel clock
  EXPECT_TRUE(spg.fast_pixel_clock);
  core.write(0x5F80D8, 0x01060100, 4); // forwarded to the SPG
  EXPECT_EQ(spg.SPG_LOAD, 0x01060100u);
  EXPECT_EQ(core.read(0x5F80D8, 4), 0x01060100u);
  core.write(0x5F8164, 0x1234, 4);
  core.write(0x5F8128, 0x5678, 4);
  Block b(kPolygon | list(0));
  core.write_burst(0x10000000, b.w);
  core.write(0x5F8144, 0x80000000, 4); // TA_LIST_INIT
  EXPECT_EQ(core.read(0x5F8134, 4), 0x1234u);
  EXPECT_EQ(core.read(0x5F8138, 4), 0x5678u);
  EXPECT_TRUE(core.parser.words.empty());
  core.write(0x11000010, 0xCAFE, 4); // direct texture path
  EXPECT_EQ(m->read32(0xA4000010), 0xCAFEu);
  EXPECT_EQ(core.read(0x5FA000, 4), 0u);
}
