// The boot ROM as the game sees it: vector words in low main RAM that point
// into a stub range, the flash memory with its settings and the clock. There is
// no boot-ROM code; the system calls that matter are native replacements.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

#include "runtime/types.h"

struct CallArgs;
struct CallResult;

namespace bios {

inline constexpr uint32_t kFlashSize = 0x20000;
using FlashImage = std::array<uint8_t, kFlashSize>;

// The header of the two block-structured partitions (flash offsets 0x10000
// and 0x1C000), as the flash manager of the system library checks it.
inline constexpr std::array<uint8_t, 16> kPartitionMagic = {0x4B, 0x41, 0x54, 0x41, 0x4E, 0x41, 0x5F, 0x46,
                                                            0x4C, 0x41, 0x53, 0x48, 0x5F, 0x5F, 0x5F, 0x5F};

// The console's 128 KB flash, built with its default contents on first use and
// never saved: writes last for the run only.
FlashImage& flash();
// Puts the default contents back (erased, setting characters, console ID,
// partition headers).
void reset_flash();

// Fills the vector words and the system bytes once the program image is in
// place.
void install_vectors();
// Writes the console ID and the system setting characters at 0x8C000068.
void write_system_bytes();

// Answers every call into 0xA0000B00-0xA0000B1F with r0 = 0 and a message;
// false for any other address, the result untouched.
bool call(uint32_t address, const CallArgs& args, CallResult& result);
inline constexpr bool in_vector_range(uint32_t address) { return (address & 0xFFFFFFE0u) == 0xA0000B00u; }

// The clock count for a host time: seconds since 1950-01-01 00:00 local time.
uint32_t clock_count(std::time_t t);

// 2000-01-01 00:00:00 as a clock count.
inline constexpr uint32_t kScriptedClockStart = 1577836800;
// From now on the clock counts from `start` with the emulated time, not the
// host's: a scripted run keeps the same dates in its rankings and card files,
// and the library's reads that compare the clock with itself see the same
// seconds, on every run however busy the host.
void run_clock_from(uint32_t start);
// Back to the host's local time.
void run_host_clock();
// The clock count now, by the host's clock or the emulated one.
uint32_t clock_now();

} // namespace bios

namespace game {

// The system library's exit to the boot ROM: ends the run (game::ExitRequested).
[[noreturn]] void syBtExit();
uint32_t syBtCheckDisc();
uint32_t kbCfgIni();
uint32_t kbCfgGetId();
int32_t syBtFlGetInfo(int32_t number, gptr<uint32_t> info);
uint32_t syBtFlRead(uint32_t offset, gptr<uint8_t> dst, uint32_t length);
uint32_t syBtFlWrite(uint32_t offset, gptr<const uint8_t> src, uint32_t length);
uint32_t syBtFlDeleteSct(uint32_t offset);
uint32_t syRtcAicaGetCount(gptr<uint32_t> out);

} // namespace game
