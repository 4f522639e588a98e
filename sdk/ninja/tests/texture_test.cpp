// The texture manager, surfaces and sizes, loads, file names, palettes and
// fog tables, each on small tables of cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/cpu.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/native.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

// The header block sits well past the texture names, which at 12 bytes an entry use only the first
// few dozen bytes after kNames in these cases, so the two never overlap.
constexpr uint32_t kManage = 0x8C400000, kSystem = 0x8C410000, kList = 0x8C420000, kNames = 0x8C420100,
                   kHeader = 0x8C420800;

// Wires the manager to doubles so that its tables can be followed in guest memory without a
// driver. SetUp prepares the context and the size tables; a test then calls init_tables and goes
// through enter or writes records by hand. The tests read the results back as raw words at fixed
// offsets, so a change to a record's layout shows up here as well as in the manager.
class TextureTest : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    game::njInitContext(gptr<uint32_t>(kContexts));
    // The allocator hands out addresses from 0x1000 in steps of 0x1000.
    alloc.answers([this](const CallArgs& a) {
      guest::write32(a.int_words[2], next_address);
      next_address += 0x1000;
      // The address is written even when alloc_result names a failure, so a test that sets
      // alloc_result checks the result code and not the address word.
      return CallResult{alloc_result, 0};
    });
    // The small-VQ and mipmap tables of the program image (own values).
    for (uint32_t l = 0; l < 11; ++l)
      guest::write32(kMipmapSizes + 4 * l, 0x100 * (l + 1));
    // Each level and each of the four tables has its own value, so a lookup with the wrong level
    // or the wrong table gives a wrong size. For 32 x 32, level 5, the codebook is 96 + 5 = 101
    // bytes and the index 64 + 5 = 69.
    for (uint32_t l = 0; l < 7; ++l) {
      put_words(kSvqCodebook + 4 * l, {96 + l});
      put_words(kSvqCodebookMip + 4 * l, {200 + l});
      put_words(kSvqIndex + 4 * l, {64 + l});
      put_words(kSvqIndexMip + 4 * l, {300 + l});
    }
  }
  // May be called again within a test: it clears both tables, but it leaves kSystemsInUse and the
  // texture names as they were.
  void init_tables(int32_t manage, int32_t system) {
    game::njInitTextureEx(gptr<uint32_t>(kManage), manage, gptr<uint32_t>(kSystem), system);
  }
  // Enters entry n of the list with a PVR header of the attribute word.
  int32_t enter(int32_t n, int32_t global, int32_t bank, uint32_t attr, uint16_t w = 64, uint16_t h = 64) {
    // The second header word holds the width in its low half and the height in its high half, so
    // 64 x 64 gives 0x00400040.
    put_words(kHeader, {attr, static_cast<uint32_t>(w) | static_cast<uint32_t>(h) << 16});
    // The manage index comes back in kData, so a test that also uses kData as scratch space loses
    // what it held there.
    return game::njEntryTextureManageNum(gptr<uint32_t>(kList), n, global, bank, gptr<uint32_t>(kHeader),
                                         gptr<int32_t>(kData));
  }
  DriverDouble alloc{callee::kmyAllocateArea}, free_tex{callee::kmFreeTexture};
  uint32_t next_address = 0x1000, alloc_result = 0;
};

// A manage entry is six words: +4 is the control word, +8 the bank, +12 the address of the system
// record and +16 the use count.
uint32_t manage(int32_t i) { return kManage + 24u * i; }
// A system record is ten words: the global index at +0, the surface from +4 and the use count at
// +36.
uint32_t system_record(int32_t i) { return kSystem + 40u * i; }

