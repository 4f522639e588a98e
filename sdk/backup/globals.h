// Guest words and records of the backup library, once each by address.
#pragma once

#include <cstdint>

namespace game::backup {

// The image-size tables of the program image: bytes of icon data by icon
// count, of eye-catch data by eye-catch kind (four words each).
inline constexpr uint32_t kIconBytes = 0x8C0CF7A0;
inline constexpr uint32_t kEyeCatchBytes = 0x8C0CF7B0;

// BUS_BACKUPFILEHEADER, 96 bytes: the description of a card file.
namespace header {
inline constexpr uint32_t kCardComment = 0;     // 18 bytes: 16 characters and a NUL
inline constexpr uint32_t kManagerComment = 18; // 34 bytes: 32 characters and a NUL
inline constexpr uint32_t kApplication = 52;    // 16 bytes, no NUL
inline constexpr uint32_t kPalette = 68;        // u32 guest pointer, 32 bytes
inline constexpr uint32_t kIcons = 72;          // u32 guest pointer
inline constexpr uint32_t kIconCount = 76;      // u16, 1 to 3
inline constexpr uint32_t kIconSpeed = 78;      // u16
inline constexpr uint32_t kEyeCatch = 80;       // u32 guest pointer, 0 for none
inline constexpr uint32_t kEyeCatchKind = 84;   // u16, 0 to 3
inline constexpr uint32_t kData = 88;           // u32 guest pointer
inline constexpr uint32_t kDataSize = 92;       // u32 bytes
inline constexpr uint32_t kSize = 96;
} // namespace header

// The backup-file image's header fields.
namespace image {
inline constexpr uint32_t kCardComment = 0x00;    // 16 bytes, blank-filled
inline constexpr uint32_t kManagerComment = 0x10; // 32 bytes, blank-filled
inline constexpr uint32_t kApplication = 0x30;    // 16 bytes, zero-filled
inline constexpr uint32_t kIconCount = 0x40;      // u16
inline constexpr uint32_t kIconSpeed = 0x42;      // u16
inline constexpr uint32_t kEyeCatchKind = 0x44;   // u16
inline constexpr uint32_t kCrc = 0x46;            // u16, 0 = no check
inline constexpr uint32_t kDataSize = 0x48;       // u32
inline constexpr uint32_t kPalette = 0x60;        // 32 bytes
inline constexpr uint32_t kIcons = 0x80;
inline constexpr uint32_t kLargest = 921600; // 1,800 blocks
} // namespace image

} // namespace game::backup
