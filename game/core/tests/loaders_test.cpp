// The loaders on a disc image: whole-file and asynchronous reads, the disc
// error screen, chunk files with their pointer lists, model files and banks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/callees.h"
#include "game/core/tests/fixture.h"
#include "runtime/exceptions.h"
#include "sdk/ninja/globals.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"

namespace {

using namespace coretest;
using namespace game::core;

// The guest areas are spaced so that they don't meet: the names have 0x1000 bytes, room for 64
// slots of 64 bytes, and the list has the same space for 256 entries of 16 bytes.
constexpr uint32_t kWork = 0x8C380000, kRootTable = 0x8C390000, kDirTables = 0x8C3A0000;
constexpr uint32_t kNames = 0x8C3F0000, kList = 0x8C3F1000, kState = 0x8C3F2000, kEntry = 0x8C3F2100;
constexpr uint32_t kSizeWord = 0x8C3F2200;

// The shifted term tells sectors apart. Seven times 2048 is a multiple of 256, so without it byte
// 2048 would equal byte 0 and a read that delivered the first sector twice would pass. With seed
// 3, byte 0 is 3 and byte 2048 is 4.
Bytes pattern(std::size_t n, uint8_t seed) {
  Bytes v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 11));
  return v;
}

// A chunk with its data words and a POF0 chunk of the given stream.
Bytes chunk(const char* tag, const std::vector<uint32_t>& words, const Bytes& pof0) {
  Bytes b(tag, tag + 4);
  // The size word counts the data words alone, not the 8 bytes of tag and size; three words give
  // 12. The pointer list's size below is counted the same way, in bytes and without rounding.
  put32(b, static_cast<uint32_t>(4 * words.size()));
  for (uint32_t w : words)
    put32(b, w);
  b.insert(b.end(), {'P', 'O', 'F', '0'});
  put32(b, static_cast<uint32_t>(pof0.size()));
  b.insert(b.end(), pof0.begin(), pof0.end());
  return b;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  out.resize(out.size() + 8, 0); // the zero padding of the last sector
  return out;
}

// A model file: NJCM with a pointer at +4, NJTL (a texture list pointing at
// its own names), two motions.
Bytes model_file() {
  // In the pointer lists the top two bits of a byte give the form and the low six a distance in
  // words. 0x41 therefore names the word at +4, which holds 8, and 0x40 the word at +0. The
  // texture list's 8 and 2 are the offset and count of its names, and the six zero words are two
  // names of 12 bytes.
  return cat({chunk("NJCM", {0x11, 8, 0x22}, {0x41}), chunk("NJTL", {8, 2, 0, 0, 0, 0, 0, 0}, {0x40}),
              chunk("NMDM", {1, 2}, {}), chunk("NMDM", {3, 4}, {})});
}

// An archive of one texture whose file ends 4 bytes into its texels.
Bytes cut_archive() {
  Archive a = archive(0x0008, {{0, 20}});
  a.texture(1);
  return cut(a.bytes, 4);
}

