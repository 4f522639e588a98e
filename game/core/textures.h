// What the texture loaders share: a texture list's entries, the texture error
// record's codes and the clean-up of an entry whose load failed.
#pragma once

#include <cstdint>

#include "runtime/guest.h"

namespace game::core {

// NJS_TEXNAME, 12 bytes per entry of a texture list's name array.
inline constexpr uint32_t kTexNameName = 0;    // file name or data address
inline constexpr uint32_t kTexNameAttr = 4;    // attribute word
inline constexpr uint32_t kTexNameAddress = 8; // global index, or the link to the manage entry

// Runs on the interpreter: the SDK's machine code.
inline constexpr uint32_t kReleaseTextureManageNum = 0x8C014050;
inline constexpr uint32_t kCalcTextureSize2 = 0x8C0127AC;

inline uint32_t texture_entry(uint32_t list, int32_t index) {
  return guest::read32(list) + 12u * static_cast<uint32_t>(index);
}

// The texture error record's code.
void texture_error(int32_t code);
// Error code 5 with the file-system status and error status of the handle.
void read_error(uint32_t handle);
// Releases an entry entered before its load failed: its manage entry, its
// attribute bit 0x00200000 and its texture-address word.
void release_entry(uint32_t list, int32_t index, int32_t manage);
// Waits (with the clock moving) for the last texture transfer to finish.
void wait_texture_transfer();

} // namespace game::core
