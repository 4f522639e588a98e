// Native buffers, pass information and region arrays.
#include <gtest/gtest.h>

#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

// Each test builds a native buffer in guest memory with buffer(), has the driver generate the
// region array, and reads the result back through entry(). A buffer's fields are plain word
// offsets from its address nb.
class Regions : public KamuiTest {
protected:
  // Native buffer 0 of the TA object, w x h tiles, with one pass per info
  // word, its command buffer at the 32-bit view's offset 0x100000.
  uint32_t buffer(uint32_t w, uint32_t h, std::vector<uint32_t> infos) {
    FUN_8c03e1be(make_module());
    const uint32_t nb = km::kNativeBuffers;
    wr(nb + 136, km::kPackets);
    wr(nb + 20, 0x8C03E680);
    wr(nb + 24, 0x100000);
    wr(nb + 28, 0x80000);
    EXPECT_EQ(kmySetPassDepth(nb, w, h, static_cast<uint32_t>(infos.size())), 0u);
    // Pass records start at offset 72 and are 8 bytes apart: the info word first, then the word at
    // 76 that the tests read as the address of the pass's first opaque block.
    for (uint32_t i = 0; i < infos.size(); ++i)
      wr(nb + 72 + 8 * i, infos[i]);
    // The four clip words are first column, first row, last column and last row, so 0, 0, 63, 63
    // leaves the buffers built here unclipped. A test that wants a clip must write it after this
    // call.
    for (uint32_t i = 0; i < 4; ++i)
      wr(km::kUserClipTiles + 4 * i, i < 2 ? 0 : 63);
    return nb;
  }
  uint32_t make_module() {
    wr(0x8C130008, km::kTaObject);
    return 0x8C130000;
  }
  // An entry is six words, 24 bytes, and the word at nb + 36 is the array's offset in the 32-bit
  // view. Entry 3, word 1 is therefore 76 bytes past the array's start.
  uint32_t entry(uint32_t nb, uint32_t index, uint32_t word) {
    return rd(km::kVram32 + rd(nb + 36) + 24 * index + 4 * word);
  }
};

