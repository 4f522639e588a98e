#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

#include "services/disc.h"
#include "testkit/disc_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kArea = 45000;

// A hand-laid ISO9660 track at LBA 45,000: volume descriptor at sector 16, the
// root directory's extent wherever a test puts it.
struct Image {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(40 * 2048, 0);

  uint8_t* sector(uint32_t lba) { return bytes.data() + (lba - kArea) * 2048; }

  static std::vector<uint8_t> record(uint32_t lba, uint32_t size, bool dir, const std::string& id) {
    std::vector<uint8_t> r(33 + id.size() + (id.size() % 2 == 0 ? 1 : 0), 0);
    r[0] = static_cast<uint8_t>(r.size());
    for (int i = 0; i < 4; ++i) {
      r[2 + i] = static_cast<uint8_t>(lba >> (8 * i));
      r[10 + i] = static_cast<uint8_t>(size >> (8 * i));
    }
    r[25] = dir ? 2 : 0;
    r[32] = static_cast<uint8_t>(id.size());
    std::memcpy(r.data() + 33, id.data(), id.size());
    return r;
  }

  void put(uint32_t lba, uint32_t offset, const std::vector<uint8_t>& r) {
    std::memcpy(sector(lba) + offset, r.data(), r.size());
  }

  // The volume descriptor naming a root directory of `size` bytes at `lba`.
  void volume(uint32_t lba, uint32_t size) {
    uint8_t* pvd = sector(kArea + 16);
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    const std::vector<uint8_t> r = record(lba, size, true, std::string(1, '\0'));
    std::memcpy(pvd + 156, r.data(), r.size());
  }

  // Writes the track (and a low-density data track at 0) and opens the image.
  void open(const fs::path& dir, const std::string& extra_lines = "", int count = 2) {
    std::ofstream(dir / "low.bin", std::ios::binary) << std::string(2048, 'L');
    std::ofstream(dir / "high.iso", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "disc.gdi") << count << "\n1 0 4 2048 low.bin\n2 45000 4 2048 high.iso\n" << extra_lines;
    std::string error;
    ASSERT_TRUE(disc::open((dir / "disc.gdi").string(), error)) << error;
  }
};

std::vector<std::string> names(const std::vector<disc::Entry>& entries) {
  std::vector<std::string> out;
  for (const disc::Entry& e : entries)
    out.push_back(e.name);
  return out;
}

TEST(Iso9660, ListsNamesAsTheGameSeesThem) {
  Image img;
  img.volume(45020, 4096);
  uint32_t at = 0;
  for (const auto& r :
       {Image::record(45020, 4096, true, std::string(1, '\0')), Image::record(45000, 2048, true, std::string(1, '\1')),
        Image::record(45030, 100, false, "Foo.bin;1"), Image::record(45031, 5, false, "FOO.BIN."),
        Image::record(45032, 2048, true, "1ST_READ.BIN")}) {
    img.put(45020, at, r);
    at += static_cast<uint32_t>(r.size());
  }
  // Records up to byte 2,040 of the first sector, then the second sector's.
  std::vector<std::string> expected = {"FOO.BIN", "FOO.BIN.", "1ST_READ.BIN"};
  while (at < 2040) {
    const uint32_t left = 2040 - at;
    const std::string id(left > 260 ? 201 : left - 33, static_cast<char>('F' + expected.size()));
    const std::vector<uint8_t> filler = Image::record(45033, 1, false, id);
    img.put(45020, at, filler);
    at += static_cast<uint32_t>(filler.size());
    expected.push_back(id);
  }
  ASSERT_EQ(at, 2040u);
  expected.push_back("1ST_READ.BIN");
  img.put(45021, 0, Image::record(45034, 100, false, "1ST_READ.BIN;1"));
  for (int i = 0; i < 100; ++i)
    img.sector(45034)[i] = static_cast<uint8_t>(i + 1);
  img.open(testkit::temp_folder("iso"));

  disc::Entry root;
  ASSERT_TRUE(disc::root(root));
  EXPECT_EQ(root.lba, 45020u);
  EXPECT_TRUE(root.directory);
  EXPECT_EQ(root.name, "");
  const std::vector<disc::Entry> entries = disc::list(root);
  EXPECT_EQ(names(entries), expected);
  EXPECT_EQ(entries[0].lba, 45030u);
  EXPECT_EQ(entries[0].size, 100u);

  // The directory named 1ST_READ.BIN is passed over for the file.
  std::vector<uint8_t> file;
  ASSERT_TRUE(disc::read_file("1ST_READ.BIN", file));
  ASSERT_EQ(file.size(), 100u);
  EXPECT_EQ(file[0], 1);
  EXPECT_EQ(file[99], 100);
  std::vector<uint8_t> untouched{7};
  EXPECT_FALSE(disc::read_file("MISSING.BIN", untouched));
  EXPECT_EQ(untouched, std::vector<uint8_t>{7});
}

