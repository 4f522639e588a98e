/*
 * Tests a call by running it twice from one machine state, first as machine code on the
 * interpreter, then as the native body. The entry hook asks begin whether to test, shadow runs the
 * machine code, keeps its outcome and rolls the machine back, and finish judges the native outcome
 * when the function leaves. One Tester object and the global flags carry the state between these
 * steps, so their order matters. Only one test is open at a time; carried functions called
 * meanwhile are logged, not tested.
 */
#include "diagnostics/diff.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "bridge/call.h"
#include "bridge/interpreter.h"
#include "diagnostics/hooks.h"
#include "diagnostics/tester.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/variables.h"

namespace diff {

namespace {
// Where the program image starts; the run-time core loads it there.
using guest::kImageStart;
} // namespace

uint8_t g_on = 0;
uint32_t g_shadow = 0;
uint8_t g_testing = 0;
uint64_t g_hw_accesses = 0;
uint8_t g_hold = 0;
uint64_t g_hold_from = 0;
uint32_t g_watch_count = 0;
uint32_t g_watch_addresses[kWatchMax] = {};
int64_t g_watch_frames[kWatchMax] = {};
uint32_t g_log_count = 0;
uint32_t g_log_addresses[kWatchMax] = {};
uint8_t g_called = 0;
std::unordered_map<uint32_t, Called> g_called_functions;

namespace detail {

namespace {

constexpr const char* kOwnStateReason = "cannot see the port's state that the native answers from";
constexpr const char* kEventReason = "meets a hardware event at every call";
// count_access gives up on the access after this many, the 100001st.
constexpr uint64_t kPollLimit = 100000;

// Numbers in the usual notations, separated by commas or spaces, up to the
// first entry that is not a number.
std::vector<uint32_t> read_list(const char* text, std::size_t limit) {
  // Base 0 lets strtoull take decimal, 0x hexadecimal and octal with a leading 0. "0x10, 16 x 5"
  // yields 16 and 16: at "x" no digits are consumed, end equals p and the loop stops.
  std::vector<uint32_t> out;
  if (text == nullptr)
    return out;
  const char* p = text;
  while (out.size() < limit) {
    while (*p == ',' || *p == ' ')
      ++p;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(p, &end, 0);
    if (end == p)
      break;
    out.push_back(static_cast<uint32_t>(v));
    p = end;
  }
  return out;
}

// Interrupts taken, scheduler runs and video events: anything that can change
// the machine behind a test's back.
uint64_t hardware_events() {
  // Callers only compare two readings for equality, so the sum is enough and no counter needs to
  // be kept apart.
  const hw::Stats& s = hw::stats();
  return s.interrupts + s.scheduler_runs + s.video_events;
}

// guest::sp is not part of this set; ShadowRun saves and restores it separately.
void save_cpu(CpuState& c) {
  std::memcpy(c.xf, cpu::xf, sizeof c.xf);
  c.sr = cpu::sr;
  c.gbr = cpu::gbr;
  c.fpul = cpu::fpul;
  c.fpscr = cpu::fpscr;
  c.macl = cpu::macl;
  c.mach = cpu::mach;
}

void restore_cpu(const CpuState& c) {
  std::memcpy(cpu::xf, c.xf, sizeof c.xf);
  cpu::sr = c.sr;
  cpu::gbr = c.gbr;
  cpu::fpul = c.fpul;
  cpu::set_fpscr(c.fpscr);
  cpu::macl = c.macl;
  cpu::mach = c.mach;
}

// One machine-code run: takes the snapshot, and on every way out (a return,
// diff::Abort or any other exception) restores the machine, diff::g_shadow and
// guest::sp, so that the native body starts from exactly the same state.
class ShadowRun {
public:
  // The buffers must already exist, which is why shadow calls reserve() first. The snapshot is
  // complete before g_shadow goes up, and the call and flush lists of both sides are emptied so
  // that they describe this test alone.
  explicit ShadowRun(Tester& t) : t_(t) {
    save_cpu(saved_);
    std::memcpy(t.snap_ram.get(), guest::ram, kRamBytes);
    std::memcpy(t.snap_vram.get(), guest::vram(), kVramBytes);
    std::memcpy(t.snap_aram.get(), guest::aram(), kAramBytes);
    std::memcpy(t.snap_queues, guest::store_queues(), sizeof t.snap_queues);
    sp_ = guest::sp;
    t.shadow_calls.clear();
    t.native_calls.clear();
    t.shadow_flushes.clear();
    t.native_flushes.clear();
    ++g_shadow;
    t.shadow_accesses = 0;
    t.shadow_started = std::chrono::steady_clock::now();
    t.skip_interpreted = 1;
  }

