// The native GD-ROM file system: the game's gdFs calls answered from the disc
// image. There is no drive, no queue and no interrupt: every read is finished
// before the call returns. Directory tables and handles are written into guest
// memory in the SDK's layouts; what only the host needs (which directory a
// table holds, which file a handle reads) is kept here.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "diagnostics/diff.h"
#include "runtime/guest.h"
#include "runtime/variables.h"
#include "services/disc.h"
#include "services/gdfs.h"

namespace game {

namespace {

using namespace gdfs;

// Guest paths longer than this are not looked up: no file name of the disc
// comes near it, and it bounds a walk over memory without a terminator.
constexpr uint32_t kMaxPath = 1024;

// The entry is copied here at open, so the handle keeps its file when its directory table is later
// loaded with another directory. The read position is not here; it lives in the guest's handle.
struct OpenFile {
  disc::Entry entry;
};

// Both maps are keyed by guest address: dirs by the table a directory was loaded into, open by the
// handle. Handles are slots of kHandleSize bytes counted from work, max_open of them. A guest
// address missing from its map is treated as not loaded or not open, whatever the guest memory
// there says.
struct NativeFs {
  int32_t max_open = 0;
  uint32_t work = 0;
  // The table used when a caller passes 0; a relative path resolves from the directory that dirs
  // holds for it.
  uint32_t current = 0;
  std::map<uint32_t, disc::Entry> dirs;
  std::map<uint32_t, OpenFile> open;
  int log = -1; // -1: not read yet
  bool long_path_said = false;
};

NativeFs& fs() {
  static NativeFs s;
  return s;
}

// The environment is asked once and the answer kept. reset_native puts log back to -1, so a change
// of the variable takes effect after a reset.
bool logging() {
  NativeFs& s = fs();
  if (s.log < 0)
    s.log = std::getenv(variables::kLogFiles) != nullptr ? 1 : 0;
  return s.log == 1;
}

// Callers run this before they change the maps or guest memory, so a shadow run that is aborted
// leaves both as they were.
void refuse_in_shadow(const char* reason) {
  if (diff::g_shadow)
    throw diff::Abort(reason);
}

// A guest path up to its terminator; false when it runs past kMaxPath bytes.
bool read_path(uint32_t address, std::string& out) {
  out.clear();
  // The bound is inclusive to leave room for the terminator: 1024 bytes followed by a zero at
  // index 1024 still pass, while a nonzero byte there fails. On failure out keeps the bytes read
  // so far, which the callers still print in their log lines.
  for (uint32_t i = 0; i <= kMaxPath; ++i) {
    const char c = static_cast<char>(guest::read8(address + i));
    if (c == 0)
      return true;
    out.push_back(c);
  }
  NativeFs& s = fs();
  if (!s.long_path_said) {
    s.long_path_said = true;
    std::fprintf(stderr, "files: a path at %08x is longer than %u bytes; it is not looked up\n", address, kMaxPath);
  }
  return false;
}

// The path as a log line shows it: bytes outside printable ASCII as \xNN.
std::string printable(const std::string& path) {
  std::string out;
  // The loop variable is unsigned so that a byte such as 0x82 prints as \x82; a signed char could
  // be sign-extended to more digits than esc holds.
  for (unsigned char c : path) {
    if (c >= 0x20 && c <= 0x7E) {
      out.push_back(static_cast<char>(c));
    } else {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    }
  }
  return out;
}

// The sum is made in 64 bits, so a size near 4 GiB does not wrap. With 2048-byte sectors, 5000
// bytes give 7047 / 2048 = 3.
uint64_t sectors_of(uint32_t size) { return (uint64_t{size} + kSectorBytes - 1) / kSectorBytes; }

// The guest's sector count keeps the SDK's 32-bit rule.
uint32_t guest_sectors_of(uint32_t size) { return (size + kSectorBytes - 1) >> 11; }

// The table's capacity word must be set before this runs, since it limits how many entries are
// written: ten files in a table of four leave four. The cut affects just the guest's view, because
// lookup lists the directory from the disc again and still finds the others.
void write_directory(uint32_t table, const disc::Entry& dir, const std::vector<disc::Entry>& listing) {
  const auto capacity = static_cast<int32_t>(guest::read32(table + kTblCapacity));
  const int64_t entries = static_cast<int64_t>(listing.size());
  const int32_t count = static_cast<int32_t>(entries < capacity ? entries : capacity);
  guest::write32(table + kTblCount, static_cast<uint32_t>(count));
  guest::write32(table + kTblFad, dir.lba + kFadOffset);
  for (int32_t i = 0; i < count; ++i) {
    const disc::Entry& e = listing[static_cast<std::size_t>(i)];
    const uint32_t at = entry_at(table, static_cast<uint32_t>(i));
    guest::write32(at + kEntExtent, e.lba + kFadOffset);
    guest::write32(at + kEntSize, e.size);
    guest::write8(at + kEntFlags, e.directory ? kFlagDirectory : 0);
    guest::write8(at + kEntHash, 0);
    // The zeroed buffer pads short names and wipes what an earlier directory left in the field. A
    // name of kNameBytes or more fills it with no terminator.
    uint8_t name[kNameBytes] = {};
    for (std::size_t k = 0; k < kNameBytes && k < e.name.size(); ++k)
      name[k] = static_cast<uint8_t>(e.name[k]);
    guest::write_bytes(at + kEntName, name, kNameBytes);
  }
}

// Resolves a path from the directory held in `start`, or from the root when it
// begins with a separator.
bool lookup(uint32_t start, std::string path, disc::Entry& out) {
  // Names are compared exactly below, so ASCII lower case is folded first: "stage1.bin" finds
  // STAGE1.BIN. Other bytes stay as they are.
  for (char& c : path)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  disc::Entry current;
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
    if (!disc::root(current))
      return false;
    path.erase(0, 1);
  } else {
    // A relative path needs a directory that was loaded into this table; the table's guest
    // contents are not consulted.
    auto it = fs().dirs.find(start);
    if (it == fs().dirs.end())
      return false;
    current = it->second;
  }
  std::vector<disc::Entry> listing = disc::list(current);
  for (;;) {
    // Nothing left to resolve names the directory reached so far: an empty path gives the starting
    // directory, "/" the root and "SUB/" the directory SUB.
    if (path.empty()) {
      out = current;
      return true;
    }
    // For "DATA/A.BIN" the first pass takes DATA and loads its listing, leaving "A.BIN"; the
    // second finds no separator, so substr takes the whole rest and the match is the result.
    const std::size_t sep = path.find_first_of("/\\");
    const std::string component = path.substr(0, sep);
    const disc::Entry* found = nullptr;
    for (const disc::Entry& e : listing)
      if (e.name == component) {
        found = &e;
        break;
      }
    if (!found)
      return false;
    if (sep == std::string::npos) {
      out = *found;
      return true;
    }
    // found points into listing, so the entry must be copied out before the next line replaces the
    // vector.
    current = *found;
    listing = disc::list(current);
    path.erase(0, sep + 1);
  }
}

// Does the work of both gdFsRead and gdFsReqRd32. An unknown handle, a negative count or a
// negative position gives -1 before anything is written.
int32_t copy_sectors(uint32_t handle, int32_t count, uint32_t buffer) {
  auto it = fs().open.find(handle);
  if (it == fs().open.end() || count < 0)
    return -1;
  // The position is the handle's own word, which the library's seek moves.
  const auto start = static_cast<int32_t>(guest::read32(handle + kHnPosition));
  if (start < 0)
    return -1;
  const disc::Entry& file = it->second.entry;
  const uint64_t total = sectors_of(file.size);
  uint64_t position = static_cast<uint64_t>(start);
  uint32_t copied = 0;
  // A position beyond the end is no error: nothing is copied, the position stays and the two count
  // words become 0.
  if (position <= total) {
    uint8_t sector[kSectorBytes];
    // The end of the file cuts the request short. A 5000-byte file has 3 sectors, so asking for 4
    // from position 2 copies one and leaves the position at 3.
    while (copied < static_cast<uint32_t>(count) && position < total) {
      const uint64_t lba = uint64_t{file.lba} + position;
      // The sum is 64 bits wide, so a position that leads past the 32-bit sector range fails
      // instead of wrapping. On failure the handle's words keep their old values, though sectors
      // copied before it stay in the guest buffer.
      if (lba > UINT32_MAX || !disc::read_sector(static_cast<uint32_t>(lba), sector))
        return -1;
      // Whole sectors are written, the last one too: reading a 5000-byte file to its end fills
      // 6144 bytes, and the caller's buffer must have room for them.
      guest::write_bytes(buffer, sector, kSectorBytes);
      ++position;
      ++copied;
      buffer += kSectorBytes;
    }
  }
  guest::write32(handle + kHnPosition, static_cast<uint32_t>(start) + copied);
  guest::write32(handle + kHnBytesDone, copied * kSectorBytes);
  guest::write32(handle + kHnSectorsReq, copied);
  return 0;
}

// The size queries: a word for an open handle (1), nothing otherwise (0).
template <class Measure> int32_t write_size(uint32_t handle, uint32_t out, Measure measure) {
  // For a handle that is not open the output word is left untouched, so the caller has to look at
  // the result.
  auto it = fs().open.find(handle);
  if (it == fs().open.end())
    return 0;
  guest::write32(out, measure(it->second.entry.size));
  return 1;
}

} // namespace

