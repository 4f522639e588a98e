// Call tracing: the scope every carried function opens with its name. Entering
// one records the name in a ring of the last 65,536 entries and on the stack of
// active functions, which crash reports and the end of the run print; optional
// per-name counts and a pointer watch cost one flag test each when off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>

namespace trace {

struct RingEntry {
  const char* name;
  int32_t depth;
};

inline constexpr std::size_t kRingSize = 65536;
inline constexpr int32_t kStackSize = 4096;

// Plain global storage, filled on the main thread only. Scope is inline so that
// entering a scope is a handful of stores.
inline RingEntry g_ring[kRingSize] = {};
// All scopes ever opened.
inline uint64_t g_entries = 0;
// Scopes open now.
inline int32_t g_depth = 0;
// Slot d: the scope opened at depth d (deeper ones are counted, not stored).
inline const char* g_stack[kStackSize] = {};
// First watched guest word (0 = the pointer watch is off).
inline uint32_t g_watch_base = 0;
// 1 when entries are counted per name (SORVANE_COUNT_FILE).
inline uint8_t counting = 0;
// Scopes may be opened while g_entries is below this; the next one ends the
// run with StopRun (a scripted run's guard against a runaway loop in carried
// code). No limit unless a driver of frames sets one.
inline uint64_t g_entry_limit = UINT64_MAX;

// Entry counts keyed by the name object itself: each carried function passes
// its own constant text.
std::map<const char*, uint64_t>& counts();

// Reads SORVANE_COUNT_FILE and SORVANE_WATCH_POINTERS; run once before main.
void init();

namespace detail {
void watch_pointers(const char* name, const char* when);
// The watch on leaving a scope, which must not throw: a watched word outside
// main RAM is read through the device path, which abandons a shadow run by
// throwing once it has polled too long, and a destructor cannot pass that on.
void watch_on_leaving(const char* name) noexcept;
void count(const char* name);
// Throws StopRun: the scope limit was reached on entering `name`.
[[noreturn]] void entry_limit_reached(const char* name);
} // namespace detail

class Scope {
public:
  explicit Scope(const char* name) {
    if (g_entries >= g_entry_limit) [[unlikely]]
      detail::entry_limit_reached(name);
    if (g_watch_base != 0) [[unlikely]]
      detail::watch_pointers(name, "on entering");
    if (counting == 1) [[unlikely]]
      detail::count(name);
    g_ring[static_cast<uint16_t>(g_entries)] = {name, g_depth};
    ++g_entries;
    if (g_depth < kStackSize)
      g_stack[g_depth] = name;
    ++g_depth;
  }
  ~Scope() {
    --g_depth;
    if (g_watch_base != 0) [[unlikely]]
      detail::watch_on_leaving(g_stack[g_depth < kStackSize ? g_depth : kStackSize - 1]);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// The name of the carried function entered most recently, "?" before any.
const char* current();
// The name of the innermost open scope, "(none)" when none is open.
const char* innermost();

// The last n entries, oldest first, each indented by its depth (at most 40).
void print(std::FILE* out, std::size_t n);
// The open scopes, outermost first.
void print_stack(std::FILE* out);
// The whole ring, one "depth name" line per entry; silently nothing when the
// file cannot be written.
void dump(const char* path);
// One "name count" line per counted name.
void dump_counts(const char* path);

} // namespace trace
