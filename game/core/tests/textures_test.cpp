// The synchronous texture loader on a disc image, the texture manager's
// entry points answered by doubles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/tests/fixture.h"
#include "game/core/textures.h"
#include "sdk/ninja/globals.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/disc_builder.h"

namespace {

using namespace coretest;
using namespace game::core;

constexpr uint32_t kWork = 0x8C380000, kRootTable = 0x8C390000;
// kList holds the list's two words, the entry array's address and the count. kNames holds the
// 12-byte entries, and kFileNames holds the name strings, 32 bytes apart.
constexpr uint32_t kBuffer = 0x8C3A0000, kList = 0x8C3F0000, kNames = 0x8C3F0100, kFileNames = 0x8C3F1000;
constexpr uint32_t kPalette = 0x8C3F2000;

// A PVR file: an optional GBIX chunk, then PVRT with `texels` bytes.
Bytes pvr(uint32_t texels, int32_t gbix = -1) {
  Bytes b;
  // The default of -1 leaves the chunk out. With it the texels start at byte 28 (12 for GBIX, 16
  // for PVRT), without it at byte 16, and the piece sizes expected below depend on that.
  if (gbix >= 0) {
    tag(b, "GBIX");
    put32(b, 4);
    put32(b, static_cast<uint32_t>(gbix));
  }
  tag(b, "PVRT");
  // The chunk length counts what follows it: the format word, the size word and the texels.
  put32(b, 8 + texels);
  put32(b, 0x0301);
  put32(b, 64 | 64u << 16);
  for (uint32_t i = 0; i < texels; ++i)
    b.push_back(static_cast<uint8_t>(i));
  return b;
}

// An archive of two textures, global indexes 0x01102030 and 0x02203040, as
// a disc file.
Bytes two_textures() {
  // Each pair is a texture number and its global index. The chunks that follow are filled with 1
  // and 2, so a test can tell whose texels reached the loader.
  Archive a = archive(0x0008, {{0, 0x01102030}, {1, 0x02203040}});
  a.texture(1);
  a.texture(2);
  return a.bytes;
}

// The archives whose chunks would run past the file's end, or whose first
// tag is not PVMH.
Bytes cut_in_a_chunk_before_the_textures() {
  Archive a = archive(0x0008, {{0, 0x01102030}});
  a.chunk("COMM", Bytes(16, 7));
  return cut(a.bytes, 4);
}

Bytes wrong_tag() {
  Bytes b = two_textures();
  // Only the fourth byte of the first tag changes. The lengths and chunks stay whole, so a failure
  // can come from nothing but the tag.
  b[3] = 'X';
  return b;
}

// Builds the disc, a buffer of four sectors and the doubles that stand for the texture manager.
// The doubles record what the loaders hand over in `entered` and `pieces`, so tests compare those
// vectors instead of video memory.
class TextureTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    game::gdfs::reset_native();
    image->text(0x8C0CF7DC, ".PVR", "texture file extension");
    testkit::DiscBuilder b;
    // The sizes are chosen around 2,048-byte sectors. B is 16 bytes over twelve sectors and so
    // takes 13, while C and D fill exactly 3 and 600 sectors once their 16-byte heads are counted.
    // PAL4 fills the four-sector buffer to the byte and PAL5 is one byte over.
    b.add_file("A.PVR", pvr(100, 5))
        .add_file("B.PVR", pvr(3 * 8192))
        .add_file("PAL4.PVP", Bytes(8192, 1))
        .add_file("PAL5.PVP", Bytes(8193, 1))
        .add_file("C.PVR", pvr(3 * 2048 - 16))
        .add_file("D.PVR", pvr(600 * 2048 - 16))
        .add_file("TWO.PVM", two_textures())
        .add_file("CUTTEX.PVM", cut(two_textures(), 4))
        .add_file("CUTHEAD.PVM", cut(two_textures(), two_textures().size() - 14))
        .add_file("CUTCOMM.PVM", cut_in_a_chunk_before_the_textures())
        .add_file("TAG.PVM", wrong_tag());
    std::string error;
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("core_textures")).string(), error)) << error;
    game::gdFsInit2(8, kWork, 64, gptr<game::GDS_FS_DIRREC_TBL>(kRootTable));
    game::textureBufferSet(kBuffer, 4 * 2048);
    // The third argument is the global index, and the sixth, the second stack word, is where the
    // manage number goes. Each entry gets number 3, which the release checks and StepTest's manage
    // table rely on. The result 0 tells the loader to go on and upload.
    entry_.direct().answers([this](const CallArgs& a) {
      entered.push_back(static_cast<int32_t>(a.int_words[2]));
      guest::write32(a.stack_words[1], 3);
      return CallResult{0, 0};
    });
    // Records the offset and byte count of each piece. A test sets part_result to 0xFFFFFFFF to
    // make the upload fail.
    part_.direct().answers([this](const CallArgs& a) {
      pieces.push_back({a.int_words[2], a.int_words[3]});
      return CallResult{part_result, 0};
    });
    // Each transfer counts as finished at the first poll unless a test changes this answer.
    dma_.direct().returns(1);
  }
  void TearDown() override {
    game::gdfs::reset_native();
    CoreTest::TearDown();
  }
  // A list of file-kind entries.
  void list(const std::vector<std::pair<std::string, uint32_t>>& files) {
    guest::write32(kList, kNames);
    guest::write32(kList + 4, static_cast<uint32_t>(files.size()));
    for (uint32_t i = 0; i < files.size(); ++i) {
      const uint32_t name = kFileNames + 32 * i;
      guest::write_bytes(name, files[i].first.c_str(), static_cast<uint32_t>(files[i].first.size() + 1));
      guest::write32(kNames + 12 * i, name);
      guest::write32(kNames + 12 * i + 4, files[i].second);
      // The third word is 9 in each entry. It serves as a global index or a texture address only
      // where the attribute says so, which lets a test see which source was used.
      guest::write32(kNames + 12 * i + 8, 9);
    }
  }
  // Reads the code the last failure left. The loaders themselves return just -1, so tests check
  // both.
  int32_t error() { return static_cast<int32_t>(guest::read32(game::ninja::kTextureError)); }
  std::vector<int32_t> entered;
  uint32_t part_result = 0;
  std::vector<std::pair<uint32_t, uint32_t>> pieces;
  testkit::DispatchDouble entry_{0x8C01406A}, part_{0x8C013FB4}, dma_{0x8C013958};
};

