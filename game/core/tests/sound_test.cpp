// Sound set-up: bank lists into their places on a disc image, and the output
// mode, the sound library's entry points answered by doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/tests/fixture.h"
#include "sdk/sound/globals.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/disc_builder.h"

namespace {

using namespace coretest;
using namespace game::core;
using Bytes = std::vector<uint8_t>;

// Guest addresses for the disc service's work area, its root and directory tables and the strings.
// The folder name sits at the start of kNames, and file names follow from 0x100 on.
constexpr uint32_t kWork = 0x8C380000, kRootTable = 0x8C390000, kDirTable = 0x8C3A0000, kNames = 0x8C3F0000;

// Appends a word low byte first, as the guest reads it: 0x12345678 becomes 78 56 34 12.
void put32(Bytes& b, uint32_t w) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// A bank list of (kind, bank, file) entries, its names first and its entry
// table at the file's end; `claimed` entries are counted in its header.
Bytes bank_list(const std::vector<std::tuple<uint8_t, uint8_t, std::string>>& entries, uint32_t claimed) {
  Bytes names;
  std::vector<uint32_t> offsets;
  for (const auto& e : entries) {
    // Offsets count from the start of the file, so the 16-byte header is added. In LIST1 the names
    // lie at 16, 26 and 34, because MULTI.BIN takes 10 bytes with its zero and SEQ.BIN takes 8.
    offsets.push_back(16 + static_cast<uint32_t>(names.size()));
    const std::string& file = std::get<2>(e);
    names.insert(names.end(), file.begin(), file.end());
    names.push_back(0);
  }
  Bytes b;
  // The count comes from the caller and not from the entries, so that a list can claim more than
  // it holds. The second word is where the entry table starts, 42 for LIST1, which need not be a
  // multiple of 4.
  put32(b, claimed);
  put32(b, 16 + static_cast<uint32_t>(names.size()));
  put32(b, 0);
  put32(b, 0);
  b.insert(b.end(), names.begin(), names.end());
  // An entry is 8 bytes: kind, bank, two zero bytes and the offset of its name.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    b.push_back(std::get<0>(entries[i]));
    b.push_back(std::get<1>(entries[i]));
    b.push_back(0);
    b.push_back(0);
    put32(b, offsets[i]);
  }
  return b;
}

class SoundTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    game::gdfs::reset_native();
    testkit::DiscBuilder b;
    // Each bank file has its own size, so the sizes recorded by the double tell which files were
    // loaded and in which order. NONE.BIN is named by LIST2 but never put on the disc.
    b.add_file("SND/LIST1.BIN", bank_list({{0, 0, "MULTI.BIN"}, {1, 4, "SEQ.BIN"}, {9, 5, "ODD.BIN"}}, 3))
        .add_file("SND/LIST2.BIN", bank_list({{3, 2, "SEQ.BIN"}, {2, 3, "NONE.BIN"}}, 200))
        .add_file("SND/MULTI.BIN", Bytes(100, 1))
        .add_file("SND/SEQ.BIN", Bytes(300, 2))
        .add_file("SND/ODD.BIN", Bytes(5, 3));
    std::string error;
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("core_sound")).string(), error)) << error;
    // The order matters: the disc is opened first, the file system is set up on it, the directory
    // table is made and filled from SND, and only then is its address stored as directory 1, where
    // the loader looks for files.
    game::gdFsInit2(8, kWork, 64, gptr<game::GDS_FS_DIRREC_TBL>(kRootTable));
    guest::write_bytes(kNames, "SND", 4);
    const auto table = game::gdFsCreateDirhn(gptr<game::GDS_FS_DIRREC_TBL>(kDirTable), 16);
    game::gdFsLoadDir(gptr<const char>(kNames), table);
    guest::write32(kFileDirs + 4, table.addr);
    // All four places start empty; a place left filled would count as loaded and its list would
    // not be read.
    for (uint32_t p = 0; p < 4; ++p) {
      guest::write32(kSoundLists + 4 * p, 0);
      guest::write8(kSoundListNames + 32 * p, 0);
    }
    guest::write32(kSoundBlock, 0x8C3F8000);
    for (auto* d : {&set_, &multi_, &bank_})
      d->direct();
    // The third argument is the size of the block being set up, and it is kept for each bank file
    // whatever its kind.
    set_.answers([this](const CallArgs& a) {
      sizes.push_back(a.int_words[2]);
      return CallResult{};
    });
  }
  void TearDown() override {
    game::gdfs::reset_native();
    CoreTest::TearDown();
  }
  // Puts a string in guest memory and gives its address. Each call takes a new 64-byte cell, so
  // earlier addresses stay valid; a name and its zero must fit in 64 bytes.
  uint32_t name(const std::string& s) {
    const uint32_t at = kNames + 0x100 + next_;
    guest::write_bytes(at, s.c_str(), static_cast<uint32_t>(s.size() + 1));
    next_ += 64;
    return at;
  }
  std::vector<uint32_t> sizes;
  testkit::DispatchDouble set_{0x8C050434}, multi_{0x8C051194}, bank_{0x8C050A10};
  uint32_t next_ = 0;
};