// Fixture for the tests that read from a disc. It builds and mounts an image, hands out guest
// strings and writes load lists, and it starts each test with no read running and both loader
// flags clear, since a handle left over would make fileReadStart refuse a new read.
class LoaderTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    game::gdfs::reset_native();
    // Words of the zeroed section.
    for (uint32_t a : {kFileReadHandle, kFileReadBuffer, kFileReadSize})
      guest::write32(a, 0);
    guest::write8(kBankLoaderBusy, 0);
    guest::write8(kTextureLoaderActive, 0);
  }
  void TearDown() override {
    game::gdfs::reset_native();
    CoreTest::TearDown();
  }
  void mount(testkit::DiscBuilder& b) {
    std::string error;
    // A failed assertion leaves this function only, so the file system is set up just when the
    // image has opened.
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("core_loaders")).string(), error)) << error;
    game::gdFsInit2(8, kWork, 256, gptr<game::GDS_FS_DIRREC_TBL>(kRootTable));
  }
  void mount_default() {
    // The first three sizes lie around the 2048-byte sector: one byte, exactly one sector, and one
    // byte into a second. TEX.PVM carries the word 16 at +4, an offset that the bank test expects
    // to find turned into an address. The copy under D1 lets a list find the same name after a
    // directory entry.
    testkit::DiscBuilder b;
    b.add_file("ONE.BIN", pattern(1, 1))
        .add_file("SECTOR.BIN", pattern(2048, 2))
        .add_file("OVER.BIN", pattern(2049, 3))
        .add_file("MODEL.NJ", model_file())
        .add_file("PLAIN.NJ", cat({chunk("NJCM", {1, 2}, {})}))
        .add_file("CUT.NJ", cut(model_file(), 8 + 2))
        .add_file("TEX.PVM", {1, 2, 3, 4, 16, 0, 0, 0, 9, 9, 9, 9})
        .add_file("CUT.PVM", cut_archive())
        .add_file("D1/X.BIN", pattern(10, 4))
        .add_file("D1/TEX.PVM", {1, 2, 3, 4, 16, 0, 0, 0, 9, 9, 9, 9});
    mount(b);
  }
  uint32_t name(const std::string& text) {
    // Each call takes a new 64-byte slot, so addresses given out earlier stay valid and the same
    // text twice gives two addresses. A text may have up to 63 characters besides its zero byte.
    const uint32_t at = kNames + next_name_;
    guest::write_bytes(at, text.c_str(), static_cast<uint32_t>(text.size() + 1));
    next_name_ += 64;
    return at;
  }
  // The ten directories of the image's set-up tables, all naming "D1".
  void directory_tables() {
    const uint32_t d1 = 0x8C0D1000;
    image->text(d1, "D1", "directory name");
    image->text(0x8C0CF96B, "D1", "directory 0's name");
    for (uint32_t k = 0; k < 10; ++k) {
      image->u32(0x8C0CF910 + 4 * k, kDirTables + 0x1000 * k, "directory table storage");
      image->u32(0x8C0CF8C0 + 4 * k, 16, "directory table capacity");
      // The name pointers start with directory 1, because directory 0 has its name at a fixed
      // place, written above. Entry k - 1 of the pointer table thus belongs to directory k.
      if (k > 0)
        image->pointer(0x8C0CF8EC + 4 * (k - 1), d1, "directory name");
    }
  }
  // Writes entry i of a load list. In these tests type 0 is a model file, 2 and 3 are texture
  // files, 4 selects the directory whose number stands in the file word, and 5 ends the list. Type
  // 3 carries more in its upper bytes. Entry 4 starts at kList + 64, which is how a second list is
  // passed.
  void list_entry(uint32_t i, uint32_t type, uint32_t file, uint32_t word) {
    const uint32_t e = kList + 16 * i;
    guest::write32(e, 0);
    guest::write32(e + 4, type);
    guest::write32(e + 8, file);
    guest::write32(e + 12, word);
  }
  uint32_t next_name_ = 0;
};

TEST_F(LoaderTest, WholeFilesGetSectorMultipleBuffersAndReportTheirSize) {
  mount_default();
  struct Case {
    const char* file;
    uint32_t size;
    uint8_t seed;
  };
  for (const Case& c : {Case{"ONE.BIN", 1, 1}, Case{"SECTOR.BIN", 2048, 2}, Case{"OVER.BIN", 2049, 3}}) {
    SCOPED_TRACE(c.file);
    // Cleared for each file, so a size left by the one before can't satisfy the check.
    guest::write32(kSizeWord, 0);
    const uint32_t buffer = game::fileLoad(name(c.file), kSizeWord);
    ASSERT_NE(buffer, 0u);
    EXPECT_EQ(guest::read32(kSizeWord), c.size);
    const Bytes want = pattern(c.size, c.seed);
    // Just the file's own bytes are compared; what the buffer holds beyond them up to the sector's
    // end is left open.
    Bytes got(c.size);
    guest::read_bytes(buffer, got.data(), c.size);
    EXPECT_EQ(got, want);
  }
  EXPECT_NE(game::fileLoad(name("ONE.BIN"), 0), 0u); // no size word
  EXPECT_EQ(game::fileLoad(name("NONE.BIN"), kSizeWord), 0u);
  testkit::AllocationSwitch allocation;
  // With the first allocation failing, an existing file gives the same 0 as a missing one.
  allocation.fail_after(0);
  EXPECT_EQ(game::fileLoad(name("ONE.BIN"), kSizeWord), 0u);
}

