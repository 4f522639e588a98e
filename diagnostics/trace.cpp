/*
 * Keeps the history of entered functions and prints it on request, with optional entry counts and
 * a watch for words that stop holding a pointer. g_entries counts every entry and its low 16 bits
 * pick the ring slot, so older entries are overwritten. g_depth may exceed the stack's size, and
 * readers of the stack have to limit it. init takes the settings from the environment at program
 * start and can be called again.
 */
#include "diagnostics/trace.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "diagnostics/output_file.h"
#include "runtime/exceptions.h"
#include "runtime/guest.h"
#include "runtime/variables.h"

namespace trace {

namespace {

// The pointer watch: up to 64 words from g_watch_base.
constexpr uint32_t kWatchWords = 64;
uint32_t watch_count = 0;
uint8_t watch_reported = 0;
// Zero is not a pointer, so the first look at a word only stores its value and reports nothing.
uint32_t watch_last[kWatchWords] = {};

// Main RAM in any mirror, or the store-queue window.
bool is_pointer(uint32_t v) { return ((v >> 24) & 0x1F) == 0x0C || (v >> 25) == 0x70; }

struct Init {
  Init() { init(); }
} init_once;

} // namespace

// Built on first use, so it is ready even during static initialisation. The key is the address of
// the name, not its text: equal names at two addresses are counted apart.
std::map<const char*, uint64_t>& counts() {
  static std::map<const char*, uint64_t> map;
  return map;
}

// Resets the settings and the watch but leaves the ring, the stack and the counts as they are.
void init() {
  counting = std::getenv(variables::kCountFile) != nullptr ? 1 : 0;
  g_watch_base = 0;
  watch_count = 0;
  watch_reported = 0;
  for (uint32_t& w : watch_last)
    w = 0;
  const char* spec = std::getenv(variables::kWatchPointers);
  if (spec == nullptr)
    return;
  char* end = nullptr;
  errno = 0;
  // Base 0 accepts hexadecimal with 0x as well as decimal.
  const unsigned long long base = std::strtoull(spec, &end, 0);
  uint64_t count = 1;
  if (end != nullptr && *end == ',')
    count = std::strtoull(end + 1, nullptr, 0);
  g_watch_base = static_cast<uint32_t>(base);
  // Limited before narrowing, so a count of 4294967297 becomes 64 and not 1.
  watch_count = count > kWatchWords ? kWatchWords : static_cast<uint32_t>(count);
}

namespace detail {

void count(const char* name) { ++counts()[name]; }

void watch_pointers(const char* name, const char* when) {
  if (watch_count == 0 || watch_reported != 0)
    return;
  for (uint32_t i = 0; i < watch_count && watch_reported == 0; ++i) {
    const uint32_t address = g_watch_base + 4 * i;
    const uint32_t value = guest::read32(address);
    // Only a change from pointer to non-pointer counts; one pointer replacing another is just
    // stored.
    if (is_pointer(watch_last[i]) && !is_pointer(value)) {
      watch_reported = 1;
      std::fprintf(stderr, "watch: %08x went from %08x to %08x %s %s\n", address, watch_last[i], value, when, name);
      print(stderr, 48);
    }
    watch_last[i] = value;
  }
}

// An exception leaving a noexcept function ends the program, so the abort that a device read can
// raise is caught here.
void watch_on_leaving(const char* name) noexcept {
  try {
    watch_pointers(name, "after leaving");
  } catch (const diff::Abort&) {
    // The run's access count stays past its limit (or its time is still over),
    // so the next access of the machine code abandons it all the same.
  }
}

} // namespace detail

// The cast wraps the index: after 65537 entries the newest is in slot 0.
const char* current() { return g_entries == 0 ? "?" : g_ring[static_cast<uint16_t>(g_entries - 1)].name; }

// Beyond the stack's size the names are not stored, so the deepest stored one is given.
const char* innermost() {
  if (g_depth < 1)
    return "(none)";
  return g_stack[g_depth <= kStackSize ? g_depth - 1 : kStackSize - 1];
}

void print(std::FILE* out, std::size_t n) {
  const uint64_t m = n < g_entries ? n : g_entries;
  std::fprintf(out, "last %zu of %zu functions entered:\n", static_cast<std::size_t>(m),
               static_cast<std::size_t>(g_entries));
  // k counts from the first entry ever made. n should not exceed the ring's size, as slots repeat
  // after that.
  for (uint64_t k = g_entries - m; k < g_entries; ++k) {
    const RingEntry& e = g_ring[static_cast<uint16_t>(k)];
    std::fprintf(out, "  %*s%s\n", e.depth < 40 ? e.depth : 40, "", e.name);
  }
}

void print_stack(std::FILE* out) {
  std::fputs("functions active now, outermost first:\n", out);
  for (int32_t i = 0; i < g_depth && i < kStackSize; ++i)
    std::fprintf(out, "  %*s%s\n", i < 40 ? i : 40, "", g_stack[i]);
}

void dump(const char* path) {
  diff::detail::OutputFile file(path);
  std::FILE* f = file.get();
  if (f == nullptr)
    return;
  const uint64_t first = g_entries > kRingSize ? g_entries - kRingSize : 0;
  for (uint64_t k = first; k < g_entries; ++k) {
    const RingEntry& e = g_ring[static_cast<uint16_t>(k)];
    std::fprintf(f, "%d %s\n", e.depth, e.name);
  }
  file.commit();
}

void dump_counts(const char* path) {
  diff::detail::OutputFile file(path);
  std::FILE* f = file.get();
  if (f == nullptr)
    return;
  for (const auto& [name, n] : counts())
    std::fprintf(f, "%s %llu\n", name, static_cast<unsigned long long>(n));
  file.commit();
}

} // namespace trace

namespace trace::detail {

void entry_limit_reached(const char* name) {
  // Lifted before the throw, so that scopes entered afterwards do not stop the run again.
  g_entry_limit = UINT64_MAX;
  throw StopRun(std::string("trace: the scope limit was reached entering ") + name +
                " (a loop in carried code that does not end?)");
}

} // namespace trace::detail