TEST_F(TextureTest, TheBufferSizeIsWholeSectorsAndPaletteFilesMustFitIt) {
  // 0x80001 is 524,289 bytes. Rounding down to a multiple of 2,048 gives 256 sectors, 0x80000.
  game::textureBufferSet(kBuffer, 0x80001);
  EXPECT_EQ(guest::read32(kTextureBufferSize), 0x80000u);
  game::textureBufferSet(kBuffer, 4 * 2048);
  testkit::DispatchDouble palette(0x8C012E82);
  palette.direct().returns(1);
  // Nine bytes are the eight characters and the closing zero.
  guest::write_bytes(kFileNames, "PAL4.PVP", 9);
  EXPECT_EQ(game::paletteFileLoad(kFileNames, kPalette), 1);
  // The file passes through the texture buffer, so the palette call is given the buffer's address
  // and not kPalette.
  EXPECT_EQ(palette.calls().at(0).words[0], kBuffer);
  guest::write_bytes(kFileNames, "PAL5.PVP", 9);
  EXPECT_EQ(game::paletteFileLoad(kFileNames, kPalette), -1);
  // 8,193 bytes need five sectors, one more than the buffer has, so the load is refused with code
  // 7. A missing file gives code 2 instead.
  EXPECT_EQ(error(), 7);
  guest::write_bytes(kFileNames, "NONE.PVP", 9);
  EXPECT_EQ(game::paletteFileLoad(kFileNames, kPalette), -1);
  EXPECT_EQ(error(), 2);
}

