#include "services/disc.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "runtime/hw.h"

namespace disc {

namespace {

constexpr int32_t kRawSector = 2352;
constexpr uint32_t kUserBytes = 2048;
// The high-density area begins at or above this LBA.
constexpr uint32_t kHighDensityStart = 45000;

struct Track {
  uint32_t start_lba;
  int32_t sector_size;
  bool data;
  std::unique_ptr<std::ifstream> file;
};

std::vector<Track>& table() {
  static std::vector<Track> t;
  return t;
}

uint64_t& sector_counter() { return hw::stats().gd_sectors; }

// Opening a FIFO or a device for reading can block, and a folder opens as an
// empty stream: only regular files are images.
bool regular_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Finds the data track serving `lba`: the last data track in table order that
// starts at or before it.
Track* track_for(uint32_t lba) {
  Track* chosen = nullptr;
  for (Track& t : table())
    if (t.data && t.start_lba <= lba)
      chosen = &t;
  return chosen;
}

bool area_start(uint32_t& lba) {
  bool found = false;
  for (const Track& t : table())
    if (t.data && t.start_lba >= kHighDensityStart) {
      lba = t.start_lba;
      found = true;
    }
  return found;
}

uint32_t le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

Entry entry_of(const uint8_t* record) {
  Entry e;
  e.lba = le32(record + 2);
  e.size = le32(record + 10);
  e.directory = (record[25] & 2) != 0;
  return e;
}

// The sectors that the file of `lba`'s track still holds from `lba` on.
uint64_t sectors_from(uint32_t lba) {
  Track* t = track_for(lba);
  if (!t)
    return 0;
  t->file->clear();
  t->file->seekg(0, std::ios::end);
  const std::streamoff end = t->file->tellg();
  t->file->clear();
  if (end < 0)
    return 0;
  const uint64_t total = static_cast<uint64_t>(end) / static_cast<uint64_t>(t->sector_size);
  const uint64_t first = lba - t->start_lba;
  return first < total ? total - first : 0;
}

} // namespace

bool open(const std::string& path, std::string& error) {
  if (!regular_file(path)) {
    error = "cannot read " + path;
    return false;
  }
  std::ifstream gdi(path);
  if (!gdi) {
    error = "cannot read " + path;
    return false;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  table().clear();

  long long count = 0;
  gdi >> count;
  if (!gdi)
    return true;
  std::string line;
  std::getline(gdi, line);
  if (count <= 0)
    return true;

  long long taken = 0;
  while (taken < count && std::getline(gdi, line)) {
    std::istringstream in(line);
    long long number = 0;
    unsigned long start = 0;
    long long type = 0;
    long long sector_size = 0;
    if (!(in >> number >> start >> type >> sector_size))
      continue;
    in >> std::ws;
    std::string name;
    if (in.peek() == '"') {
      in.get();
      std::getline(in, name, '"');
    } else {
      in >> name;
    }
    const std::string file = folder + "/" + name;
    // A sector is read whole into a buffer of one raw sector.
    if (sector_size <= 0 || sector_size > kRawSector) {
      error = file + ": sector size " + std::to_string(sector_size) + " is not between 1 and 2352";
      return false;
    }
    if (!regular_file(file)) {
      error = "cannot read " + file;
      return false;
    }
    auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*stream) {
      error = "cannot read " + file;
      return false;
    }
    table().push_back({static_cast<uint32_t>(start), static_cast<int32_t>(sector_size), type == 4, std::move(stream)});
    ++taken;
  }
  return true;
}

std::vector<TrackInfo> tracks() {
  std::vector<TrackInfo> out;
  for (const Track& t : table())
    out.push_back({t.start_lba, t.data});
  return out;
}

bool read_sector(uint32_t lba, uint8_t* out) {
  Track* t = track_for(lba);
  if (!t)
    return false;
  uint8_t sector[kRawSector] = {};
  std::ifstream& f = *t->file;
  f.clear();
  f.seekg(static_cast<std::streamoff>(uint64_t{lba - t->start_lba} * static_cast<uint32_t>(t->sector_size)));
  f.read(reinterpret_cast<char*>(sector), t->sector_size);
  if (!f)
    return false;
  ++sector_counter();
  std::size_t offset = 0;
  if (t->sector_size != static_cast<int32_t>(kUserBytes))
    offset = sector[15] == 2 ? 24 : 16; // mode 2 has an 8-byte sub-header after the header
  std::memcpy(out, sector + offset, kUserBytes);
  return true;
}

bool root(Entry& entry) {
  uint32_t start = 0;
  if (table().empty() || !area_start(start))
    return false;
  uint8_t pvd[kUserBytes];
  if (!read_sector(start + 16, pvd) || pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0)
    return false;
  entry = entry_of(pvd + 156);
  return true;
}

std::vector<Entry> list(const Entry& dir) {
  std::vector<Entry> out;
  for (uint64_t offset = 0; offset < dir.size; offset += kUserBytes) {
    uint8_t sector[kUserBytes];
    if (!read_sector(dir.lba + static_cast<uint32_t>(offset / kUserBytes), sector))
      break;
    uint32_t pos = 0;
    while (pos < kUserBytes) {
      const uint8_t* r = sector + pos;
      const uint32_t length = r[0];
      if (length == 0)
        break;
      // A record (or its identifier) that would run past the sector is damage:
      // the rest of the sector is not trusted. The record is inside the sector
      // before its identifier length is read.
      if (length < 33 || pos + length > kUserBytes)
        break;
      const uint32_t id_length = r[32];
      if (33 + id_length > length)
        break;
      pos += length;
      if (id_length == 1 && (r[33] == 0 || r[33] == 1))
        continue;
      Entry e = entry_of(r);
      for (uint32_t i = 0; i < id_length && r[33 + i] != ';'; ++i) {
        const char c = static_cast<char>(r[33 + i]);
        e.name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
      }
      out.push_back(std::move(e));
    }
  }
  return out;
}

bool read_file(const std::string& name, std::vector<uint8_t>& out, uint64_t limit, uint64_t* size) {
  const uint64_t saved = sector_counter();
  struct Restore {
    uint64_t value;
    ~Restore() { sector_counter() = value; }
  } restore{saved};

  Entry r;
  if (!root(r))
    return false;
  const std::vector<Entry> entries = list(r);
  auto match =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return !e.directory && e.name == name; });
  if (match == entries.end())
    return false;
  if (size)
    *size = match->size;
  if (match->size > limit) {
    out.clear();
    return false;
  }
  const uint64_t sectors = (uint64_t{match->size} + kUserBytes - 1) / kUserBytes;
  // A size that the disc cannot hold is damage; it must not size the buffer.
  if (sectors > sectors_from(match->lba))
    return false;
  out.assign(sectors * kUserBytes, 0);
  bool ok = true;
  for (uint64_t s = 0; s < sectors; ++s)
    if (!read_sector(match->lba + static_cast<uint32_t>(s), out.data() + s * kUserBytes)) {
      ok = false;
      break;
    }
  out.resize(match->size);
  return ok;
}

bool read_bootstrap(std::vector<uint8_t>& out) {
  const uint64_t saved = sector_counter();
  out.assign(0x8000, 0);
  uint32_t start = 0;
  bool ok = false;
  if (area_start(start)) {
    for (uint32_t s = 0; s < 16; ++s) {
      ok = read_sector(start + s, out.data() + s * kUserBytes);
      if (!ok)
        break;
    }
  }
  sector_counter() = saved;
  return ok;
}

} // namespace disc