TEST_F(LoaderTest, OneAsynchronousReadRunsAtATime) {
  mount_default();
  // The poll gives -1 while no read is running and 0 once the data is there. A start gives 0 when
  // it began a read, 1 when another is running, and -1 when it failed.
  EXPECT_EQ(game::fileReadPoll(), -1);
  EXPECT_EQ(game::fileReadStart(name("NONE.BIN")), -1);
  EXPECT_EQ(guest::read32(kFileReadHandle), 0u);
  ASSERT_EQ(game::fileReadStart(name("OVER.BIN")), 0);
  const uint32_t handle = guest::read32(kFileReadHandle);
  EXPECT_EQ(game::fileReadStart(name("ONE.BIN")), 1);
  // The refused start must leave the running read's handle alone, or the poll and end below would
  // work on the wrong file.
  EXPECT_EQ(guest::read32(kFileReadHandle), handle);
  EXPECT_EQ(game::fileReadPoll(), 0);
  const uint32_t buffer = game::fileReadEnd(kSizeWord);
  EXPECT_EQ(guest::read32(kSizeWord), 2049u);
  // Byte 2048 is the one byte of the second sector, 4 by the pattern, where a repeated first
  // sector would give 3.
  EXPECT_EQ(guest::read8(buffer + 2048), pattern(2049, 3)[2048]);
  EXPECT_EQ(game::fileReadPoll(), -1);

  testkit::AllocationSwitch allocation;
  allocation.poison_freed();
  ASSERT_EQ(game::fileReadStart(name("ONE.BIN")), 0);
  // The buffer's address is taken before the abort so that the block can still be looked at
  // afterwards. Freed memory is filled with 0xFF, while ONE.BIN's single byte is 1.
  const uint32_t running = guest::read32(kFileReadBuffer);
  game::fileReadAbort();
  EXPECT_EQ(guest::read32(kFileReadHandle), 0u);
  EXPECT_EQ(guest::read8(running), 0xFF); // freed
  game::fileReadAbort();                  // nothing runs: nothing happens
  allocation.fail_after(0);
  EXPECT_EQ(game::fileReadStart(name("ONE.BIN")), -1);
  EXPECT_EQ(guest::read32(kFileReadHandle), 0u);
}

TEST_F(LoaderTest, TheDiscErrorScreenShowsItsLinesUntilTheTrayOpens) {
  // The play-area clip and the text lines are the drawing layer's, called as
  // C++; the text-line texture is the front end's hook, called by address.
  testkit::DispatchDouble clip(0x8C068208 /* clipOff */), print(0x8C06B09C);
  testkit::DispatchDouble line_texture(callee::kTextLineTexture), line_draw(0x8C06AEE4 /* textLineDraw */),
      line_free(0x8C06AEBC /* textLineFree */);
  clip.direct();
  line_draw.direct();
  line_free.direct();
  testkit::DispatchDouble start(0x8C011344), render(0x8C011484), vblank(0x8C011272), tray(0x8C04196A);
  // The four textures are handed out in order, so the second line drawn must carry 0x8C300100.
  line_texture.returns({0x8C300000, 0x8C300100, 0x8C300200, 0x8C300300});
  // The tray reads closed on the first frame and open on the second. The screen therefore runs two
  // frames, which is why two starts and two prints are expected, and then leaves by throwing
  // ExitRequested.
  tray.returns({0, 1});
  image->u32(0x8C06F828, 0, "placement y");
  for (uint32_t a : {0x8C06F820u, 0x8C06F830u, 0x8C06F834u, 0x8C06F83Cu, 0x8C06F840u})
    image->u32(a, 0, "placement constant");
  const uint32_t text = name("42");
  EXPECT_THROW(game::discErrorScreen(text), game::ExitRequested);
  EXPECT_EQ(start.calls().size(), 2u);
  EXPECT_EQ(vblank.calls().size(), 10u);
  ASSERT_EQ(line_texture.calls().size(), 4u);
  EXPECT_EQ(line_texture.calls()[0].words[0], 10u);
  EXPECT_EQ(line_texture.calls()[0].words[1], 0x8C0D0C5Cu);
  EXPECT_EQ(line_texture.calls()[1].words[1], 0x8C0D0C7Fu);
  EXPECT_EQ(line_draw.calls()[1].words[1], 0x8C300100u);
  // The textures have to be given back before the exception leaves the screen, one free for each
  // of the four made.
  EXPECT_EQ(line_free.calls().size(), 4u);
  ASSERT_EQ(print.calls().size(), 2u);
  EXPECT_EQ(print.calls()[0].words[0], 0x8C0D0CA6u);
  EXPECT_EQ(print.calls()[0].words[1], text);
  // 0x3F800000 is the bit pattern of the float 1.0.
  EXPECT_EQ(print.calls()[0].args.float_words[0], 0x3F800000u);
}

