// The synchronous texture loader on a disc image, the texture manager's
// entry points answered by doubles.
#include <gtest/gtest.h>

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
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kWork = 0x8C380000, kRootTable = 0x8C390000;
constexpr uint32_t kBuffer = 0x8C3A0000, kList = 0x8C3F0000, kNames = 0x8C3F0100, kFileNames = 0x8C3F1000;
constexpr uint32_t kPalette = 0x8C3F2000;

void tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(t[i]));
}

void put32(Bytes& b, uint32_t w) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// A PVR file: an optional GBIX chunk, then PVRT with `texels` bytes.
Bytes pvr(uint32_t texels, int32_t gbix = -1) {
  Bytes b;
  if (gbix >= 0) {
    tag(b, "GBIX");
    put32(b, 4);
    put32(b, static_cast<uint32_t>(gbix));
  }
  tag(b, "PVRT");
  put32(b, 8 + texels);
  put32(b, 0x0301);
  put32(b, 64 | 64u << 16);
  for (uint32_t i = 0; i < texels; ++i)
    b.push_back(static_cast<uint8_t>(i));
  return b;
}

class TextureTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    game::gdfs::reset_native();
    image->text(0x8C0CF7DC, ".PVR", "texture file extension");
    testkit::DiscBuilder b;
    b.add_file("A.PVR", pvr(100, 5))
        .add_file("B.PVR", pvr(3 * 8192))
        .add_file("PAL4.PVP", Bytes(8192, 1))
        .add_file("PAL5.PVP", Bytes(8193, 1));
    std::string error;
    ASSERT_TRUE(disc::open(b.build(testkit::temp_folder("core_textures")).string(), error)) << error;
    game::gdFsInit2(8, kWork, 64, gptr<game::GDS_FS_DIRREC_TBL>(kRootTable));
    game::textureBufferSet(kBuffer, 4 * 2048);
    entry_.direct().answers([this](const CallArgs& a) {
      entered.push_back(static_cast<int32_t>(a.int_words[2]));
      guest::write32(a.stack_words[1], 3);
      return CallResult{0, 0};
    });
    part_.direct().answers([this](const CallArgs& a) {
      pieces.push_back({a.int_words[2], a.int_words[3]});
      return CallResult{part_result, 0};
    });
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
      guest::write32(kNames + 12 * i + 8, 9);
    }
  }
  int32_t error() { return static_cast<int32_t>(guest::read32(game::ninja::kTextureError)); }
  std::vector<int32_t> entered;
  uint32_t part_result = 0;
  std::vector<std::pair<uint32_t, uint32_t>> pieces;
  testkit::DispatchDouble entry_{0x8C01406A}, part_{0x8C013FB4}, dma_{0x8C013958};
};

TEST_F(TextureTest, TheBufferSizeIsWholeSectorsAndPaletteFilesMustFitIt) {
  game::textureBufferSet(kBuffer, 0x80001);
  EXPECT_EQ(guest::read32(kTextureBufferSize), 0x80000u);
  game::textureBufferSet(kBuffer, 4 * 2048);
  testkit::DispatchDouble palette(0x8C012E82);
  palette.direct().returns(1);
  guest::write_bytes(kFileNames, "PAL4.PVP", 9);
  EXPECT_EQ(game::paletteFileLoad(kFileNames, kPalette), 1);
  EXPECT_EQ(palette.calls().at(0).words[0], kBuffer);
  guest::write_bytes(kFileNames, "PAL5.PVP", 9);
  EXPECT_EQ(game::paletteFileLoad(kFileNames, kPalette), -1);
  EXPECT_EQ(error(), 7);
  guest::write_bytes(kFileNames, "NONE.PVP", 9);
  EXPECT_EQ(game::paletteFileLoad(kFileNames, kPalette), -1);
  EXPECT_EQ(error(), 2);
}

TEST_F(TextureTest, TheGlobalIndexComesFromTheAttributeOrTheFile) {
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
  EXPECT_EQ(pieces[1], (std::pair<uint32_t, uint32_t>{8192 - 16, 8192}));
  EXPECT_EQ(pieces[2], (std::pair<uint32_t, uint32_t>{2 * 8192 - 16, 8192}));
  EXPECT_EQ(pieces[3], (std::pair<uint32_t, uint32_t>{3 * 8192 - 16, 2048}));
}

TEST_F(TextureTest, FailuresLeaveTheirCodeAndTheFailingEntry) {
  list({});
  EXPECT_EQ(game::textureListLoad(kList), -1);
  EXPECT_EQ(error(), 1);
  list({{"A", 0}, {"A", 0}, {"A", 0}, {"NONE", 0}});
  EXPECT_EQ(game::textureListLoad(kList), -1);
  EXPECT_EQ(error(), 2);
  EXPECT_EQ(guest::read32(game::ninja::kReleaseFailed), 3u);
  EXPECT_EQ(entered.size(), 3u);

  testkit::DispatchDouble release(kReleaseTextureManageNum);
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

TEST_F(TextureTest, ReferencesFindOrReserveTheirTexture) {
  testkit::DispatchDouble search(0x8C013DDA), reserve(0x8C013408), link(0x8C013F86);
  search.direct().returns({1, 0});
  constexpr uint32_t kManageRecord = 0x8C3F3000, kSystemRecord = 0x8C3F3100;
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
  EXPECT_EQ(guest::read32(game::ninja::kSystemsInUse), 3u);
  EXPECT_EQ(link.calls().at(0).words[2], 6u);
  EXPECT_TRUE(pieces.empty());
}

} // namespace
