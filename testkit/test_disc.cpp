// The whole test disc's assembly: the start-up's files, the card texts, the
// libraries' tables, the road's parts and the routines' jumps, written as a
// GDI with its boot file.
#include "testkit/test_disc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "runtime/guest.h"
#include "testkit/game_test.h"
#include "testkit/road/builders.h"

namespace testkit {

namespace {
using guest::kImageStart;
// The program's code and tables: they run past the first zeroed range that
// the game tests use (0x8C0D1200: the hit-shape lists, the ship's body list
// and the scenes' tables lie above it) up to the game's first zeroed global,
// at 0x8C108078.
constexpr uint32_t kProgramDataEnd = 0x8C108000;
// The libraries' texts, in chapter 1's and the scenes' part of the disc's
// own area.
constexpr uint32_t kLibraryTexts = kNamesArea + 0x1700;
} // namespace

std::vector<uint8_t> boot_image_bytes(const ImageData& image, std::initializer_list<const Blob*> blobs,
                                      uint32_t kImageEnd) {
  std::vector<uint8_t> bytes(kImageEnd - kImageStart, 0);
  for (const ImageData::Entry& e : image.ledger()) {
    if (e.address < kImageStart || e.address + e.width > kImageEnd) {
      ADD_FAILURE() << "image data outside the boot image: " << e.note;
      continue;
    }
    guest::read_bytes(e.address, bytes.data() + (e.address - kImageStart), e.width);
  }
  for (const Blob* b : blobs) {
    if (b->base < kImageStart || b->base + b->size > kImageEnd) {
      ADD_FAILURE() << "code outside the boot image: " << b->name;
      continue;
    }
    // The code would overwrite the image data it lies over.
    for (const ImageData::Entry& e : image.ledger())
      if (e.address < b->base + b->size && b->base < e.address + e.width)
        ADD_FAILURE() << "code of " << b->name << " over image data: " << e.note;
    std::copy(b->bytes, b->bytes + b->size, bytes.begin() + (b->base - kImageStart));
  }
  return bytes;
}

std::vector<guest::UnsetRange> unset_ranges(const ImageData& image, std::initializer_list<const Blob*> blobs,
                                            uint32_t end) {
  std::vector<uint8_t> set(end - kImageStart, 0);
  auto mark = [&](uint32_t first, uint32_t length) {
    if (first < kImageStart || first >= end)
      return;
    const uint32_t last = std::min(end, first + length);
    std::fill(set.begin() + (first - kImageStart), set.begin() + (last - kImageStart), 1);
  };
  for (const ImageData::Entry& e : image.ledger())
    mark(e.address, e.width);
  for (const Blob* b : blobs)
    mark(b->base, b->size);
  std::vector<guest::UnsetRange> ranges;
  for (uint32_t i = 0; i < set.size();) {
    if (set[i] != 0) {
      ++i;
      continue;
    }
    uint32_t j = i;
    while (j < set.size() && set[j] == 0)
      ++j;
    ranges.push_back({kImageStart + i, kImageStart + j});
    i = j;
  }
  return ranges;
}

bool write_unset_ranges(const ImageData& image, const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "# the test disc's boot image: the ranges no table of the disc sets\n";
  char line[32];
  for (const guest::UnsetRange& r : unset_ranges(image, {&blobs::sh4_road_stubs}, kProgramDataEnd)) {
    std::snprintf(line, sizeof line, "%08x %08x\n", r.first, r.end);
    out << line;
  }
  return static_cast<bool>(out.flush());
}

bool write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

TestDisc write_test_disc(ImageData& image, const std::filesystem::path& folder, const std::string& skip,
                         std::size_t cut) {
  DiscBuilder disc;
  disc.title = "SORVANE TEST DISC";
  install_heap_record(image);
  // The whole image is in the boot file: its globals are zero there, and
  // the directory tables and names lie above the highest global (the HUD's
  // tables hold the names' usual place); the text part writes bank 0.
  boot_files(image, disc,
             {.globals = ImageData::kEnd,
              .directory_tables = 0x8C1F0000,
              .directory_names = kDirectoryNames,
              .common_bank = false});
  card_file_data(image, {.name = "TESTDISC.SYS",
                         .id = "TEST DISC",
                         .comment = "TEST DISC",
                         .manager = "TEST DISC SAVE",
                         .application = "TEST DISC"});
  library_tables(image, kLibraryTexts);
  road_text(image, disc);
  road_scenes(image, disc);
  road_chapter1(image, disc);
  road_chapter2(image, disc);
  road_chapter3(image, disc);
  road_chapter4(image, disc);
  road_chapter5(image, disc);
  road_chapter5_end(image);
  road_ending(image, disc);
  road_pause(image);
  road_options(image);
  road_saves(image);
  road_menus(image, disc);
  road_routines(image);
  if (!skip.empty() && cut == 0)
    std::erase_if(disc.files, [&](const DiscFile& f) { return f.name == skip; });
  for (DiscFile& f : disc.files)
    if (cut != 0 && f.name == skip)
      f.bytes.resize(f.bytes.size() > cut ? f.bytes.size() - cut : 0);
  TestDisc out;
  out.gdi = disc.build(folder);
  out.boot = folder / "boot.bin";
  if (!write_bytes(out.boot, boot_image_bytes(image, {&blobs::sh4_road_stubs}, ImageData::kEnd)))
    ADD_FAILURE() << "cannot write " << out.boot;
  return out;
}

} // namespace testkit