// Drops the host's records alone. Tables and handles already in guest memory keep their bytes but
// are no longer recognised.
void gdfs::reset_native() { fs() = NativeFs{}; }

void gdFsInit2(int32_t max_open, uint32_t work, int32_t max_dirent, gptr<GDS_FS_DIRREC_TBL> dirbuf) {
  CARRIED_DIRECT_DOUBLE(0x8C03FB5A, max_open, work, max_dirent, dirbuf);
  refuse_in_shadow("changes the file system's state");
  NativeFs& s = fs();
  s.max_open = max_open;
  s.work = work;
  // This must come before write_directory, which reads the capacity that is stored here.
  gdFsCreateDirhn(dirbuf, max_dirent);
  disc::Entry root;
  std::size_t entries = 0;
  uint32_t lba = 0;
  if (disc::root(root)) {
    const std::vector<disc::Entry> listing = disc::list(root);
    s.dirs[dirbuf.addr] = root;
    write_directory(dirbuf.addr, root, listing);
    entries = listing.size();
    lba = root.lba;
  }
  // Set even when the disc has no root to offer; the table is then empty and, unless a directory
  // was loaded into it earlier, relative lookups fail.
  s.current = dirbuf.addr;
  if (logging())
    std::fprintf(stderr, "files: root directory at LBA %u in %08x: %zu entries\n", lba, dirbuf.addr, entries);
}