TEST_F(TextureTest, TheGlobalIndexComesFromTheAttributeOrTheFile) {
  // Both entries name A.PVR, whose GBIX chunk says 5. The first has no attribute and takes the
  // file's index. The second sets 0x00800000 and keeps the 9 from its own third word.
  list({{"A", 0}, {"A", 0x00800000}});
  EXPECT_EQ(game::textureListLoad(kList), 1);
  EXPECT_EQ(entered, (std::vector<int32_t>{5, 9}));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], (std::pair<uint32_t, uint32_t>{0, 2048 - 28})); // a sector less GBIX and PVRT heads
}

TEST_F(TextureTest, ALargeTextureStreamsThroughTheBufferInPieces) {
  list({{"B", 0}});
  EXPECT_EQ(game::textureListLoad(kList), 1);
  ASSERT_EQ(pieces.size(), 4u); // 24,592 bytes: 13 sectors through a buffer of 4
  EXPECT_EQ(pieces[0], (std::pair<uint32_t, uint32_t>{0, 8192 - 16}));
  // Offsets count texel bytes already handed over, not file bytes. The first buffer gave up 16
  // bytes to the PVRT head, so each later offset lies 16 below a multiple of 8,192.
  EXPECT_EQ(pieces[1], (std::pair<uint32_t, uint32_t>{8192 - 16, 8192}));
  EXPECT_EQ(pieces[2], (std::pair<uint32_t, uint32_t>{2 * 8192 - 16, 8192}));
  // The last piece is a whole sector, although only 16 bytes of the file are left in it.
  EXPECT_EQ(pieces[3], (std::pair<uint32_t, uint32_t>{3 * 8192 - 16, 2048}));
}

TEST_F(TextureTest, FailuresLeaveTheirCodeAndTheFailingEntry) {
  list({});
  EXPECT_EQ(game::textureListLoad(kList), -1);
  EXPECT_EQ(error(), 1);
  // Three good entries come before the missing file, so the failing index, counted from zero, is 3
  // and three textures were entered by then.
  list({{"A", 0}, {"A", 0}, {"A", 0}, {"NONE", 0}});
  EXPECT_EQ(game::textureListLoad(kList), -1);
  EXPECT_EQ(error(), 2);
  EXPECT_EQ(guest::read32(game::ninja::kReleaseFailed), 3u);
  EXPECT_EQ(entered.size(), 3u);

  testkit::DispatchDouble release(kReleaseTextureManageNum);
  // The entry succeeds and its upload fails. The manage number 3 must then be given back, and the
  // entry's attribute and third word cleared. Both start out nonzero (0x00200000 and 9), so the
  // checks can see the clearing.
  part_result = 0xFFFFFFFF;
  list({{"A", 0x00200000}});
  EXPECT_EQ(game::textureListLoad(kList), -1);
  EXPECT_EQ(error(), 8);
  ASSERT_EQ(release.calls().size(), 1u);
  EXPECT_EQ(release.calls()[0].words[0], 3u);
  EXPECT_EQ(guest::read32(kNames + 4), 0u);
  EXPECT_EQ(guest::read32(kNames + 8), 0u);

  game::textureBufferSet(kBuffer, 2047); // no whole sector
  list({{"A", 0}});
  EXPECT_EQ(game::textureListLoad(kList), -1);
  EXPECT_EQ(error(), 7);
}