TEST_F(LoaderTest, PointerListsRelocateInsideTheirBlockOnly) {
  const uint32_t file = 0x8C300000, offset = kSizeWord, tag = kSizeWord + 4;
  struct Case {
    const char* what;
    Bytes pof0;
    std::vector<uint32_t> want; // the five data words after the copy, 0xB0 standing for the block
  };
  // Words 1 and 3 hold offsets inside the 20-byte block. The two 0x30 words are named by no list
  // and must stay as they are, which shows that values are not taken for pointers by their look.
  const std::vector<uint32_t> words = {0x30, 0x10, 0x30, 0x8, 0};
  // In the first list 0x41 moves 4 bytes to word 1, 0x80 0x02 moves 8 to word 3, and 0xC0 0x00
  // 0x00 0x01 moves 4 to word 4, whose zero stays zero as a null pointer. In the second, 0x7F
  // moves 252 bytes, past the block, and nothing changes. In the third, 0xC0 needs four bytes but
  // two are left, so word 3 keeps its 8.
  const Case cases[] = {
      {"6-, 14- and 30-bit deltas",
       {0x41, 0x80, 0x02, 0xC0, 0x00, 0x00, 0x01, 0x00},
       {0x30, 0xB0 + 0x10, 0x30, 0xB0 + 8, 0}},
      {"a delta past the block", {0x7F, 0x41}, {0x30, 0x10, 0x30, 0x8, 0}},
      {"a delta cut off by the list's end", {0x41, 0xC0, 0x00}, {0x30, 0xB0 + 0x10, 0x30, 0x8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes b = cat({chunk("NJCM", words, c.pof0), chunk("XXXX", {1}, {})});
    guest::write_bytes(file, b.data(), static_cast<uint32_t>(b.size()));
    guest::write32(offset, 0);
    const uint32_t data = game::chunkNext(file, offset, tag);
    ASSERT_NE(data, 0u);
    // The tag is delivered with its first letter in the highest byte, so "NJCM" reads as
    // 0x4E4A434D.
    EXPECT_EQ(guest::read32(tag), 0x4E4A434Du);
    // The offset moves on by both headers, the data and the list without alignment: 44 for the
    // 8-byte list, 38 for the 2-byte one and 39 for the 3-byte one.
    EXPECT_EQ(guest::read32(offset), 8 + 20 + 8 + c.pof0.size());
    for (uint32_t i = 0; i < 5; ++i)
      EXPECT_EQ(guest::read32(data + 4 * i), c.want[i] >= 0xB0 ? c.want[i] - 0xB0 + data : c.want[i]) << i;
    // A chunk with a tag the loader doesn't know ends the walk: the result is 0 and the tag word
    // gets a fill value.
    EXPECT_EQ(game::chunkNext(file, offset, tag), 0u);
    EXPECT_EQ(guest::read32(tag), 0x2A2A2A2Au);
    // The data was copied into a block of its own, which the caller has to free.
    game::syFree(gptr<void>(data));
  }
}

// Fixture for loading a single model through modelFileLoad. The loader's state and the model entry
// lie at fixed guest addresses, the state points at the first list entry, and the texture loading
// behind it is a double whose result each test sets.
class ModelTest : public LoaderTest {
protected:
  void SetUp() override {
    LoaderTest::SetUp();
    mount_default();
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kState + i, 0);
    guest::write32(kState + kLoaderFile, kList);
    guest::write32(kState + kLoaderModel, kEntry);
    // The flag starts at 255 and becomes 1 when the textures have loaded, so a test can tell an
    // untouched entry from a finished one.
    guest::write8(kEntry + kModelTexFlag, 255);
    for (uint32_t f : {kModelTexList, kModelTexList2, kModelObject, kModelMotions})
      guest::write32(kEntry + f, 0);
    image->text(0x8C0CF96D, "no %s", "read failure format");
    image->text(0x8C0CF979, "textures", "texture failure text");
  }
  testkit::DispatchDouble textures{callee::kTextureListLoad};
};

TEST_F(ModelTest, AModelFileGivesItsModelTextureListAndMotions) {
  list_entry(0, 0, name("MODEL.NJ"), 0);
  textures.returns(0);
  ASSERT_EQ(game::modelFileLoad(kState, 0, 0, 0), 0);
  const uint32_t model = guest::read32(kEntry + kModelObject);
  const uint32_t list = guest::read32(kEntry + kModelTexList);
  ASSERT_NE(model, 0u);
  ASSERT_NE(list, 0u);
  // The model's word at +4 held the offset 8 and is now an address in the copied block, as is the
  // texture list's first word below.
  EXPECT_EQ(guest::read32(model + 4), model + 8);
  EXPECT_EQ(guest::read32(list), list + 8);
  EXPECT_EQ(guest::read32(kEntry + kModelTexList2), list);
  ASSERT_EQ(guest::read8(kEntry + kModelMotionCount), 2);
  const uint32_t motions = guest::read32(kEntry + kModelMotions);
  // The motions are reached through an array of pointers in file order; the first words, 1 and 3,
  // tell the two chunks apart.
  EXPECT_EQ(guest::read32(guest::read32(motions)), 1u);
  EXPECT_EQ(guest::read32(guest::read32(motions + 4)), 3u);
  ASSERT_EQ(textures.calls().size(), 1u);
  EXPECT_EQ(textures.calls()[0].words[0], list);
  EXPECT_EQ(guest::read8(kEntry + kModelTexFlag), 1);
  // The step is back at 0, so the same state can begin another load.
  EXPECT_EQ(guest::read8(kState + kLoaderStep), 0);
}

TEST_F(ModelTest, WithoutATextureListNoTexturesLoadAndFailuresLeaveAMessage) {
  list_entry(0, 0, name("PLAIN.NJ"), 0);
  EXPECT_EQ(game::modelFileLoad(kState, 0, 0, 0), 0);
  EXPECT_NE(guest::read32(kEntry + kModelObject), 0u);
  EXPECT_EQ(guest::read8(kEntry + kModelTexFlag), 255);
  EXPECT_TRUE(textures.calls().empty());

  list_entry(0, 0, name("NONE.NJ"), 0);
  EXPECT_EQ(game::modelFileLoad(kState, 0, 0, 0), -1);
  char text[32] = {};
  guest::read_bytes(kState + kLoaderText, text, 31);
  EXPECT_STREQ(text, "no NONE.NJ");

  // A file cut short inside its last chunk (past its padding, into the size
  // of its last pointer list) is not read past its end: it fails as an
  // unreadable one.
  list_entry(0, 0, name("CUT.NJ"), 0);
  // Cleared so that the check after the failed load sees only what that load wrote.
  guest::write8(kEntry + kModelMotionCount, 0);
  EXPECT_EQ(game::modelFileLoad(kState, 0, 0, 0), -1);
  guest::read_bytes(kState + kLoaderText, text, 31);
  EXPECT_STREQ(text, "no CUT.NJ");
  EXPECT_EQ(guest::read8(kEntry + kModelMotionCount), 0);

  // The failed load before may have left a list and a step behind; both are cleared so that this
  // one starts from the beginning and fails in the texture stage alone.
  guest::write32(kEntry + kModelTexList, 0);
  guest::write8(kState + kLoaderStep, 0);
  list_entry(0, 0, name("MODEL.NJ"), 0);
  textures.returns(0xFFFFFFFF);
  EXPECT_EQ(game::modelFileLoad(kState, 0, 0, 0), -1);
  guest::read_bytes(kState + kLoaderText, text, 31);
  EXPECT_STREQ(text, "textures");
}

// A model's texture archive that is not one (another first tag) or that its
// file cuts short fails the load with code 4 and the message naming it, as
// read at once and in the background.
TEST_F(ModelTest, AnArchiveCutShortOrNotAnArchiveFailsNamingIt) {
  image->text(0x8C0CF986, "pvm %s", "archive failure format");
  for (const uint8_t async : {0, 1})
    for (const char* file : {"TEX.PVM", "CUT.PVM"}) {
      SCOPED_TRACE(std::string(file) + (async != 0 ? " in the background" : " at once"));
      guest::write8(kState + kLoaderStep, 0);
      guest::write8(kState + kLoaderAsync, async);
      guest::write32(game::ninja::kTextureError, 0);
      list_entry(0, 0, name("MODEL.NJ"), name(file));
      int32_t r = 1;
      // A result of 1 means the load is still going on. The limit of 100 calls turns a load that
      // doesn't end into a failed check instead of an endless loop.
      for (int calls = 0; r == 1 && calls < 100; ++calls)
        r = game::modelFileLoad(kState, 0, 0, 0);
      EXPECT_EQ(r, -1);
      char text[32] = {};
      guest::read_bytes(kState + kLoaderText, text, 31);
      EXPECT_EQ(std::string(text), std::string("pvm ") + file);
      EXPECT_EQ(guest::read32(game::ninja::kTextureError), 4u);
      EXPECT_NE(guest::read8(kEntry + kModelTexFlag), 1);
      EXPECT_EQ(guest::read32(kFileReadHandle), 0u) << "the read is over";
    }
}

TEST_F(ModelTest, AnAsynchronousLoadReturnsWhileTheTexturesStep) {
  list_entry(0, 0, name("MODEL.NJ"), 0);
  guest::write8(kState + kLoaderAsync, 1);
  testkit::DispatchDouble step(callee::kTextureListLoadStep);
  // The step answers 0 while textures remain and 1 when they are done. The first call therefore
  // returns 1 with the loader marked active, and the second finishes with 0 and clears the mark.
  step.returns({0, 1});
  EXPECT_EQ(game::modelFileLoad(kState, 0, 0, 0), 1);
  EXPECT_EQ(guest::read8(kTextureLoaderActive), 1);
  EXPECT_EQ(game::modelFileLoad(kState, 0, 0, 0), 0);
  EXPECT_EQ(guest::read8(kTextureLoaderActive), 0);
  EXPECT_EQ(step.calls().size(), 2u);
  EXPECT_EQ(guest::read8(kEntry + kModelMotionCount), 2);
}

// Fixture for whole banks, each filled from a load list. The directory tables are written before
// banksInit runs, and texture loading at once goes to a double; tests of background loads add one
// for the step.
class BankTest : public LoaderTest {
protected:
  void SetUp() override {
    LoaderTest::SetUp();
    mount_default();
    directory_tables();
    game::banksInit();
  }
  uint32_t bank(uint32_t b) { return kBanks + kBankSize * b; }
  testkit::DispatchDouble textures{callee::kTextureListLoad};
};

TEST_F(BankTest, ABankLoadsItsModelsAndNamesItsTextures) {
  list_entry(0, 0, name("MODEL.NJ"), 0);
  list_entry(1, 4, 0, 0);
  // The upper bytes ask for three textures numbered from 2, and 0x77 is passed on to each of the
  // names made for them.
  list_entry(2, 3 | 3u << 16 | 2u << 24, name("TEX.PVM"), 0x77);
  list_entry(3, 5, 0, 0);
  textures.returns(0);
  const uint32_t bank_name = name("STAGE");
  ASSERT_EQ(game::bankLoad(bank_name, 4, kList), 0);
  const uint32_t b = bank(4);
  EXPECT_EQ(game::bankLoadState(4), 0);
  // The three entries before the end mark are counted, the directory entry among them.
  EXPECT_EQ(guest::read8(b + kBankDone), 3);
  EXPECT_EQ(guest::read8(b + kBankEntries), 3);
  EXPECT_EQ(guest::read8(b + kBankTexFlag), 1);
  EXPECT_EQ(guest::read32(b + kBankModelCount), 1u);
  EXPECT_NE(guest::read32(guest::read32(b + kBankModels) + kModelObject), 0u);
  ASSERT_EQ(guest::read32(b + kBankTexCount), 3u);
  const uint32_t names = guest::read32(b + kBankTexList);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(guest::read32(names + 12 * k), 0x77u);
    EXPECT_EQ(guest::read32(names + 12 * k + 4), 0x1000000u);
    // The number sits above bit 26 and goes up by one for each name: 0x08000400, 0x0C000400,
    // 0x10000400.
    EXPECT_EQ(guest::read32(names + 12 * k + 8), (2 + k) << 26 | 4u << 8) << k;
  }
  const uint32_t files = guest::read32(b + kBankFileTex);
  const uint32_t image = guest::read32(files + 4);
  EXPECT_EQ(guest::read32(files), 0u);
  // The file's word 16 has become an address inside the loaded block.
  EXPECT_EQ(guest::read32(image + 4), image + 16);
  EXPECT_EQ(guest::read8(kBankLoaderBusy), 0);
  ASSERT_EQ(textures.calls().size(), 2u); // the model's and the bank's
  // The call gets the address of the bank's own list field, not the names it points to.
  EXPECT_EQ(textures.calls()[1].words[0], b + kBankTexList);

  testkit::AllocationSwitch allocation;
  EXPECT_EQ(game::bankLoad(bank_name, 4, kList), 0); // loaded under that name: nothing read
  EXPECT_EQ(allocation.allocations(), 0u);
  EXPECT_EQ(textures.calls().size(), 2u);

  allocation.poison_freed();
  game::bankFree(4);
  EXPECT_EQ(game::bankLoadState(4), -1);
  EXPECT_EQ(guest::read32(b + kBankModels), 0u);
  // The file has 9 at this place, so 0xFF shows that the block was freed with the bank.
  EXPECT_EQ(guest::read8(image + 8), 0xFF);
}

