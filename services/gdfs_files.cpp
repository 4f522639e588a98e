// The game's GD-ROM library, file side: names and their hash, the conversion
// of ISO9660 directory records, name search, the walk of the path table,
// loading directories, opening files, the handle queries and the read,
// transfer and seek requests.
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "services/gdfs_globals.h"
#include "services/gdfs_library.h"

namespace game {

namespace {

using namespace gdfs;

// A guest character as the library passes it: the byte sign-extended.
int32_t char_at(uint32_t address) { return static_cast<int8_t>(guest::read8(address)); }
// Bytes from 0x80 up arrive negative and pass unchanged; the cut to a byte drops the sign
// extension, so two folded characters can be compared directly.
uint8_t folded(uint32_t address) { return static_cast<uint8_t>(FUN_8c04089c(char_at(address))); }

uint32_t current_table() { return guest::read32(work() + kWkCurrentDir); }

// Entries of a table that may be walked: its count, up to the end of main RAM.
uint32_t walkable(uint32_t table, int32_t count) { return records_in_ram(table + kTblEntries, kEntrySize, count); }

// load_dir tests the first character of a path with this: a separator there selects the walk of
// the path table, anything else a lookup in the current directory.
bool is_separator(uint8_t c) { return c == '/' || c == '\\'; }

// A path-table record longer than this cannot be moved whole before the walk's
// buffer (the sector-buffer area holds 64 bytes there).
constexpr uint32_t kLongestPathRecord = 64;

// The path walks: `base` is the boot directory's name, or 0 for a plain walk.
uint32_t search_path(uint32_t buffer, uint32_t fad, int32_t size, uint32_t path, uint32_t base) {
  // The area just below the buffer must be writable too, since a record cut off by the sector end
  // is moved there.
  const uint32_t end = buffer + kSectorBytes;
  const int32_t base_length = base != 0 ? static_cast<int32_t>(strlen(gptr<char>(base))) : 0;
  bool base_phase = base != 0;
  uint32_t next = fad;
  int32_t consumed = 0;
  uint32_t parent = 1;
  // Starting at the end makes the first pass fetch a sector: no bytes are left to move, the read
  // fills the buffer and p drops back to its start.
  uint32_t p = end;
  // Directories are numbered from 1 in the order of their records, and the parent field of a
  // record uses the same numbers. The root is number 1 and its own parent.
  uint32_t i = 1;
  // The first character is skipped without a test, so the path must begin with a separator.
  uint32_t c = path + 1;
  int32_t k = 0;
  for (;;) {
    uint32_t n = guest::read8(p);
    // The record must end before the last byte of the buffer is passed. Otherwise its first part
    // moves to just below the buffer and the next sector is read behind it. With 8 bytes left of
    // an 18-byte record, those 8 land at buffer - 8 and the other 10 follow at buffer, so the
    // record is whole again.
    if (!(p < end && p + n + (n & 1) + 8 < end)) {
      gdFsMemcpy(p, p - kSectorBytes, static_cast<int32_t>(end - p));
      if (gdFsReadWG(next, 1, buffer) != 0)
        return 0;
      next += 1;
      p -= kSectorBytes;
      // On the first pass the earlier value came from beyond the buffer, so the name length has to
      // be read again.
      n = guest::read8(p);
    }
    // A record is 8 fixed bytes, the name and a pad byte after an odd length: names of 3 and of 4
    // characters both give 12.
    const uint32_t length = 8 + n + (n & 1);
    if (length > kLongestPathRecord)
      return 0;
    // Only children of the directory reached so far are compared. One forward pass is enough
    // because a directory's record comes after that of its parent.
    if (guest::read16(p + 6) == parent) {
      if (i == 1) {
        // The root: a plain walk starts its first component here; the boot
        // directory's walk only confirms the parent number.
        if (!base_phase && guest::read8(c) == 0)
          return gdFsGetLE4(p + 2);
        // k is the length of the component now wanted. For "/DATA/SND" it starts as 4.
        if (!base_phase)
          k = FUN_8c040970(gptr<const char>(c), gptr<const char>(kSeparators));
      } else if (base_phase) {
        // The boot directory is looked for directly under the root. The lengths must agree first,
        // because the name in the record has no terminator and a prefix would otherwise match.
        if (static_cast<int32_t>(n) == base_length &&
            FUN_8c0408c8(gptr<const char>(p + 8), gptr<const char>(base), base_length) == 1) {
          // The path was a lone separator, which with a base means the boot directory itself.
          if (guest::read8(path + 1) == 0)
            return gdFsGetLE4(p + 2);
          k = FUN_8c040970(gptr<const char>(path + 1), gptr<const char>(kSeparators));
          base_phase = false;
          // From here the path's own components are matched below the boot directory, as if it
          // were the root.
          parent = i;
        }
      } else if (static_cast<int32_t>(n) == k && FUN_8c0408c8(gptr<const char>(p + 8), gptr<const char>(c), k) == 1) {
        parent = i;
        c += u(k);
        // The path ends with this component, so its extent is the answer; it is a logical block
        // number, to which load_dir still adds kFadOffset.
        if (guest::read8(c) == 0)
          return gdFsGetLE4(p + 2);
        c += 1;
        // An empty component gives k = 0, which a name of one or more characters does not match.
        k = FUN_8c040970(gptr<const char>(c), gptr<const char>(kSeparators));
      }
    }
    consumed += static_cast<int32_t>(length);
    i += 1;
    p += length;
    // The size of the table in bytes ends the walk, not a marker in the data; 0 reports that the
    // path was not found.
    if (consumed >= size)
      return 0;
  }
}

int32_t load_dir(uint32_t path, uint32_t table) {
  const uint32_t w = work();
  if (table == 0)
    table = guest::read32(w + kWkCurrentDir);
  uint32_t lba;
  int32_t size;
  // Without a leading separator the whole text is taken as one name in the current directory; it
  // is not split into components.
  if (is_separator(guest::read8(path))) {
    // While the boot-directory flag is 1, a path with a leading separator starts at that directory
    // and not at the root of the disc.
    const uint32_t base = s16(kBootDir) == 1 ? kBootDir + 8 : 0;
    lba = search_path(w + kWkPathBuffer, guest::read32(w + kWkPathFad), s32(w + kWkPathSize), path, base);
    if (lba == 0)
      return -8;
    // The path table holds no directory sizes, so one sector is assumed until gdFsGetDirEnt has
    // read the first record.
    size = static_cast<int32_t>(kSectorBytes);
  } else {
    const uint32_t cur = current_table();
    // The result counts from 1 so that 0 can mean not found; entry_at counts from 0, hence the i -
    // 1 below.
    const int32_t i = gdFsSearchName(gptr<const char>(path), gptr<GDS_FS_DIRREC_TBL>(cur), 0);
    if (i == 0)
      return -8;
    const uint32_t e = entry_at(cur, u(i - 1));
    if ((guest::read8(e + kEntFlags) & kFlagDirectory) == 0)
      return -11;
    // Extent and size are copied out before the load because the target may be the current table
    // itself, whose entries are then overwritten.
    lba = guest::read32(e + kEntExtent);
    size = s32(e + kEntSize);
  }
  const int32_t result = gdFsGetDirEnt(w + kWkBuffer, lba + kFadOffset, gptr<GDS_FS_DIRREC_TBL>(table), size, 0);
  // The call is also made for -12, when the table is full but its entries are filled in, and for a
  // directory that was already loaded. Other errors skip it.
  if (s16(kBootDir) == 1 && guest::read32(kBootDir + 4) == lba + kFadOffset && (result == 0 || result == -12))
    FUN_8c03f854(gptr<GDS_FS_DIRREC_TBL>(table));
  return result;
}

// The first free user handle, or 0; the count is read again for each one and
// the walk stops at the end of main RAM.
uint32_t free_handle(uint32_t w) {
  uint32_t h = guest::read32(w + kWkUserHandles);
  for (int32_t k = 0;; ++k) {
    if (k >= s32(w + kWkHandles) || records_in_ram(h, kHandleSize, 1) == 0)
      return 0;
    // Nothing is written here, so two calls in a row return the same handle. The callers pass it
    // to gdFsCreateHnG before looking for another.
    if (s16(h + kHnInUse) == 0)
      return h;
    h += kHandleSize;
  }
}

// Looks the name up, takes a free handle and fills it from the directory entry. The return value
// can only say that opening failed; the reason goes to the global error: -8 for no such name, -9
// for no free handle, 0 on success.
gptr<GDS_FS_HANDLE> open(uint32_t name, uint32_t table) {
  const uint32_t w = work();
  if (table == 0)
    table = guest::read32(w + kWkCurrentDir);
  const int32_t i = gdFsSearchName(gptr<const char>(name), gptr<GDS_FS_DIRREC_TBL>(table), 0);
  if (i == 0) {
    gdFsSetGlobalErrG(-8);
    return gptr<GDS_FS_HANDLE>(0);
  }
  const uint32_t h = free_handle(w);
  if (h == 0) {
    gdFsSetGlobalErrG(-9);
    return gptr<GDS_FS_HANDLE>(0);
  }
  const uint32_t e = entry_at(table, u(i - 1));
  // The entry number is passed counting from 1, the address counting from 0. The extent becomes a
  // frame address here, and the size stays in bytes.
  gdFsCreateHnG(gptr<GDS_FS_HANDLE>(h), u(i), guest::read32(e + kEntExtent) + kFadOffset, guest::read32(e + kEntSize));
  gdFsSetGlobalErrG(0);
  return gptr<GDS_FS_HANDLE>(h);
}

// A handle is valid when it is not 0 and in use; one outside plain memory is
// taken as invalid.
bool valid(gptr<GDS_FS_HANDLE> h) {
  return h.addr != 0 && guest::direct(h.addr + kHnInUse) != nullptr && s16(h.addr + kHnInUse) != 0;
}

// Function and argument are written as a pair with interrupts masked, so that an interrupt cannot
// meet a new function with an old argument. An invalid handle is ignored without an error code.
void set_callback(gptr<GDS_FS_HANDLE> h, uint32_t at, uint32_t function, uint32_t argument) {
  if (!valid(h))
    return;
  InterruptMask mask(0);
  guest::write32(h.addr + at, function);
  guest::write32(h.addr + at + 4, argument);
  mask.restore(0);
}

// The argument registers a request function has no value for: each read is
// counted under the function's name and gives 0.
struct Unset {
  uint32_t r5 = 0, r6 = 0, r7 = 0;
  float f[4] = {};
  // A flag is false where the function already has a value for that register: gdFsReqGdRd holds
  // its sector count in r5 and asks for r6 only. No user of this type has a fourth integer
  // argument, so r7 is read regardless.
  Unset(const char* function, bool with_r5, bool with_r6) {
    if (with_r5)
      r5 = cpu::unknown(function, "in_r5");
    if (with_r6)
      r6 = cpu::unknown(function, "in_r6");
    r7 = cpu::unknown(function, "in_r7");
    unset_floats(function, f);
  }
};

uint32_t request_slot(uint32_t w, uint32_t n, std::initializer_list<uint32_t> ints, const float (&f)[4]) {
  return call_with(slot_of(w, n), ints, {f[0], f[1], f[2], f[3]});
}

// The read requests' common part: the start slot gets the first sector, the
// count, then r6 and r7; `record` notes the request in the handle.
template <class Record>
int32_t read_request(gptr<GDS_FS_HANDLE> handle, int32_t n, uint32_t start, uint32_t r6, uint32_t r7,
                     const float (&f)[4], Record record) {
  if (!valid(handle))
    return -10;
  const uint32_t h = handle.addr, w = guest::read32(h + kHnWork);
  // One request at a time is in service per work area. A busy library answers 0, the same value as
  // at the end of the file or when no request id is given.
  if (guest::read32(w + kWkInService) != 0)
    return 0;
  const int32_t pos = s32(h + kHnFad) + s32(h + kHnPosition);
  const int32_t end = s32(h + kHnFad) + s32(h + kHnSectors);
  // The count is cut at the end of the file. With first sector 1000, 10 sectors and position 8, a
  // request for 5 has pos 1008 and end 1010, so n becomes 2.
  if (end > pos && end < pos + n)
    n = end - pos;
  // Nothing is left to read: the handle goes to status 1 with no bytes done, and no drive command
  // is issued.
  if (end <= pos || n == 0) {
    guest::write32(h + kHnBytesDone, 0);
    put16(h + kHnStatus, 1);
    return 0;
  }
  // Interrupts stay masked from the start of the command until the handle holds its id, so that no
  // interrupt finds the request half recorded.
  InterruptMask mask(0);
  const uint32_t id = request_slot(w, start, {u(pos), u(n), r6, r7}, f);
  if (id == 0) {
    put16(h + kHnStatus, 1);
    mask.restore(1);
    return 0;
  }
  // The handle must describe the request before the server slot runs, and it gets the count after
  // the cut.
  record(w, h, id, n);
  request_slot(w, kSlotServer, {u(pos), u(n), r6, r7}, f);
  mask.restore();
  // The caller learns the count actually requested. The position of the handle is not advanced
  // here.
  return n;
}

} // namespace

// --- names ---

int32_t FUN_8c04089c(int32_t c) {
  CARRIED_ENTRY("FUN_8c04089c", 0x8C04089C, c);
  // The range test uses the low byte, the subtraction the whole word, so the upper bits of c
  // survive. 'a' (97) gives 65.
  const auto low = static_cast<int8_t>(c & 0xFF);
  return carried::result(testing, low >= 'a' && low <= 'z' ? c - 32 : c);
}

// Compares up to n characters ignoring case and gives 1 for equal, 0 for different, unlike strcmp.
// When a ends early, b must end at the same place; with n below 1 the result is 1. The limit lets
// search_path compare names that have no terminator.
int32_t FUN_8c0408c8(gptr<const char> a, gptr<const char> b, int32_t n) {
  CARRIED_ENTRY("FUN_8c0408c8", 0x8C0408C8, a, b, n);
  uint32_t pa = a.addr, pb = b.addr;
  for (; n >= 1; --n, ++pa, ++pb) {
    if (guest::read8(pa) == 0)
      return carried::result(testing, guest::read8(pb) == 0 ? 1 : 0);
    if (folded(pa) != folded(pb))
      return carried::result(testing, 0);
  }
  return carried::result(testing, 1);
}

// Compares two terminated names with case and gives 1 for equal, 0 for different.
int32_t thunk_FUN_8c040920(gptr<const char> a, gptr<const char> b) {
  CARRIED_ENTRY("thunk_FUN_8c040920", 0x8C040914, a, b);
  for (uint32_t i = 0;; ++i) {
    const uint8_t ca = guest::read8(a.addr + i);
    if (ca != guest::read8(b.addr + i))
      return carried::result(testing, 0);
    if (ca == 0)
      return carried::result(testing, 1);
  }
}

int32_t FUN_8c040936(gptr<const char> a, gptr<const char> b) {
  CARRIED_ENTRY("FUN_8c040936", 0x8C040936, a, b);
  for (uint32_t i = 0;; ++i) {
    // Folding changes no other byte to 0, so once the folded characters agree, the end of a is
    // also the end of b.
    if (folded(a.addr + i) != folded(b.addr + i))
      return carried::result(testing, 0);
    if (guest::read8(a.addr + i) == 0)
      return carried::result(testing, 1);
  }
}

// Counts the characters before the first one that is in the set, or up to the end of the string.
// With '/' in the set, "DATA/X" gives 4; an empty set gives the full length.
int32_t FUN_8c040970(gptr<const char> s, gptr<const char> set) {
  CARRIED_ENTRY("FUN_8c040970", 0x8C040970, s, set);
  int32_t n = 0;
  for (;; ++n) {
    const uint8_t c = guest::read8(s.addr + u(n));
    if (c == 0)
      break;
    bool member = false;
    for (uint32_t j = 0; !member; ++j) {
      const uint8_t m = guest::read8(set.addr + j);
      if (m == 0)
        break;
      member = m == c;
    }
    if (member)
      break;
  }
  return carried::result(testing, n);
}

uint32_t FUN_8c040996(gptr<const char> name) {
  CARRIED_ENTRY("FUN_8c040996", 0x8C040996, name);
  uint32_t sum = 0;
  for (uint32_t i = 0; guest::read8(name.addr + i) != 0; ++i)
    sum += folded(name.addr + i);
  // The hash is a quick filter, not a proof of equality: it ignores case and character order and
  // drops the low two bits of the sum. "a" and "A" both give (218 + 65) >> 2 = 70.
  return carried::result(testing, ((0xDA + sum) >> 2) & 0xFF);
}

// The source comes first here, the reverse of memcpy. Copying byte by byte permits unaligned
// addresses, as the fields of directory records need, and a count of 0 or less copies nothing.
void gdFsMemcpy(uint32_t source, uint32_t destination, int32_t count) {
  CARRIED_ENTRY("gdFsMemcpy", 0x8C0408B0, source, destination, count);
  for (int32_t i = 0; i < count; ++i)
    guest::write8(destination + u(i), guest::read8(source + u(i)));
}

// --- directories ---

uint32_t FUN_8c0409bc(uint32_t record, uint32_t entry) {
  CARRIED_ENTRY("FUN_8c0409bc", 0x8C0409BC, record, entry);
  const uint8_t length = guest::read8(record);
  // A record has 33 fixed bytes and at least one of identifier. A shorter length, such as the 0
  // that fills the rest of a sector, tells gdFsGetDirEnt that the sector has no further record.
  if (length < 34)
    return carried::result(testing, 0u);
  // ISO9660 stores these numbers in both byte orders; offsets 2 and 10 are the little-endian
  // copies, which the guest can use as they are.
  gdFsMemcpy(record + 2, entry + kEntExtent, 4);
  gdFsMemcpy(record + 10, entry + kEntSize, 4);
  guest::write8(entry + kEntFlags, guest::read8(record + 25));
  const int32_t n = guest::read8(record + 32);
  const bool directory = (guest::read8(entry + kEntFlags) & kFlagDirectory) != 0;
  // A file identifier loses its last two characters, its ";1".
  const int32_t m = directory ? n : n - 2;
  gdFsMemcpy(record + 33, entry + kEntName, m);
  guest::write8(entry + kEntName + u(m), 0);
  if (directory) {
    // The directory itself and its parent are recorded as the single bytes 0 and 1. They are
    // renamed to "." and ".." so that they can be searched like other names.
    const uint8_t first = guest::read8(entry + kEntName);
    if (first == 0) {
      guest::write8(entry + kEntName, '.');
    } else if (first == 1) {
      guest::write8(entry + kEntName, '.');
      guest::write8(entry + kEntName + 1, '.');
      guest::write8(entry + kEntName + 2, 0);
    }
  }
  // The hash comes last, since it must be that of the name as finally stored; gdFsSearchName
  // passes over an entry whose hash differs.
  guest::write8(entry + kEntHash, static_cast<uint8_t>(FUN_8c040996(gptr<const char>(entry + kEntName))));
  return carried::result(testing, uint32_t{length});
}

// Gives the number of the first matching entry counting from 1, or 0. Case counts only when exact
// is 1. The hash ignores case, so the same filter serves both comparisons.
int32_t gdFsSearchName(gptr<const char> name, gptr<GDS_FS_DIRREC_TBL> table, int32_t exact) {
  CARRIED_ENTRY("gdFsSearchName", 0x8C040B22, name, table, exact);
  const uint32_t hash = FUN_8c040996(name);
  const uint32_t count = walkable(table.addr, s32(table.addr + kTblCount));
  for (uint32_t i = 1; i <= count; ++i) {
    const uint32_t e = entry_at(table.addr, i - 1);
    if (guest::read8(e + kEntHash) != hash)
      continue;
    const gptr<const char> entry_name(e + kEntName);
    if ((exact == 1 ? thunk_FUN_8c040920(name, entry_name) : FUN_8c040936(name, entry_name)) == 1)
      return carried::result(testing, static_cast<int32_t>(i));
  }
  return carried::result(testing, 0);
}

uint32_t gdFsSearchPath(uint32_t buffer, uint32_t fad, int32_t size, gptr<const char> path) {
  CARRIED_ENTRY("gdFsSearchPath", 0x8C040B92, buffer, fad, size, path);
  carried::StackFrame frame(312);
  return carried::result(testing, search_path(buffer, fad, size, path.addr, 0));
}

uint32_t gdFsSearchPath_dds(uint32_t buffer, uint32_t fad, int32_t size, gptr<const char> path, gptr<const char> base) {
  CARRIED_ENTRY("gdFsSearchPath_dds", 0x8C040C92, buffer, fad, size, path, base);
  carried::StackFrame frame(328);
  return carried::result(testing, search_path(buffer, fad, size, path.addr, base.addr));
}

int32_t gdFsGetDirEnt(uint32_t buffer, uint32_t fad, gptr<GDS_FS_DIRREC_TBL> table, int32_t size, uint32_t r13) {
  CARRIED_ENTRY("gdFsGetDirEnt", 0x8C040A52, buffer, fad, table, size, r13);
  const uint32_t t = table.addr;
  // The table remembers the frame address it was filled from, and asking for the same directory
  // again returns without reading the disc. Failed or incomplete loads set the address to 0 so
  // that the next call reads again.
  if (guest::read32(t + kTblFad) == fad)
    return carried::result(testing, 0);
  carried::StackFrame frame(304);
  guest::write32(t + kTblFad, fad);
  const int32_t capacity = static_cast<int32_t>(walkable(t, s32(t + kTblCapacity)));
  uint32_t next = fad;
  int32_t i = 0;
  uint32_t p = buffer;
  const uint32_t end = buffer + kSectorBytes;
  while (size > 0) {
    const int32_t rc = gdFsReadWG(next, 1, buffer);
    if (rc != 0) {
      guest::write32(t + kTblFad, 0);
      return carried::result(testing, rc);
    }
    p = buffer;
    while (i < capacity) {
      const uint32_t e = entry_at(t, u(i));
      const uint32_t length = FUN_8c0409bc(p, e);
      // Records do not cross a sector boundary, so the rest of this sector is skipped and the next
      // one starts at the beginning of the buffer.
      if (length == 0)
        break;
      // A directory reached through the path table comes with a nominal
      // size; its own record gives the real one.
      if (i == 0 && s32(e + kEntSize) != size)
        size = s32(e + kEntSize);
      p += length;
      i += 1;
      if (p >= end)
        break;
    }
    // Leaving before the size is reduced keeps the current sector counted in it, which the test
    // after the loop relies on.
    if (i >= capacity)
      break;
    next += 1;
    const int32_t before = size;
    size -= static_cast<int32_t>(kSectorBytes);
    if (before <= static_cast<int32_t>(kSectorBytes))
      break;
  }
  guest::write32(t + kTblCount, u(i));
  // A full table is incomplete if more than this sector was left, or if another record follows in
  // it. A directory that exactly fills the table is a success. With -12 the entries read so far
  // and their count remain in the table.
  if (i == capacity && size != 0 && (size != static_cast<int32_t>(kSectorBytes) || (p < end && guest::read8(p) != 0))) {
    guest::write32(t + kTblFad, 0);
    return carried::result(testing, -12);
  }
  return carried::result(testing, 0);
}

int32_t gdFsLoadDirG(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table) {
  CARRIED_ENTRY("gdFsLoadDirG", 0x8C03FE4E, path, table);
  return carried::result(testing, load_dir(path.addr, table.addr));
}

// Does the same work as gdFsLoadDirG; both go through load_dir.
int32_t gdFsLoadDirFastG(gptr<const char> path, gptr<GDS_FS_DIRREC_TBL> table) {
  CARRIED_ENTRY("gdFsLoadDirFastG", 0x8C03FF5A, path, table);
  return carried::result(testing, load_dir(path.addr, table.addr));
}

int32_t gdFsSetDirG(gptr<GDS_FS_DIRREC_TBL> table) {
  CARRIED_ENTRY("gdFsSetDirG", 0x8C03FF5E, table);
  const uint32_t cur = current_table();
  guest::write32(cur + kTblFad, guest::read32(table.addr + kTblFad));
  const int32_t count = s32(table.addr + kTblCount), capacity = s32(cur + kTblCapacity);
  const int32_t fits = count < capacity ? count : capacity;
  // Source and target are both held to main RAM. For 40 entries and a capacity of 32, at most 32
  // are copied and the result is -12.
  const uint32_t n = walkable(cur, static_cast<int32_t>(walkable(table.addr, fits)));
  for (uint32_t i = 0; i < n; ++i)
    gdFsMemcpy(entry_at(table.addr, i), entry_at(cur, i), static_cast<int32_t>(kEntrySize));
  guest::write32(cur + kTblCount, n);
  return carried::result(testing, capacity < count ? -12 : 0);
}

int32_t gdFsGetDirInfoG(gptr<const char> name, gptr<GDS_FS_DIRINFO> info) {
  CARRIED_ENTRY("gdFsGetDirInfoG", 0x8C03FFC6, name, info);
  const uint32_t cur = current_table();
  const int32_t i = gdFsSearchName(name, gptr<GDS_FS_DIRREC_TBL>(cur), 0);
  if (i == 0)
    return carried::result(testing, -8);
  const uint32_t e = entry_at(cur, u(i - 1));
  // The entry holds a logical block number, the caller gets a frame address. The info record is
  // written only when the name is found.
  guest::write32(info.addr + kInfoFad, guest::read32(e + kEntExtent) + kFadOffset);
  guest::write32(info.addr + kInfoSize, guest::read32(e + kEntSize));
  guest::write8(info.addr + kInfoFlags, guest::read8(e + kEntFlags));
  return carried::result(testing, 0);
}

int32_t gdFsChangeDir(gptr<const char> name) {
  CARRIED_ENTRY("gdFsChangeDir", 0x8C040ED8, name);
  return carried::result(testing, gdFsLoadDir(name, gptr<GDS_FS_DIRREC_TBL>(0)));
}

// --- opening and handle queries ---

gptr<GDS_FS_HANDLE> gdFsOpenG(gptr<const char> name, gptr<GDS_FS_DIRREC_TBL> table) {
  CARRIED_ENTRY("gdFsOpenG", 0x8C040080, name, table);
  return carried::result(testing, open(name.addr, table.addr));
}

gptr<GDS_FS_HANDLE> gdFsOpenFastG(gptr<const char> name, gptr<GDS_FS_DIRREC_TBL> table) {
  CARRIED_ENTRY("gdFsOpenFastG", 0x8C0400F8, name, table);
  return carried::result(testing, open(name.addr, table.addr));
}

gptr<GDS_FS_HANDLE> gdFsOpenRangeG(int32_t fad, int32_t sectors) {
  CARRIED_ENTRY("gdFsOpenRangeG", 0x8C0400FC, fad, sectors);
  // A start below this limit is refused before a handle is looked for.
  if (fad < 45150) {
    gdFsSetGlobalErrG(-32);
    return carried::result(testing, gptr<GDS_FS_HANDLE>(0));
  }
  const uint32_t h = free_handle(work());
  if (h == 0) {
    gdFsSetGlobalErrG(-9);
    return carried::result(testing, gptr<GDS_FS_HANDLE>(0));
  }
  // No directory entry stands behind a range, so the entry number is 0. The size is wanted in
  // bytes: 3 sectors become 3 << 11 = 6144.
  gdFsCreateHnG(gptr<GDS_FS_HANDLE>(h), 0, u(fad), u(sectors) << 11);
  gdFsSetGlobalErrG(0);
  return carried::result(testing, gptr<GDS_FS_HANDLE>(h));
}

// Answers 1 or 0 rather than an error code, and leaves the output untouched for an invalid handle.
int32_t gdFsGetFileFad(gptr<GDS_FS_HANDLE> handle, gptr<uint32_t> out) {
  CARRIED_ENTRY("gdFsGetFileFad", 0x8C040F5C, handle, out);
  if (!valid(handle))
    return carried::result(testing, 0);
  guest::write32(out.addr, guest::read32(handle.addr + kHnFad));
  return carried::result(testing, 1);
}

// Moves the position in the handle, counted in sectors, without a drive command; gdFsMovePickup
// issues one. Origin 0 counts from the start, 1 from the position, 2 from the end: with 10
// sectors, origin 2 and offset -3 give 7.
int32_t gdFsSeek(gptr<GDS_FS_HANDLE> handle, int32_t offset, int32_t origin) {
  CARRIED_ENTRY("gdFsSeek", 0x8C040F76, handle, offset, origin);
  if (!valid(handle))
    return carried::result(testing, -10);
  const uint32_t h = handle.addr;
  const int32_t sectors = s32(h + kHnSectors);
  int32_t target;
  switch (origin) {
  case 0:
    target = offset;
    break;
  case 1:
    target = s32(h + kHnPosition) + offset;
    break;
  case 2:
    target = sectors + offset;
    break;
  default:
    return carried::result(testing, -16);
  }
  // The position just behind the last sector is allowed; gdFsCheckEof reports it as the end.
  if (target < 0 || target > sectors)
    return carried::result(testing, -17);
  guest::write32(h + kHnPosition, u(target));
  return carried::result(testing, 0);
}

int32_t gdFsTell(gptr<GDS_FS_HANDLE> handle) {
  CARRIED_ENTRY("gdFsTell", 0x8C040FC2, handle);
  // An invalid handle gives 0, which is also the position at the start of a file.
  return carried::result(testing, valid(handle) ? s32(handle.addr + kHnPosition) : 0);
}

int32_t gdFsCheckEof(gptr<GDS_FS_HANDLE> handle, gptr<uint32_t> out) {
  CARRIED_ENTRY("gdFsCheckEof", 0x8C040FD8, handle, out);
  if (!valid(handle))
    return carried::result(testing, -10);
  guest::write32(out.addr, s32(handle.addr + kHnPosition) < s32(handle.addr + kHnSectors) ? 0 : 1);
  return carried::result(testing, 0);
}

int32_t gdFsSetTmode(gptr<GDS_FS_HANDLE> handle, uint16_t mode) {
  CARRIED_ENTRY("gdFsSetTmode", 0x8C041000, handle, mode);
  if (!valid(handle))
    return carried::result(testing, -10);
  guest::write16(handle.addr + kHnTmode, mode);
  return carried::result(testing, 0);
}

int32_t gdFsGetTransStat(gptr<GDS_FS_HANDLE> handle) {
  CARRIED_ENTRY("gdFsGetTransStat", 0x8C0413F4, handle);
  return carried::result(testing, valid(handle) ? int32_t{s16(handle.addr + kHnTrans)} : -10);
}

uint32_t gdFsGetNumRd(gptr<GDS_FS_HANDLE> handle) {
  CARRIED_ENTRY("gdFsGetNumRd", 0x8C0414B8, handle);
  return carried::result(testing, valid(handle) ? guest::read32(handle.addr + kHnBytesDone) : 0u);
}

void gdFsEntryRdEndFunc(gptr<GDS_FS_HANDLE> handle, uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdFsEntryRdEndFunc", 0x8C041624, handle, function, argument);
  set_callback(handle, kHnReadEnd, function, argument);
}

void gdFsEntryTrEndFunc(gptr<GDS_FS_HANDLE> handle, uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdFsEntryTrEndFunc", 0x8C04165C, handle, function, argument);
  set_callback(handle, kHnTransEnd, function, argument);
}

void gdFsEntryErrFunc(gptr<GDS_FS_HANDLE> handle, uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdFsEntryErrFunc", 0x8C041694, handle, function, argument);
  set_callback(handle, kHnError, function, argument);
}

// --- read, transfer and seek requests ---

int32_t FUN_8c0410a8(gptr<GDS_FS_HANDLE> handle, int32_t sectors, raw_word<uint32_t, float> buffer, float f4, float f5,
                     float f6, float f7) {
  CARRIED_ENTRY("FUN_8c0410a8", 0x8C0410A8, handle, sectors, buffer, f4, f5, f6, f7);
  const float f[4] = {f4, f5, f6, f7};
  // Kind 1 marks a read with its destination given at once, and gdFsTrans32 refuses such a handle
  // with -20.
  auto record = [](uint32_t w, uint32_t h, uint32_t id, int32_t n) {
    guest::write32(h + kHnRequestId, id);
    guest::write32(h + kHnSectorsReq, u(n));
    put16(h + kHnStatus, 2);
    put16(h + kHnTrans, 1);
    put16(h + kHnKind, 1);
    guest::write32(h + kHnBytesDone, 0);
    guest::write32(w + kWkInService, h);
  };
  return carried::result(testing, read_request(handle, sectors, kSlotRead, buffer.bits, 0, f, record));
}

int32_t gdFsReqGdRd(gptr<GDS_FS_HANDLE> handle, int32_t sectors) {
  CARRIED_ENTRY("gdFsReqGdRd", 0x8C04126A, handle, sectors);
  const Unset unset("gdFsReqGdRd", false, true);
  auto record = [](uint32_t w, uint32_t h, uint32_t id, int32_t n) {
    guest::write32(w + kWkInService, h);
    guest::write32(h + kHnRequestId, id);
    guest::write32(h + kHnSectorsReq, u(n));
    put16(h + kHnStatus, 2);
    put16(h + kHnTrans, 1);
    // Kind 4 is what gdFsTrans32 asks for: this request names no destination, and the data is
    // fetched later in pieces by that call.
    put16(h + kHnKind, 4);
    guest::write32(h + kHnBytesReq, 0);
    guest::write32(h + kHnBytesDone, 0);
  };
  return carried::result(testing, read_request(handle, sectors, kSlotReadToDrive, unset.r6, unset.r7, unset.f, record));
}

int32_t gdFsTrans32(gptr<GDS_FS_HANDLE> handle, int32_t bytes, uint32_t buffer) {
  CARRIED_ENTRY("gdFsTrans32", 0x8C041348, handle, bytes, buffer);
  if (!valid(handle))
    return carried::result(testing, -10);
  const uint32_t h = handle.addr;
  // Address and length must both be multiples of 32. A buffer ending in 0x10 gives -14, and a
  // length of 48 gives -15.
  if ((buffer & 0x1F) != 0)
    return carried::result(testing, -14);
  if ((bytes & 0x1F) != 0)
    return carried::result(testing, -15);
  if (s16(h + kHnKind) != 4)
    return carried::result(testing, -20);
  const uint32_t w = guest::read32(h + kHnWork);
  InterruptMask mask(1);
  const Unset unset("gdFsTrans32", false, false);
  // The transfer refers to the read by the id that gdFsReqGdRd stored in the handle.
  const auto rc = static_cast<int32_t>(
      request_slot(w, kSlotDmaTrans, {guest::read32(h + kHnRequestId), buffer, u(bytes), unset.r7}, unset.f));
  if (rc != 0) {
    mask.restore(rc == -1 ? 1 : 0);
    return carried::result(testing, rc == -1 ? -24 : -13);
  }
  // The handle is changed only after the drive slot has accepted the transfer, so a refusal leaves
  // the earlier counts in place.
  put16(h + kHnTrans, 1);
  guest::write32(h + kHnBytesReq, u(bytes));
  guest::write32(h + kHnBytesDone, 0);
  request_slot(w, kSlotServer, {0, buffer, u(bytes), unset.r7}, unset.f);
  mask.restore();
  return carried::result(testing, 0);
}

int32_t gdFsMovePickup(gptr<GDS_FS_HANDLE> handle) {
  CARRIED_ENTRY("gdFsMovePickup", 0x8C04140E, handle);
  if (!valid(handle))
    return carried::result(testing, -10);
  const uint32_t h = handle.addr, w = guest::read32(h + kHnWork);
  // A busy library gives -13 here, while the read requests answer 0.
  if (guest::read32(w + kWkInService) != 0)
    return carried::result(testing, -13);
  const Unset unset("gdFsMovePickup", true, true);
  {
    InterruptMask mask(1);
    const uint32_t target = guest::read32(h + kHnFad) + guest::read32(h + kHnPosition);
    const uint32_t id = request_slot(w, kSlotSeek, {target, unset.r5, unset.r6, unset.r7}, unset.f);
    if (id == 0) {
      mask.restore(1);
      return carried::result(testing, -13);
    }
    guest::write32(h + kHnRequestId, id);
    // Status 3 and kind 2 tell a seek from a read, which sets status 2.
    put16(h + kHnStatus, 3);
    put16(h + kHnKind, 2);
    guest::write32(w + kWkInService, h);
    request_slot(w, kSlotServer, {target, unset.r5, unset.r6, unset.r7}, unset.f);
    mask.restore();
  }
  // The wait begins after the interrupt mask is lifted. The register values read above are passed
  // on, so they are not counted a second time.
  return carried::result(testing, gdFsWaitCompleteReq(handle, unset.r5, unset.r6, unset.r7, unset.f[0], unset.f[1],
                                                      unset.f[2], unset.f[3]));
}

} // namespace game
