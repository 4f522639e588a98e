/*
 * Gives the game the boot ROM services it uses: a flash image in host memory, system bytes and
 * vector words in guest RAM, and a clock. Game code reaches the functions through the rows at the
 * end, which pair guest addresses with native functions. The flash functions share one image, so a
 * write or erase shows in later reads, while the copy in RAM changes only when write_system_bytes
 * runs again, as kbCfgIni does. Functions that change the flash or end the run throw diff::Abort
 * first when a shadow run is active.
 */
#include "services/bios.h"

#include <cstring>
#include <execinfo.h>
#include <unistd.h>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "diagnostics/diff.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace bios {

namespace {

constexpr uint32_t kSettings = 0x1A000;  // the five system setting characters
constexpr uint32_t kConsoleId = 0x1A056; // eight bytes
constexpr uint32_t kSystemArea = 0x8C000068;
// The system library's clock-log entry (game::syRtcDbgWriteLog), reached by
// its guest address.
constexpr uint32_t kSyRtcDbgWriteLog = 0x8C044BE4;

struct Partition {
  uint32_t offset, size;
};
// Indexed by partition number, not by address: number 2 lies at 0x1C000 and number 4 at 0.
// Together the five cover the whole flash without gaps.
constexpr Partition kPartitions[5] = {
    {0x1A000, 0x2000}, {0x18000, 0x2000}, {0x1C000, 0x4000}, {0x10000, 0x8000}, {0x00000, 0x10000}};
// Erase blocks, in ascending order; each ends where the next begins.
constexpr uint32_t kBlockStarts[] = {0x00000, 0x10000, 0x18000, 0x1A000, 0x1C000, kFlashSize};

// The fill with 0xFF has to come first, as it is the erased state and would wipe the settings, ID
// and headers.
void fill_defaults(FlashImage& f) {
  f.fill(0xFF);
  std::memcpy(f.data() + kSettings, "00000", 5);
  const uint8_t id[8] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
  std::memcpy(f.data() + kConsoleId, id, 8);
  std::memcpy(f.data() + 0x10000, kPartitionMagic.data(), kPartitionMagic.size());
  std::memcpy(f.data() + 0x1C000, kPartitionMagic.data(), kPartitionMagic.size());
}

} // namespace

// The image is built once and stays at the same address, so references remain valid after
// reset_flash, which refills it in place.
FlashImage& flash() {
  static FlashImage* image = [] {
    static FlashImage f;
    fill_defaults(f);
    return &f;
  }();
  return *image;
}

void reset_flash() { fill_defaults(flash()); }

// Lays out 24 bytes: the ID at 0x8C000068, the settings at 0x8C000070 and zeros from 0x8C000075 to
// 0x8C00007F.
void write_system_bytes() {
  const FlashImage& f = flash();
  for (uint32_t i = 0; i < 8; ++i)
    guest::write8(kSystemArea + i, f[kConsoleId + i]);
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(kSystemArea + 8 + i, f[kSettings + i]);
  for (uint32_t a = kSystemArea + 13; a < 0x8C000080; ++a)
    guest::write8(a, 0);
}

void install_vectors() {
  const struct {
    uint32_t address, vector;
  } vectors[] = {{0x8C0000B0, 0xA0000B00}, {0x8C0000B4, 0xA0000B04}, {0x8C0000B8, 0xA0000B08}, {0x8C0000BC, 0xA0000B0C},
                 {0x8C0000C0, 0xA0000B10}, {0x8C0000C4, 0xA0000B14}, {0x8C0000E0, 0xA0000B18}};
  for (const auto& v : vectors)
    guest::write32(v.address, v.vector);
  write_system_bytes();
}

namespace {
bool g_emulated_clock = false;
uint32_t g_clock_start = 0;
} // namespace

// The start value belongs to emulated time zero, not to the moment of this call: made 10 seconds
// into the run, the clock reads start + 10 at once.
void run_clock_from(uint32_t start) {
  g_emulated_clock = true;
  g_clock_start = start;
}

void run_host_clock() { g_emulated_clock = false; }

uint32_t clock_now() {
  if (g_emulated_clock)
    return g_clock_start + static_cast<uint32_t>(hw::now() / hw::kClockHz);
  return clock_count(std::time(nullptr));
}

// The local offset from UTC is added, so the count follows wall time. For 2000-01-01 00:00 at
// offset 0, 946,684,800 + 631,152,000 gives 1,577,836,800, which equals kScriptedClockStart.
uint32_t clock_count(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // 631,152,000 seconds lie between 1950-01-01 and 1970-01-01.
  return static_cast<uint32_t>(static_cast<int64_t>(t) + local.tm_gmtoff + 631152000);
}

} // namespace bios