// An entry with attribute 0x04000000 refers to a texture by its address word and brings no texels.
// The search answers 1 on the first call and 0 on the second, which takes the loader down both
// paths.
TEST_F(TextureTest, ReferencesFindOrReserveTheirTexture) {
  testkit::DispatchDouble search(0x8C013DDA), reserve(0x8C013408), link(0x8C013F86);
  search.direct().returns({1, 0});
  constexpr uint32_t kManageRecord = 0x8C3F3000, kSystemRecord = 0x8C3F3100;
  // The double hands out the addresses of a manage record and a system record and returns manage
  // number 6. The loader must join the two records itself and pass the 6 on to the link call.
  reserve.direct().answers([&](const CallArgs& a) {
    guest::write32(a.int_words[0], kManageRecord);
    guest::write32(a.int_words[1], kSystemRecord);
    return CallResult{6, 0};
  });
  link.direct();
  guest::write32(game::ninja::kSystemsInUse, 2);
  list({{"", 0x04000000}});
  EXPECT_EQ(game::textureLoad(kList, 0), 1); // present: linked by the search
  EXPECT_TRUE(reserve.calls().empty());
  EXPECT_EQ(game::textureLoad(kList, 0), 1); // absent: reserved
  EXPECT_EQ(search.calls()[1].words[0], 9u);  // the texture-address word
  EXPECT_EQ(guest::read32(kManageRecord + 12), kSystemRecord);
  EXPECT_EQ(guest::read32(kSystemRecord), 9u);
  // The count started at 2. Just the reserved texture adds to it, since the one that was found
  // needed no new record.
  EXPECT_EQ(guest::read32(game::ninja::kSystemsInUse), 3u);
  EXPECT_EQ(link.calls().at(0).words[2], 6u);
  EXPECT_TRUE(pieces.empty());
}

// The archive lies 0x20000 bytes above kBuffer, clear of the 8,192 bytes the texture buffer takes.
constexpr uint32_t kArchive = 0x8C3C0000, kNameBuffers = 0x8C3F4000;

// Adds lists whose entries start blank, for the archive loader to fill in, and a way to place an
// archive in guest memory.
class PvmTest : public TextureTest {
protected:
  // Zeroes a 32-byte name buffer per entry and leaves the list's count word alone, since the
  // loader writes it. With attr0 set, entry 0 also carries its own global index, 77.
  void list_of(uint32_t n, uint32_t attr0 = 0) {
    guest::write32(kList, kNames);
    for (uint32_t i = 0; i < n; ++i) {
      for (uint32_t k = 0; k < 32; k += 4)
        guest::write32(kNameBuffers + 32 * i + k, 0);
      guest::write32(kNames + 12 * i, kNameBuffers + 32 * i);
      guest::write32(kNames + 12 * i + 4, i == 0 ? attr0 : 0);
      guest::write32(kNames + 12 * i + 8, i == 0 && attr0 != 0 ? 77 : 0);
    }
  }
  void put(const Archive& a) { guest::write_bytes(kArchive, a.bytes.data(), static_cast<uint32_t>(a.bytes.size())); }
};

TEST_F(PvmTest, EntrySizesFollowTheHeaderFlags) {
  struct Case {
    uint16_t flags;
    uint32_t size;
  };
  // With no flags an entry is its two-byte number. 0x0009 brings 32 bytes more, and the two
  // further bits in 0x000F add four between them.
  for (const Case& c : {Case{0x0009, 34}, Case{0x000F, 38}, Case{0x0000, 2}, Case{0x0401, 32}})
    EXPECT_EQ(game::pvmEntrySize(c.flags), c.size) << c.flags;
}