// Three list entries with one global index end up on two manage entries and one system record,
// because the bank belongs to the manage entry and the pixels to the system record.
TEST_F(TextureTest, PaletteVariantsShareOneSurface) {
  init_tables(8, 8);
  put_words(kList, {kNames, 4});
  const struct {
    uint32_t attr, bank_bits;
  } cases[] = {{0x0500, 0x3F << 21}, {0x0700, 0x30 << 21}}; // 4-bit and 8-bit palette formats
  // Each round starts from empty tables, so that both palette formats are expected to give the
  // same indices, addresses and counts.
  for (const auto& c : cases) {
    init_tables(8, 8);
    // njInitTextureEx does not reset this counter; without the line the second round would count 2
    // surfaces in use.
    guest::write32(kSystemsInUse, 0);
    // Puts the surface at 0x1000 in both rounds, which the address check on the control word below
    // relies on.
    next_address = 0x1000;
    // No entry has index 77 yet, so the search gives 0 and a surface is created under bank 3.
    EXPECT_EQ(enter(0, 77, 3, c.attr), 0); // new: to be loaded
    // The index is found but not with bank 5, so a second manage entry is set up on the same
    // record and no surface is created.
    EXPECT_EQ(enter(1, 77, 5, c.attr), 1); // a palette variant of the same surface
    // Bank 5 now exists, so no entry is taken; the use counts of manage entry 1 and of the record
    // go up by one.
    EXPECT_EQ(enter(2, 77, 5, c.attr), 1); // the same bank again
    EXPECT_EQ(guest::read32(manage(0) + 12), system_record(0));
    EXPECT_EQ(guest::read32(manage(1) + 12), system_record(0));
    // One use from the first entry, one from the variant and one from the repeated bank.
    EXPECT_EQ(guest::read32(system_record(0) + 36), 3u);
    EXPECT_EQ(guest::read32(manage(1) + 16), 2u);
    const uint32_t c0 = guest::read32(manage(0) + 4), c1 = guest::read32(manage(1) + 4);
    // Apart from the bank bits the control words must agree. In the 8-bit round the mask 0x30
    // turns banks 3 and 5 both into 0, so the two words are equal there.
    EXPECT_EQ((c0 ^ c1) & ~c.bank_bits, 0u) << std::hex << c0 << " " << c1;
    // The control word carries the surface address in units of 8 bytes: 0x1000 becomes 0x200.
    EXPECT_EQ(c0 & 0xFFFFF, 0x1000u >> 3);
    EXPECT_EQ(guest::read32(kSystemsInUse), 1u);
    // Every linked entry carries its manage entry's address.
    EXPECT_EQ(guest::read32(kNames + 12 + 8), manage(1));
    EXPECT_EQ(guest::read32(kNames + 12 + 4) & 0x00200000, 0x00200000u);
  }
  // The release frees the surface once the last use has gone.
  EXPECT_EQ(game::njReleaseTexture(gptr<uint32_t>(kList)), 1);
  // The record's count goes 3, 2, 1, 0 over the three linked entries, and the driver is called at
  // the step to 0. The fourth list entry is not linked and is skipped.
  EXPECT_EQ(free_tex.calls().size(), 1u);
  EXPECT_EQ(guest::read32(system_record(0)), 0xFFFFFFFFu);
  // Manage entry 0 is cleared at its own count of 0, while the surface is still in use through
  // entry 1.
  EXPECT_EQ(guest::read32(manage(0) + 12), 0u);
  EXPECT_EQ(guest::read32(manage(1) + 12), 0u);
  EXPECT_EQ(guest::read32(kSystemsInUse), 0u);
  EXPECT_EQ(guest::read32(kNames + 8), 0u);
  EXPECT_EQ(guest::read32(kContexts + 28), 0xFFFFFFFFu);
}

// The records are written by hand so that two manage entries match index 9. Entry 1 points to
// record 2 and entry 3 to record 1, which shows that the order of the manage table decides and not
// that of the system table.
TEST_F(TextureTest, SearchesTakeTheLowestEntry) {
  init_tables(4, 4);
  put_words(system_record(2), {9});
  put_words(system_record(1), {9});
  put_words(manage(3) + 8, {0xFFFFFFFF, system_record(1)});
  put_words(manage(1) + 8, {0xFFFFFFFF, system_record(2)});
  EXPECT_EQ(game::njSearchTexManage(9), 1);
  EXPECT_EQ(game::njSearchTexManageBank(9, -1), 1);
  // The index matches but no entry has bank 2, and the search does not fall back to another bank.
  EXPECT_EQ(game::njSearchTexManageBank(9, 2), -1);
  EXPECT_EQ(game::njSearchTexManage(8), -1);
  EXPECT_EQ(game::njSetTextureNumG(8), -1);
  // This 1 means success. It is not the entry's index, which is also 1 here.
  EXPECT_EQ(game::njSetTextureNumG(9), 1);
}

