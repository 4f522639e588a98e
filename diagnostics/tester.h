// The tester's private state, shared by the test itself (diff.cpp) and its
// reports and call logs (report.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bridge/call.h"
#include "diagnostics/diff.h"

namespace diff::detail {

// Names the native side in the tester's messages.
inline constexpr const char* kNativeLabel = "native";

inline constexpr std::size_t kRamBytes = 16u << 20;
inline constexpr std::size_t kVramBytes = 8u << 20;
inline constexpr std::size_t kAramBytes = 2u << 20;
inline constexpr std::size_t kCallListMax = 4096;

// Pointers into the guest stack differ legitimately between the two runs.
constexpr bool in_stack_window(uint32_t v) { return v >= 0x8C004000u && v <= 0x8C00EFFFu; }
// Bits 24-28 = 01100: main RAM in any mirror.
constexpr bool in_ram(uint32_t v) { return ((v >> 24) & 0x1F) == 0x0C; }

struct CallRecord {
  const char* name; // "" for an interpreted callee
  uint32_t address; // 0 for a carried callee
  uint8_t has_arguments;
  CallArgs args;
  uint8_t windows[4][128]; // RAM at r4-r7, interpreted callees only
  uint8_t window_mask;
};

struct Flush {
  uint32_t address;
  uint32_t words[8];
  bool operator==(const Flush&) const = default;
};

struct Stats {
  const char* name = nullptr;
  int32_t conclusive = 0;
  int32_t inconclusive = 0;
  int32_t abandoned = 0;
  uint8_t differs = 0;
  uint8_t differs_registers = 0;
  uint8_t nested = 0;
  const char* reason = nullptr; // set: not tested any more
};

struct CpuState {
  float xf[16];
  uint32_t sr, gbr, fpul, fpscr, macl, mach;
};

struct Tester {
  // Configuration.
  int32_t tests_per_function = 1;
  bool verbose = false;
  std::vector<uint32_t> only;
  uint64_t from_frame = 0;
  const char* called_path = nullptr;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  // The test in progress.
  uint8_t pending = 0;
  uint32_t address = 0;
  uint32_t sp = 0;
  CallArgs args{};
  uint32_t result = 0;
  uint8_t result_noted = 0;
  uint8_t result_float = 0;
  uint8_t own_state = 0;
  uint64_t events_at_start = 0;
  uint8_t skip_interpreted = 0;
  uint64_t shadow_accesses = 0;
  std::chrono::steady_clock::time_point shadow_started{};

  // What the machine code's run produced.
  uint64_t shadow_result[2] = {};
  CpuState shadow_cpu{};
  std::unique_ptr<uint8_t[]> shadow_ram, shadow_vram;

  // The snapshot the machine code started from.
  std::unique_ptr<uint8_t[]> snap_ram, snap_vram, snap_aram;
  uint8_t snap_queues[64] = {};

  std::vector<CallRecord> shadow_calls, native_calls;
  std::vector<Flush> shadow_flushes, native_flushes;

  std::unordered_map<uint32_t, Stats> stats;

  void reserve();
};

Tester& tester();

// The difference block of a call that differs; returns the words counted.
std::size_t compare(bool print);

} // namespace diff::detail