TEST_F(PvmTest, TexturesGoToTheEntriesTheirNumbersName) {
  // The table order differs from the number order. Number 0 stands at position 1, number 1 at
  // position 2 and number 2 at position 0, so a loader that matched by position would enter the
  // wrong indexes.
  Archive a = archive(0x0009, {{2, 12}, {0, 10}, {1, 11}});
  // This chunk carries nothing for the loader, which must step over it to reach the palettes.
  a.chunk("COMM", {1, 2, 3, 4, 5});
  Bytes palette;
  put32(palette, 0);  // M 0, T 0
  put32(palette, 16u << 16); // S 0, C 16
  // 32 bytes for 16 colours make two-byte colours. The second palette has 64 bytes for the same
  // count, hence four bytes each, and its 6 times 16 gives start entry 96.
  for (int i = 0; i < 32; ++i)
    palette.push_back(static_cast<uint8_t>(i));
  a.chunk("PVPL", palette);
  Bytes wide; // T 6: four-byte colours from entry 96
  put32(wide, 6u << 16);
  put32(wide, 16u << 16);
  for (int i = 0; i < 64; ++i)
    wide.push_back(static_cast<uint8_t>(i));
  a.chunk("PVPL", wide);
  a.texture(1);
  a.texture(2);
  a.texture(3);
  put(a);
  list_of(3, 0x00800000); // entry 0 brings its own global index 77
  testkit::DispatchDouble colours(0x8C012DC2), mode(0x8C012D50), bank(0x8C012C80), load(0x8C013FFA);
  colours.direct();
  mode.direct();
  bank.direct();
  load.direct().returns(0);
  EXPECT_EQ(game::textureListFromPvm(kArchive, kList), 1);
  EXPECT_EQ(guest::read32(kList + 4), 3u);
  EXPECT_EQ(entered, (std::vector<int32_t>{10, 11, 77})); // chunks 0, 1, 2 into entries 1, 2, 0
  ASSERT_EQ(colours.calls().size(), 2u);
  EXPECT_EQ(colours.calls()[0].words[0], 0u);
  EXPECT_EQ(colours.calls()[0].words[1], 16u);
  EXPECT_EQ(colours.calls()[1].words[0], 96u);
  EXPECT_EQ(colours.calls()[1].words[1], 16u);
  // The third argument points at the colours past the chunk's two leading words, so byte 63 is the
  // last one of the second palette and holds 63.
  EXPECT_EQ(guest::read8(colours.calls()[1].words[2] + 63), 63);
  char name[4] = {};
  // This is entry 1's name buffer. The entry took texture number 0, so its name is T0 although it
  // stands second in the table.
  guest::read_bytes(kNameBuffers + 32, name, 3);
  EXPECT_STREQ(name, "T0");
  // kNames + 16 is entry 1's attribute word, 12 bytes for entry 0 and 4 for its own name word.
  EXPECT_EQ(guest::read32(kNames + 16) & 0xFFFF, 0u);
  ASSERT_EQ(load.calls().size(), 3u);
  EXPECT_EQ(guest::read8(load.calls()[0].words[1]), 1);
}

TEST_F(PvmTest, BrokenArchivesFailWithCode4) {
  testkit::DispatchDouble load(0x8C013FFA);
  load.direct().returns(0);
  // Once textures have begun they must follow one another. The COMM chunk stands where the third
  // texture is due, so two are loaded before the failure.
  Archive late = archive(0x0000, {{0, 0}, {1, 0}, {2, 0}});
  late.texture(1);
  late.texture(2);
  late.chunk("COMM", {});
  late.texture(3);
  // Both table entries bear number 0. The first chunk finds one, but the second chunk is number 1
  // and finds none.
  Archive unnumbered = archive(0x0000, {{0, 0}, {0, 0}});
  unnumbered.texture(1);
  unnumbered.texture(2);
  Archive stuck = archive(0x0000, {{0, 0}});
  tag(stuck.bytes, "LOOP");
  // The length is -8 as a signed value, which cancels the 8 bytes of tag and length. A walk that
  // followed it would never end.
  put32(stuck.bytes, 0xFFFFFFF8); // back onto its own tag
  struct Case {
    const char* what;
    const Archive* a;
    uint32_t count;
    std::size_t loaded;
  };
  for (const Case& c : {Case{"a chunk before the third texture", &late, 3, 2},
                        Case{"a texture number no entry bears", &unnumbered, 2, 1},
                        Case{"a chunk that leads back onto itself", &stuck, 1, 0}}) {
    SCOPED_TRACE(c.what);
    entered.clear();
    put(*c.a);
    list_of(c.count);
    EXPECT_EQ(game::textureListFromPvm(kArchive, kList), -1);
    EXPECT_EQ(error(), 4);
    EXPECT_EQ(entered.size(), c.loaded);
  }
  // A null archive address is told apart from a broken archive by code 1.
  EXPECT_EQ(game::textureListFromPvm(0, kList), -1);
  EXPECT_EQ(error(), 1);
}