TEST_F(BankTest, AsynchronousLoadsTakeTheLoaderInTurn) {
  list_entry(0, 4, 1, 0);
  list_entry(1, 2, name("TEX.PVM"), 0);
  list_entry(2, 5, 0, 0);
  list_entry(4, 4, 1, 0);
  list_entry(5, 5, 0, 0);
  testkit::DispatchDouble step(callee::kTextureListLoadStep);
  // Bank 2 needs two steps. On the first run it takes the loader and stays in state 2, loading,
  // while bank 3 stays in state 1, queued. On the second it finishes, and bank 3 takes the loader
  // and completes in that same run, without a step of its own.
  step.returns({0, 1});
  ASSERT_EQ(game::bankLoadAsync(name("TWO"), 2, kList), 0);
  ASSERT_EQ(game::bankLoadAsync(name("THREE"), 3, kList + 64), 0);
  EXPECT_EQ(game::bankLoadState(2), 1);
  game::taskRunList(0);
  EXPECT_EQ(game::bankLoadState(2), 2);
  EXPECT_EQ(game::bankLoadState(3), 1);
  game::taskRunList(0);
  EXPECT_EQ(game::bankLoadState(2), 0);
  EXPECT_EQ(game::bankLoadState(3), 0); // only a directory: loaded with nothing
  EXPECT_EQ(guest::read32(bank(3) + kBankModels), 0u);
  EXPECT_EQ(guest::read32(bank(3) + kBankFileTex), 0u);
  EXPECT_NE(countdown(guest::read32(bank(2) + kBankLoader)), 0); // ended
  EXPECT_NE(countdown(guest::read32(bank(3) + kBankLoader)), 0);
  EXPECT_EQ(step.calls().size(), 2u);
}

