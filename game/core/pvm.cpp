// The texture archive reader: a cursor over an archive in main RAM, its header
// table naming and numbering the textures, palette chunks loaded on the way,
// and the texture chunks entered and uploaded in archive order.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/core/textures.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game {

namespace {

using namespace core;

constexpr uint32_t kTagPvmh = 0x484D5650; // "PVMH" read as a little-endian word
constexpr uint32_t kTagPvrt = 0x54525650; // "PVRT"
constexpr uint32_t kTagPvpl = 0x4C505650; // "PVPL"
// The longest an archive's walk goes: main RAM's size.
constexpr uint32_t kWalkLimit = 0x1000000;

// Whether `bytes` bytes from `at` lie within the archive being read, when it
// is a file read whole from the disc (the host knows its size); an archive
// built in memory is taken as it is. A file cut short, or one whose chunk
// lengths run past its end, would otherwise be read past its last byte.
bool within_archive(uint32_t at, uint32_t bytes) {
  const uint32_t base = guest::read32(kPvmBase), size = loaded_file_size(base);
  return size == 0 || (at >= base && at - base <= size && bytes <= size - (at - base));
}

// Whether a texture chunk's texels, by its length, lie within the archive.
bool texels_within_archive(uint32_t chunk) {
  const uint32_t length = guest::read32(chunk + 4);
  return within_archive(chunk + 8, length) && (length >= 8 || loaded_file_size(guest::read32(kPvmBase)) == 0);
}

// The cursor moved to the archive's end: what reads next finds no chunk.
void to_archive_end() {
  const uint32_t base = guest::read32(kPvmBase);
  guest::write32(kPvmPosition, base + loaded_file_size(base));
}

} // namespace

void pvmReadBegin(uint32_t archive) {
  CARRIED_ENTRY("pvmReadBegin", 0x8C064EA8, archive);
  guest::write32(kPvmBase, archive);
  guest::write32(kPvmPosition, archive);
}

uint32_t pvmRead(uint32_t count) {
  CARRIED_ENTRY("pvmRead", 0x8C064EBC, count);
  const uint32_t at = guest::read32(kPvmPosition);
  guest::write32(kPvmPosition, at + count);
  return carried::result(testing, at);
}

void pvmSeek(int32_t offset, int32_t mode) {
  CARRIED_ENTRY("pvmSeek", 0x8C064ECC, offset, mode);
  if (mode == 0)
    guest::write32(kPvmPosition, guest::read32(kPvmBase) + static_cast<uint32_t>(offset));
  else if (mode == 1)
    guest::write32(kPvmPosition, guest::read32(kPvmPosition) + static_cast<uint32_t>(offset));
}

void copy2(uint32_t destination, uint32_t source) {
  CARRIED_ENTRY("copy2", 0x8C064EF8, destination, source);
  for (uint32_t i = 0; i < 2; ++i)
    guest::write8(destination + i, guest::read8(source + i));
}

void copy4(uint32_t destination, uint32_t source) {
  CARRIED_ENTRY("copy4", 0x8C064F04, destination, source);
  for (uint32_t i = 0; i < 4; ++i)
    guest::write8(destination + i, guest::read8(source + i));
}

uint32_t pvmEntrySize(uint16_t flags) {
  CARRIED_ENTRY("pvmEntrySize", 0x8C065074, flags);
  const uint32_t size = ((flags & 1) != 0 ? 30u : 2u) + (flags & 2u) + 2u * ((flags >> 2) & 3u) + ((flags >> 9) & 2u);
  return carried::result(testing, size);
}

void pvmReadEntries(uint32_t list, uint32_t entry_size, uint32_t header) {
  CARRIED_ENTRY("pvmReadEntries", 0x8C064F1C, list, entry_size, header);
  carried::StackFrame frame(272);
  const uint32_t number = frame.top() - 4;
  const uint16_t flags = guest::read16(header + 8);
  const int16_t count = static_cast<int16_t>(guest::read16(header + 10));
  const uint32_t gidx_at = ((flags & 1) != 0 ? 30u : 2u) + (flags & 2u) + ((flags >> 1) & 2u);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t e = pvmRead(entry_size);
    const uint32_t entry = texture_entry(list, i);
    copy2(number, e);
    const uint32_t attr = guest::read32(entry + kTexNameAttr);
    guest::write32(entry + kTexNameAttr, (attr & 0xFFFF0000u) | guest::read16(number));
    if ((flags & 0x0001) != 0) {
      uint32_t length = 0;
      while (length < 28 && guest::read8(e + 2 + length) != 0)
        ++length;
      const uint32_t name = guest::read32(entry + kTexNameName);
      for (uint32_t k = 0; k < length; ++k)
        guest::write8(name + k, guest::read8(e + 2 + k));
    }
    if ((guest::read32(entry + kTexNameAttr) & 0x01800000u) != 0)
      continue;
    if ((flags & 0x0008) != 0) {
      copy4(entry + kTexNameAddress, e + gidx_at);
      if ((flags & 0x0400) == 0)
        guest::write32(entry + kTexNameAttr, guest::read32(entry + kTexNameAttr) | 0x00800000u);
    }
  }
}