// Archives read whole from the disc: one cut short (in its last texture, in
// its entry table, in a chunk before the textures) or with another first tag
// fails with code 4, and no texture is taken from past the file's end.
TEST_F(PvmTest, ArchivesFromTheDiscAreReadWithinTheirFile) {
  testkit::DispatchDouble load(0x8C013FFA);
  load.direct().returns(0);
  struct Case {
    const char* file;
    int32_t result, error;
    std::vector<int32_t> entered;
  };
  // The cut in the last texture still lets the first one in, because textures are entered as they
  // are met. The other three fail before a texture is reached.
  const Case cases[] = {{"TWO.PVM", 1, 0, {0x01102030, 0x02203040}},
                        {"CUTTEX.PVM", -1, 4, {0x01102030}},
                        {"CUTHEAD.PVM", -1, 4, {}},
                        {"CUTCOMM.PVM", -1, 4, {}},
                        {"TAG.PVM", -1, 4, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    entered.clear();
    // The double's calls add up over the cases, so each case looks only at those made after this
    // count.
    const std::size_t before = load.calls().size();
    list_of(2);
    // Stale bytes below the stack, where the reader keeps an entry's number.
    for (uint32_t a = guest::sp - 0x400; a < guest::sp; a += 4)
      guest::write32(a, 0xA5A5A5A5);
    guest::write_bytes(kFileNames, c.file, static_cast<uint32_t>(std::strlen(c.file) + 1));
    const uint32_t file = game::fileLoad(kFileNames, 0);
    ASSERT_NE(file, 0u);
    EXPECT_EQ(game::textureListFromPvm(file, kList), c.result);
    EXPECT_EQ(error(), c.error);
    EXPECT_EQ(entered, c.entered);
    // This must hold before the loop below, which indexes the recorded calls by the expected
    // count.
    ASSERT_EQ(load.calls().size() - before, c.entered.size());
    for (std::size_t k = 0; k < c.entered.size(); ++k)
      EXPECT_EQ(guest::read8(load.calls()[before + k].words[1]), k + 1) << "texture " << k << "'s texels";
    // fileLoad hands over memory that the caller frees, here once per case.
    game::syFree(gptr<void>(file));
  }
}

// Sets up the words the stepwise loader keeps in guest memory: its state table, its counters and
// the manage table its upload state reads. The buffer holds 256 sectors, so C fits in one read and
// D needs three.
class StepTest : public TextureTest {
protected:
  static constexpr uint32_t kBigBuffer = 0x8C500000, kManageTable = 0x8C3F5000;
  void SetUp() override {
    TextureTest::SetUp();
    // The loader calls its states by these addresses, and a state's number is its place in the
    // table. Number 0 is the idle state and has no function.
    image->code_table(0x8C0CF7F4, {0, 0x8C065508, 0x8C0655B8, 0x8C065694, 0x8C06577C, 0x8C0658BC, 0x8C06597C,
                                   0x8C065A48, 0x8C065B20, 0x8C065C38},
                      "stepwise loader's state table");
    for (uint32_t a : {0x8C0CF7E4u, 0x8C0CF7E8u, 0x8C0CF7ECu, 0x8C0CF7F0u})
      image->u32(a, 0, "stepwise loader word");
    image->u32(0x8C0CCDB0, static_cast<uint32_t>(-100), "next private global index");
    image->text(0x8C0CF81C, ".PVR", "texture file extension");
    // Zeroing these words makes the loader idle, with no file open. It also zeroes the value that
    // ends a call's run of states.
    for (uint32_t a = kStepStopValue; a <= kStepState; a += 4)
      guest::write32(a, 0);
    guest::write32(game::ninja::kManageTable, kManageTable);
    // Manage records are 24 bytes long with the system record's address at byte 12. Number 3 is
    // what the entry double hands out.
    guest::write32(kManageTable + 24 * 3 + 12, 0x8C3F5800); // manage entry 3's texture-system record
    game::textureBufferSet(kBigBuffer, 256 * 2048);
    upload.direct().answers([this](const CallArgs& a) {
      // The upload works on the system record from byte 4 on, hence 0x8C3F5800 + 4.
      EXPECT_EQ(a.int_words[0], 0x8C3F5804u);
      pieces.push_back({a.int_words[2], a.int_words[3]});
      return CallResult{0, 0};
    });
  }
  testkit::DispatchDouble upload{0x8C013676};
};

TEST_F(StepTest, ASmallFileLoadsWithinOneCall) {
  list({{"C", 0}});
  // Eight states run in this one call: check, open, read, wait, header, entry, upload and transfer
  // wait. None has to wait, because the transfer is finished at once.
  EXPECT_EQ(game::textureLoadStep(kList, 0), 1);
  EXPECT_EQ(entered, (std::vector<int32_t>{-100})); // no index anywhere: a private one
  EXPECT_EQ(pieces, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 3 * 2048 - 16}}));
  EXPECT_EQ(guest::read32(kStepState), 0u);
  EXPECT_EQ(guest::read32(kStepHandle), 0u); // closed
}

