// Sound set-up: bank lists into their places on a disc image, and the output
// mode, the sound library's entry points answered by doubles.
#include <gtest/gtest.h>

#include <string>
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

constexpr uint32_t kWork = 0x8C380000, kRootTable = 0x8C390000, kDirTable = 0x8C3A0000, kNames = 0x8C3F0000;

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
    offsets.push_back(16 + static_cast<uint32_t>(names.size()));
    const std::string& file = std::get<2>(e);
    names.insert(names.end(), file.begin(), file.end());
    names.push_back(0);
  }
  Bytes b;
  put32(b, claimed);
  put32(b, 16 + static_cast<uint32_t>(names.size()));
  put32(b, 0);
  put32(b, 0);
  b.insert(b.end(), names.begin(), names.end());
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
    b.add_file("SND/LIST1.BIN", bank_list({{0, 0, "MULTI.BIN"}, {1, 4, "SEQ.BIN"}, {9, 5, "ODD.BIN"}}, 3))
        .add_file("SND/LIST2.BIN", bank_list({{3, 2, "SEQ.BIN"}, {2, 3, "NONE.BIN"}}, 200))
        .add_file("SND/MULTI.BIN", Bytes(100, 1))
        .add_file("SND/SEQ.BIN", Bytes(300, 2))
        .add_file("SND/ODD.BIN", Bytes(5, 3));
    std::string error;
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("core_sound")).string(), error)) << error;
    game::gdFsInit2(8, kWork, 64, gptr<game::GDS_FS_DIRREC_TBL>(kRootTable));
    guest::write_bytes(kNames, "SND", 4);
    const auto table = game::gdFsCreateDirhn(gptr<game::GDS_FS_DIRREC_TBL>(kDirTable), 16);
    game::gdFsLoadDir(gptr<const char>(kNames), table);
    guest::write32(kFileDirs + 4, table.addr);
    for (uint32_t p = 0; p < 4; ++p) {
      guest::write32(kSoundLists + 4 * p, 0);
      guest::write8(kSoundListNames + 32 * p, 0);
    }
    guest::write32(kSoundBlock, 0x8C3F8000);
    for (auto* d : {&set_, &multi_, &bank_})
      d->direct();
    set_.answers([this](const CallArgs& a) {
      sizes.push_back(a.int_words[2]);
      return CallResult{};
    });
  }
  void TearDown() override {
    game::gdfs::reset_native();
    CoreTest::TearDown();
  }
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
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(sizes, (std::vector<uint32_t>{100, 300, 5}));
  EXPECT_EQ(multi_.calls().size(), 1u);
  ASSERT_EQ(bank_.calls().size(), 2u);
  EXPECT_EQ(bank_.calls()[0].words[1], game::sound::kTagSmsb);
  EXPECT_EQ(bank_.calls()[0].words[2], 4u);
  EXPECT_EQ(bank_.calls()[1].words[1], game::sound::kTagSmsb); // an unknown kind keeps the last tag
  EXPECT_NE(guest::read32(kSoundLists + 4), 0u);

  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 1, 0, 0, 0, 0, 0), 1); // loaded: nothing again
  EXPECT_EQ(sizes.size(), 3u);
  game::soundBankFree(1);
  EXPECT_EQ(guest::read32(kSoundLists + 4), 0u);
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 1, 0, 0, 0, 0, 0), 1); // freed: read again
  EXPECT_EQ(sizes.size(), 6u);
}

TEST_F(SoundTest, MissingFilesAndEntriesPastTheListAreSkipped) {
  // Two entries in the file, 200 in its count; the second bank file is missing.
  EXPECT_EQ(game::soundLoadBanks(name("LIST2.BIN"), 2, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(sizes, (std::vector<uint32_t>{300}));
  ASSERT_EQ(bank_.calls().size(), 1u);
  EXPECT_EQ(bank_.calls()[0].words[1], game::sound::kTagSosb);
  EXPECT_EQ(game::soundLoadBanks(name("NOLIST.BIN"), 3, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(guest::read32(kSoundLists + 12), 0u);
  EXPECT_EQ(game::soundLoadBanks(name("LIST1.BIN"), 4, 0, 0, 0, 0, 0), 1); // no such place
  EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(SoundTest, TheOutputModeIsSetOncePerChange) {
  testkit::DispatchDouble pan(0x8C0508E4), volume(0x8C050888), mode(0x8C04C040);
  for (auto* d : {&pan, &volume, &mode})
    d->direct();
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

} // namespace
