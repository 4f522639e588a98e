// A graphics driver brought up in guest memory as the game's set-up does it,
// with the program-image tables it reads (values of the tests' own), for the
// driver's tests and benchmarks.
#pragma once

#include <cstdint>

#include "runtime/guest.h"
#include "sdk/kamui/globals.h"
#include "sdk/shinobi/globals.h"

namespace kamuitest {

inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl;              // the stack's top, as on the console: the system table lies above it
inline constexpr uint32_t kConfig = 0x8C100000; // the system configuration
inline constexpr uint32_t kDescriptor = 0x8C100400; // its vertex-buffer descriptor
inline constexpr uint32_t kSurfaceArray = 0x8C100480;
inline constexpr uint32_t kSurfaces = 0x8C100500; // four surfaces of 32 bytes
inline constexpr uint32_t kTextureWork = 0x8C101000;
inline constexpr uint32_t kVertexBuffer = 0x8C200000;

// Block sizes by code (words) of the tests' program image.
inline constexpr uint32_t kBlockWords[4] = {0, 8, 16, 32};

// Writes the program-image tables and constants.
void install_tables();

struct Bringup {
  uint32_t mode = 0x31; // VGA, 640 x 480
  uint32_t format = 0;
  uint32_t filter = 0;
  uint32_t flags = 0;
  uint32_t frame_buffers = 2;
  uint32_t passes = 1;
  uint32_t banks = 1;
  uint32_t texture_memory = 0x200000;
  uint32_t entries = 64;
  uint32_t system_type = 0;
};

// kmInitDevice, kmSetDisplayMode and kmSetSystemConfiguration as the game's
// set-up calls them: every pass gives the opaque and translucent lists half
// of the buffer.
void bring_up(const Bringup& setup = {});
void write_config(const Bringup& setup);

uint32_t rd(uint32_t address);
void wr(uint32_t address, uint32_t value);

} // namespace kamuitest