TEST_F(Regions, ATwoByTwoBufferIsVisitedFromTheRightColumnDownAndEndsOnItsLastGroup) {
  const uint32_t info = 0x00100101; // opaque code 1, translucent code 1
  const uint32_t nb = buffer(2, 2, {info, info});
  EXPECT_EQ(kmyCreateRegionArray(nb, 0, 0, 0, 0), 0u);
  // The visiting order differs from the block order: tile (1,0) is visited first yet owns block k
  // = 1, and tile (0,1) comes last with k = 2.
  const uint32_t tiles[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
  for (uint32_t n = 0; n < 4; ++n)
    for (uint32_t p = 0; p < 2; ++p) {
      const uint32_t x = tiles[n][0], y = tiles[n][1], k = x + 2 * y;
      // The passes of one tile stand next to each other, so with two passes tile n takes entries
      // 2n and 2n + 1.
      const uint32_t control = entry(nb, 2 * n + p, 0);
      // The column sits from bit 2 and the row from bit 8, so tile (1,1) gives 0x104.
      EXPECT_EQ(control & 0x3FFF, y << 8 | x << 2) << n;
      // Bit 31 ends the array, so it belongs to the last pass of the last tile, entry 7 here, and
      // to no earlier entry.
      EXPECT_EQ(control >> 31, n == 3 && p == 1 ? 1u : 0u) << n << " " << p;
      EXPECT_EQ((control >> 28) & 1, 0u);
      // opaque: the pass's first block, one 32-byte block a tile
      EXPECT_EQ(entry(nb, 2 * n + p, 1), rd(nb + 76 + 8 * p) + 32 * k);
      // the opaque modifier list is absent
      EXPECT_EQ(entry(nb, 2 * n + p, 2) >> 31, 1u);
    }
}

TEST_F(Regions, ATileOutsideTheClipIsEmptiedButKeepsItsAddresses) {
  const uint32_t nb = buffer(2, 1, {0x00100001});
  wr(km::kUserClipTiles, 1); // columns from 1
  kmyGenerateRegionArray(nb);
  // tile (1,0) first, then (0,0) outside
  EXPECT_EQ(entry(nb, 0, 1), rd(nb + 76) + 32);
  // The list is switched off by bit 31 while the address below it stays. Tile (0,0) is block 0, so
  // that address is the pass's first block.
  EXPECT_EQ(entry(nb, 1, 1), 0x80000000u | rd(nb + 76));
}

TEST_F(Regions, TheEmptyFirstEntryMovesTheArrayUp) {
  // With this value in the byte, the array begins with an entry whose five list pointers are all
  // absent, and the real tiles start at entry 1.
  guest::write8(km::kBusValue, 0x80);
  const uint32_t nb = buffer(1, 1, {0x00100001});
  kmyGenerateRegionArray(nb);
  const uint32_t empty[6] = {0x10000000, 0x80000000, 0x80000000, 0x80000000, 0x80000000, 0x80000000};
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(entry(nb, 0, i), empty[i]) << i;
  // Tile (0,0) adds no coordinate bits, and as the single tile with a single pass it carries the
  // end bit.
  EXPECT_EQ(entry(nb, 1, 0), 0x80000000u);
  EXPECT_EQ(entry(nb, 1, 1), rd(nb + 76));
}

TEST_F(Regions, PassBitsRedirectTheModifierAndPunchThroughPointers) {
  // pass 0: bit 6 (opaque modifier := translucent modifier), bit 18
  // (punch-through := translucent); pass 1: bits 7 and 15 (from the pass
  // before), then bit 14 (translucent modifier := opaque modifier) first.
  const uint32_t all = 0x00111111;
  const uint32_t nb = buffer(1, 1, {all | 0x40 | 0x40000, all | 0x80 | 0x8000});
  ASSERT_EQ(kmyCreateRegionArray(nb, 0, 0, 0, 0), 0u);
  // Words 1 to 5 of an entry are the opaque, opaque modifier, translucent, translucent modifier
  // and punch-through pointers, in that order.
  EXPECT_EQ(entry(nb, 0, 2), entry(nb, 0, 4));
  EXPECT_EQ(entry(nb, 0, 5), entry(nb, 0, 3));
  EXPECT_EQ(entry(nb, 1, 2), entry(nb, 0, 2));
  EXPECT_EQ(entry(nb, 1, 4), entry(nb, 0, 4));
  // No bit redirects the translucent list of pass 1, so it must have an address of its own. This
  // shows that the equalities above come from the bits and not from passes sharing their memory.
  EXPECT_NE(entry(nb, 1, 3), entry(nb, 0, 3));
}

TEST_F(Regions, BuffersWithoutTilesOrWithTooManyWriteNoArray) {
  for (auto [w, h, passes] : {std::tuple{0u, 4u, 1u}, {4u, 0u, 1u}, {65u, 1u, 1u}, {1u, 65u, 1u}, {1u, 1u, 9u}}) {
    // The buffer is built as a valid 1 x 1 one and the sizes are overwritten afterwards, so that
    // the generator itself meets the bad values. Nine passes are accepted by kmySetPassDepth and
    // have to be stopped by the generator.
    const uint32_t nb = buffer(1, 1, std::vector<uint32_t>(passes, 0x00100001));
    wr(nb + 4, w);
    wr(nb + 8, h);
    kmyGenerateRegionArray(nb);
    for (uint32_t i = 0; i < 6; ++i)
      EXPECT_EQ(entry(nb, 0, i), 0u) << w << "x" << h << " " << passes;
  }
}

TEST_F(Regions, ATooSmallCommandBufferIsRefusedWithNoFieldChanged) {
  const uint32_t nb = buffer(4, 4, {0x00100003});
  // Even at one 32-byte block a tile, sixteen tiles would take 512 bytes, far more than these 64.
  wr(nb + 28, 64);
  const uint32_t before = rd(nb + 40);
  EXPECT_EQ(kmyCreateRegionArray(nb, 0, 0, 0, 0), km::kRefused);
  EXPECT_EQ(rd(nb + 40), before);
  EXPECT_EQ(kmyCreateRegionArray(0x8C10EA5D, 0, 0, 0, 0), km::kRefused);
}

TEST_F(Regions, PassInformationIsBuiltAndMarkedUpToTheLastPass) {
  const uint32_t nb = buffer(1, 1, {0, 0, 0});
  // The first five arguments are cut to their low two bits, one hex digit each from the right: 5,
  // 6, 7, 4, 0xFF give 1, 2, 3, 0, 3. Bit 20 is added on top.
  EXPECT_EQ(kmyGeneratePassInfo(0x8C110000, 5, 6, 7, 4, 0xFF), 0u);
  EXPECT_EQ(rd(0x8C110000), 0x00130321u);
  // Bit 28 is passed in the opposite way to the expected result: set for the last pass, clear for
  // the others. The driver must derive it from the pass number and ignore the argument's bit.
  for (uint32_t p = 0; p < 3; ++p)
    EXPECT_EQ(kmySetPassInfo(nb, p, p == 2 ? 0x10000000 : 0), 0u);
  EXPECT_EQ(rd(nb + 72) >> 28, 1u);
  EXPECT_EQ(rd(nb + 80) >> 28, 1u);
  EXPECT_EQ(rd(nb + 88) >> 28, 0u);
  EXPECT_EQ(kmySetPassInfo(nb, 3, 0), km::kRefused);
  wr(nb + 72, 0x10000007);
  // The copy handed out lacks the bit 28 marker, while the buffer's own word keeps it.
  EXPECT_EQ(kmyGetPassInfo(nb, 0, 0x8C110004), 0u);
  EXPECT_EQ(rd(0x8C110004), 7u);
  EXPECT_EQ(rd(nb + 72), 0x10000007u);
}

TEST_F(Regions, RenderPacketsAreTakenLowestFirstAndNotPastEight) {
  // Each set bit is a packet in use. With bits 0 to 2 set, packet 3 is taken; packets are 44 bytes
  // apart, hence 3 * 44 = 132, and its first word receives its number.
  wr(km::kTaObject + 584, 0x7);
  EXPECT_EQ(kmyGetRenderPacket(km::kTaObject, 0x8C110000), 0u);
  EXPECT_EQ(rd(0x8C110000), km::kTaObject + 596 + 132);
  EXPECT_EQ(rd(km::kTaObject + 596 + 132), 3u);
  // With all eight in use the call still returns 0 and leaves the output word alone, so the status
  // does not tell a caller that it got no packet.
  wr(km::kTaObject + 584, 0xFF);
  wr(0x8C110000, 0xAAAA);
  EXPECT_EQ(kmyGetRenderPacket(km::kTaObject, 0x8C110000), 0u);
  EXPECT_EQ(rd(0x8C110000), 0xAAAAu);
  EXPECT_EQ(kmyGetRenderPacket(0, 0x8C110000), km::kRefused);
}

TEST_F(Regions, TextureOffsetsConvertFromTheSixtyFourBitView) {
  // Bit 2 picks the 4 MB half and the bits above it close up by one: 0x4 goes to the second half,
  // 0x8 to word 1 of the first. The byte bits 0 and 1 and the bits from 0x800000 up stay as they
  // are.
  const std::pair<uint32_t, uint32_t> cases[] = {{0x4, 0x400000}, {0x8, 0x4}, {0x800000, 0x800000}, {0x3, 0x3}};
  for (auto [from, to] : cases)
    EXPECT_EQ(kmyConvertAddress64to32(from), to) << from;
}

TEST_F(Regions, DisplayRegionsAndFiltersFollowTheModeBits) {
  struct Case {
    // From a base of 10 x 8, bit 0x10 doubles the width and bit 0x20 makes the height 15. The
    // filter in the first case doubles the width once more, to 40, and gives height 15 without bit
    // 0x20.
    uint32_t bits, filter, w, h;
  } cases[] = {{0x10, 1, 40, 15}, {0, 0, 10, 8}, {0x20, 0, 10, 15}, {0x10, 0, 20, 8}};
  for (const Case& c : cases) {
    kmyGetDisplayRegionSize(c.bits, 0x8C110000, 0x8C110004, c.filter);
    EXPECT_EQ(rd(0x8C110000), c.w);
    EXPECT_EQ(rd(0x8C110004), c.h);
  }
  const uint32_t nb = buffer(1, 1, {0});
  // Modes 0 and 35 lie just outside 1 to 34 and both give 1024. The value is the low half of the
  // packet word, so the high half is masked off.
  for (auto [mode, value] : {std::pair{0u, 1024u}, {35u, 1024u}, {10u, 2275u}, {1u, 1025u}, {34u, 1755u}}) {
    kmySetVirticalFilterMode(nb, mode);
    EXPECT_EQ(rd(km::kPackets + 36) & 0xFFFF, value) << mode;
  }
}

} // namespace
