// What the sound library's tests and benchmark share: the system library's G2
// part started, the test driver images, and what the test driver has taken.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob arm_driver;
extern const Blob arm_silent;
} // namespace testkit::blobs

namespace soundtest {

// Sets up the system library's G2-bus and G2 DMA records (and their end
// handlers on the interrupt chain).
void start_system_library();

// Writes the header and the program (padded to whole 32-byte units) of a
// driver image at the address; its length.
uint32_t put_image(uint32_t address, const testkit::Blob& program);

// Where the test driver keeps its areas (sound-memory offsets).
inline constexpr uint32_t kHandshake = 0x100;
inline constexpr uint32_t kCommands = 0x2000;
inline constexpr uint32_t kMap = 0x3000;
inline constexpr uint32_t kStatus = 0x4000;
inline constexpr uint32_t kLog = 0x10000;

// Sound memory as the SH-4 sees it, without the bus's cost.
uint32_t sound_word(uint32_t offset);
uint8_t sound_byte(uint32_t offset);
void set_sound_word(uint32_t offset, uint32_t value);

// The commands the test driver has taken (of its first 256 batches): one
// 16-byte entry each, in order, entries with command byte 0 left out.
struct Command {
  uint8_t bytes[16];
};
std::vector<Command> driver_commands();
uint32_t driver_batches();

} // namespace soundtest