namespace game {

void syBtExit() {
  if (diff::g_shadow)
    throw diff::Abort("exits");
  void* frames[32];
  const int n = backtrace(frames, 32);
  static const char kHeader[] = "syBtExit called from:\n";
  // Buffered text is flushed first because the trace goes straight to descriptor 2 and would
  // otherwise overtake it.
  std::fflush(stderr);
  (void)!write(2, kHeader, sizeof kHeader - 1);
  backtrace_symbols_fd(frames, n, 2);
  throw ExitRequested();
}

uint32_t syBtCheckDisc() { return 0; }

uint32_t kbCfgIni() {
  bios::write_system_bytes();
  return 0;
}

uint32_t kbCfgGetId() { return 0x8C000068; }

// A number outside 0 to 4 gives -1 and leaves info unwritten.
int32_t syBtFlGetInfo(int32_t number, gptr<uint32_t> info) {
  if (number < 0 || number > 4)
    return -1;
  guest::write32(info.addr, bios::kPartitions[number].offset);
  guest::write32(info.addr + 4, bios::kPartitions[number].size);
  return 0;
}

// Stops at the end of the flash: 4 bytes from 0x1FFFE copy only 2. The sum is taken in 64 bits so
// that a huge offset cannot wrap back to the start.
uint32_t syBtFlRead(uint32_t offset, gptr<uint8_t> dst, uint32_t length) {
  const bios::FlashImage& f = bios::flash();
  for (uint32_t i = 0; i < length && uint64_t{offset} + i < bios::kFlashSize; ++i)
    guest::write8(dst.addr + i, f[offset + i]);
  return 0;
}

// Each byte is ANDed with the old one: 0x3C written over 0xF0 leaves 0x30. Getting set bits back
// takes syBtFlDeleteSct on the block first.
uint32_t syBtFlWrite(uint32_t offset, gptr<const uint8_t> src, uint32_t length) {
  if (diff::g_shadow)
    throw diff::Abort("writes the flash");
  bios::FlashImage& f = bios::flash();
  // Programming flash can only clear bits.
  for (uint32_t i = 0; i < length && uint64_t{offset} + i < bios::kFlashSize; ++i)
    f[offset + i] &= guest::read8(src.addr + i);
  return length;
}

// Any offset inside a block erases all of it: 0x1B000 clears 0x1A000 to 0x1BFFF. The first start
// above the offset ends the search, which relies on the ascending order.
uint32_t syBtFlDeleteSct(uint32_t offset) {
  if (diff::g_shadow)
    throw diff::Abort("writes the flash");
  if (offset >= bios::kFlashSize)
    return 0;
  for (std::size_t b = 0; b + 1 < std::size(bios::kBlockStarts); ++b)
    if (offset < bios::kBlockStarts[b + 1]) {
      std::memset(bios::flash().data() + bios::kBlockStarts[b], 0xFF,
                  bios::kBlockStarts[b + 1] - bios::kBlockStarts[b]);
      break;
    }
  return 0;
}

} // namespace game

namespace game {

// The clock is read once, so the logged halves match the value handed out: 0x5E0BE100 is logged as
// 0x5E0B, then 0xE100.
uint32_t syRtcAicaGetCount(gptr<uint32_t> out) {
  const uint32_t count = bios::clock_now();
  guest::write32(out.addr, count);
  // The system library's debug log of clock reads, upper half first.
  for (uint32_t half : {count >> 16, count & 0xFFFF}) {
    CallArgs args{};
    const ArgWord word{half, 0, 0};
    guest::place(bios::kSyRtcDbgWriteLog, &word, 1, args);
    guest::call(bios::kSyRtcDbgWriteLog, args);
  }
  return 0;
}

} // namespace game

namespace {

// In the same file as install_vectors, which start-up always calls, so that
// the rows are linked wherever the boot ROM is.
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C044A5C, &game::syRtcAicaGetCount>("syRtcAicaGetCount"),
    bridge::carried<0x8C04B6FC, &game::kbCfgIni>("kbCfgIni"),
    bridge::carried<0x8C04B724, &game::kbCfgGetId>("kbCfgGetId"),
    bridge::carried<0x8C04B738, &game::syBtFlGetInfo>("syBtFlGetInfo"),
    bridge::carried<0x8C04B74C, &game::syBtFlRead>("syBtFlRead"),
    bridge::carried<0x8C04B760, &game::syBtFlWrite>("syBtFlWrite"),
    bridge::carried<0x8C04B774, &game::syBtFlDeleteSct>("syBtFlDeleteSct"),
    bridge::carried<0x8C04C280, &game::syBtExit>("syBtExit"),
    bridge::carried<0x8C04C2BA, &game::syBtCheckDisc>("syBtCheckDisc"),
};
const bridge::Registrar kRegistrar("boot ROM", kRows);

} // namespace