  // The run is over: the code that follows is the native side again.
  void end() {
    // shadow calls end() itself and the destructor calls it again; the flag makes the second call
    // do nothing, otherwise the unsigned g_shadow would be decremented twice and wrap.
    if (running_) {
      running_ = false;
      --g_shadow;
      guest::sp = sp_;
      t_.skip_interpreted = 0;
    }
  }

  // Memory and registers keep the machine code's results until this point, so anything worth
  // comparing has to be copied out before the object goes out of scope.
  ~ShadowRun() {
    end();
    restore_cpu(saved_);
    std::memcpy(guest::ram, t_.snap_ram.get(), kRamBytes);
    std::memcpy(guest::vram(), t_.snap_vram.get(), kVramBytes);
    std::memcpy(guest::aram(), t_.snap_aram.get(), kAramBytes);
    std::memcpy(guest::store_queues(), t_.snap_queues, sizeof t_.snap_queues);
  }

  ShadowRun(const ShadowRun&) = delete;
  ShadowRun& operator=(const ShadowRun&) = delete;

private:
  Tester& t_;
  CpuState saved_;
  uint32_t sp_ = 0;
  bool running_ = true;
};

struct Init {
  Init() { diff::init(); }
};

} // namespace

void Tester::reserve() {
  // snap_ram stands for all the buffers: once it is set the others are too, so repeated calls cost
  // one test.
  if (snap_ram)
    return;
  snap_ram = std::make_unique<uint8_t[]>(kRamBytes);
  snap_vram = std::make_unique<uint8_t[]>(kVramBytes);
  snap_aram = std::make_unique<uint8_t[]>(kAramBytes);
  shadow_ram = std::make_unique<uint8_t[]>(kRamBytes);
  shadow_vram = std::make_unique<uint8_t[]>(kVramBytes);
  shadow_calls.reserve(kCallListMax);
  native_calls.reserve(kCallListMax);
}

// A local static is built on first use, so init() can rely on it even while globals are still
// being constructed.
Tester& tester() {
  static Tester t;
  return t;
}

uint32_t address_of(const void* host) { return guest::address_of(host); }

// count must not exceed kMaxWords, the size of the local array.
void place(uint32_t address, const Word* words, int count, CallArgs& args) {
  ArgWord placed[kMaxWords];
  for (int i = 0; i < count; ++i)
    placed[i] = ArgWord{words[i].value, words[i].is_float, words[i].wide};
  guest::place(address, placed, count, args);
}

// Returns 1 only when a test was opened, and that value is what later makes finish_on_exit close
// it. The watch, the called list and the argument log come first because they work with testing
// off as well.
uint8_t enter(const char* name, uint32_t address, BuildWords build, const void* arguments) {
  if (g_watch_count != 0)
    note_call(address);
  if (g_called == 1)
    note_called(address, name);
  Word words[kMaxWords];
  for (uint32_t i = 0; i < g_log_count && i < kWatchMax; ++i) {
    if (g_log_addresses[i] != address)
      continue;
    CallArgs args{};
    place(address, words, build(arguments, words), args);
    log_arguments(name, args);
    // An address listed twice is still logged once per call.
    break;
  }
  if (g_on != 1)
    return 0;
  // No second test may start here, since the snapshot buffers and the Tester serve one test only.
  // In a shadow run the call also counts as an access, so machine code looping over native calls
  // reaches the same limits.
  if (g_shadow != 0 || (g_testing & 1) != 0) {
    // Called by machine code of a shadow run, or inside a tested native body.
    if (g_shadow != 0)
      count_access();
    else
      note_nested(address, name);
    CallArgs args{};
    place(address, words, build(arguments, words), args);
    log_call(name, args);
    return 0;
  }
  if (!begin(address))
    return 0;
  CallArgs args{};
  place(address, words, build(arguments, words), args);
  // The words beyond the placed ones are whatever the caller's frame holds on
  // the guest stack: the machine code may read them.
  for (int32_t j = std::max(args.stack_count, 0); j < 16; ++j)
    args.stack_words[j] = guest::read32(guest::sp + 4 * static_cast<uint32_t>(j));
  // The SH-4 calling convention has four integer and eight float argument registers; all are
  // declared in use, however few the function's own list fills.
  args.int_count = 4;
  args.float_count = 8;
  args.all_stack = 1;
  return shadow(address, name, args) ? 1 : 0;
}

} // namespace detail

using detail::Tester;
using detail::tester;

void init() {
  Tester& t = tester();
  t.stats.clear();
  t.pending = 0;
  g_on = 0;
  g_testing = 0;
  g_hold = 0;
  t.tests_per_function = 1;
  t.verbose = false;
  t.only.clear();
  t.from_frame = 0;
  // Being set is what turns testing on; the value only gives the number of tests.
  if (const char* on = std::getenv(variables::kDiff)) {
    g_on = 1;
    // A decimal count; a value too large for the counters saturates rather
    // than wrapping into a small or negative one.
    const long long n = std::strtoll(on, nullptr, 10);
    // Text without a number, 0 and negative values all give one test; 3 gives three.
    t.tests_per_function = n < 2 ? 1 : n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
    t.verbose = std::getenv(variables::kDiffVerbose) != nullptr;
    t.only = detail::read_list(std::getenv(variables::kDiffOnly), SIZE_MAX);
    const std::vector<uint32_t> from = detail::read_list(std::getenv(variables::kDiffFrom), 1);
    t.from_frame = from.empty() ? 0 : from[0];
    t.reserve();
  }
  const std::vector<uint32_t> logged = detail::read_list(std::getenv(variables::kLogCalls), kWatchMax);
  g_log_count = static_cast<uint32_t>(logged.size());
  // The list was read with a limit of kWatchMax, so it fits the array.
  std::copy(logged.begin(), logged.end(), g_log_addresses);
  g_watch_count = 0;
  for (uint32_t a : detail::read_list(std::getenv(variables::kWatchCalls), SIZE_MAX))
    watch(a);
  t.called_path = std::getenv(variables::kCalled);
  g_called = t.called_path != nullptr ? 1 : 0;
  g_called_functions.clear();
  t.started = std::chrono::steady_clock::now();
}

namespace {
// Runs init() before main. It has to stay below g_called_functions, which init() clears: globals
// of one file are constructed in the order of their definitions.
detail::Init init_once;
}

bool begin(uint32_t address) {
  Tester& t = tester();
  if (t.pending != 0 || g_shadow != 0)
    return false;
  // Only main RAM from the program's load address on holds machine code to
  // compare with (the image, and the twins a test loads past its end); a
  // carried function at an address outside it, such as the placeholder
  // block in area 2, has none.
  if (const uint32_t a = guest::normalise(address); a < kImageStart || !guest::in_main_ram(a))
    return false;
  // The address is compared as the hook passed it, not normalised, so the list must use the same
  // form.
  if (!t.only.empty() && std::find(t.only.begin(), t.only.end(), address) == t.only.end())
    return false;
  if (hw::frames() < t.from_frame)
    return false;
  const detail::Stats& s = t.stats[address];
  // One difference, or a recorded reason to give up, ends the testing of this function for the
  // rest of the run.
  if (s.differs != 0 || s.reason != nullptr)
    return false;
  // Inconclusive and abandoned runs do not use up the quota; finish and shadow limit those
  // separately.
  return s.conclusive < t.tests_per_function;
}

bool shadow(uint32_t address, const char* name, const CallArgs& args) {
  Tester& t = tester();
  t.reserve();
  detail::Stats& s = t.stats[address];
  s.name = name;
  const char* abandoned = nullptr;
  {
    detail::ShadowRun run(t);
    const auto started = t.shadow_started;
    bool completed = false;
    // Only Abort is handled here. Any other exception leaves the function, ShadowRun restores the
    // machine on the way, and no test is left pending.
    try {
      const CallResult r = sh4::run(address, args);
      t.shadow_result[0] = r.int_word;
      t.shadow_result[1] = r.float_word;
      completed = true;
    } catch (const Abort& a) {
      abandoned = a.reason;
    }
    run.end();
    if (t.verbose) {
      const auto now = std::chrono::steady_clock::now();
      std::fprintf(stderr, "diff: %.3f s, frame %llu: shadow of %s took %.1f ms%s%s\n",
                   std::chrono::duration<double>(started - t.started).count(),
                   static_cast<unsigned long long>(hw::frames()), name,
                   std::chrono::duration<double, std::milli>(now - started).count(),
                   abandoned != nullptr ? ", abandoned: " : "", abandoned != nullptr ? abandoned : "");
    }
    // Has to happen inside this block: when run is destroyed, the snapshot overwrites these
    // results.
    if (completed) {
      detail::save_cpu(t.shadow_cpu);
      std::memcpy(t.shadow_ram.get(), guest::ram, detail::kRamBytes);
      std::memcpy(t.shadow_vram.get(), guest::vram(), detail::kVramBytes);
    }
  }
  if (abandoned != nullptr) {
    // The fourth abandoned run records the reason, and begin then refuses the function.
    if (++s.abandoned >= 4)
      s.reason = abandoned;
    return false;
  }
  t.pending = 1;
  t.address = address;
  t.args = args;
  t.sp = guest::sp;
  t.result_noted = 0;
  t.own_state = 0;
  // Read after the shadow run, so hardware events during the machine code do not count against the
  // native body.
  t.events_at_start = detail::hardware_events();
  g_testing = 1;
  g_hold = 1;
  g_hold_from = hw::now();
  g_hw_accesses = 0;
  return true;
}

void note_result(uint32_t value, bool is_float) {
  Tester& t = tester();
  t.result = value;
  t.result_noted = 1;
  t.result_float = is_float ? 1 : 0;
}

// pending is still 0 during the shadow run, so only the native side can mark a test this way.
void own_state() {
  Tester& t = tester();
  if (t.pending != 0)
    t.own_state = 1;
}

void finish(bool unwinding) {
  Tester& t = tester();
  const bool was_pending = t.pending != 0;
  // The flags are cleared before any return, so a call left by an exception does not block the
  // next test.
  t.pending = 0;
  g_testing = 0;
  g_hold = 0;
  // Only a test that an entry hook opened gets a verdict.
  if (unwinding || !was_pending)
    return;
  detail::Stats& s = t.stats[t.address];
  const char* inconclusive = t.own_state != 0                                 ? detail::kOwnStateReason
                             : detail::hardware_events() != t.events_at_start ? detail::kEventReason
                                                                              : nullptr;
  if (inconclusive != nullptr) {
    // Eight inconclusive tests without a single conclusive one end the attempts; one conclusive
    // result keeps the function in testing.
    if (++s.inconclusive >= 8 && s.conclusive == 0)
      s.reason = inconclusive;
  } else {
    ++s.conclusive;
    if (detail::compare(false) != 0) {
      s.differs = 1;
      if (g_hw_accesses != 0)
        s.differs_registers = 1;
      else
        detail::compare(true);
    }
  }
  // g_hold is down by now, so events it kept back can be taken. Ticking before the comparison
  // could let them change the memory being compared.
  hw::tick(0);
}

void note_nested(uint32_t address, const char* name) {
  Tester& t = tester();
  if (!t.only.empty() && std::find(t.only.begin(), t.only.end(), address) == t.only.end())
    return;
  detail::Stats& s = t.stats[address];
  s.name = name;
  s.nested = 1;
}

void count_access() {
  Tester& t = tester();
  ++t.shadow_accesses;
  if (t.shadow_accesses > detail::kPollLimit)
    throw Abort("polls the hardware");
  // The clock is read only on every 4096th access, which keeps the other accesses cheap.
  if (t.shadow_accesses % 4096 == 0 &&
      std::chrono::steady_clock::now() - t.shadow_started > std::chrono::milliseconds(250))
    throw Abort("does not return within 0.25 seconds");
}

void note_ta_flush(uint32_t address, const void* bytes32) {
  Tester& t = tester();
  // The shadow run is checked first; a flush outside both sides of a test is ignored.
  std::vector<detail::Flush>* list = g_shadow != 0 ? &t.shadow_flushes : g_testing == 1 ? &t.native_flushes : nullptr;
  if (list == nullptr)
    return;
  detail::Flush f{address, {}};
  std::memcpy(f.words, bytes32, sizeof f.words);
  list->push_back(f);
}

// FinishOnExit calls this from its destructor, where a non-zero count of uncaught exceptions means
// the stack is being unwound and the native outcome is not complete enough to judge.
uint8_t finish_on_exit(uint8_t flag) {
  if (flag == 1)
    finish(std::uncaught_exceptions() > 0);
  return flag;
}

} // namespace diff
