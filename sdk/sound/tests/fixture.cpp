/*
 * Puts the emulated console into the state the sound library expects and drives its vertical-blank
 * server. SetUp writes the constants the library reads and registers one hook for the whole
 * process, which the file's flags switch on and off for each test. start() places the driver
 * image, initialises the library and passes it the image as a block. frames() then runs the clock,
 * and the hook calls the server.
 */
#include "sdk/sound/tests/fixture.h"

#include <bit>

#include "bridge/call.h"
#include "runtime/cpu.h"
#include "runtime/exceptions.h"
#include "runtime/hw.h"

namespace soundtest {

using namespace game::sound;

namespace {

bool g_serving = false;
uint64_t g_frame_limit = 0;
// Keeps a vertical blank that comes while the server runs from entering it again.
bool g_in_server = false;

} // namespace

void SoundTest::SetUp() {
  GuestTest::SetUp();
  guest::sp = kFbrMainSysTbl;
  cpu::sr = 0x40000000; // interrupt mask 0
  // The ARM7 held, the G2 DMA channel idle.
  hw::write(0x00702C00, 1, 4);
  start_system_library();

  // Constants of the program image the library reads: empty slots and queue
  // entries, a zero fill word, and the three default parameter blocks.
  for (uint32_t i = 0; i < 8; ++i) {
    guest::write32(kMidiDefaults + 4 * i, 0x100 * (i + 1));
    guest::write32(kStreamDefaults + 4 * i, 0x200 * (i + 1));
    guest::write32(kShotDefaults + 4 * i, 0x300 * (i + 1));
  }
  guest::write_float(kBaseNoteReference, 44100.0f);
  guest::write_float(kBaseNoteScale, 1200.0f);

  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    hw::on_vblank([] {
      // Checked ahead of the conditions below, so the limit also ends a run that masks interrupts.
      if (g_frame_limit != 0 && hw::frames() >= g_frame_limit)
        throw StopRun("frame limit");
      if (!g_serving || g_in_server || ((cpu::sr >> 4) & 15) >= 6)
        return;
      g_in_server = true;
      game::sdSysVsyncServer();
      g_in_server = false;
    });
  }
  g_serving = true;
}

// The limit is kept as an absolute frame: a count of 2 at frame 100 stops at 102.
void SoundTest::limit_frames(uint64_t count) { g_frame_limit = count == 0 ? 0 : hw::frames() + count; }

void SoundTest::TearDown() {
  g_serving = false;
  g_frame_limit = 0;
  hw::write(0x00702C00, 1, 4);
  GuestTest::TearDown();
}

uint32_t SoundTest::put_image(const testkit::Blob& program) { return soundtest::put_image(kImage, program); }

uint32_t SoundTest::block_of(uint32_t address, uint32_t size, uint32_t callback) {
  carried::StackFrame frame(8);
  guest::write32(guest::sp, 0);
  game::sdMemBlkCreate(gptr<uint32_t>(guest::sp));
  const uint32_t block = guest::read32(guest::sp);
  game::sdMemBlkSetPrm(block, address, static_cast<int32_t>(size), callback, 0);
  return block;
}

uint32_t SoundTest::start(const testkit::Blob& program) {
  const uint32_t total = put_image(program);
  if (const uint32_t code = game::sdLibInit())
    return code;
  // The block's size is rounded up to a multiple of 32, for example 100 to 128.
  return game::sdDrvInit(block_of(kImage, (total + 31) & ~31u));
}

void SoundTest::frames(int count) {
  const uint64_t end = hw::frames() + static_cast<uint64_t>(count);
  while (hw::frames() < end)
    hw::sleep();
}

} // namespace soundtest