// The manage entry is looked up before the system record, so on a failure the first output is
// already filled in while the second stays 0. Callers must go by the result and not by the
// outputs.
TEST_F(TextureTest, NoFreeSystemRecordFailsWithTheFreeEntryNamed) {
  init_tables(2, 1);
  // A global index other than -1 is enough to mark the single record as taken.
  put_words(system_record(0), {5});
  EXPECT_EQ(game::njGetTexManageNum(gptr<uint32_t>(kData), gptr<uint32_t>(kData + 4)), -1);
  EXPECT_EQ(guest::read32(kTextureError), 7u);
  EXPECT_EQ(guest::read32(kData), manage(0));
  EXPECT_EQ(guest::read32(kData + 4), 0u);
  // A failed surface leaves the manage entry free.
  init_tables(2, 1);
  put_words(kList, {kNames, 1});
  EXPECT_EQ(enter(0, 3, 0, 0x0100, 256, 128), -1); // a normal texture must be square
  EXPECT_EQ(guest::read32(kTextureError), 6u);
  // njSetTextureManageNum links the system record before it asks for the surface and has to take
  // the link back on failure; otherwise the entry would look in use for good.
  EXPECT_EQ(guest::read32(manage(0) + 12), 0u);
  // The shape is refused before any memory is asked for, so there is nothing to give back.
  EXPECT_TRUE(alloc.calls().empty());
}

// Global index -1 is also the mark of a free record, so the host's set of unnamed records has to
// tell the two apart. Each step here would go wrong if the word alone were trusted.
TEST_F(TextureTest, UnnamedTexturesAreNotSharedAndAreFreedWithTheRest) {
  init_tables(4, 4);
  put_words(kList, {kNames, 2});
  EXPECT_EQ(enter(0, -1, 0, 0x0100), 0);
  EXPECT_EQ(guest::read32(system_record(0)), 0xFFFFFFFFu); // the word stays -1
  // A second unnamed texture gets a record of its own, not the first one's.
  EXPECT_EQ(enter(1, -1, 0, 0x0100), 0);
  // Record 0 still reads as -1, yet it must not be handed out a second time.
  EXPECT_EQ(guest::read32(manage(1) + 12), system_record(1));
  // A search for -1 must not find the unnamed textures, or unrelated ones would share a surface.
  EXPECT_EQ(game::njSearchTexManage(-1), -1);
  game::njReleaseTextureAll();
  // Two calls for four records: the unnamed ones are freed in spite of their -1, and the two free
  // ones are passed over.
  EXPECT_EQ(free_tex.calls().size(), 2u);
  EXPECT_EQ(guest::read32(kContexts + 28), 0xFFFFFFFFu);
  // Freed: the records are free again.
  EXPECT_EQ(game::njGetTexManageNum(gptr<uint32_t>(kData), gptr<uint32_t>(kData + 4)), 0);
  EXPECT_EQ(guest::read32(kData + 4), system_record(0));
}

TEST_F(TextureTest, FreeingAnEntryWithoutASystemRecordWritesNothingAtZero) {
  init_tables(2, 2);
  // A use count of 0 sends the call into the branch that clears the entry, so writes do take place
  // and can be checked.
  guest::write32(manage(0) + 16, 0);
  const testkit::WriteSet writes;
  game::njFreeTexManage(gptr<uint32_t>(manage(0)));
  // A write through a null record would land between addresses 0 and 32, far below the manage
  // table.
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_GE(r.address, manage(0)) << std::hex << r.address;
  EXPECT_EQ(game::njReleaseTextureLN(gptr<uint32_t>(manage(0))), -1);
}