// Prepares the header in guest memory and leaves the entries alone. The table gains no directory
// on the host side, so gdFsSetDir refuses a fresh one until a load fills it.
gptr<GDS_FS_DIRREC_TBL> gdFsCreateDirhn(gptr<GDS_FS_DIRREC_TBL> buf, int32_t capacity) {
  guest::write32(buf.addr + kTblCount, 0);
  guest::write32(buf.addr + kTblCapacity, static_cast<uint32_t>(capacity));
  guest::write32(buf.addr + kTblFad, 0);
  guest::write32(buf.addr + 12, 0);
  return buf;
}

int32_t gdFsLoadDir(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table) {
  refuse_in_shadow("changes the file system's state");
  NativeFs& s = fs();
  // 0 names the current table, as the SDK's own loader takes it.
  const uint32_t target = table.addr != 0 ? table.addr : s.current;
  std::string text;
  disc::Entry dir;
  // The order matters: the lookup runs on a fully read path, and the directory flag is tested on a
  // found entry. A path that names a file fails here.
  const bool found = read_path(path.addr, text) && lookup(s.current, text, dir) && dir.directory;
  if (found) {
    // Only a successful load touches the table, so a failed one keeps its former directory.
    // Loading into the current table also changes where relative paths start.
    const std::vector<disc::Entry> listing = disc::list(dir);
    s.dirs[target] = dir;
    write_directory(target, dir, listing);
  }
  if (logging())
    std::fprintf(stderr, "files: load dir %s into %08x: %s\n", printable(text).c_str(), target,
                 found ? "ok" : "not found");
  return found ? 0 : -8;
}

int32_t gdFsSetDir(gptr<GDS_FS_DIRREC_TBL> table) {
  refuse_in_shadow("changes the file system's state");
  NativeFs& s = fs();
  if (s.dirs.count(table.addr) == 0)
    return -8;
  s.current = table.addr;
  return 0;
}