TEST_F(SoundTest, AListLoadsOncePerPlaceAndDownloadsEachBank) {
  // Kind 0 goes to the multi double and the other two entries to the bank double, while all three
  // files pass through set_.
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(sizes, (std::vector<uint32_t>{100, 300, 5}));
  EXPECT_EQ(multi_.calls().size(), 1u);
  ASSERT_EQ(bank_.calls().size(), 2u);
  EXPECT_EQ(bank_.calls()[0].words[1], game::sound::kTagSmsb);
  EXPECT_EQ(bank_.calls()[0].words[2], 4u);
  EXPECT_EQ(bank_.calls()[1].words[1], game::sound::kTagSmsb); // an unknown kind keeps the last tag
  EXPECT_NE(guest::read32(kSoundLists + 4), 0u);

  // A filled place still answers 1, so the result cannot tell a load from a skip; the unchanged
  // count of sizes does.
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 1, 0, 0, 0, 0, 0), 1); // loaded: nothing again
  EXPECT_EQ(sizes.size(), 3u);
  // Freeing clears the place's word, and that zero is what lets the same list be read a second
  // time, bringing the sizes from 3 to 6.
  game::soundBankFree(1);
  EXPECT_EQ(guest::read32(kSoundLists + 4), 0u);
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 1, 0, 0, 0, 0, 0), 1); // freed: read again
  EXPECT_EQ(sizes.size(), 6u);
}

