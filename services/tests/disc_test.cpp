/*
 * Writes small .gdi descriptions and track files into temporary folders, opens them through
 * disc::open and checks the tracks and sectors then served. The open image is state inside disc,
 * not an object the tests hold, so disc::tracks and disc::read_sector answer for whatever the last
 * open left behind, a refused one included. Track bytes are patterned so that a wrong sector or a
 * wrong offset shows in the data. The last test compares differences in the hardware counter, as
 * other reads in the process may have raised it.
 */
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/hw.h"
#include "services/disc.h"
#include "testkit/disc_builder.h"

namespace {

namespace fs = std::filesystem;

// The stream closes when the function returns, so the file is complete before an image that names
// it is opened.
void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps CRLF line ends exactly as given on every platform.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A track file whose every sector is filled with a byte naming it: sector s of
// track t holds t * 16 + s (mod 256) in each byte.
std::vector<uint8_t> tagged_track(uint8_t track, int sectors, int sector_size) {
  std::vector<uint8_t> bytes;
  for (int s = 0; s < sectors; ++s)
    bytes.insert(bytes.end(), static_cast<std::size_t>(sector_size), static_cast<uint8_t>(track * 16 + s));
  return bytes;
}

// Success comes back as an empty string, so one comparison covers both the result and the message.
std::string open_error(const fs::path& gdi) {
  std::string error;
  return disc::open(gdi.string(), error) ? "" : error;
}

TEST(DiscOpen, ReadsTrackLinesWithTheirQuirks) {
  const fs::path dir = testkit::temp_folder("gdi");
  fs::create_directories(dir / "img");
  write_bytes(dir / "img/track01.bin", tagged_track(1, 2, 2048));
  write_bytes(dir / "img/track 02.raw", tagged_track(2, 2, 2352));
  write_bytes(dir / "img/track03.bin", tagged_track(3, 20, 2048));
  // CRLF ends, a quoted name with a blank, an offset column, a blank and a
  // malformed line between track lines.
  write_text(dir / "img/disc.gdi", "3 trailing words\r\n"
                                   "1 0 4 2048 track01.bin 0\r\n"
                                   "\r\n"
                                   "2 x 0 2352 nonsense\r\n"
                                   "2 11702 0 2352 \"track 02.raw\" 0\r\n"
                                   "3 45000 4 2048 track03.bin 0\r\n");
  ASSERT_EQ(open_error(dir / "img/disc.gdi"), "");
  const std::vector<disc::TrackInfo> t = disc::tracks();
  // The malformed line does not use up one of the three announced tracks: track 03 is still read.
  // The third column decides the kind, 0 giving audio and 4 data.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].start_lba, 11702u);
  EXPECT_FALSE(t[1].data);
  EXPECT_TRUE(t[2].data);

  uint8_t sector[2048];
  // LBA 45,016 is sector 16 of the track that starts at 45,000, so its tag is 3 * 16 + 16 = 64,
  // from the first byte to the last.
  ASSERT_TRUE(disc::read_sector(45016, sector));
  EXPECT_EQ(sector[0], 3 * 16 + 16);
  EXPECT_EQ(sector[2047], 3 * 16 + 16);
  // The audio track is never chosen: LBA 11,703 is sought in track 1, whose file
  // is two sectors long.
  ASSERT_TRUE(disc::read_sector(1, sector));
  EXPECT_EQ(sector[0], 1 * 16 + 1);
  // The 0xEE filler shows that failed reads leave the caller's buffer alone.
  std::memset(sector, 0xEE, sizeof sector);
  EXPECT_FALSE(disc::read_sector(11703, sector));
  EXPECT_FALSE(disc::read_sector(20000, sector));
  EXPECT_EQ(sector[0], 0xEE);
  // A failed read does not poison the next one on the same track.
  EXPECT_TRUE(disc::read_sector(0, sector));
  EXPECT_EQ(sector[0], 1 * 16);
}

TEST(DiscOpen, FewerTrackLinesThanTheCountAndEmptyCounts) {
  const fs::path dir = testkit::temp_folder("gdi-count");
  write_bytes(dir / "a.bin", tagged_track(1, 1, 2048));
  write_text(dir / "short.gdi", "5\n1 45000 4 2048 a.bin\n");
  EXPECT_EQ(open_error(dir / "short.gdi"), "");
  EXPECT_EQ(disc::tracks().size(), 1u);
  for (const char* text :
       {"0\n1 45000 4 2048 a.bin\n", "-2\n1 45000 4 2048 a.bin\n", "tracks\n1 45000 4 2048 a.bin\n"}) {
    // A count of zero, a negative one and one that is no number all open as an image without
    // tracks. The track line below is ignored, and the image opened before is replaced.
    write_text(dir / "empty.gdi", text);
    EXPECT_EQ(open_error(dir / "empty.gdi"), "") << text;
    EXPECT_TRUE(disc::tracks().empty()) << text;
    uint8_t sector[2048];
    EXPECT_FALSE(disc::read_sector(45000, sector));
  }
}

TEST(DiscOpen, RefusesWhatItCannotUse) {
  const fs::path dir = testkit::temp_folder("gdi-bad");
  write_bytes(dir / "a.bin", tagged_track(1, 1, 2048));
  write_text(dir / "good.gdi", "1\n1 45000 4 2048 a.bin\n");
  ASSERT_EQ(open_error(dir / "good.gdi"), "");

  // A .gdi that does not open leaves the open image as it was.
  EXPECT_EQ(open_error(dir / "missing.gdi"), "cannot read " + (dir / "missing.gdi").string());
  EXPECT_EQ(disc::tracks().size(), 1u);

  // A plain blocking open of a FIFO waits for a writer, so this case would hang the test if the
  // file's kind were not dealt with first.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directories(dir / "folder");
  struct Case {
    const char* line;
    const char* error_start;
  };
  const std::string base = dir.string() + "/";
  const Case cases[] = {
      {"1 45000 4 2048 nothere.bin", "cannot read "},
      {"1 45000 4 0 a.bin", ""},
      {"1 45000 4 -2048 a.bin", ""},
      {"1 45000 4 4096 a.bin", ""},
      {"1 45000 4 2048 fifo", "cannot read "},
      {"1 45000 4 2048 folder", "cannot read "},
  };
  for (const Case& c : cases) {
    // The first line is usable, so each refusal comes from the second, after one track has been
    // taken.
    write_text(dir / "bad.gdi", std::string("2\n1 0 4 2048 a.bin\n") + c.line + "\n");
    const std::string error = open_error(dir / "bad.gdi");
    EXPECT_NE(error, "") << c.line;
    EXPECT_NE(error.find(base), std::string::npos) << error;
    // An empty error_start marks the sector size cases. For the others the file name is what
    // follows the line's last blank, so "nothere.bin" must appear behind the folder's path.
    if (*c.error_start)
      EXPECT_EQ(error, c.error_start + base + std::string(c.line).substr(std::string(c.line).rfind(' ') + 1));
    else
      EXPECT_NE(error.find("sector size"), std::string::npos) << error;
    // The tracks before the refused line stay.
    EXPECT_EQ(disc::tracks().size(), 1u) << c.line;
  }
}

TEST(DiscRead, RawSectorsYieldTheirUserBytesByMode) {
  const fs::path dir = testkit::temp_folder("raw");
  std::vector<uint8_t> raw(2 * 2352);
  for (std::size_t i = 0; i < raw.size(); ++i)
    raw[i] = static_cast<uint8_t>(i % 2352 % 251);
  // Byte 15 of a raw sector holds its mode, which decides where the 2,048 user bytes begin: at 24
  // for mode 2, at 16 for mode 1. It is set after the fill, which would overwrite it.
  raw[15] = 2;        // sector 0: mode 2
  raw[2352 + 15] = 1; // sector 1: mode 1
  write_bytes(dir / "raw.bin", raw);
  write_text(dir / "raw.gdi", "1\n1 45000 4 2352 raw.bin\n");
  ASSERT_EQ(open_error(dir / "raw.gdi"), "");
  uint8_t sector[2048];
  ASSERT_TRUE(disc::read_sector(45000, sector));
  EXPECT_EQ(0, std::memcmp(sector, raw.data() + 24, 2048));
  ASSERT_TRUE(disc::read_sector(45001, sector));
  EXPECT_EQ(0, std::memcmp(sector, raw.data() + 2352 + 16, 2048));
  EXPECT_FALSE(disc::read_sector(45002, sector));
}

TEST(DiscRead, TheSectorCounterCountsTheGamesReadsOnly) {
  testkit::DiscBuilder builder;
  builder.add_file("1ST_READ.BIN", std::vector<uint8_t>(5000, 1));
  const fs::path gdi = builder.build(testkit::temp_folder("counter"));
  ASSERT_EQ(open_error(gdi), "");
  const uint64_t before = hw::stats().gd_sectors;
  uint8_t sector[2048];
  EXPECT_TRUE(disc::read_sector(45000, sector));
  EXPECT_TRUE(disc::read_sector(45001, sector));
  // A read past the track's end fails and is not counted, hence two sectors for three calls.
  EXPECT_FALSE(disc::read_sector(45000 + 100000, sector));
  EXPECT_EQ(hw::stats().gd_sectors, before + 2);
  // Start-up's reads of the boot area and the program do not count.
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(disc::read_bootstrap(bytes));
  EXPECT_TRUE(disc::read_file("1ST_READ.BIN", bytes));
  EXPECT_FALSE(disc::read_file("NONE", bytes));
  EXPECT_EQ(hw::stats().gd_sectors, before + 2);
}

} // namespace
