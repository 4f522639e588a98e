// One interpreter run: set-up from a CallArgs, the fetch-execute loop with its
// clock cadence, calls out of interpreted code, and the profile outputs.
#include "bridge/interpreter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bridge/decode.h"
#include "bridge/dispatch.h"
#include "bridge/guest_access.h"
#include "bridge/tables.h"
#include "diagnostics/diff.h"
#include "diagnostics/trace.h"
#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "runtime/variables.h"

namespace sh4 {

namespace {

using guest::kImageStart;
constexpr uint32_t kHistogramBytes = 0xF0000;
constexpr uint64_t kSelfTestLimit = 1000000;

State* g_active = nullptr;
bool g_self_test = false;

// Set up before main, from the environment at program start.
struct ProfileSetup {
  bool profile = std::getenv(variables::kSh4Profile) != nullptr;
  std::vector<uint64_t> histogram =
      std::vector<uint64_t>(std::getenv(variables::kSh4Pcs) != nullptr ? kHistogramBytes / 2 : 0);
};
ProfileSetup g_setup;

bool interpret_all_flag() {
  static const bool on = std::getenv(variables::kInterpretAll) != nullptr;
  return on;
}

// Restores the active state however the loop ends.
class ActiveScope {
public:
  explicit ActiveScope(State& s) : saved_(g_active), saved_depth_(g_run_trace_depth) {
    g_active = &s;
    g_run_trace_depth = trace::g_depth;
  }
  ~ActiveScope() {
    g_active = saved_;
    g_run_trace_depth = saved_depth_;
  }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;

private:
  State* saved_;
  int32_t saved_depth_;
};

class StackScope {
public:
  explicit StackScope(uint32_t sp) : saved_(guest::sp) { guest::sp = sp; }
  ~StackScope() { guest::sp = saved_; }
  StackScope(const StackScope&) = delete;
  StackScope& operator=(const StackScope&) = delete;

private:
  uint32_t saved_;
};

bool testing_calls() { return diff::g_shadow != 0 || diff::g_testing != 0; }

void loop(State& s) {
  uint64_t* histogram = g_setup.histogram.empty() ? nullptr : g_setup.histogram.data();
  ActiveScope active(s);
  if (histogram != nullptr || g_self_test)
    detail::run_loop<true>(s, histogram, g_self_test, kSelfTestLimit);
  else
    detail::run_loop<false>(s, nullptr, false, 0);
}

} // namespace

void detail::clock_step(State& s) {
  {
    StackScope stack(s.r[15]);
    hw::tick(256);
  }
  if (diff::g_shadow != 0)
    diff::count_access();
}

// Whether a call out leaves the interpreter, remembered per target: the tables
// it depends on are fixed once the dispatch table is built.
bool detail::native_target(uint32_t target) {
  // Interpret-all mode also depends on where the program image ends.
  struct Entry {
    uint32_t address;
    uint32_t generation; // 0: empty
    uint32_t image_end;
    bool native;
  };
  static Entry cache[1024] = {};
  const uint32_t generation = bridge::dispatch_generation();
  Entry& e = cache[(target >> 1) & 1023];
  if (e.generation != generation || e.address != target || e.image_end != guest::image_end)
    e = {target, generation, guest::image_end, guest::native(target)};
  return e.native;
}

namespace {

CallResult result_of(const State& s) { return {s.r[0] | uint64_t{s.r[1]} << 32, s.fr[0] | uint64_t{s.fr[1]} << 32}; }

// The words of a call out: r4-r7, FR4-FR11 and the sixteen words at r15.
CallArgs outgoing(const State& s) {
  CallArgs a;
  std::memset(&a, 0, sizeof a);
  std::memcpy(a.int_words, &s.r[4], sizeof a.int_words);
  std::memcpy(a.float_words, &s.fr[4], sizeof a.float_words);
  for (uint32_t i = 0; i < 16; ++i)
    a.stack_words[i] = guest::load32_at(s.r[15] + 4 * i);
  return a;
}

} // namespace

bool interpret_all() { return interpret_all_flag(); }

bool interpreted(uint32_t address) {
  if (!interpret_all_flag())
    return bridge::contains(bridge::kInterpreted, bridge::kInterpretedCount, address);
  const uint32_t a = guest::normalise(address);
  if (a < kImageStart || a >= guest::image_end)
    return false;
  return !bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, a);
}

CallResult run(uint32_t address, const CallArgs& args) {
  if (testing_calls())
    diff::log_interpreted(address, args);
  State s;
  std::memset(&s, 0, sizeof s);
  std::memcpy(&s.r[4], args.int_words, sizeof args.int_words);
  for (uint32_t n = 8; n <= 14; ++n)
    s.r[n] = (args.explicit_mask >> n & 1) != 0 ? args.explicit_regs[n] : cpu::ctx[n];
  std::memcpy(&s.fr[4], args.float_words, sizeof args.float_words);
  s.fpscr = cpu::fpscr & 0xFFCFFFFFu;
  // A stack count outside 0-16 comes from a caller that did not zero-fill the
  // record; at most sixteen words exist to copy.
  const uint32_t stack_count = static_cast<uint32_t>(std::clamp(args.stack_count, 0, 16));
  s.r[15] = (guest::sp & ~7u) - 4 * stack_count - 256;
  const uint32_t words = args.all_stack != 0 ? 16 : stack_count;
  for (uint32_t i = 0; i < words; ++i)
    guest::store32_at(s.r[15] + 4 * i, args.stack_words[i]);
  s.pc = address;
  s.pr = kReturnSentinel;
  loop(s);
  if (g_setup.profile) {
    ProfileEntry& e = profile()[address];
    e.calls += 1;
    e.instructions += s.count;
  }
  return result_of(s);
}

