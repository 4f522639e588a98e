// The synchronous texture loader: the texture work buffer every texture and
// palette file is read through, palette files, and the entries of a texture
// list (PVR files, PVR data in memory, references by global index and
// descriptions) entered into the Ninja texture manager.
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "game/core/textures.h"
#include "runtime/guest.h"
#include "runtime/wait.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "services/gdfs.h"

namespace game {

namespace core {

// Codes set in this file: 1 for a list without entries, 2 for a failed open, 5 for a failed read,
// 7 for a buffer too small, 8 for a refused texture transfer. Each write replaces the code before
// it.
void texture_error(int32_t code) { guest::write32(ninja::kTextureError, static_cast<uint32_t>(code)); }

// Queries the handle for both statuses, so callers run it before gdFsClose on that handle.
void read_error(uint32_t handle) {
  const gptr<GDS_FS_HANDLE> h(handle);
  guest::write32(ninja::kErrStat3, static_cast<uint32_t>(gdFsGetStat(h)));
  guest::write32(ninja::kErrStat4, static_cast<uint32_t>(gdFsGetErrStat(h)));
  texture_error(5);
}

// The mask leaves the kind bits (kKindMask) alone, so a later textureLoad of the same entry still
// picks the same kind of loader.
void release_entry(uint32_t list, int32_t index, int32_t manage) {
  carried::call(kReleaseTextureManageNum, {static_cast<uint32_t>(manage)});
  const uint32_t entry = texture_entry(list, index);
  guest::write32(entry + kTexNameAttr, guest::read32(entry + kTexNameAttr) & ~0x00200000u);
  guest::write32(entry + kTexNameAddress, 0);
}

// The loaders call this after handing over data. file_kind in particular must not read the next
// sectors into the work buffer while the transfer still takes its data from there.
void wait_texture_transfer() {
  hw::wait_until("game", "the texture transfer", [] { return njLoadTextureFinishDMA() == 1; });
}

} // namespace core

namespace {

using namespace core;
using Handle = gptr<GDS_FS_HANDLE>;

constexpr uint32_t kExtension = 0x8C0CF7DC;

enum : uint32_t { kFile = 0, kMemory = 0x40000000, kReference = 0x04000000 };
// The masked attribute is compared for equality, not bit by bit. An attribute with both 0x40000000
// and 0x04000000 set masks to 0x44000000, matches none of the three kinds above and is loaded as a
// description.
constexpr uint32_t kKindMask = 0x5C000000;

// Streams a PVR file through the work buffer in pieces, so the file may be larger than the buffer.
// The scratch words lie below `top` in textureLoad's stack frame: 64 bytes for the name, 8 for the
// header, then three single words. Every exit after a successful open has to close the handle.
int32_t file_kind(uint32_t list, int32_t index, int32_t gidx, int32_t bank, uint32_t top) {
  const uint32_t name = top - 64;
  const uint32_t header = top - 72;
  const uint32_t file_gidx = top - 76;
  const uint32_t manage = top - 80;
  const uint32_t size_word = top - 84;
  const uint32_t entry = texture_entry(list, index);
  njCheckFileName(gptr<char>(name), gptr<char>(guest::read32(entry + kTexNameName)), gptr<char>(kExtension));
  const Handle handle = gdFsOpen(gptr<const char>(name), gptr<GDS_FS_DIRREC_TBL>(0));
  if (handle.addr == 0) {
    texture_error(2);
    return -1;
  }
  gdFsGetFileSctSize(handle, gptr<int32_t>(size_word));
  int32_t remaining = static_cast<int32_t>(guest::read32(size_word));
  const uint32_t buffer = guest::read32(kTextureBuffer);
  const int32_t buffer_sectors = static_cast<int32_t>(guest::read32(kTextureBufferSize)) / 2048;
  // With less than one whole sector of buffer, the loop below could never bring `remaining` down
  // to zero.
  if (buffer_sectors <= 0) {
    gdFsClose(handle);
    texture_error(7);
    return -1;
  }
  // A file of 100 sectors with a buffer of 40 is read as 40, 40 and 20.
  int32_t sectors = remaining < buffer_sectors ? remaining : buffer_sectors;
  if (gdFsRead(handle, sectors, gptr<void>(buffer)) != 0) {
    read_error(handle.addr);
    gdFsClose(handle);
    return -1;
  }
  // The returned address is where the texture data starts inside the buffer, behind the header; 0
  // means that no header was recognised.
  uint32_t data = njLoadPvrHeader(gptr<uint32_t>(header), gptr<int32_t>(file_gidx), gptr<uint32_t>(buffer));
  if (data == 0) {
    gdFsClose(handle);
    return -1;
  }
  // An index given by the list wins; -1 means that it gave none, and the one from the file is
  // used.
  if (gidx == -1)
    gidx = static_cast<int32_t>(guest::read32(file_gidx));
  const int32_t entered =
      njEntryTextureManageNum(gptr<uint32_t>(list), index, gidx, bank, gptr<uint32_t>(header), gptr<int32_t>(manage));
  // Any nonzero result ends the load before texture data is transferred and goes back unchanged.
  // textureListLoad stops only on a negative one.
  if (entered != 0) {
    gdFsClose(handle);
    return entered;
  }
  const int32_t number = static_cast<int32_t>(guest::read32(manage));
  // The first piece is shorter by whatever precedes the data. With 40 sectors read and the data 32
  // bytes into the buffer, it is 81920 - 32 = 81888 bytes, and the second piece goes to offset
  // 81888.
  uint32_t size = buffer + 2048u * static_cast<uint32_t>(sectors) - data;
  uint32_t offset = 0;
  for (;;) {
    if (njLoadTexturePartManageNum(number, data, offset, size) == -1) {
      release_entry(list, index, number);
      gdFsClose(handle);
      texture_error(8);
      return -1;
    }
    // The transfer must end before the next gdFsRead overwrites the buffer, and before the caller
    // can reuse it after the last piece.
    wait_texture_transfer();
    remaining -= sectors;
    if (remaining <= 0)
      break;
    sectors = remaining < buffer_sectors ? remaining : buffer_sectors;
    if (gdFsRead(handle, sectors, gptr<void>(buffer)) != 0) {
      // The texture is already entered at this point, so a failed read has to undo the entry as
      // well as record the error. The status is taken while the handle is still open.
      release_entry(list, index, number);
      read_error(handle.addr);
      gdFsClose(handle);
      return -1;
    }
    // Advances by the size of the piece just sent, so this must come before `size` is replaced.
    // Later pieces have no header and start at the beginning of the buffer.
    offset += size;
    data = buffer;
    size = 2048u * static_cast<uint32_t>(sectors);
  }
  gdFsClose(handle);
  return 1;
}

// The entry's name word is tried in three ways: as the address of PVR data, as the address of a
// pointer to PVR data, and last as a record that describes raw data. The data is already in
// memory, so it is sent in one transfer.
int32_t memory_kind(uint32_t list, int32_t index, int32_t gidx, int32_t bank, uint32_t top) {
  const uint32_t header = top - 8;
  const uint32_t mem_gidx = top - 12;
  const uint32_t manage = top - 16;
  const uint32_t name = guest::read32(texture_entry(list, index) + kTexNameName);
  uint32_t data = njLoadPvrHeader(gptr<uint32_t>(header), gptr<int32_t>(mem_gidx), gptr<uint32_t>(name));
  if (data == 0)
    data = njLoadPvrHeader(gptr<uint32_t>(header), gptr<int32_t>(mem_gidx), gptr<uint32_t>(guest::read32(name)));
  if (data == 0) {
    // Builds the two header words by hand: the first from the record's +4, the second from the
    // halfwords at +16 and +20. The record's first word is the data address. Such a record brings
    // no global index, hence the -1.
    guest::write32(header, guest::read32(name + 4));
    guest::write16(header + 4, guest::read16(name + 16));
    guest::write16(header + 6, guest::read16(name + 20));
    data = guest::read32(name);
    guest::write32(mem_gidx, 0xFFFFFFFF);
  }
  if (gidx == -1)
    gidx = static_cast<int32_t>(guest::read32(mem_gidx));
  const int32_t entered =
      njEntryTextureManageNum(gptr<uint32_t>(list), index, gidx, bank, gptr<uint32_t>(header), gptr<int32_t>(manage));
  if (entered != 0)
    return entered;
  const int32_t number = static_cast<int32_t>(guest::read32(manage));
  if (njLoadTextureManageNum(number, data) < 0) {
    release_entry(list, index, number);
    return -1;
  }
  wait_texture_transfer();
  return 1;
}

// Loads no texture data. The search decides the path: -1 fails, another nonzero result is finished
// at once, and 0 goes on to take a new manage entry and link the list to it.
int32_t reference_kind(uint32_t list, int32_t index, int32_t gidx, int32_t bank, uint32_t top) {
  const uint32_t found = top - 4;
  const uint32_t manage = top - 8;
  const uint32_t system = top - 12;
  // The index is read from the entry's address word before njLinkTexlist runs, because that same
  // word can also hold the link to the manage entry.
  const int32_t g = gidx != -1 ? gidx : static_cast<int32_t>(guest::read32(texture_entry(list, index) + kTexNameAddress));
  const int32_t r = njSearchTextureManageNum(g, bank, 0, gptr<int32_t>(found));
  if (r == -1)
    return -1;
  if (r != 0)
    return 1;
  // Taken before the bookkeeping below, so a negative number returns with the in-use count and the
  // list untouched.
  const int32_t number = njGetTexManageNum(gptr<uint32_t>(manage), gptr<uint32_t>(system));
  if (number < 0)
    return -1;
  const uint32_t record = guest::read32(manage);
  // Ties the manage record to its system record, whose first word then receives the global index
  // unless that is -1.
  guest::write32(record + 12, guest::read32(system));
  if (g != -1)
    guest::write32(guest::read32(system), static_cast<uint32_t>(g));
  guest::write32(ninja::kSystemsInUse, guest::read32(ninja::kSystemsInUse) + 1);
  njLinkTexlist(gptr<uint32_t>(list), index, number);
  return 1;
}

// Enters a texture from its description alone: the first header word comes from +4 of the record
// the name word points to, the second is zero, and no data is transferred. A result of zero or
// more is reported as 1.
int32_t description_kind(uint32_t list, int32_t index, int32_t gidx, int32_t bank, uint32_t top) {
  const uint32_t header = top - 8;
  const uint32_t manage = top - 12;
  const uint32_t entry = texture_entry(list, index);
  guest::write32(header, guest::read32(guest::read32(entry + kTexNameName) + 4));
  guest::write32(header + 4, 0);
  const int32_t g = gidx != -1 ? gidx : static_cast<int32_t>(guest::read32(entry + kTexNameAddress));
  if (njEntryTextureManageNum(gptr<uint32_t>(list), index, g, bank, gptr<uint32_t>(header), gptr<int32_t>(manage)) <
      0) {
    // Resets the entry as release_entry does, but without releasing a manage number, since
    // entering the texture failed.
    guest::write32(entry + kTexNameAttr, guest::read32(entry + kTexNameAttr) & ~0x00200000u);
    guest::write32(entry + kTexNameAddress, 0);
    return -1;
  }
  return 1;
}

} // namespace

// The size is rounded down to whole sectors: 5000 becomes 4096, and anything from 0 to 2047
// becomes 0, which makes file_kind fail with code 7.
void textureBufferSet(uint32_t buffer, int32_t size) {
  CARRIED_ENTRY("textureBufferSet", 0x8C06486C, buffer, size);
  guest::write32(kTextureBuffer, buffer);
  guest::write32(kTextureBufferSize, static_cast<uint32_t>(size / 2048 * 2048));
}

void textureBufferGet(uint32_t buffer_out, uint32_t size_out) {
  CARRIED_ENTRY("textureBufferGet", 0x8C06489C, buffer_out, size_out);
  guest::write32(buffer_out, guest::read32(kTextureBuffer));
  guest::write32(size_out, guest::read32(kTextureBufferSize));
}

// Reads the whole file in one go, unlike file_kind, so the buffer must hold every sector of it. A
// size of 5000 counts as 2 sectors, and a file of 3 is refused before anything is read. A read
// error here records code 5 only, without the file-system status.
int32_t fileReadToBuffer(uint32_t name, uint32_t buffer, int32_t size) {
  CARRIED_ENTRY("fileReadToBuffer", 0x8C065DBC, name, buffer, size);
  carried::StackFrame frame(272);
  const uint32_t sectors = frame.top() - 4;
  njInitTextureErrStat();
  const Handle handle = gdFsOpen(gptr<const char>(name), gptr<GDS_FS_DIRREC_TBL>(0));
  if (handle.addr == 0) {
    texture_error(2);
    return carried::result(testing, -1);
  }
  gdFsGetFileSctSize(handle, gptr<int32_t>(sectors));
  const int32_t count = static_cast<int32_t>(guest::read32(sectors));
  if ((size >> 11) < count) {
    texture_error(7);
    gdFsClose(handle);
    return carried::result(testing, -1);
  }
  if (gdFsRead(handle, count, gptr<void>(buffer)) != 0) {
    texture_error(5);
    gdFsClose(handle);
    return carried::result(testing, -1);
  }
  gdFsClose(handle);
  return carried::result(testing, 1);
}

// Borrows the shared texture buffer, so whatever was in it is overwritten. The result after a
// successful read is the one from njLoadPaletteData.
int32_t paletteFileLoad(uint32_t name, uint32_t palette) {
  CARRIED_ENTRY("paletteFileLoad", 0x8C0648B4, name, palette);
  carried::StackFrame frame(272);
  const uint32_t buffer = frame.top() - 4, size = frame.top() - 8;
  textureBufferGet(buffer, size);
  if (fileReadToBuffer(name, guest::read32(buffer), static_cast<int32_t>(guest::read32(size))) < 0)
    return carried::result(testing, -1);
  return carried::result(testing, njLoadPaletteData(gptr<uint32_t>(guest::read32(buffer)), gptr<uint32_t>(palette)));
}

// Clears the error record first, so a code found afterwards belongs to this entry. The two words
// at the frame's top hold the index and bank, and the loaders' scratch starts 16 bytes down, clear
// of them.
int32_t textureLoad(uint32_t list, int32_t index) {
  CARRIED_ENTRY("textureLoad", 0x8C0648FC, list, index);
  carried::StackFrame frame(352);
  const uint32_t gidx = frame.top() - 4, bank = frame.top() - 8;
  const uint32_t top = frame.top() - 16;
  njInitTextureErrStat();
  const int32_t shared = njCheckAttrGlobalIndex(gptr<uint32_t>(list), index, gptr<int32_t>(gidx), gptr<int32_t>(bank));
  // A nonzero answer settles the entry here, and no loader runs.
  if (shared != 0)
    return carried::result(testing, shared);
  const int32_t g = static_cast<int32_t>(guest::read32(gidx));
  const int32_t b = static_cast<int32_t>(guest::read32(bank));
  const uint32_t kind = guest::read32(texture_entry(list, index) + kTexNameAttr) & kKindMask;
  int32_t r;
  if (kind == kFile)
    r = file_kind(list, index, g, b, top);
  else if (kind == kMemory)
    r = memory_kind(list, index, g, b, top);
  else if (kind == kReference)
    r = reference_kind(list, index, g, b, top);
  else
    r = description_kind(list, index, g, b, top);
  return carried::result(testing, r);
}

// Stops at the first entry that fails and stores its index in kReleaseFailed; the entries before
// it stay loaded. The error record then describes the failing entry, as textureLoad resets it each
// time.
int32_t textureListLoad(uint32_t list) {
  CARRIED_ENTRY("textureListLoad", 0x8C064E5C, list);
  const int32_t count = static_cast<int32_t>(guest::read32(list + 4));
  if (count == 0) {
    texture_error(1);
    return carried::result(testing, -1);
  }
  for (int32_t i = 0; i < count; ++i)
    if (textureLoad(list, i) < 0) {
      guest::write32(ninja::kReleaseFailed, static_cast<uint32_t>(i));
      return carried::result(testing, -1);
    }
  return carried::result(testing, 1);
}

} // namespace game
