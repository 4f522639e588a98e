// The tester's texts: the difference block of a call that differs, the
// end-of-run summary, and the call logs, first-call watch and called-function
// list that work with or without testing.
#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/diff.h"
#include "diagnostics/output_file.h"
#include "diagnostics/tester.h"
#include "hardware/rounding.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"

namespace diff {

using detail::CallRecord;
using detail::kNativeLabel;
using detail::Tester;
using detail::tester;

namespace {

float as_float(uint32_t bits) { return std::bit_cast<float>(bits); }

uint32_t word_at(const uint8_t* memory, std::size_t offset) {
  uint32_t w;
  std::memcpy(&w, memory + offset, 4);
  return w;
}

// Adds a record to the list of the side now running: the shadow list while g_shadow is set, the
// native list otherwise. Returns null once that list holds kCallListMax records, so later calls
// are dropped. The pointer is good only until the next append to the same list, which may move the
// vector's storage.
CallRecord* append(const char* name, uint32_t address, const CallArgs& args) {
  Tester& t = tester();
  std::vector<CallRecord>& list = g_shadow != 0 ? t.shadow_calls : t.native_calls;
  if (list.size() >= detail::kCallListMax)
    return nullptr;
  CallRecord& r = list.emplace_back();
  r.name = name;
  r.address = address;
  r.has_arguments = 1;
  r.args = args;
  r.window_mask = 0;
  return &r;
}

// The two runs may keep their locals at different stack addresses, so unequal words still match
// when both lie in the stack window.
bool same_word(uint32_t a, uint32_t b) { return a == b || (detail::in_stack_window(a) && detail::in_stack_window(b)); }

// Keeps a recorded count within its array: -1 becomes 0, and 9 with a most of 4 becomes 4.
int clamp(int32_t n, int32_t most) { return n < 0 ? 0 : n > most ? most : n; }

// Compares only as many arguments as the native record n counts, so leftovers in unused registers
// make no difference. Integer and stack words go through same_word; float words must match bit for
// bit.
bool same_call(const CallRecord& m, const CallRecord& n) {
  if (m.name != n.name || m.address != n.address || m.has_arguments != n.has_arguments)
    return false;
  if (n.has_arguments == 0)
    return true;
  const int ints = clamp(n.args.int_count, 4);
  for (int i = 0; i < ints; ++i)
    if (!same_word(m.args.int_words[i], n.args.int_words[i]))
      return false;
  for (int i = 0; i < clamp(n.args.stack_count, 16); ++i)
    if (!same_word(m.args.stack_words[i], n.args.stack_words[i]))
      return false;
  for (int i = 0; i < clamp(n.args.float_count, 8); ++i)
    if (m.args.float_words[i] != n.args.float_words[i])
      return false;
  // A window is compared only when both sides captured it. The comparison is bytewise, so stack
  // addresses inside a window are not excused as they are in same_word.
  for (int i = 0; i < ints; ++i)
    if ((m.window_mask & n.window_mask & (1u << i)) != 0 && std::memcmp(m.windows[i], n.windows[i], 128) != 0)
      return false;
  return true;
}

// Takes the argument counts from native even for the machine code's record, so both lines show the
// same arguments. A record with address 0 is shown by its name.
void print_call(const char* side, std::size_t index, const CallRecord& r, const CallRecord& native) {
  std::fprintf(stderr, "      %s call %zu: ", side, index);
  if (r.address != 0)
    std::fprintf(stderr, "machine code at %08x", r.address);
  else
    std::fputs(r.name, stderr);
  const int ints = clamp(native.args.int_count, 4);
  if (r.has_arguments != 0) {
    for (int i = 0; i < ints; ++i)
      std::fprintf(stderr, " r%d=%08x", 4 + i, r.args.int_words[i]);
    for (int i = 0; i < clamp(native.args.float_count, 8); ++i)
      std::fprintf(stderr, " fr%d=%g", 4 + i, as_float(r.args.float_words[i]));
    for (int i = 0; i < clamp(native.args.stack_count, 16); ++i)
      std::fprintf(stderr, " stack%d=%08x", i, r.args.stack_words[i]);
  }
  std::fputc('\n', stderr);
  for (int i = 0; i < ints; ++i) {
    if ((r.window_mask & (1u << i)) == 0)
      continue;
    std::fprintf(stderr, "        at r%d:", 4 + i);
    for (int w = 0; w < 32; ++w)
      std::fprintf(stderr, " %08x", word_at(r.windows[i], 4 * w));
    std::fputc('\n', stderr);
  }
}

void print_flush(const char* side, const detail::Flush& f) {
  std::fprintf(stderr, "      %-12s %08x:", side, f.address);
  for (uint32_t w : f.words)
    std::fprintf(stderr, " %08x", w);
  std::fputc('\n', stderr);
}

} // namespace

namespace detail {

// Compares the machine code's saved state with the native state, which is still live in guest
// memory and cpu::xf, and returns the number of differences. All flush differences together count
// as one. With print it also writes the block, where the call lists are described but not counted.
std::size_t compare(bool print) {
  Tester& t = tester();
  const uint8_t* ram = guest::ram;
  const uint8_t* vram = guest::vram();
  // With t.sp at 0x8C00F400 this is 0xF400, so bytes 0x4000 to 0xF3FF are skipped. When t.sp is
  // not in main RAM it is 0x4000, and the two RAM ranges meet without a gap.
  const std::size_t stack_from =
      guest::in_main_ram(t.sp) ? (t.sp & 0xFFFFFCu) : 0x4000; // the stack below the call is not compared
  struct Range {
    const char* area;
    uint32_t guest;
    const uint8_t* machine;
    const uint8_t* native;
    std::size_t from, to;
  } ranges[] = {
      {"RAM", 0x8C000000u, t.shadow_ram.get(), ram, 0, 0x4000},
      {"RAM", 0x8C000000u, t.shadow_ram.get(), ram, std::max<std::size_t>(stack_from, 0x4000), kRamBytes},
      {"VRAM", 0xA4000000u, t.shadow_vram.get(), vram, 0, kVramBytes},
  };
  const bool flushes_differ = t.shadow_flushes != t.native_flushes;
  // The shadow run keeps both candidates, [0] for r0 and [1] for fr0; result_float picks the one
  // to compare.
  const uint32_t machine_result = static_cast<uint32_t>(t.result_float != 0 ? t.shadow_result[1] : t.shadow_result[0]);
  const bool result_differs = t.result_noted != 0 && machine_result != t.result;
  bool memory_same = true;
  for (const Range& r : ranges)
    memory_same = memory_same && std::memcmp(r.machine + r.from, r.native + r.from, r.to - r.from) == 0;
  const bool xf_same = std::memcmp(t.shadow_cpu.xf, cpu::xf, sizeof cpu::xf) == 0;
  // Unequal memory does not yet mean a difference: the words may all be stack addresses, so the
  // count below can still come to 0.
  if (!print && memory_same && xf_same && !flushes_differ && !result_differs)
    return 0;

  const Stats& s = t.stats[t.address];
  // Values are shown as the IEEE formats hold them, whatever the guest's
  // denormal mode.
  std::optional<orvel::sh4::NearestRounding> nearest;
  if (print)
    nearest.emplace();
  if (print) {
    std::fprintf(stderr,
                 "diff: %s (0x%08x) differs from the machine code at call %d, "
                 "frame %llu:\n",
                 s.name, t.address, s.conclusive + s.inconclusive, static_cast<unsigned long long>(hw::frames()));
    std::fprintf(stderr,
                 "    called with r4 %08x r5 %08x r6 %08x r7 %08x fr4 %g fr5 "
                 "%g fr6 %g fr7 %g\n",
                 t.args.int_words[0], t.args.int_words[1], t.args.int_words[2], t.args.int_words[3],
                 as_float(t.args.float_words[0]), as_float(t.args.float_words[1]), as_float(t.args.float_words[2]),
                 as_float(t.args.float_words[3]));
  }
  std::size_t count = 0, printed = 0;
  if (!memory_same) {
    for (const Range& r : ranges) {
      if (std::memcmp(r.machine + r.from, r.native + r.from, r.to - r.from) == 0)
        continue;
      for (std::size_t off = r.from; off < r.to; off += 4) {
        const uint32_t m = word_at(r.machine, off), n = word_at(r.native, off);
        if (m == n || (in_stack_window(m) && in_stack_window(n)))
          continue;
        ++count;
        // Only the first 12 words over all ranges are printed, while count goes on.
        if (print && printed < 12) {
          ++printed;
          std::fprintf(stderr, "    %s %08x: machine code %08x (%g), %s %08x (%g)\n", r.area,
                       r.guest + static_cast<uint32_t>(off), m, as_float(m), kNativeLabel, n, as_float(n));
        }
      }
    }
  }
  if (flushes_differ) {
    ++count;
    if (print) {
      const std::size_t shorter = std::min(t.shadow_flushes.size(), t.native_flushes.size());
      std::size_t first = 0;
      // When one list is the start of the other, first ends at the shorter length and only the
      // longer list has a flush to print: with 3 and 5 flushes it is 3.
      while (first < shorter && t.shadow_flushes[first] == t.native_flushes[first])
        ++first;
      std::fprintf(stderr,
                   "    TA: %zu flushes by the machine code, %zu by the %s, "
                   "the first different #%zu\n",
                   t.shadow_flushes.size(), t.native_flushes.size(), kNativeLabel, first);
      if (first < t.shadow_flushes.size())
        print_flush("machine code", t.shadow_flushes[first]);
      if (first < t.native_flushes.size())
        print_flush(kNativeLabel, t.native_flushes[first]);
    }
  }
  if (result_differs) {
    ++count;
    if (print)
      std::fprintf(stderr, "    %s: machine code %08x, %s %08x\n", t.result_float != 0 ? "fr0" : "r0", machine_result,
                   kNativeLabel, t.result);
  }
  // Compares bits, so 0 and -0 differ and a NaN equals an identical NaN, unlike in a float
  // comparison.
  for (int i = 0; i < 16; ++i) {
    if (std::bit_cast<uint32_t>(t.shadow_cpu.xf[i]) == std::bit_cast<uint32_t>(cpu::xf[i]))
      continue;
    ++count;
    // Index i holds register i ^ 1: entry 0 is xf1 and entry 1 is xf0.
    if (print)
      std::fprintf(stderr, "    xf%d: machine code %g, %s %g\n", i ^ 1, t.shadow_cpu.xf[i], kNativeLabel, cpu::xf[i]);
  }
  if (!print)
    return count;

  std::fprintf(stderr, "    %zu words differ\n", count);
  const std::vector<CallRecord>& m = t.shadow_calls;
  const std::vector<CallRecord>& n = t.native_calls;
  const std::size_t shorter = std::min(m.size(), n.size());
  std::size_t first = 0;
  while (first < shorter && same_call(m[first], n[first]))
    ++first;
  if (first == shorter) {
    if (m.size() == n.size())
      std::fprintf(stderr, "    the %zu calls are the same\n", m.size());
    else
      std::fprintf(stderr, "    the machine code makes %zu calls, the %s %zu\n", m.size(), kNativeLabel, n.size());
  } else {
    std::fprintf(stderr, "    the calls differ first at call %zu:\n", first);
    print_call("machine code", first, m[first], n[first]);
    print_call(kNativeLabel, first, n[first], n[first]);
  }
  return count;
}

} // namespace detail

void log_call(const char* name, const CallArgs& args) { append(name, 0, args); }

// Logs a call into machine code and keeps 128 bytes behind each of r4 to r7 that points into RAM.
// The bytes are copied now because they may change before compare runs.
void log_interpreted(uint32_t address, const CallArgs& args) {
  Tester& t = tester();
  // One entry uses up the flag, so later entries, recursive ones included, are logged.
  if (t.skip_interpreted != 0) {
    // The tested function's own entry into the interpreter.
    t.skip_interpreted = 0;
    return;
  }
  CallRecord* r = append("", address, args);
  if (r == nullptr)
    return;
  for (int i = 0; i < 4; ++i) {
    const uint32_t v = args.int_words[i];
    // 0xFFFF80 is the last offset with 128 bytes left in the 16 MB: 0xFFFF80 + 0x80 = 0x1000000. A
    // pointer nearer the end gets no window.
    if (detail::in_ram(v) && (v & 0xFFFFFF) <= 0xFFFF80u) {
      std::memcpy(r->windows[i], guest::ram + (v & 0xFFFFFF), 128);
      r->window_mask = static_cast<uint8_t>(r->window_mask | (1u << i));
    }
  }
}

void log_arguments(const char* name, const CallArgs& args) {
  orvel::sh4::NearestRounding nearest;
  std::fprintf(stderr,
               "call %s at frame %llu: r4 %08x r5 %08x r6 %08x r7 %08x fr4 %g "
               "fr5 %g fr6 %g fr7 %g\n",
               name, static_cast<unsigned long long>(hw::frames()), args.int_words[0], args.int_words[1],
               args.int_words[2], args.int_words[3], as_float(args.float_words[0]), as_float(args.float_words[1]),
               as_float(args.float_words[2]), as_float(args.float_words[3]));
}

// An address already watched, or one beyond kWatchMax, is ignored without a message. The frame -1
// means not called yet.
void watch(uint32_t address) {
  for (uint32_t i = 0; i < g_watch_count; ++i)
    if (g_watch_addresses[i] == address)
      return;
  if (g_watch_count >= kWatchMax)
    return;
  g_watch_addresses[g_watch_count] = address;
  g_watch_frames[g_watch_count] = -1;
  ++g_watch_count;
}

// Only the first call is recorded and printed, since later ones find a frame other than -1.
void note_call(uint32_t address) {
  for (uint32_t i = 0; i < g_watch_count && i < kWatchMax; ++i) {
    if (g_watch_addresses[i] != address || g_watch_frames[i] != -1)
      continue;
    g_watch_frames[i] = static_cast<int64_t>(hw::frames());
    std::fprintf(stderr, "first call of 0x%08x at frame %llu\n", address,
                 static_cast<unsigned long long>(hw::frames()));
  }
}

// Gives -1 both for an address not yet called and for one not watched.
int64_t first_call(uint32_t address) {
  for (uint32_t i = 0; i < g_watch_count && i < kWatchMax; ++i)
    if (g_watch_addresses[i] == address)
      return g_watch_frames[i];
  return -1;
}

// Calls made while g_shadow is set are left out, so the counts are those of the native side.
void note_called(uint32_t address, const char* name) {
  if (g_shadow != 0)
    return;
  // An existing entry keeps its first name and frame; a new one starts at 0 calls and the
  // increment makes it 1.
  auto [it, made] = g_called_functions.try_emplace(address, Called{name, hw::frames(), 0});
  ++it->second.calls;
}

void write_called() {
  const char* path = tester().called_path;
  if (path == nullptr)
    return;
  detail::OutputFile file(path);
  if (file.get() == nullptr) {
    std::fprintf(stderr, "SORVANE_CALLED: cannot write %s\n", path);
    return;
  }
  std::vector<uint32_t> addresses;
  addresses.reserve(g_called_functions.size());
  for (const auto& [a, c] : g_called_functions)
    addresses.push_back(a);
  std::sort(addresses.begin(), addresses.end());
  for (uint32_t a : addresses) {
    const Called& c = g_called_functions.at(a);
    std::fprintf(file.get(), "%08x %s %llu %llu\n", a, c.name, static_cast<unsigned long long>(c.first_frame),
                 static_cast<unsigned long long>(c.calls));
  }
  // Earlier write errors surface here, because commit checks the stream's error state before it
  // renames.
  if (!file.commit())
    std::fprintf(stderr, "SORVANE_CALLED: cannot write %s\n", path);
}

// Each function goes into the first group that fits, so the order of the tests matters: one with
// both differing and matching calls is differing, and one with no difference and a conclusive call
// matches, even when other calls were inconclusive. Nothing is printed while g_on is 0.
void report(std::FILE* out) {
  if (g_on == 0)
    return;
  int match = 0, differ = 0, inconclusive = 0;
  std::string registers;
  std::map<std::string, int> reasons;
  std::vector<std::string> nested;
  for (const auto& [address, s] : tester().stats) {
    const char* name = s.name != nullptr ? s.name : "?";
    // These are listed by name only and stay out of the differ count.
    if (s.differs != 0 && s.differs_registers != 0)
      registers += std::string(" ") + name;
    else if (s.differs != 0)
      ++differ;
    else if (s.conclusive > 0)
      ++match;
    else if (s.reason != nullptr)
      ++reasons[s.reason];
    else if (s.inconclusive > 0)
      ++inconclusive;
    else if (s.nested != 0)
      nested.emplace_back(name);
  }
  std::fprintf(out,
               "diff: %d functions match the machine code, %d differ, %d only "
               "inconclusive\n",
               match, differ, inconclusive);
  if (!registers.empty())
    std::fprintf(out, "  differ, but access registers:%s\n", registers.c_str());
  for (const auto& [reason, count] : reasons)
    std::fprintf(out, "  %d not tested: the machine code %s\n", count, reason.c_str());
  if (!nested.empty()) {
    std::sort(nested.begin(), nested.end());
    std::fprintf(out, "  %zu not tested: called only inside tested calls:", nested.size());
    for (const std::string& n : nested)
      std::fprintf(out, " %s", n.c_str());
    std::fputc('\n', out);
  }
}

} // namespace diff
