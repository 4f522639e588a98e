// The sound library's tests: the program-image constants the library reads,
// the system library's G2 part, a test driver for the ARM7, and the
// vertical-blank server run at each vertical blank.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/guest.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/tests/support.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace soundtest {

inline constexpr uint32_t kStackTop = 0x8C00F000;
inline constexpr uint32_t kImage = 0x8C200000;
inline constexpr uint32_t kData = 0x8C300000;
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

class SoundTest : public testkit::GuestTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the header and the program of a driver image at kImage; its length.
  uint32_t put_image(const testkit::Blob& program);
  // sdLibInit, then sdDrvInit of the image through a block of its own.
  uint32_t start(const testkit::Blob& program = testkit::blobs::arm_driver);
  // Runs the clock for a number of vertical blanks (the server runs at each).
  void frames(int count);
  // From now, the vertical blank after count more frames ends the run with
  // StopRun, as a scripted run's frame limit does; 0 lifts the limit.
  void limit_frames(uint64_t count);
  // A block set to a main-memory range with the waited-for callback.
  uint32_t block_of(uint32_t address, uint32_t size, uint32_t callback = 0xFFFFFFFF);
};

} // namespace soundtest