// First the three ways an attribute word splits the texture word into global index and bank, then
// palette variants, which take their index from the entry before them.
TEST_F(TextureTest, AttributeWordsOfListEntries) {
  init_tables(4, 4);
  put_words(kList, {kNames, 3});
  // The word is either a whole global index without a bank, a bank in the top 6 bits over a 26-bit
  // index, or a bank alone with index -1.
  const struct {
    uint32_t attr, word;
    int32_t global, bank;
  } cases[] = {
      {0x00800000, 1234, 1234, -1},
      {0x01000000, (5u << 26) | 77, 77, 5},
      {0, (6u << 26) | 77, -1, 6},
  };
  for (const auto& c : cases) {
    put_words(kNames, {0, c.attr, c.word});
    EXPECT_EQ(game::njCheckAttrGlobalIndex(gptr<uint32_t>(kList), 0, gptr<int32_t>(kData), gptr<int32_t>(kData + 4)),
              0);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(kData)), c.global);
    EXPECT_EQ(static_cast<int32_t>(guest::read32(kData + 4)), c.bank);
  }
  // A palette variant after an entry that is not linked: refused, said once.
  put_words(kNames, {0, 0, 0, 0, 0x00010000, 3u << 26});
  // The flag behind the message is static and lasts as long as the process, so one message is
  // expected here only if no earlier test has raised it.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(game::njCheckAttrGlobalIndex(gptr<uint32_t>(kList), 1, gptr<int32_t>(kData), gptr<int32_t>(kData + 4)),
              -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ninja: "), 0u);
  EXPECT_EQ(said.find("ninja: ", 1), std::string::npos);
  // After a linked palettized entry the variant gets its own manage entry, unlinked.
  EXPECT_EQ(enter(0, 40, 1, 0x0500), 0);
  EXPECT_EQ(game::njCheckAttrGlobalIndex(gptr<uint32_t>(kList), 1, gptr<int32_t>(kData), gptr<int32_t>(kData + 4)), 1);
  EXPECT_EQ(guest::read32(kNames + 20), manage(1));
  // The call counts the use and stores the address, but setting the linked bit is left to
  // njLinkTexlist.
  EXPECT_EQ(guest::read32(kNames + 16) & 0x00200000, 0u);
  EXPECT_EQ(guest::read32(manage(1) + 8), 3u);
  // One use by entry 0 and one by the variant.
  EXPECT_EQ(guest::read32(system_record(0) + 36), 2u);
}

TEST_F(TextureTest, SizeCodesAndPaletteTypes) {
  // Sides from 8 to 1024 that are powers of two give their power above 8; others come back
  // unchanged.
  const struct { uint32_t n, code; } sides[] = {{8, 0}, {16, 1}, {1024, 7}, {48, 48}, {2048, 2048}};
  for (const auto& c : sides)
    EXPECT_EQ(game::ConvertUVnum(c.n), c.code) << c.n;
  // The low byte is filled with ones to show that only the format byte above it decides.
  for (uint32_t f = 0; f < 0x20; ++f)
    EXPECT_EQ(game::njCheckPaletteType(f << 8 | 0xFF), (f >= 5 && f <= 8) || (f >= 19 && f <= 22) ? 1 : 0) << f;
  // In these cases the level is the power of two of the larger side, so 8 x 1024 gives 10. The
  // sides 48 and 0 are no powers of two and give -1.
  const struct {
    uint32_t w, h;
    int32_t level;
  } levels[] = {{1, 1, 0}, {8, 1024, 10}, {256, 64, 8}, {48, 48, -1}, {0, 0, -1}};
  for (const auto& c : levels)
    EXPECT_EQ(game::njGetTextureLevel(c.w, c.h), c.level);
}

TEST_F(TextureTest, FormatChecksAndSizes) {
  const uint32_t d = kData;
  // The flags end in the two side codes, width above height: 256 x 128 gives (5 << 3) | 4. A 4-bit
  // 64 x 64 texture takes 64 * 64 / 2 = 2048 bytes. VQ adds a byte for every 2 x 2 texels to its
  // 2048 bytes, which makes 64 for 16 x 16, while 8 x 8 counts 32.
  const struct {
    uint32_t attr, w, h, result, size, flags, pixel;
  } cases[] = {
      {0x0100, 256, 128, 4, 256 * 128 * 2, (5 << 3) | 4, 0},              // normal: must be square
      {0x0900, 256, 128, 0, 256 * 128 * 2, 0x04000000 | (5 << 3) | 4, 0}, // non-twiddled: any shape
      {0x0500, 64, 64, 0, 2048, 0x8000 | (3 << 3) | 3, 0x28000000},
      {0x0300, 8, 8, 0, 2048 + 32, 0x40000000, 0},
      {0x0300, 16, 16, 0, 2048 + 64, 0x40000000 | (1 << 3) | 1, 0},
      {0x1300, 16, 16, 0, 2048 + 16 + 16, 0x40008000 | (1 << 3) | 1, 0x28000000},
      {0x0201, 64, 64, 0, 0x700 + 4, 0x80000000u | (3 << 3) | 3, 0x08000000}, // mipmapped: level 6
      {0x0105, 64, 64, 4, 64 * 64 * 2, (3 << 3) | 3, 0xDEAD},                 // pixel code 5 refused
      {0x1000, 32, 32, 0, 96 + 5 + 64 + 5, 0x40000000 | (2 << 3) | 2, 0},     // small VQ, level 5
      {0x0100, 48, 48, 4, 48 * 48 * 2, 0, 0},
  };
  for (const auto& c : cases) {
    // A marker that survives shows that the pixel word was not written, as with the refused pixel
    // code. Size and flags are filled in even then.
    guest::write32(d + 8, 0xDEAD);
    EXPECT_EQ(game::njCheckTextureFormatLow(gptr<uint32_t>(d), c.w, c.h, c.attr), c.result) << std::hex << c.attr;
    EXPECT_EQ(guest::read32(d + 20), c.size) << std::hex << c.attr;
    EXPECT_EQ(guest::read32(d + 24), c.flags) << std::hex << c.attr;
    EXPECT_EQ(guest::read32(d + 8), c.pixel) << std::hex << c.attr;
  }
  game::njCheckTextureFormatLow(gptr<uint32_t>(d), 8, 8, 0x00001101);
  // The format 0x11 goes to the top byte and the low byte of the attribute to the next one. The
  // low half 3 is the value by which njLoadTexturePart knows the small-VQ layout.
  EXPECT_EQ(guest::read32(d), 0x11010003u);
}

