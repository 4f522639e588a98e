// The fog-table and background-plane packers against machine code of the same
// conversions, run by the differential tester from one snapshot.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <tuple>

#include "testkit/carried_test.h"
#include "diagnostics/diff.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
// A blob has to be loaded before its native is called, since a native with no machine code behind
// it has nothing to be compared with.
extern const Blob sh4_fog_table, sh4_plane_image, sh4_size_normal, sh4_size_palettized, sh4_size_vq, sh4_size_small_vq,
    sh4_texture_level, sh4_clipped_tile, sh4_check_format, sh4_second_fit, sh4_compaction;
}

namespace {

using namespace kamuitest;
namespace km = game::kamui;

// While a test body runs, a call to a native is also run as machine code and the outcomes are
// compared. Tests load a blob, call the native once per input and require the report to count
// exactly one match.
class Differential : public KamuiTest {
protected:
  void SetUp() override {
    KamuiTest::SetUp();
    // Switched on after the base set-up and off before the base tear-down, so that their own calls
    // stay out of the report.
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    KamuiTest::TearDown();
  }
  // The bits are stored as they are, which also carries NaN into guest memory unchanged.
  static void put(uint32_t address, float f) { wr(address, std::bit_cast<uint32_t>(f)); }
  // Runs a set-up with testing off, so that natives without machine code
  // behind them are not compared.
  template <class F> static void untested(F&& set_up) {
    testkit::stop_comparing();
    set_up();
    testkit::compare_every_call();
  }
  static std::string matched() { return testkit::printed([](std::FILE* f) { diff::report(f); }); }
  // Some tests only require the report to start with this line, which allows further lines after
  // it; the others require it to be the whole report.
  static constexpr const char* kOneMatch = "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n";
};

TEST_F(Differential, SizeRulesTextureLevelsAndClippedTilesMatchTheirTwins) {
  constexpr uint32_t kSurface = 0x8C110000, kTile = 0x8C110040, kRect = 0x8C110080;
  // The two codebook tables get separate ranges, so reading the wrong table or the wrong entry
  // changes the computed size.
  for (uint32_t k = 0; k < 11; ++k) {
    wr(km::kSmallVqCodebook + 4 * k, 100 + k);
    wr(km::kSmallVqCodebookMipmapped + 4 * k, 200 + k);
  }
  struct Surface {
    uint32_t depth, pixel, width, height, flags;
  };
  // The surfaces mix square and oblong sizes, both depths, three pixel words and three flag words,
  // down to 2 x 1, to take the size rules through different branches.
  const Surface surfaces[] = {{1, 0, 8, 8, 0},           {1, 0, 64, 16, 0x80000000}, {2, 0, 256, 256, 0x80000000},
                              {1, 0x28000000, 8, 8, 0x80000000}, {1, 0x30000000, 1024, 8, 0x80000000},
                              {1, 0, 2, 1, 0x80000000},   {1, 0, 32, 32, 0x40000000}};
  // Each rule pairs the machine code with the native that carries it. All four take just the
  // surface address, so one loop can run them over the same surfaces.
  const struct {
    const testkit::Blob* blob;
    uint32_t (*carried)(uint32_t);
  } rules[] = {{&testkit::blobs::sh4_size_normal, game::FUN_8c036de0},
               {&testkit::blobs::sh4_size_palettized, game::FUN_8c036eb6},
               {&testkit::blobs::sh4_size_vq, game::FUN_8c036e32},
               {&testkit::blobs::sh4_size_small_vq, game::FUN_8c036f5c}};
  for (const auto& rule : rules) {
    rule.blob->load();
    for (const Surface& s : surfaces) {
      // Clears the earlier result; without it only the first surface of a rule would be compared.
      diff::init();
      wr(kSurface + 4, s.depth);
      wr(kSurface + 8, s.pixel);
      wr(kSurface + 12, s.width);
      wr(kSurface + 16, s.height);
      wr(kSurface + 24, s.flags);
      rule.carried(kSurface);
      EXPECT_TRUE(matched().starts_with(kOneMatch)) << matched() << rule.blob->name << " " << s.width << " x " << s.height;
    }
  }
  testkit::blobs::sh4_texture_level.load();
  // Besides ordinary sizes this covers ones that are not powers of two, a negative width and the
  // very small 2 x 1.
  for (const auto& [w, h] : {std::pair{8, 64}, {3, 3}, {1024, 2048}, {-4, 16}, {16, 16}, {2, 1}}) {
    diff::init();
    game::kmtex_GetTextureLevel(w, h);
    EXPECT_EQ(matched(), kOneMatch) << w << " x " << h;
  }
  testkit::blobs::sh4_check_format.load();
  // Sizes and attributes are varied together, including 12 x 12, which is not a power of two.
  // Accepting or rejecting is not judged here, only that both sides agree.
  for (const auto& [w, h, attribute] : {std::tuple{8u, 8u, 0x0201u}, {16u, 8u, 0x0500u}, {16u, 8u, 0x0300u},
                                        {32u, 32u, 0x1101u}, {12u, 12u, 0x0100u}, {64u, 64u, 0x0107u},
                                        {1024u, 1024u, 0x0804u}, {8u, 8u, 0x1000u}}) {
    diff::init();
    game::kmtex_CheckTextureFormat(kSurface, w, h, attribute);
    EXPECT_TRUE(matched().starts_with(kOneMatch)) << matched() << std::hex << attribute;
  }
  testkit::blobs::sh4_clipped_tile.load();
  // The native finds the rectangle through this pointer, so the loop can change the rectangle in
  // place.
  wr(km::kRenderClipRect, kRect);
  // Taken as inclusive corners, (0, 0) to (2, 1) hold 3 x 2 = 6 tiles, of which 5 is the last;
  // with y1 = 7 there are 24 and 23 is the last. 0xFFFFFFFF puts the lower corner above the upper
  // one.
  for (const auto& [n, y1] : {std::pair{5u, 1u}, {2u, 1u}, {0u, 7u}, {23u, 7u}, {4u, 0xFFFFFFFFu}}) {
    diff::init();
    wr(kRect, 0);
    wr(kRect + 4, 0);
    wr(kRect + 8, 2);
    wr(kRect + 12, y1);
    wr(kTile, n);
    wr(kTile + 24, 0);
    game::FUN_8c032f40(kTile);
    EXPECT_EQ(matched(), kOneMatch) << n << " " << y1;
  }
}

TEST_F(Differential, TheFogTableAndThePlaneImageMatchTheirMachineCode) {
  // The fog code keeps its scale at the address the native reads.
  ASSERT_EQ(testkit::blobs::sh4_fog_table.base + 0x64, km::kFogScale);
  const uint32_t table = 0x8C110000;
  // Multiplying by k / 64 spreads these eight seeds over many magnitudes. Entry 20 becomes 1e10 *
  // 20 / 64 = 3.125e9, which no longer fits a signed 32-bit integer.
  const float values[] = {0.5f, -1.0f, 1.5f, std::nanf(""), 1e10f, -1e10f, 300.0f / 255.0f, 0.0f};
  for (uint32_t k = 0; k < 128; ++k)
    put(table + 4 * k, values[k % 8] * static_cast<float>(k) / 64.0f);
  // The product for entry 0 is 0 whatever its seed, so it is replaced by NaN to start the table
  // with a special value.
  put(table, std::nanf(""));
  // Plane descriptions of each vertex format.
  const uint32_t plane = 0x8C111000;
  for (uint32_t i = 0; i < 25; ++i)
    wr(plane + 4 * i, 0x22220000 + i);

  // Anything printed to stderr from here on fails the last check, even when the report counts a
  // match.
  testing::internal::CaptureStderr();
  testkit::blobs::sh4_fog_table.load();
  EXPECT_EQ(game::kmSetFogTable(table), 0u);
  EXPECT_EQ(testkit::printed([](std::FILE* f) { diff::report(f); }),
            "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n");
  testkit::blobs::sh4_plane_image.load();
  for (uint32_t control : {0x00u, 0x08u, 0x09u, 0x0Cu, 0x0Du, 0x0Fu}) {
    diff::init(); // each function is compared at its first call
    // The low byte selects the format. The bits above it are filled so that both sides must treat
    // the rest of the control word alike.
    wr(plane, 0xABCDEF00 | control);
    EXPECT_EQ(game::kmyRegisterBGPlane(plane), 0u);
    EXPECT_EQ(testkit::printed([](std::FILE* f) { diff::report(f); }),
              "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n")
        << control;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Differential, AllocationOnA2KBoundaryMatchesItsTwin) {
  constexpr uint32_t kTable = 0x8C130000, kVq = 0x8C131000, kOut = 0x8C110000;
  // From 0x1F00 the next 2K boundary is 0x2000, 0x100 bytes on: 0x200 bytes cross it, 0x100 end
  // exactly on it and 0x80 stop short. 0x800 already lies on a boundary. From 0x7FFF00 only 0x100
  // bytes remain of the 8 MB, so 0x200 cannot fit.
  testkit::blobs::sh4_second_fit.load();
  struct Case {
    uint32_t first, size, type;
  };
  // A used block of `first` bytes at 0 leaves the free block starting there.
  for (const Case c : {Case{0x1F00, 0x200, 0}, Case{0x1F00, 0x80, 2}, Case{0x800, 0x40, 0}, Case{0x1F00, 0x100, 0},
                       Case{0x7FFF00, 0x100, 0}, Case{0x7FFF00, 0x200, 0}}) {
    // The allocator is rebuilt for each case outside the comparison, which leaves kmytex_TXalloc2
    // as the one function counted.
    untested([&] {
      ASSERT_EQ(game::kmyInitAllocator(0x800000, 8, kTable, 4, kVq), 0u);
      ASSERT_EQ(game::kmytex_TXalloc(0, c.first, kOut + 4, 0), 0u);
    });
    game::kmytex_TXalloc2(static_cast<uint16_t>(c.type), c.size, kOut, 0);
    EXPECT_TRUE(matched().starts_with(kOneMatch)) << matched() << std::hex << c.first << " " << c.size;
  }
}

TEST_F(Differential, CompactionMatchesItsTwin) {
  constexpr uint32_t kTable = 0x8C130000, kVq = 0x8C131000, kOwners = 0x8C110000;
  testkit::blobs::sh4_compaction.load();
  struct Case {
    uint32_t sizes[5];
    uint32_t freed; // bit per block
  };
  // Bit i of the mask frees block i: 0x05 frees 0 and 2, 0x0B frees 0, 1 and 3, 0x15 frees 0, 2
  // and 4. Block 0 is freed in each case, so the lowest kept block has to move down.
  for (const Case c : {Case{{0x800, 0x800, 0x800, 0x400, 0x800}, 0x05}, Case{{0x40, 0x20, 0x800, 0x60, 0x100}, 0x0B},
                       Case{{0x1000, 0x20, 0x20, 0x20, 0x20}, 0x15}}) {
    untested([&] {
      ASSERT_EQ(game::kmyInitAllocator(0x800000, 16, kTable, 4, kVq), 0u);
      for (uint32_t i = 0; i < 5; ++i) {
        ASSERT_EQ(game::kmytex_TXalloc(0, c.sizes[i], kOwners + 4 * i, 0), 0u);
        // Stamps the block's first texel word with its number, which shows afterwards whether the
        // contents moved along with the address.
        wr(km::kVram64 + rd(kOwners + 4 * i), 0xB10C0000 + i);
      }
      for (uint32_t i = 0; i < 5; ++i)
        if (c.freed & (1u << i))
          game::kmyFreeArea(rd(kOwners + 4 * i));
      // Both lists go through FUN_8c039e00 before the compaction, still untested, so that only the
      // compaction itself enters the report.
      game::FUN_8c039e00(km::kUsedTop, km::kUsedTop + 4);
      game::FUN_8c039e00(km::kFreeTop, km::kFreeTop + 4);
    });
    EXPECT_EQ(game::FUN_8c039ed4(km::kFreeTop, km::kFreeTop + 4, km::kUsedTop, 0, 0, 0, 0), 0u);
    EXPECT_TRUE(matched().starts_with(kOneMatch)) << matched() << std::hex << c.freed;
    // The lowest block kept now starts the memory, its texels with it.
    const uint32_t kept = static_cast<uint32_t>(__builtin_ctz(~c.freed));
    // The owner's word must have been rewritten to the new address, not just the texels copied.
    EXPECT_EQ(rd(kOwners + 4 * kept), 0u) << c.freed;
    EXPECT_EQ(rd(km::kVram64), 0xB10C0000u + kept) << c.freed;
  }
}

} // namespace