TEST(Iso9660, DamagedDirectoriesAndSizesStayInsideTheirBuffers) {
  Image img;
  img.volume(45020, 3 * 2048); // the third sector lies past the end of the track
  img.put(45020, 0, Image::record(45030, 2048, false, "A"));
  // A file larger than the whole disc.
  img.put(45020, 34, Image::record(45030, 0xFFFFF000u, false, "HUGE"));
  // A record whose length runs past the sector ends the sector's walk.
  std::vector<uint8_t> past = Image::record(45030, 1, false, "PAST");
  img.put(45020, 2048 - 20, {past.begin(), past.begin() + 20});
  // An identifier length past its record ends the walk of the second sector.
  img.put(45021, 0, Image::record(45030, 1, false, "B"));
  std::vector<uint8_t> bad = Image::record(45030, 1, false, "C");
  bad[32] = 200;
  img.put(45021, 34, bad);
  img.put(45021, 34 + static_cast<uint32_t>(bad.size()), Image::record(45030, 1, false, "AFTER"));
  img.open(testkit::temp_folder("iso-bad"));

  disc::Entry root;
  ASSERT_TRUE(disc::root(root));
  EXPECT_EQ(names(disc::list(root)), (std::vector<std::string>{"A", "HUGE", "B"}));
  std::vector<uint8_t> file{1, 2, 3};
  EXPECT_FALSE(disc::read_file("HUGE", file));
  EXPECT_EQ(file, (std::vector<uint8_t>{1, 2, 3}));
  // With a byte limit the recorded size is told and nothing is read.
  uint64_t size = 0;
  EXPECT_FALSE(disc::read_file("HUGE", file, 0xFF0000, &size));
  EXPECT_EQ(size, 0xFFFFF000u);
  EXPECT_TRUE(file.empty());
  EXPECT_TRUE(disc::read_file("A", file, 2048, &size));
  EXPECT_EQ(file.size(), 2048u);

  disc::Entry empty = root;
  empty.size = 0;
  EXPECT_TRUE(disc::list(empty).empty());
}

// A record that starts within its identifier-length byte of the sector's end
// and claims to run past it: the walk stops there without reading past the
// sector (the sanitizer build sees such a read).
TEST(Iso9660, ARecordAtTheSectorsEndIsNotReadPastIt) {
  Image img;
  img.volume(45020, 2048);
  uint32_t pos = 0;
  int fillers = 0;
  constexpr uint32_t kLast = 2048 - 20;
  while (pos < kLast) {
    // Records of 234 bytes, then one that ends exactly at kLast.
    const uint32_t room = kLast - pos;
    const uint32_t id = room > 255 ? 200 : ((room - 33) % 2 == 1 ? room - 33 : room - 34);
    const std::vector<uint8_t> r = Image::record(45030, 1, false, std::string(id, 'F'));
    img.put(45020, pos, r);
    pos += static_cast<uint32_t>(r.size());
    ++fillers;
  }
  ASSERT_EQ(pos, kLast);
  const std::vector<uint8_t> past = Image::record(45030, 1, false, "PAST");
  img.put(45020, kLast, {past.begin(), past.begin() + 20});
  img.open(testkit::temp_folder("iso-end"));

  disc::Entry root;
  ASSERT_TRUE(disc::root(root));
  const std::vector<disc::Entry> entries = disc::list(root);
  EXPECT_EQ(entries.size(), static_cast<size_t>(fillers));
  for (const disc::Entry& e : entries)
    EXPECT_EQ(e.name.find_first_not_of('F'), std::string::npos);
}

TEST(Iso9660, TheLastHighDensityDataTrackHoldsTheFileSystem) {
  const fs::path dir = testkit::temp_folder("iso-area");
  Image img;
  img.volume(45020, 2048);
  img.put(45020, 0, Image::record(45030, 10, false, "FIRST"));
  // A second data track at 300,000 with no volume descriptor hides the first.
  std::ofstream(dir / "later.iso", std::ios::binary) << std::string(20 * 2048, '\0');
  img.open(dir, "3 300000 4 2048 later.iso\n", 3);
  disc::Entry root;
  EXPECT_FALSE(disc::root(root));
  std::vector<uint8_t> boot{1};
  EXPECT_TRUE(disc::read_bootstrap(boot)); // 16 zero sectors of the later track
  EXPECT_EQ(boot, std::vector<uint8_t>(0x8000, 0));

  // Without a data track at or above 45,000 there is no file system at all.
  std::ofstream(dir / "low.gdi") << "1\n1 0 4 2048 low.bin\n";
  std::string error;
  ASSERT_TRUE(disc::open((dir / "low.gdi").string(), error));
  EXPECT_FALSE(disc::root(root));
  std::vector<uint8_t> file;
  EXPECT_FALSE(disc::read_file("FIRST", file));
  boot.assign(3, 9);
  EXPECT_FALSE(disc::read_bootstrap(boot));
  EXPECT_EQ(boot, std::vector<uint8_t>(0x8000, 0));
}

// Images written by the real ISO9660 tool, with cooked and with raw sectors.
class BuiltDisc : public ::testing::TestWithParam<bool> {};

TEST_P(BuiltDisc, GivesTheBootAreaAndTheProgramFile) {
  testkit::DiscBuilder builder;
  builder.raw_sectors = GetParam();
  builder.title = "SORVANE BUILT";
  std::vector<uint8_t> program(5000);
  for (std::size_t i = 0; i < program.size(); ++i)
    program[i] = static_cast<uint8_t>(i * 7);
  builder.add_file("1ST_READ.BIN", program).add_file("Other.dat", {9, 9});
  const fs::path gdi = builder.build(testkit::temp_folder(GetParam() ? "built-raw" : "built-cooked"));
  std::string error;
  ASSERT_TRUE(disc::open(gdi.string(), error)) << error;

  std::vector<uint8_t> boot;
  ASSERT_TRUE(disc::read_bootstrap(boot));
  ASSERT_EQ(boot.size(), 0x8000u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(boot.data()) + 0x80, 13), "SORVANE BUILT");
  std::vector<uint8_t> file;
  ASSERT_TRUE(disc::read_file("1ST_READ.BIN", file));
  EXPECT_EQ(file, program);
  disc::Entry root;
  ASSERT_TRUE(disc::root(root));
  const std::vector<std::string> listed = names(disc::list(root));
  EXPECT_NE(std::find(listed.begin(), listed.end(), "OTHER.DAT"), listed.end());
}

INSTANTIATE_TEST_SUITE_P(Sectors, BuiltDisc, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "raw2352" : "cooked2048"; });

} // namespace