// The small-VQ surface goes to an allocator of its own; the plain one goes to the general
// allocator, whose failure is passed on as the result and to the callback.
TEST_F(TextureTest, SurfacesAskTheAllocatorAndReportExhaustion) {
  DriverDouble svq(callee::kmyAllocateSmallVQArea), confirm(callee::kmtex_ConfirmSmallVQ),
      callback(callee::kmyRequestCallback);
  confirm.returns(5);
  cpu::ctx[11] = 0x1234;
  guest::write32(kConfigFlags, 0x100);
  EXPECT_EQ(game::njCreateTextureSurface(gptr<uint32_t>(kData), 32, 32, 0x1000), 0u);
  ASSERT_EQ(svq.calls().size(), 1u);
  EXPECT_EQ(svq.calls()[0].words[0], 1u);
  EXPECT_EQ(svq.calls()[0].words[1], 5u);
  // The driver writes the address straight into the surface's address word at +28.
  EXPECT_EQ(svq.calls()[0].words[2], kData + 28);
  EXPECT_EQ(svq.calls()[0].args.explicit_regs[11], 0x1234u);
  alloc_result = 3;
  EXPECT_EQ(game::njCreateTextureSurface(gptr<uint32_t>(kData), 32, 32, 0x0100), 3u);
  EXPECT_EQ(alloc.calls().back().words[1], 32u * 32 * 2);
  // The request callback gets the same code that the caller sees.
  EXPECT_EQ(callback.calls().at(0).words[0], 3u);
}