TEST_F(StepTest, ALargeFileTakesOneCallPerBufferFull) {
  list({{"D", 0}});
  // 600 sectors go as 256, 256 and 88. A call ends after each finished transfer, even though the
  // next read could start.
  EXPECT_EQ(game::textureListLoadStep(kList), 0);
  EXPECT_EQ(game::textureListLoadStep(kList), 0);
  EXPECT_EQ(game::textureListLoadStep(kList), 1);
  EXPECT_EQ(pieces, (std::vector<std::pair<uint32_t, uint32_t>>{
                        {0, 256 * 2048 - 16}, {524288 - 16, 256 * 2048}, {1048576 - 16, 88 * 2048}}));
}

TEST_F(StepTest, TransfersThatNeverFinishFailAndAStopClosesTheFile) {
  list({{"C", 0}, {"C", 0}});
  dma_.direct().returns(0xFFFFFFFF);
  testkit::DispatchDouble release(kReleaseTextureManageNum);
  // This call already makes the first unfinished poll. The nine in the loop bring the count to 10,
  // which is still allowed.
  EXPECT_EQ(game::textureListLoadStep(kList), 0);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(game::textureListLoadStep(kList), 0);
  EXPECT_EQ(game::textureListLoadStep(kList), -1); // the 11th unfinished poll
  EXPECT_EQ(error(), 1);
  EXPECT_EQ(release.calls().size(), 1u);
  EXPECT_EQ(guest::read32(kStepHandle), 0u);

  // The failure put the list back to its first entry, so this call opens C again and stops in
  // state 9, waiting for the transfer.
  EXPECT_EQ(game::textureListLoadStep(kList), 0);
  EXPECT_EQ(guest::read32(kStepState), 9u);
  EXPECT_EQ(game::textureLoadStop(), 1);
  EXPECT_EQ(guest::read32(kStepState), 0u);
  EXPECT_EQ(guest::read32(kStepHandle), 0u);
  EXPECT_EQ(game::textureLoadStop(), 1); // idle: nothing to stop
}

TEST_F(StepTest, EntriesInMemoryGetPrivateIndexesOneBelowTheOther) {
  const Bytes data = pvr(64);
  guest::write_bytes(0x8C3F6000, data.data(), static_cast<uint32_t>(data.size()));
  guest::write32(kList, kNames);
  guest::write32(kList + 4, 2);
  for (uint32_t i = 0; i < 2; ++i) {
    guest::write32(kNames + 12 * i, 0x8C3F6000);
    guest::write32(kNames + 12 * i + 4, 0x40000000);
    guest::write32(kNames + 12 * i + 8, 0);
  }
  testkit::DispatchDouble size(kCalcTextureSize2);
  size.returns(64);
  // Each call finishes one entry. The first still returns 0 because another entry follows. The
  // data has no GBIX chunk, so the counter supplies -100 and then -101.
  EXPECT_EQ(game::textureListLoadStep(kList), 0);
  EXPECT_EQ(game::textureListLoadStep(kList), 1);
  EXPECT_EQ(entered, (std::vector<int32_t>{-100, -101}));
  EXPECT_EQ(pieces, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 64}, {0, 64}}));
}

} // namespace
