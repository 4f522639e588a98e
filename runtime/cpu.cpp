/*
 * Applies writes to the SH-4 status and floating-point control registers, with their side effects,
 * and keeps diagnostics about them. A status write may be logged, enters a ring when it changes
 * the interrupt mask, and charges time when the mask drops. Reads of registers without a value are
 * counted by function and register name. Both records live in function-local statics for the whole
 * run, and the report functions print them without clearing them.
 */
#include "runtime/cpu.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "diagnostics/trace.h"
#include "hardware/rounding.h"
#include "runtime/hw.h"
#include "runtime/variables.h"

namespace cpu {

namespace {

struct Field {
  std::string_view name;
  uint32_t shift;
  uint32_t width;
};

constexpr Field kSrFields[] = {{"T", 0, 1},   {"S", 1, 1},   {"IMASK", 4, 4}, {"Q", 8, 1},  {"M", 9, 1},
                               {"FD", 15, 1}, {"BL", 28, 1}, {"RB", 29, 1},   {"MD", 30, 1}};
constexpr Field kFpscrFields[] = {{"RM", 0, 2},  {"FLAG", 2, 5}, {"ENABLE", 7, 5}, {"CAUSE", 12, 6},
                                  {"DN", 18, 1}, {"PR", 19, 1},  {"SZ", 20, 1},    {"FR", 21, 1}};

template <std::size_t N> uint32_t field(const Field (&table)[N], uint32_t word, std::string_view name) {
  // A name missing from the table gives 0, the same as a field that is clear. The width must stay
  // below 32 for the shift.
  for (const Field& f : table)
    if (f.name == name)
      return (word >> f.shift) & ((1u << f.width) - 1);
  return 0;
}

std::map<std::string, uint64_t>& unknown_counts() {
  static std::map<std::string, uint64_t> counts;
  return counts;
}

// Only the pointer to the function's name is kept, so its text must outlive the ring.
struct MaskChange {
  uint32_t from;
  uint32_t to;
  const char* function;
};

// count is the total of changes ever made, and count % 32 is the slot written next, so the newest
// 32 survive.
struct MaskRing {
  MaskChange slots[32] = {};
  uint64_t count = 0;
};

MaskRing& mask_ring() {
  static MaskRing ring;
  return ring;
}

uint64_t interrupt_log_threshold() {
  // The environment is read at the first call only; later changes to the variable have no effect.
  static const uint64_t threshold = interrupt_log_from(std::getenv(variables::kLogInterrupts));
  return threshold;
}

} // namespace

void set_sr(uint32_t value) {
  const uint32_t old_mask = (sr >> 4) & 0xF;
  const uint32_t new_mask = (value >> 4) & 0xF;
  if (log_interrupts())
    std::fprintf(stderr, "SR %08x -> %08x after entering %s\n", sr, value, trace::current());
  if (old_mask != new_mask) {
    MaskRing& ring = mask_ring();
    ring.slots[ring.count % 32] = {old_mask, new_mask, trace::current()};
    ++ring.count;
  }
  // The mask keeps exactly the bits listed in kSrFields. The store comes before the tick, so
  // whatever runs from there reads the new interrupt mask.
  sr = value & 0x700083F3;
  if (new_mask < old_mask)
    hw::tick(50);
}

void set_gbr(uint32_t value) { gbr = value; }
void set_vbr(uint32_t value) { vbr = value; }

void set_fpscr(uint32_t value) {
  fpscr = value & 0x3FFFFF;
  // The host's rounding mode must follow every change, or host float arithmetic would round
  // differently from the emulated setting.
  orvel::sh4::set_host_rounding(orvel::sh4::rounding_flags(value));
}

uint32_t sr_field(std::string_view name) { return field(kSrFields, sr, name); }
uint32_t fpscr_field(std::string_view name) { return field(kFpscrFields, fpscr, name); }

uint32_t unknown(const char* function, const char* register_name) {
  ++unknown_counts()[std::string(function) + " " + register_name];
  return 0;
}

void report_unknowns(std::FILE* out, std::size_t count) {
  const auto& counts = unknown_counts();
  std::fprintf(out, "registers read without a value: %zu distinct\n", counts.size());
  // The rows point at the map's own keys, which stay in place while nothing is erased.
  std::vector<std::pair<const std::string*, uint64_t>> rows;
  for (const auto& [key, n] : counts)
    rows.emplace_back(&key, n);
  // Highest count first; equal counts go by name in descending order, which keeps the report's
  // order fixed.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    if (a.second != b.second)
      return a.second > b.second;
    return *a.first > *b.first;
  });
  for (std::size_t i = 0; i < rows.size() && i < count; ++i)
    std::fprintf(out, "  %8llu  %s\n", static_cast<unsigned long long>(rows[i].second), rows[i].first->c_str());
}

void report_mask_changes(std::FILE* out) {
  const MaskRing& ring = mask_ring();
  std::fprintf(out, "last changes of the interrupt mask:\n");
  const uint64_t shown = std::min<uint64_t>(32, ring.count);
  // Prints oldest first: after 40 changes, n runs from 8 to 39, starting at slot 8.
  for (uint64_t n = ring.count - shown; n < ring.count; ++n) {
    const MaskChange& c = ring.slots[n % 32];
    std::fprintf(out, "  %u -> %u after entering %s\n", c.from, c.to, c.function);
  }
}

bool log_interrupts() { return hw::frames() >= interrupt_log_threshold(); }

// Base 0 accepts prefixes, so 0x10 means 16 and 010 means 8.
uint64_t interrupt_log_from(const char* text) { return text ? std::strtoull(text, nullptr, 0) : UINT64_MAX; }

} // namespace cpu

uint32_t cpu_unknown_word(const char* function) { return cpu::unknown(function, "result"); }