TEST_F(TextureTest, PvrHeadersAfterGlobalIndexChunks) {
  const uint32_t p = kData;
  // The first chunk of length 8 ends at p + 16. The second has length 6, rounded down to 4, so
  // PVRT is found at 16 + 8 + 4 = p + 28. With two index chunks the later value, 9, stays.
  put_words(p, {0x58494247, 8, 5, 0, 0x58494247, 6, 9, 0x54525650, 100, 0x0100, 0x00400040});
  EXPECT_EQ(game::njLoadPvrHeader(gptr<uint32_t>(kHeader), gptr<int32_t>(kData + 0x100), gptr<uint32_t>(p)),
            p + 28 + 16);
  EXPECT_EQ(guest::read32(kData + 0x100), 9u);
  EXPECT_EQ(words(kHeader, 3), (std::vector<uint32_t>{0x0100, 0x00400040, 0})); // the 8 header bytes
  // No PVRT chunk, and a length that does not move on: error 4, result 0.
  const struct {
    std::initializer_list<uint32_t> data;
    bool said;
  } cases[] = {{{0x58494247, 0, 1, 0x12345678}, false}, {{0x58494247, 0xFFFFFFF8, 1}, true}};
  for (const auto& c : cases) {
    put_words(p, c.data);
    guest::write32(kTextureError, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(game::njLoadPvrHeader(gptr<uint32_t>(kHeader), gptr<int32_t>(0), gptr<uint32_t>(p)), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("ninja: ") == 0, c.said);
    EXPECT_EQ(guest::read32(kTextureError), 4u);
  }
}

TEST_F(TextureTest, LoadsIntoVideoMemory) {
  DriverDouble copy(callee::kmyCopyToTexture);
  const uint32_t d = kData;
  // Offsets and counts are rounded down to words: offset 13 with count 7 copies 4 bytes to
  // 0x1000C. In small VQ the source is packed but the index starts 2048 bytes into the surface.
  // Offset 64 with 106 bytes gives 101 - 64 = 37 bytes of codebook and then 69 of index; offset
  // 120 lies 120 - 101 = 19 bytes into the index.
  const struct {
    uint32_t type, size, offset, count;
    std::vector<std::vector<uint32_t>> copies; // target, count
    uint32_t result;
  } cases[] = {
      {0x01000002, 0x2000, 0, 0x2000, {{0x10000, 0x2000}}, 0},
      {0x02000002, 0x2000, 0, 0x2000, {{0x10004, 0x1FFC}}, 0}, // mipmapped normal: from address + 4
      {0x01000002, 0x2000, 13, 7, {{0x1000C, 4}}, 0},
      {0x01000002, 0x2000, 0, 3, {}, 0},
      {0x01000002, 0x2000, 0x2000, 8, {}, 7},
      // Small VQ of 32 x 32: codebook 101 bytes, index 69.
      {0x10000003, 170, 0, 170, {{0x10000, 101}, {0x10800, 69}}, 0},
      {0x10000003, 170, 64, 106, {{0x10040, 37}, {0x10800, 69}}, 0},
      {0x10000003, 170, 120, 50, {{0x10800 + 19, 50}}, 0},
  };
  for (const auto& c : cases) {
    put_words(d, {c.type, 1, 0, 32, 32, c.size, 0, 0x10000});
    // The double keeps the calls of earlier cases, so each case looks only at those made after
    // this point.
    const std::size_t before = copy.calls().size();
    EXPECT_EQ(game::njLoadTexturePart(gptr<uint32_t>(d), 0x8C500000, c.offset, c.count), c.result);
    ASSERT_EQ(copy.calls().size() - before, c.copies.size()) << std::hex << c.type << " " << c.offset;
    for (std::size_t k = 0; k < c.copies.size(); ++k) {
      EXPECT_EQ(copy.calls()[before + k].words[0], c.copies[k][0]);
      EXPECT_EQ(copy.calls()[before + k].words[2], c.copies[k][1]);
    }
  }
  // Through the manager: a free entry is error 1, a copy past the end error 8.
  init_tables(2, 2);
  EXPECT_EQ(game::njLoadTextureManageNum(0, 0x8C500000), -1);
  EXPECT_EQ(guest::read32(kTextureError), 1u);
  // Linked by hand: the load needs just the record's address and the surface that starts 4 bytes
  // into it.
  put_words(manage(0) + 12, {system_record(0)});
  put_words(system_record(0) + 4, {0x01000002, 1, 0, 32, 32, 0x800, 0, 0x20000});
  // The offset equals the size of 0x800, so no byte is left to copy; the part load gives 7, which
  // the manager turns into error 8.
  EXPECT_EQ(game::njLoadTexturePartManageNum(0, 0x8C500000, 0x800, 16), -1);
  EXPECT_EQ(guest::read32(kTextureError), 8u);
  EXPECT_EQ(game::njLoadTextureManageNum(0, 0x8C500000), 1);
  DriverDouble last(callee::kmQueryFinishLastTextureDMA);
  // A nonzero answer means that the transfer is still running, and the second query then finds it
  // done.
  last.returns({120, 0});
  EXPECT_EQ(game::njLoadTextureFinishDMA(), -1);
  EXPECT_EQ(game::njLoadTextureFinishDMA(), 1);
}

void put_string(uint32_t a, const std::string& s) {
  for (char c : s)
    guest::write8(a++, static_cast<uint8_t>(c));
  guest::write8(a, 0);
}
// Needs a zero byte after the text, since nothing else ends the loop.
std::string get_string(uint32_t a) {
  std::string s;
  for (uint8_t c; (c = guest::read8(a)) != 0; ++a)
    s += static_cast<char>(c);
  return s;
}

TEST_F(TextureTest, FileNamesGetTheExtensionUnlessTheyEndInIt) {
  // Only the lower-case letters get the class bit, so that the upper-casing leaves dots and
  // capitals as they are.
  for (int c = 'a'; c <= 'z'; ++c)
    guest::write8(kCharClasses + c, 0x02);
  // The last four characters count, dot included. "XPVR" is long enough but has no dot, and
  // "a.PVRx" ends in "PVRx", so both get the extension; "AB" is too short to be looked at.
  const struct {
    const char* name;
    const char* result;
  } cases[] = {{"TITLE.pvr", "TITLE.pvr"},
               {"TITLE", "TITLE.PVR"},
               {"AB", "AB.PVR"},
               {"XPVR", "XPVR.PVR"},
               {"a.PVRx", "a.PVRx.PVR"}};
  put_string(kData + 0x80, ".PVR");
  for (const auto& c : cases) {
    put_string(kData + 4, c.name);
    guest::write32(kData, 0x2E2E2E2E); // what lies before the name is not read
    const testkit::StackCanary canary;
    game::njCheckFileName(gptr<char>(kData + 0x100), gptr<char>(kData + 4), gptr<char>(kData + 0x80));
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(get_string(kData + 0x100), c.result) << c.name;
    // Upper-casing is done on a copy of the tail, so neither the name nor the result changes its
    // case.
    EXPECT_EQ(get_string(kData + 4), c.name);
  }
  put_string(kData, "abc.Pvr");
  // The result is the address of the terminating zero, 7 characters on.
  EXPECT_EQ(game::FUN_8c01327c(gptr<char>(kData)), kData + 7);
  EXPECT_EQ(get_string(kData), "ABC.PVR");
}

TEST_F(TextureTest, PaletteModesEntriesAndChunks) {
  DriverDouble mode(callee::kmySetPaletteMode);
  // A mode outside the known ones, such as 3, falls back to code 0 with 16-bit entries.
  const struct { uint32_t mode, code, bits; } modes[] = {{1, 1, 16}, {2, 2, 16}, {6, 3, 32}, {3, 0, 16}};
  for (const auto& m : modes) {
    game::njSetPaletteMode(m.mode);
    EXPECT_EQ(mode.calls().back().words[0], m.code);
    EXPECT_EQ(guest::read32(kPaletteBits), m.bits);
  }
  guest::write16(kData, 0x1234);
  guest::write16(kData + 2, 0xABCD);
  // Each 16-bit entry fills a 32-bit word of palette memory, so entry 4 lies at byte 16.
  game::njSetPaletteData(4, 2, gptr<void>(kData)); // 16-bit entries, one per word
  EXPECT_EQ(guest::read32(kPaletteRam + 16), 0x1234u);
  EXPECT_EQ(guest::read32(kPaletteRam + 20), 0xABCDu);
  game::njSetPaletteMode(6);
  put_words(kData, {0x11223344, 0x55667788});
  game::njSetPaletteData(256, 2, gptr<void>(kData));
  EXPECT_EQ(guest::read32(kPaletteRam + 0x400), 0x11223344u);
  EXPECT_EQ(guest::read32(kPaletteRam + 0x404), 0x55667788u);
  game::njSetPaletteData(0, 0, gptr<void>(kData)); // a count below 1 copies nothing
  EXPECT_EQ(guest::read32(kPaletteRam), 0u);
  // The bank is cut to 6 bits: 0x41 becomes 1.
  game::njSetPaletteBank(0x41);
  EXPECT_EQ((guest::read32(kContexts + 12) >> 21) & 0x3F, 1u);
  // A chunk: bank, counts and mode; a wrong tag leaves the record but clears the error status.
  const uint32_t chunk = kData + 0x100, record = kData + 0x200;
  // The length covers the two words after it as well, so 16 leaves 8 bytes, two entries, and the
  // third word must stay behind. The bank is the high half of the first of those words, here 2.
  put_words(chunk, {0x4C505650, 8 + 8, 0x00020006, 0x00100005, 0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC});
  put_words(record, {0x8C500000, 0, 0});
  EXPECT_EQ(game::njLoadPaletteData(gptr<uint32_t>(chunk), gptr<uint32_t>(record)), 1);
  EXPECT_EQ(words(0x8C500000, 3), (std::vector<uint32_t>{0xAAAAAAAA, 0xBBBBBBBB, 0})); // the entries only
  EXPECT_EQ(words(record, 3), (std::vector<uint32_t>{0x8C500000, 0x00020006, 0x00100005}));
  EXPECT_EQ((guest::read32(kContexts + 12) >> 21) & 0x3F, 2u);
  put_words(chunk, {0x4C505650, 8, 0x00020006, 0x00100005, 0x12345678});
  put_words(0x8C500000, {0});
  game::njLoadPaletteData(gptr<uint32_t>(chunk), gptr<uint32_t>(record));
  EXPECT_EQ(guest::read32(0x8C500000), 0u); // no entries: no copy
  // A stale error shows that the status is cleared even when the tag is refused.
  guest::write32(kTextureError, 4);
  put_words(chunk, {0x12345678});
  put_words(record, {1, 2, 3});
  EXPECT_EQ(game::njLoadPaletteData(gptr<uint32_t>(chunk), gptr<uint32_t>(record)), -1);
  EXPECT_EQ(words(record, 3), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(guest::read32(kTextureError), 0u);
}

TEST_F(TextureTest, FogTableFromNearAndFarDistances) {
  DriverDouble density(callee::kmSetFogDensity);
  const uint32_t t = kData;
  const testkit::StackCanary canary;
  game::njGenerateFogTable3(gptr<float>(t), -10.0f, -1000.0f);
  EXPECT_TRUE(canary.intact());
  // The high byte is a mantissa in 128ths and the low byte a power of two: 250 / 128 * 2^9 = 1000,
  // the far distance.
  EXPECT_EQ(density.calls().at(0).words[0], 0xFA09u);
  EXPECT_EQ(guest::read_float(t), 1.0f);
  // Entry j stands for the distance 1000 / (2^(j / 16) * (1 + (j % 16) / 16)), with whole-number
  // division in the power. Entry 105 gives 1000 / (64 * 1.5625) = 10, the near distance, and from
  // there on there is no fog.
  for (uint32_t j = 105; j < 128; ++j)
    EXPECT_EQ(guest::read_float(t + 4 * j), 0.0f) << j;
  EXPECT_GT(guest::read_float(t + 4 * 104), 0.0f);
  // The entries fall from 1 at the far distance towards 0 at entry 105.
  const float r = 1000.0f / 100.0f - 1000.0f;
  EXPECT_EQ(guest::read_float(t + 4 * 16), 1.0f - (1000.0f / 2.0f - 1000.0f) / r);
  game::njGenerateFogTable3(gptr<float>(t), -1.0f, -1000.0f);
  EXPECT_EQ(guest::read_float(t), 1.0f);
  // The last entry stands for 1000 / 248, about 4.03, so none comes down to the near distance 1.
  // The word after the table, 0 here, then normalises: 1 - (1000 / 248 - 1000) / (0 - 1000) = 1 /
  // 248.
  EXPECT_EQ(guest::read_float(t + 4 * 127), 1.0f / 248.0f);
  game::njGenerateFogTable3(gptr<float>(t), -70000.0f, -5.0f);
  EXPECT_EQ(density.calls().back().words[0], 0x8010u);
  // Every entry above -n: the normalising entry is the word after the table.
  guest::write_float(t + 512, 1010.0f);
  game::njGenerateFogTable3(gptr<float>(t), -4.0f, -1000.0f);
  EXPECT_EQ(guest::read_float(t + 4), 1.0f - (1000.0f / 1.0625f - 1000.0f) / (1010.0f - 1000.0f));
  // The word after the table is read but not changed.
  EXPECT_EQ(guest::read_float(t + 512), 1010.0f);
  game::njGenerateFogTable3(gptr<float>(t), -1.0f, -0.5f); // below 1: the power is negative
  EXPECT_EQ(density.calls().back().words[0], 0xFFFFFFFFu); // 0x8000 | (0 - 1) sign-extended
}

TEST_F(TextureTest, FadeAndFogColour) {
  DriverDouble table(callee::kmSetFogTable), colour(callee::kmSetFogTableColor);
  table.returns(0x55);
  // The entries are copied while the driver call runs, because the table need not outlive it.
  float seen[128] = {};
  table.answers([&](const CallArgs& a) {
    for (uint32_t j = 0; j < 128; ++j)
      seen[j] = guest::read_float(a.int_words[0] + 4 * j);
    return CallResult{0x55, 0};
  });
  EXPECT_EQ(game::njExecuteFade(0.5f), 0x55u);
  for (float f : seen)
    EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  game::njSetFogColor(0xFF336699);
  ASSERT_EQ(colour.calls().size(), 1u);
  EXPECT_EQ(colour.calls()[0].words[0], 0xFF336699u);
  // The colour must reach the driver as a stack word too, not just as the first argument.
  EXPECT_EQ(colour.calls()[0].args.stack_words[0], 0xFF336699u);
}

} // namespace
