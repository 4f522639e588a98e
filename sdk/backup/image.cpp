// The backup-file image: the header that the console's file manager shows
// (comments, application name, icons, eye-catch, CRC) in front of a card
// file's own data, built from a description record and read back into one.
#include "diagnostics/trace.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/backup/globals.h"
#include "sdk/clib/clib.h"

namespace game {

namespace {

using namespace backup;

constexpr int32_t kBadHeader = -256;
constexpr int32_t kBadImage = -223;
// Unlike kBadImage, this is answered after the record has been filled in.
constexpr int32_t kCrcMismatch = -224;

// The mask keeps the index within four words; callers reject larger values first, since 4 would
// read entry 0.
uint32_t icon_bytes(uint32_t count) { return guest::read32(kIconBytes + 4 * (count & 3)); }
uint32_t eye_catch_bytes(uint32_t kind) { return guest::read32(kEyeCatchBytes + 4 * (kind & 3)); }

// L, the image's length, in 64 bits: sizes from guest data must not wrap.
uint64_t image_length(uint32_t icons, uint32_t kind, uint32_t data_size) {
  // The 128 bytes are the fixed part ahead of the icons. Starting the sum from a 64-bit value
  // widens every addition.
  return uint64_t{128} + icon_bytes(icons) + eye_catch_bytes(kind) + data_size;
}

// Rounds up to whole 512-byte blocks: 512 gives 1, 513 gives 2.
int32_t blocks_of(uint64_t length) { return static_cast<int32_t>((length + 511) / 512); }

// Copies a text field up to its room, stopping before a NUL.
void copy_text(uint32_t to, uint32_t from, uint32_t room) {
  // Writes no terminator, so the rest of the field keeps what the caller filled it with.
  for (uint32_t i = 0; i < room; ++i) {
    const uint8_t c = guest::read8(from + i);
    if (c == 0)
      break;
    guest::write8(to + i, c);
  }
}

} // namespace

int32_t buCalcBackupFileSize(uint32_t icons, uint32_t kind, uint32_t data_size) {
  trace::Scope scope("buCalcBackupFileSize");
  if (icons < 1 || icons > 3 || kind >= 4)
    return kBadHeader;
  const uint64_t length = image_length(icons, kind, data_size);
  if (length > image::kLargest)
    return kBadHeader;
  return blocks_of(length);
}

// Builds the image in place, the variable parts packed as icons, eye-catch, data. The buffer must
// hold the returned number of whole blocks, because the last one is padded to its end.
int32_t buMakeBackupFileImage(gptr<void> image_ptr, gptr<const void> header_ptr) {
  trace::Scope scope("buMakeBackupFileImage");
  const uint32_t im = image_ptr.addr, h = header_ptr.addr;
  const uint32_t icons = guest::read16(h + header::kIconCount);
  const uint32_t kind = guest::read16(h + header::kEyeCatchKind);
  const uint32_t palette = guest::read32(h + header::kPalette);
  const uint32_t icon_data = guest::read32(h + header::kIcons);
  const uint32_t eye_catch = guest::read32(h + header::kEyeCatch);
  const uint32_t data = guest::read32(h + header::kData);
  const uint32_t d = guest::read32(h + header::kDataSize);
  // The palette and icons are required; an eye-catch address is needed only when the kind is not
  // 0.
  if (icons == 0 || icons > 3 || kind > 3 || palette == 0 || icon_data == 0 || (kind != 0 && eye_catch == 0))
    return kBadHeader;
  // An image longer than any reader accepts would also be one no card holds.
  const uint64_t length = image_length(icons, kind, d);
  if (length > image::kLargest)
    return kBadHeader;

  // The clear comes first, as it would wipe any field written before it.
  memset(gptr<unsigned char>(im), 0, header::kSize);
  // The spaces cover both comments, 16 and 32 bytes: a card comment of 5 characters ends in 11
  // spaces.
  memset(gptr<unsigned char>(im + image::kCardComment), ' ', 48);
  copy_text(im + image::kCardComment, h + header::kCardComment, 16);
  copy_text(im + image::kManagerComment, h + header::kManagerComment, 32);
  copy_text(im + image::kApplication, h + header::kApplication, 16);

  const uint32_t i_bytes = icon_bytes(icons), e_bytes = eye_catch_bytes(kind);
  guest::write16(im + image::kIconSpeed, guest::read16(h + header::kIconSpeed));
  guest::write16(im + image::kIconCount, static_cast<uint16_t>(icons));
  guest::write16(im + image::kEyeCatchKind, static_cast<uint16_t>(kind));
  const bool has_data = d != 0 && data != 0;
  guest::write32(im + image::kDataSize, has_data ? d : 0);

  if (i_bytes != 0) {
    memcpy(gptr<void>(im + image::kPalette), gptr<void>(palette), 32);
    memcpy(gptr<void>(im + image::kIcons), gptr<void>(icon_data), i_bytes);
  }
  if (e_bytes != 0)
    memcpy(gptr<void>(im + image::kIcons + i_bytes), gptr<void>(eye_catch), e_bytes);
  if (has_data)
    memcpy(gptr<void>(im + image::kIcons + i_bytes + e_bytes), gptr<void>(data), d);

  const auto l = static_cast<uint32_t>(length);
  // Pads the last block with zeros: a length of 1700 leaves 164 bytes in it and gets 348 more.
  // Without the test, an exact multiple would have 512 bytes cleared past its end.
  if (l % 512 != 0)
    memset(gptr<unsigned char>(im + l), 0, 512 - l % 512);
  // Must come last, as it covers the fields and data written above. It stops at l, leaving the
  // padding out.
  guest::write16(im + image::kCrc, static_cast<uint16_t>(buCalcCRC(gptr<const void>(im), l)));
  return blocks_of(length);
}

// Fills the record with addresses inside the image instead of copies, so the image must stay in
// place while the record is used. The counts and sizes are checked before anything is written.
int32_t buAnalyzeBackupFileImage(gptr<void> header_ptr, gptr<void> image_ptr) {
  trace::Scope scope("buAnalyzeBackupFileImage");
  const uint32_t h = header_ptr.addr, im = image_ptr.addr;
  const uint32_t icons = guest::read16(im + image::kIconCount);
  const uint32_t kind = guest::read16(im + image::kEyeCatchKind);
  const uint32_t d = guest::read32(im + image::kDataSize);
  if (icons == 0 || icons > 3 || kind > 3 || d > image::kLargest)
    return kBadImage;
  const uint64_t length = image_length(icons, kind, d);
  if (length > image::kLargest)
    return kBadImage;

  memcpy(gptr<void>(h + header::kCardComment), gptr<void>(im + image::kCardComment), 16);
  // Image comments carry no terminator, so one is added; the record needs 17 and 33 bytes for
  // them.
  guest::write8(h + header::kCardComment + 16, 0);
  memcpy(gptr<void>(h + header::kManagerComment), gptr<void>(im + image::kManagerComment), 32);
  guest::write8(h + header::kManagerComment + 32, 0);
  memcpy(gptr<void>(h + header::kApplication), gptr<void>(im + image::kApplication), 16);

  const uint32_t i_bytes = icon_bytes(icons);
  const uint32_t e_bytes = kind != 0 ? eye_catch_bytes(kind) : 0;
  guest::write16(h + header::kIconSpeed, guest::read16(im + image::kIconSpeed));
  guest::write16(h + header::kIconCount, static_cast<uint16_t>(icons));
  guest::write32(h + header::kPalette, im + image::kPalette);
  guest::write32(h + header::kIcons, im + image::kIcons);
  guest::write16(h + header::kEyeCatchKind, static_cast<uint16_t>(kind));
  // Address 0 tells the reader that there is no eye-catch; the data address below does the same
  // for a size of 0.
  guest::write32(h + header::kEyeCatch, kind != 0 ? im + image::kIcons + i_bytes : 0);
  guest::write32(h + header::kDataSize, d);
  guest::write32(h + header::kData, d != 0 ? im + image::kIcons + i_bytes + e_bytes : 0);

  // A stored 0 counts as no CRC, and the check is skipped.
  const uint16_t stored = guest::read16(im + image::kCrc);
  if (stored == 0)
    return 0;
  // The CRC is taken with its own field at 0 and the field is then put back, so the image must be
  // writable.
  guest::write16(im + image::kCrc, 0);
  const uint32_t crc = buCalcCRC(gptr<const void>(im), static_cast<uint32_t>(length));
  guest::write16(im + image::kCrc, stored);
  return static_cast<uint16_t>(crc) == stored ? 0 : kCrcMismatch;
}

// A bitwise 16-bit CRC with polynomial 0x1021, starting from 0. Bits above the low 16 are never
// cleared, so callers must cut the result to 16 bits before storing or comparing it.
uint32_t buCalcCRC(gptr<const void> bytes, uint32_t length) {
  trace::Scope scope("buCalcCRC");
  uint32_t value = 0;
  for (uint32_t i = 0; i < length; ++i) {
    // The sign extension touches only bits 16 and up: 0x80 gives 0xFFFF8000, whose low half is the
    // same as without it.
    value ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(guest::read8(bytes.addr + i)))) << 8;
    // A single byte 0x01 enters as 0x0100, reaches 0x8000 after seven shifts, and the eighth gives
    // 0x11021, a CRC of 0x1021.
    for (int k = 0; k < 8; ++k)
      value = (value & 0x8000) != 0 ? (value << 1) ^ 0x1021 : value << 1;
  }
  return value;
}

} // namespace game