TEST_F(SoundTest, MissingFilesAndEntriesPastTheListAreSkipped) {
  // Two entries in the file, 200 in its count; the second bank file is missing.
  EXPECT_EQ(game::soundLoadBanks(name("LIST2.BIN"), 2, 0, 0, 0, 0, 0), 1);
  // Only SEQ.BIN gets through. The missing file is passed over without ending the load, and so are
  // the 198 claimed entries that lie past the end of the file.
  EXPECT_EQ(sizes, (std::vector<uint32_t>{300}));
  ASSERT_EQ(bank_.calls().size(), 1u);
  EXPECT_EQ(bank_.calls()[0].words[1], game::sound::kTagSosb);
  // A list that is not on the disc also answers 1, but its place stays 0 and so remains free for a
  // later load.
  EXPECT_EQ(game::soundLoadBanks(name("NOLIST.BIN"), 3, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(guest::read32(kSoundLists + 12), 0u);
  // Places run from 0 to 3, so 4 is refused before any bank is loaded.
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 4, 0, 0, 0, 0, 0), 1); // no such place
  EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(SoundTest, TheOutputModeIsSetOncePerChange) {
  testkit::DispatchDouble pan(0x8C0508E4), volume(0x8C050888), mode(0x8C04C040);
  for (auto* d : {&pan, &volume, &mode})
    d->direct();
  // 255 is neither mode, so the first stereo request counts as a change. The second finds stereo
  // already set and calls nothing, which leaves two calls in all: index 0 for stereo, index 1 for
  // mono.
  guest::write8(kStereoOutput, 255);
  for (uint32_t i = 0; i < 8; ++i)
    guest::write32(kMidiPorts + 32 * i, 0);
  for (uint32_t i = 0; i < 20; ++i)
    guest::write32(kShotPorts + 32 * i, 0);
  game::soundSetStereo();
  game::soundSetStereo();
  game::soundSetMono();
  ASSERT_EQ(pan.calls().size(), 2u);
  EXPECT_EQ(pan.calls()[0].words[0], 1u);
  EXPECT_EQ(volume.calls()[1].words[0], 14u);
  EXPECT_EQ(mode.calls()[1].words[0], 1u);
  EXPECT_EQ(guest::read8(kStereoOutput), 0);
}

class RequestTest : public CoreTest {
protected:
  // The list lies at kList, and its words at 8 and 12 point to the sequence table and the effect
  // table.
  static constexpr uint32_t kList = 0x8C3F0000, kSequences = 0x8C3F0100, kEffects = 0x8C3F0200;
  void SetUp() override {
    CoreTest::SetUp();
    for (uint32_t p = 0; p < 4; ++p)
      guest::write32(kSoundLists + 4 * p, 0);
    // The high byte of a sound number is its place and the low byte its index, so 0x102 is sound 2
    // of place 1.
    guest::write32(kSoundLists + 4, kList); // place 1
    guest::write32(kList + 8, kSequences);
    guest::write32(kList + 12, kEffects);
    for (uint32_t i = 0; i < 8 * 14; ++i)
      guest::write8(kSequenceSlots + i, 0);
    for (uint32_t i = 0; i < 20 * 14; ++i)
      guest::write8(kEffectSlots + i, 0);
    for (uint32_t i = 0; i < 8 * 32; i += 4)
      guest::write32(kMidiPorts + i, 0);
    for (uint32_t i = 0; i < 20 * 32; i += 4)
      guest::write32(kShotPorts + i, 0);
    // A nonzero hold makes starts fail, so it has to be cleared here.
    guest::write8(kSoundHold, 0);
    guest::write8(kStereoOutput, 1);
    // A factor of one half gives levels that are easy to check: distance 70 adds 35.
    image->f32(0x8C06C6F0, 0.5f, "level factor");
  }
  // Sound `index` of place 1: bank, number, slots first to last, priority, base level.
  void sound(uint32_t table, uint32_t index, uint8_t first, uint8_t last, uint8_t priority, int8_t base = 10) {
    // A table row is 7 bytes, so row `index` starts at 7 * index.
    const uint8_t bytes[7] = {0, 3, static_cast<uint8_t>(index), first, last, priority, static_cast<uint8_t>(base)};
    for (uint32_t i = 0; i < 7; ++i)
      guest::write8(table + 7 * index + i, bytes[i]);
  }
  // Fills a sequence slot directly. The default number 0x100 matches no sound these tests ask for,
  // so a slot is matched by number only where a case sets one.
  void slot(uint32_t i, uint8_t state, uint8_t priority, uint16_t age, uint16_t number = 0x100, uint8_t pause = 0) {
    const uint32_t s = kSequenceSlots + 14 * i;
    guest::write8(s + kSlotState, state);
    guest::write8(s + kSlotPriority, priority);
    guest::write16(s + kSlotAge, age);
    guest::write16(s + kSlotNumber, number);
    guest::write8(s + kSlotPause, pause);
  }
  // There is one cell for the position, so a second call overwrites the first; use the address
  // before asking for another.
  uint32_t position(float x) {
    guest::write_float(0x8C3F0400, x);
    return 0x8C3F0400;
  }
};

TEST_F(RequestTest, TheSlotSearchTakesFreeThenLowerThenOlderThenSameThenPaused) {
  struct Case {
    const char* what;
    std::vector<std::tuple<uint8_t, uint8_t, uint16_t, uint16_t, uint8_t>> slots; // state, priority, age, number, pause
    uint8_t priority;
    int32_t want;
  };
  // Ties keep the earlier slot: with ages 0, 7 and 7 at the same priority slot 1 wins, since 7 is
  // not above 7. In the last case priority 0 ranks as 16, so it is not lower than 5, and with no
  // slot paused the answer is -1.
  const Case cases[] = {
      {"a free slot", {{1, 3, 9, 0, 0}, {0, 3, 0, 0, 0}, {1, 3, 9, 0, 0}}, 5, 1},
      {"the lowest priority, then the oldest", {{1, 4, 50, 0, 0}, {1, 3, 10, 0, 0}, {1, 3, 20, 0, 0}}, 5, 2},
      {"priority 0 counts as 16", {{1, 15, 1, 0, 0}, {1, 0, 90, 0, 0}}, 0, 0},
      {"the oldest of the same priority", {{1, 5, 0, 0, 0}, {1, 5, 7, 0, 0}, {1, 5, 7, 0, 0}}, 5, 1},
      {"priority 0 slots only by age above 0", {{1, 0, 0, 0, 0}, {1, 0, 3, 0, 0}}, 0, 1},
      {"the same sound", {{1, 9, 5, 0x101, 0}, {1, 9, 5, 0x107, 0}}, 5, 1},
      {"the paused slot of lowest priority", {{1, 9, 5, 1, 1}, {1, 7, 5, 2, 1}, {1, 8, 5, 3, 0}}, 5, 1},
      {"nothing", {{1, 9, 5, 1, 0}, {1, 0, 0, 2, 0}}, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every slot is first made busy with priority 0 and age 99. A search that ran past its last
    // slot would then prefer one of these in the case of priority 0 slots chosen by age.
    for (uint32_t i = 0; i < 8; ++i)
      slot(i, 1, 99, 0);
    for (uint32_t i = 0; i < c.slots.size(); ++i) {
      const auto& [state, priority, age, number, pause] = c.slots[i];
      slot(i, state, priority, age, number, pause);
    }
    EXPECT_EQ(game::soundSlotFind(kSequenceSlots, 0, static_cast<uint32_t>(c.slots.size() - 1), 0x107, c.priority),
              c.want);
  }
}

TEST_F(RequestTest, PanAndLevelComeFromThePositionInStereoOnly) {
  struct Case {
    float x;
    int8_t pan, level;
  };
  // A distance past the 32-bit range saturates and the sum wraps, as on the
  // console: the lowest level.
  for (const Case& c : {Case{70, 127, 45}, Case{-10, -20, 15}, Case{1e30f, 127, -127}, Case{-1e30f, -127, -127}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(game::soundPan(position(c.x)), c.pan);
    EXPECT_EQ(game::soundLevel(position(c.x), 10), c.level);
  }
  EXPECT_EQ(game::soundLevel(position(std::nanf("")), 10), -127); // a NaN distance: the lowest level
  // Mono ignores the position: the pan is the centre and the level stays at its base.
  guest::write8(kStereoOutput, 0);
  EXPECT_EQ(game::soundPan(position(70)), 0);
  EXPECT_EQ(game::soundLevel(position(70), 10), 10);
}

TEST_F(RequestTest, StartsFillTheSlotAndBadNumbersOrRangesWriteNothing) {
  sound(kSequences, 2, 0, 7, 5, 20);
  sound(kEffects, 3, 4, 6, 2, -5);
  sound(kSequences, 4, 6, 8, 5); // past the last sequence slot
  // The first free slot of 0..7 is 0. Position -10 gives pan -20 and level 20 + 5 = 25.
  EXPECT_EQ(game::soundPlay(position(-10), 0x102), 0);
  const uint32_t s = kSequenceSlots;
  EXPECT_EQ(guest::read8(s + kSlotState), 2);
  EXPECT_EQ(guest::read16(s + kSlotNumber), 0x102);
  EXPECT_EQ(guest::read8(s + kSlotBank), 3);
  EXPECT_EQ(static_cast<int8_t>(guest::read8(s + kSlotPan)), -20);
  EXPECT_EQ(static_cast<int8_t>(guest::read8(s + kSlotLevel)), 25);
  // Without a position the level is the base from the table, here -5. The range starts at slot 4,
  // so that is the slot taken.
  EXPECT_EQ(game::soundEffect(0, 0x103), 4);
  EXPECT_EQ(static_cast<int8_t>(guest::read8(kEffectSlots + 14 * 4 + kSlotLevel)), -5);
  // Recording begins after the two good starts, so any byte changed by the three refused ones
  // would show.
  const testkit::WriteSet writes;
  EXPECT_EQ(game::soundPlay(0, 0x104), -1);
  EXPECT_EQ(game::soundPlay(0, 0x502), -1); // no place 5
  EXPECT_EQ(game::soundPlay(0, 0x202), -1); // place 2 holds no list
  EXPECT_TRUE(writes.changes().empty());
  guest::write8(kSoundHold, 1);
  EXPECT_EQ(game::soundPlay(0, 0x102), -1);
  // The slot number is checked before the slot is read: sequences have slots 0..7 and effects
  // 0..19. A valid slot holding the number answers with itself, even while the hold is set and the
  // start is still pending.
  EXPECT_EQ(game::sequencePlaying(8, 0x102), -1);
  EXPECT_EQ(game::effectPlaying(25, 0x103), -1);
  EXPECT_EQ(game::sequencePlaying(0, 0x102), 0);
  EXPECT_EQ(game::effectPlaying(4, 0x103), 4);
}

TEST_F(RequestTest, AFadeStopsItsEffectAndAWaitPlaysWhenASlotFrees) {
  testkit::DispatchDouble volume(0x8C051F2A);
  sound(kEffects, 3, 4, 4, 2);
  ASSERT_EQ(game::soundEffect(0, 0x103), 4);
  // Moves the slot from starting to playing by hand, since the sound server that would do it does
  // not run here.
  guest::write8(kEffectSlots + 14 * 4 + kSlotState, 1);
  game::effectFadeOut(4, 30);
  EXPECT_EQ(guest::read8(kEffectSlots + 14 * 4 + kSlotFading), 1);
  // The fade is a task on list 5. The state is checked before each pass, so the effect must last
  // through 29 passes and be stopped by the 30th.
  for (int frame = 1; frame <= 30; ++frame) {
    EXPECT_EQ(guest::read8(kEffectSlots + 14 * 4 + kSlotState), 1) << frame;
    game::taskRunList(5);
  }
  EXPECT_EQ(guest::read8(kEffectSlots + 14 * 4 + kSlotState), 0);

  // Slots 1 and 2 are busy at priority 9, above the 5 asked for, hold another sound and are not
  // paused, so every step of the search fails.
  sound(kSequences, 2, 1, 2, 5);
  slot(1, 1, 9, 0);
  slot(2, 1, 9, 0);
  // The call answers -1 but leaves a waiting task on list 0, which tries again on each pass until
  // slot 2 is freed.
  EXPECT_EQ(game::sequencePlay(1, 0x102), -1);
  game::taskRunList(0);
  EXPECT_EQ(guest::read16(kSequenceSlots + 14 * 2 + kSlotNumber), 0x100); // still waiting
  slot(2, 0, 0, 0);
  game::taskRunList(0);
  EXPECT_EQ(guest::read8(kSequenceSlots + 14 * 2 + kSlotState), 2);
  EXPECT_EQ(guest::read16(kSequenceSlots + 14 * 2 + kSlotNumber), 0x102);
}

} // namespace
