/*
 * Brings the driver up in guest memory in two separate stages. install_tables writes the tables
 * and constants the driver reads, and bring_up then initialises the device, sets the display mode,
 * has write_config fill the block at kConfig and passes that block's address on. bring_up does not
 * write the tables itself, so install_tables has to run before it.
 */
#include "sdk/kamui/tests/driver_setup.h"

#include <bit>
#include <initializer_list>

#include "sdk/kamui/kamui.h"

namespace kamuitest {

using namespace game::kamui;

uint32_t rd(uint32_t address) { return guest::read32(address); }
void wr(uint32_t address, uint32_t value) { guest::write32(address, value); }

namespace {
void words(uint32_t address, std::initializer_list<uint32_t> values) {
  for (uint32_t v : values) {
    wr(address, v);
    address += 4;
  }
}
void put_float(uint32_t address, float f) { wr(address, std::bit_cast<uint32_t>(f)); }
} // namespace

void install_tables() {
  words(kSurfacePixelCodes, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15});
  // Each template gets its own leading digit with the index below it, so a copied word names its
  // source: 0xD0000003 is word 3 of the header template.
  for (uint32_t i = 0; i < 8; ++i)
    wr(kUserClipTemplate + 4 * i, 0xC0000000 + i);
  for (uint32_t i = 0; i < 7; ++i)
    wr(kUserClipHeaderTemplate + 4 * i, 0xD0000000 + i);
  for (uint32_t i = 0; i < 16; ++i)
    wr(kUserClipDataTemplate + 4 * i, 0xE0000000 + i);
  words(kBlockSizes, {kBlockWords[0], kBlockWords[1], kBlockWords[2], kBlockWords[3]});
  words(kBitsPerPixelGeometry, {16, 16, 16, 16, 24, 32});
  words(kScalerFactorsA, {0x500, 0x501, 0x502, 0x503, 0x504});
  words(kScalerFactorsB, {0x600, 0x601, 0x602, 0x603, 0x604});
  words(kBytesPerPixelDisplay, {2, 2, 2, 2, 3, 4});
  words(kBytesPerPixelFrame, {2, 2, 2, 2, 3, 4});
  words(kFilterModesB, {20, 21, 22, 23, 24});
  words(kFilterModesA, {30, 31, 32, 33, 34});
  words(kBitsPerPixelDisplay, {16, 16, 16, 16, 24, 32});
  wr(kBackgroundRoutines, 0x8C035080); // vertex type 0
  wr(kAreaMode, 1);
  wr(kVersionString, 0x8C0CF400);
  put_float(kListRatioThreshold, 0.5f);
  put_float(kListRatioDivisor, 1.0f);
  put_float(kColourScale, 255.0f);
  put_float(kFogScale, 255.0f);
}

void write_config(const Bringup& s) {
  wr(kConfig + 4, s.flags);
  wr(kConfig + 8, kSurfaceArray);
  // The array holds addresses, not the surfaces: entry 3 is kSurfaces + 96, or 0x8C100560.
  for (uint32_t i = 0; i < 4; ++i)
    wr(kSurfaceArray + 4 * i, kSurfaces + 32 * i);
  wr(kConfig + 12, s.frame_buffers);
  wr(kConfig + 20, s.texture_memory);
  wr(kConfig + 24, s.entries);
  wr(kConfig + 28, 4);
  wr(kConfig + 32, kTextureWork);
  wr(kConfig + 36, kDescriptor);
  wr(kConfig + 40, s.banks);
  wr(kConfig + 44, kVertexBuffer);
  wr(kConfig + 48, 0x40000);
  wr(kConfig + 52, s.passes);
  // Pass records are 56 bytes and follow the 56-byte head, so pass 1 starts at kConfig + 112. The
  // shares at +16 and +24 add up to 1.
  for (uint32_t p = 0; p < s.passes; ++p) {
    const uint32_t pass = kConfig + 56 + 56 * p;
    put_float(pass + 16, 0.5f);
    put_float(pass + 24, 0.5f);
  }
}

void bring_up(const Bringup& s) {
  game::kmInitDevice(s.system_type);
  game::kmSetDisplayMode(s.mode, s.format, 0, s.filter);
  write_config(s);
  game::kmSetSystemConfiguration(kConfig);
}

} // namespace kamuitest
