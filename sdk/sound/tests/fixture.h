// The sound library's tests: the program-image constants the library reads,
// the system library's G2 part, a test driver for the ARM7, and the
// vertical-blank server run at each vertical blank.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/tests/support.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace soundtest {

inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it
inline constexpr uint32_t kImage = 0x8C200000;
inline constexpr uint32_t kData = 0x8C300000;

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