gptr<GDS_FS_HANDLE> gdFsOpen(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table) {
  refuse_in_shadow("changes the file system's state");
  NativeFs& s = fs();
  const uint32_t from = table.addr != 0 ? table.addr : s.current;
  std::string text;
  disc::Entry file;
  const bool resolved = read_path(path.addr, text) && lookup(from, text, file);
  if (logging())
    std::fprintf(stderr, "files: open %s in %08x: %s, %u bytes\n", printable(text).c_str(), from,
                 resolved ? "ok" : "not found", resolved ? file.size : 0u);
  // Tested after the log line, so opening a directory logs "ok" and still returns 0.
  if (!resolved || file.directory || s.max_open <= 0)
    return gptr<GDS_FS_HANDLE>(0);
  // Takes the lowest free slot. The guest's work area must hold max_open * kHandleSize bytes, as
  // slot n starts kHandleSize * n bytes into it.
  for (int32_t n = 0; n < s.max_open; ++n) {
    const uint32_t h = s.work + kHandleSize * static_cast<uint32_t>(n);
    if (s.open.count(h) != 0)
      continue;
    s.open[h] = OpenFile{file};
    // Clearing the slot also resets the position word left by its previous user, so a new handle
    // reads from sector 0.
    const uint8_t zero[kHandleSize] = {};
    guest::write_bytes(h, zero, kHandleSize);
    guest::write32(h + kHnWork, s.work);
    guest::write32(h + kHnRequest, static_cast<uint32_t>(n));
    guest::write32(h + kHnFad, file.lba + kFadOffset);
    guest::write32(h + kHnSize, file.size);
    guest::write32(h + kHnSectors, guest_sectors_of(file.size));
    guest::write16(h + kHnInUse, 1);
    guest::write16(h + kHnStatus, 1);
    return gptr<GDS_FS_HANDLE>(h);
  }
  return gptr<GDS_FS_HANDLE>(0);
}

void gdFsClose(gptr<GDS_FS_HANDLE> handle) {
  refuse_in_shadow("changes the file system's state");
  // A handle that is not open erases nothing, and the guest word is then left alone, so closing
  // twice does no harm. The freed slot can be given out by the next open.
  if (fs().open.erase(handle.addr) != 0)
    guest::write16(handle.addr + kHnInUse, 0);
}

int32_t gdFsGetFileSize(gptr<GDS_FS_HANDLE> handle, gptr<int32_t> out) {
  return write_size(handle.addr, out.addr, [](uint32_t size) { return size; });
}

int32_t gdFsGetFileSctSize(gptr<GDS_FS_HANDLE> handle, gptr<int32_t> out) {
  return write_size(handle.addr, out.addr, guest_sectors_of);
}

int32_t gdFsRead(gptr<GDS_FS_HANDLE> handle, int32_t sectors, gptr<void> buffer) {
  refuse_in_shadow("reads the disc");
  const int32_t rc = copy_sectors(handle.addr, sectors, buffer.addr);
  if (logging())
    std::fprintf(stderr, "files: read %d sectors of %08x to %08x: %d\n", sectors, handle.addr, buffer.addr, rc);
  return rc;
}

// The same copy as gdFsRead: the data is in the buffer and the position has moved when this
// returns, so a caller that polls gdFsGetStat finds it finished at once.
int32_t gdFsReqRd32(gptr<GDS_FS_HANDLE> handle, int32_t sectors, gptr<void> buffer) {
  refuse_in_shadow("reads the disc");
  const int32_t rc = copy_sectors(handle.addr, sectors, buffer.addr);
  if (logging())
    std::fprintf(stderr, "files: request %d sectors of %08x to %08x: %d\n", sectors, handle.addr, buffer.addr, rc);
  return rc;
}

// An open handle reports 1 and another address -8; the status word in guest memory is not read.
int32_t gdFsGetStat(gptr<GDS_FS_HANDLE> handle) { return fs().open.count(handle.addr) != 0 ? 1 : -8; }
int32_t gdFsStopRd(gptr<GDS_FS_HANDLE>) { return 0; }
int32_t gdFsGetErrStat(gptr<GDS_FS_HANDLE>) { return 0; }
int32_t gdFsMount() { return 0; }
int32_t gdFsReMount() { return 0; }
void gdFsFinish() { CARRIED_DIRECT_DOUBLE(0x8C04175C); }
int32_t gdFsIsTrayOpen() { return 0; }

} // namespace game