TEST_F(BankTest, ALoadAtOnceFirstFinishesTheLoadHoldingTheLoader) {
  list_entry(0, 2, name("TEX.PVM"), 0);
  list_entry(1, 5, 0, 0);
  testkit::DispatchDouble step(callee::kTextureListLoadStep);
  // The task's frame uses the first 0. The load at once then steps bank 2 through the second 0 and
  // the 1 before it turns to bank 4, whose list is just an end mark.
  step.returns({0, 0, 1});
  ASSERT_EQ(game::bankLoadAsync(name("TWO"), 2, kList), 0);
  game::taskRunList(0);
  ASSERT_EQ(game::bankLoadState(2), 2);
  list_entry(4, 5, 0, 0);
  ASSERT_EQ(game::bankLoad(name("FOUR"), 4, kList + 64), 0);
  EXPECT_EQ(game::bankLoadState(2), 0);
  EXPECT_EQ(game::bankLoadState(4), 0);
  game::taskRunList(0);
  EXPECT_NE(countdown(guest::read32(bank(2) + kBankLoader)), 0); // ended without stepping again
  EXPECT_EQ(step.calls().size(), 3u);
}

// A stage queues a set of banks in the background and a later command loads
// the same set at once, possibly before the queued loads have run: at every
// frame of the background loads the load at once finishes them and returns.
TEST_F(BankTest, ALoadAtOnceOfABankStillLoadingInTheBackgroundFinishesIt) {
  list_entry(0, 2, name("TEX.PVM"), 0);
  list_entry(1, 5, 0, 0);
  list_entry(4, 4, 1, 0);
  list_entry(5, 2, name("TEX.PVM"), 0);
  list_entry(6, 5, 0, 0);
  testkit::DispatchDouble step(callee::kTextureListLoadStep);
  // The answers alternate from 1, so some loads finish on their first step and others need a
  // second one.
  step.answers([n = 0](const CallArgs&) mutable { return CallResult{static_cast<uint64_t>(++n % 2), 0}; });
  testkit::DispatchDouble error(callee::kDiscErrorScreen);
  error.answers([](const CallArgs&) -> CallResult { throw game::ExitRequested(); });
  const uint32_t names[3] = {name("OBJ"), name("BG"), name("BG2")};
  const uint32_t slots[3] = {2, 6, 8};
  const uint32_t lists[3] = {kList, kList + 64, kList};
  // With freed blocks overwritten, a loader that went on into them would read 0xFF bytes instead
  // of old data that still looks right.
  testkit::AllocationSwitch poison;
  poison.poison_freed();
  auto queue = [&] {
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(game::bankLoadMode(1, names[i], slots[i], lists[i]), 0);
  };
  auto loaded = [&] {
    for (uint32_t slot : slots)
      if (game::bankLoadState(slot) != 0)
        return false;
    return true;
  };
  // The frames the background loads take on their own.
  queue();
  uint32_t frames = 0;
  while (!loaded() && frames < 100) {
    game::taskRunList(0);
    ++frames;
  }
  ASSERT_TRUE(loaded());
  ASSERT_GE(frames, 3u); // three loads in turn
  // Starting the load at once after 0 frames and after each count up to the full number covers
  // queued, half-done and finished background loads.
  for (uint32_t k = 0; k <= frames; ++k) {
    // Loader tasks that have ended leave the list on the next run, so this comes before the banks
    // are queued again.
    game::taskRunList(0); // the ended loaders go
    for (uint32_t slot : slots)
      game::bankFree(slot);
    queue();
    for (uint32_t f = 0; f < k; ++f)
      game::taskRunList(0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(game::bankLoadMode(0, names[i], slots[i], lists[i]), 0) << "k " << k;
    EXPECT_TRUE(loaded()) << "k " << k;
    EXPECT_EQ(guest::read8(kBankLoaderBusy), 0) << "k " << k;
    EXPECT_EQ(guest::read32(guest::read32(bank(2) + kBankFileTex) + 4) != 0, true) << "k " << k;
    game::taskRunList(0);
    EXPECT_EQ(head(0), 0u) << "k " << k; // every loader task ended without stepping again
    EXPECT_EQ(testkit::check_task_lists(), "") << "k " << k;
  }
  // Another bank into a slot still loading is the disc error it always was.
  for (uint32_t slot : slots)
    game::bankFree(slot);
  queue();
  EXPECT_THROW(game::bankLoadMode(0, name("OTHER"), 2, kList), game::ExitRequested);
}

// A stage frees a bank whose background load has not finished (holding the
// loader, or queued behind another bank's): the load is finished and its
// task ended before the bank's blocks go, so no task steps on into them, the
// bank stays empty and the loader is free for the next load.
TEST_F(BankTest, FreeingABankStillLoadingInTheBackgroundEndsItsLoadFirst) {
  list_entry(0, 0, name("MODEL.NJ"), 0);
  list_entry(1, 2, name("TEX.PVM"), 0);
  list_entry(2, 5, 0, 0);
  struct Case {
    const char* name;
    uint32_t freed;  // bank 2 holds the loader, bank 3 waits for it
    uint32_t frames; // run before the free
  };
  for (const Case c :
       {Case{"the holder, before it starts", 2, 0}, Case{"the holder, mid-load", 2, 1}, Case{"the queued one", 3, 1}}) {
    SCOPED_TRACE(c.name);
    testkit::DispatchDouble step(callee::kTextureListLoadStep);
    step.answers([n = 0](const CallArgs&) mutable { return CallResult{static_cast<uint64_t>(++n % 2), 0}; });
    testkit::AllocationSwitch poison;
    poison.poison_freed();
    ASSERT_EQ(game::bankLoadAsync(name("TWO"), 2, kList), 0);
    ASSERT_EQ(game::bankLoadAsync(name("THREE"), 3, kList), 0);
    for (uint32_t f = 0; f < c.frames; ++f)
      game::taskRunList(0);
    ASSERT_GT(game::bankLoadState(c.freed), 0);
    game::bankFree(c.freed);
    EXPECT_EQ(game::bankLoadState(c.freed), -1);
    EXPECT_EQ(guest::read8(kBankLoaderBusy), 0);
    for (int f = 0; f < 8; ++f)
      game::taskRunList(0);
    EXPECT_EQ(game::bankLoadState(c.freed), -1) << "no loader task stepped on";
    // Five minus the freed bank is the other one, 3 for 2 and 2 for 3. It must still load in full
    // within the eight frames.
    EXPECT_EQ(game::bankLoadState(5 - c.freed), 0);
    EXPECT_EQ(head(0), 0u);
    EXPECT_EQ(testkit::check_task_lists(), "");
    game::bankFree(2);
    game::bankFree(3);
  }
}

TEST_F(BankTest, ShortMemoryFailsAndABusyBankStopsInTheErrorScreen) {
  list_entry(0, 0, name("MODEL.NJ"), 0);
  list_entry(1, 5, 0, 0);
  {
    // The switch lives in its own block so that memory is available again for the load of bank 7
    // below.
    testkit::AllocationSwitch allocation;
    allocation.fail_after(0);
    EXPECT_EQ(game::bankLoad(name("A"), 5, kList), -1);
    EXPECT_EQ(game::bankLoadAsync(name("A"), 6, kList), -1);
  }
  EXPECT_EQ(game::bankLoadState(5), -1);
  ASSERT_EQ(game::bankLoadAsync(name("B"), 7, kList), 0);
  testkit::DispatchDouble error(callee::kDiscErrorScreen);
  error.answers([](const CallArgs&) -> CallResult { throw game::ExitRequested(); });
  // Bank 7 is still queued under another name, so this load goes to the error screen, whose double
  // throws in place of the real exit.
  EXPECT_THROW(game::bankLoad(name("C"), 7, kList), game::ExitRequested);
}

} // namespace