CallResult run_regs(uint32_t address, const uint32_t (&r)[16], const float (&fr)[16]) {
  State s;
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.r, r, sizeof s.r);
  std::memcpy(s.fr, fr, sizeof s.fr);
  s.fpscr = cpu::fpscr & 0xFFCFFFFFu;
  s.pc = address;
  s.pr = kReturnSentinel;
  struct SelfTest {
    SelfTest() { g_self_test = true; }
    ~SelfTest() { g_self_test = false; }
  } flag;
  loop(s);
  return result_of(s);
}

void call_from_interpreter(State& s, uint32_t from, uint32_t target, bool leaves, bool links) {
  record_branch(from, target);
  const uint16_t slot = fetch(from + 2);
  if (links)
    s.pr = from + 4;
  detail::g_handlers[slot](s, slot, from + 2);
  if (!leaves) {
    s.pc = target;
    return;
  }
  if (diff::g_watch_count != 0)
    diff::note_call(target);
  if (testing_calls() && target <= 0x8C030FFFu && interpreted(target)) {
    CallArgs a = outgoing(s);
    // The counts of the row found by lower bound; past the last row (only in
    // interpret-all mode) the whole register set.
    const uint32_t* row =
        bridge::lower_bound(bridge::kInterpreted, bridge::kInterpretedCount, target, [](uint32_t v) { return v; });
    const std::size_t index = static_cast<std::size_t>(row - bridge::kInterpreted);
    const bridge::InterpretedArgs counts =
        index < bridge::kInterpretedCount ? bridge::interpreted_args()[index] : bridge::InterpretedArgs{4, 8, 0};
    a.int_count = counts.int_count;
    a.float_count = counts.float_count;
    a.stack_count = counts.stack_count;
    diff::log_interpreted(target, a);
  }
  if (detail::native_target(target)) {
    CallArgs a = outgoing(s);
    a.int_count = 4;
    a.float_count = 8;
    a.stack_count = 16;
    CallResult r;
    {
      StackScope stack(s.r[15]);
      std::memcpy(&cpu::ctx[8], &s.r[8], 7 * sizeof(uint32_t));
      r = guest::call(target, a);
    }
    s.r[0] = r.r0();
    s.r[1] = r.r1();
    s.fr[0] = r.fr0();
    s.fr[1] = r.fr1();
    // A JMP to a host function is a tail call: back to this function's caller.
    s.pc = links ? from + 4 : s.pr;
    return;
  }
  s.pc = target;
}

uint32_t active_stack() { return g_active != nullptr ? g_active->r[15] : 0xFFFFFFFFu; }

void report(std::FILE* out) {
  if (g_active == nullptr)
    return;
  std::fprintf(out, "sh4: interpreting at %08x (pr %08x, r15 %08x, %llu instructions in this call)\n", g_active->pc,
               g_active->pr, g_active->r[15], static_cast<unsigned long long>(g_active->count));
}

std::map<uint32_t, ProfileEntry>& profile() {
  static std::map<uint32_t, ProfileEntry> entries;
  return entries;
}

void report_profile(std::FILE* out) {
  // The histogram exists because the variable was set at start; it may have
  // been removed from the environment since.
  const char* pcs = std::getenv(variables::kSh4Pcs);
  if (!g_setup.histogram.empty() && pcs != nullptr) {
    if (std::FILE* f = std::fopen(pcs, "w")) {
      for (std::size_t i = 0; i < g_setup.histogram.size(); ++i)
        if (g_setup.histogram[i] != 0)
          std::fprintf(f, "%08x %llu\n", static_cast<uint32_t>(kImageStart + 2 * i),
                       static_cast<unsigned long long>(g_setup.histogram[i]));
      std::fclose(f);
    }
  }
  if (!g_setup.profile)
    return;
  struct Row {
    uint32_t address;
    ProfileEntry e;
  };
  std::vector<Row> rows;
  uint64_t total = 0;
  for (const auto& [address, e] : profile()) {
    rows.push_back({address, e});
    total += e.instructions;
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.e.instructions > b.e.instructions; });
  std::fprintf(out, "interpreted instructions by function called from C++ (%llu in all):\n",
               static_cast<unsigned long long>(total));
  for (std::size_t i = 0; i < rows.size() && i < 40; ++i)
    std::fprintf(out, "  %08x %12llu instructions in %10llu calls\n", rows[i].address,
                 static_cast<unsigned long long>(rows[i].e.instructions),
                 static_cast<unsigned long long>(rows[i].e.calls));
}

} // namespace sh4