void pvmNextTexture() {
  CARRIED_ENTRY("pvmNextTexture", 0x8C0650B0);
  const uint32_t first = guest::read32(kPvmPosition);
  for (;;) {
    const uint32_t before = guest::read32(kPvmPosition);
    if (!within_archive(before, 8))
      return to_archive_end();
    const uint32_t t = pvmRead(4);
    const uint32_t tag = guest::read32(t);
    if (tag == kTagPvrt) {
      pvmSeek(-4, 1);
      return;
    }
    if (tag == kTagPvpl) {
      const uint32_t h = pvmRead(12);
      const uint32_t length = guest::read32(h);
      const uint16_t mode = guest::read16(h + 4);
      const uint16_t type = guest::read16(h + 6);
      const uint16_t start = guest::read16(h + 8);
      const uint16_t colours = guest::read16(h + 10);
      const uint32_t bytes = static_cast<uint32_t>(colours) << (type == 6 ? 2 : 1);
      if (!within_archive(h, 12 + bytes) || !within_archive(h + 4, length))
        return to_archive_end();
      njSetPaletteBank(mode);
      const uint32_t data = pvmRead(bytes);
      pvmSeek(static_cast<int32_t>(length - 8 - bytes), 1);
      njSetPaletteMode(mode);
      njSetPaletteData(static_cast<int32_t>(start + 16u * type), static_cast<int16_t>(colours), gptr<void>(data));
    } else {
      pvmSeek(static_cast<int32_t>(guest::read32(pvmRead(4))), 1);
    }
    // A chunk that does not move the cursor forward, or a walk past main
    // RAM's size, ends the search: the caller finds no texture chunk there.
    const uint32_t now = guest::read32(kPvmPosition);
    if (now <= before || now - first >= kWalkLimit)
      return;
  }
}

int32_t textureListFromPvm(uint32_t archive, uint32_t list) {
  CARRIED_ENTRY("textureListFromPvm", 0x8C065250, archive, list);
  carried::StackFrame frame(280);
  const uint32_t gidx = frame.top() - 4, bank = frame.top() - 8, manage = frame.top() - 12;
  guest::write32(manage, 0xFFFFFFFF);
  njInitTextureErrStat();
  if (archive == 0) {
    texture_error(1);
    return carried::result(testing, -1);
  }
  pvmReadBegin(archive);
  const uint32_t h = pvmRead(12);
  if (!within_archive(h, 12) || guest::read32(h) != kTagPvmh) {
    texture_error(4);
    return carried::result(testing, -1);
  }
  const int32_t count = static_cast<int16_t>(guest::read16(h + 10));
  const uint32_t entry_size = pvmEntrySize(guest::read16(h + 8));
  if (count > 0 && !within_archive(h + 12, static_cast<uint32_t>(count) * entry_size)) {
    texture_error(4);
    return carried::result(testing, -1);
  }
  guest::write32(list + 4, static_cast<uint32_t>(count));
  pvmReadEntries(list, entry_size, h);
  pvmSeek(static_cast<int32_t>(guest::read32(h + 4) + 8), 0);
  pvmNextTexture();
  for (int32_t k = 0; k < count; ++k) {
    int32_t j = 0;
    while (j < count && (guest::read32(texture_entry(list, j) + kTexNameAttr) & 0xFFFF) != static_cast<uint32_t>(k))
      ++j;
    if (j == count) { // no entry bears this texture's number
      texture_error(4);
      return carried::result(testing, -1);
    }
    const int32_t r = njCheckAttrGlobalIndex(gptr<uint32_t>(list), j, gptr<int32_t>(gidx), gptr<int32_t>(bank));
    if (r == -1) {
      texture_error(7);
      return carried::result(testing, -1);
    }
    const uint32_t c = pvmRead(16);
    if (!within_archive(c, 16) || guest::read32(c) != kTagPvrt || !texels_within_archive(c)) {
      texture_error(4);
      return carried::result(testing, -1);
    }
    const uint32_t data = pvmRead(guest::read32(c + 4) - 8);
    if (r != 0)
      continue;
    const int32_t n = njEntryTextureManageNum(gptr<uint32_t>(list), j, static_cast<int32_t>(guest::read32(gidx)),
                                              static_cast<int32_t>(guest::read32(bank)), gptr<uint32_t>(c + 8),
                                              gptr<int32_t>(manage));
    if (n == -1) {
      texture_error(6);
      return carried::result(testing, -1);
    }
    if (n == 0) {
      const int32_t number = static_cast<int32_t>(guest::read32(manage));
      if (njLoadTextureManageNum(number, data) == -1) {
        release_entry(list, j, number);
        return carried::result(testing, -1);
      }
      wait_texture_transfer();
    }
  }
  return carried::result(testing, 1);
}

} // namespace game
