// The GDI disc-image reader and the ISO9660 file system of its high-density
// area. Only this code touches the image's files; everything runs on the main
// thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace disc {

// One track line of the open image, as `tracks` reports it.
struct TrackInfo {
  uint32_t start_lba;
  bool data;
};

// A directory entry on the host: the identifier up to its ';', upper-cased
// (the root's name is empty), the extent's first sector and the data length.
struct Entry {
  std::string name;
  uint32_t lba = 0;
  uint32_t size = 0;
  bool directory = false;
};

// Opens a GDI image (the track list and its track files beside it). Replaces
// the open image whenever the .gdi itself opens; false with `error` set when
// it or a track file cannot be used.
bool open(const std::string& path, std::string& error);
std::vector<TrackInfo> tracks();
// The 2,048 user bytes of a sector, from the last data track starting at or
// before `lba`; false with `out` untouched when it cannot be read.
bool read_sector(uint32_t lba, uint8_t* out);

bool root(Entry& entry);
// The records of a directory's extent in disc order, without "." and "..".
std::vector<Entry> list(const Entry& dir);
// A whole file of the root directory, by its exact name. A file larger than
// `limit` bytes is not read: false, with `out` empty and `size` (when given)
// set to the size the directory records.
bool read_file(const std::string& name, std::vector<uint8_t>& out, uint64_t limit = UINT64_MAX,
               uint64_t* size = nullptr);
// The 32 KB boot area: the first 16 sectors of the high-density area.
bool read_bootstrap(std::vector<uint8_t>& out);

} // namespace disc
