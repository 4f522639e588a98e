/*
 * Finds and runs the host function that stands for a guest address. Functions are registered in
 * one process-wide table sorted by physical address; lookup finds exact entries through a small
 * cache, and find_containing finds the function around an address in its middle. call and resume
 * build on these and go to the hooks, or throw, when nothing fits. Guest code that returns
 * somewhere other than its caller throws NonLocalReturn, which run_guest catches and turns into
 * further resumes until control is back at the starting pr. The rest covers traps, exception
 * return and tracing.
 */
#include "hardware/translated.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "hardware/exceptions.h"
#include "hardware/memory.h"

namespace orvel::sh4 {

namespace {

// Drops the top three address bits, so mirrors compare equal: 0x8C200000 and 0xAC200000 both
// become 0x0C200000.
constexpr uint32_t kPhysical = 0x1FFFFFFF;
// Must stay a power of two, because the slot index is taken with a mask.
constexpr size_t kCacheSlots = 4096;
constexpr uint32_t kEmptySlot = 0xFFFFFFFF; // never a 29-bit address

struct CacheSlot {
  uint32_t address = kEmptySlot;
  EntryFunction entry = nullptr;
};

// A cache hit skips both the table and the exclusion check, so whatever changes either of them
// must call clear_cache.
struct Runtime {
  std::vector<TranslatedFunction> table;
  CacheSlot cache[kCacheSlots];
  uint32_t excluded_begin = 0;
  uint32_t excluded_end = 0;
  std::vector<std::pair<uint32_t, uint32_t>> excluded;
  Hooks* hooks = nullptr;

  void clear_cache() {
    for (CacheSlot& s : cache)
      s = CacheSlot{};
  }
};

// Built on first use, so functions can be registered even from static initialisers in other source
// files.
Runtime& runtime() {
  static Runtime r;
  return r;
}

// Expects a physical address. Ranges are half-open, so a single range of 0 to 0 excludes nothing.
bool is_excluded(uint32_t a) {
  Runtime& rt = runtime();
  if (a >= rt.excluded_begin && a < rt.excluded_end)
    return true;
  // Finds the first range starting above a; the one before it is the candidate, which relies on
  // the list being sorted.
  auto it = std::upper_bound(rt.excluded.begin(), rt.excluded.end(), a,
                             [](uint32_t v, const std::pair<uint32_t, uint32_t>& r) { return v < r.first; });
  if (it == rt.excluded.begin())
    return false;
  --it;
  return a < it->second;
}

bool signature_matches(const TranslatedFunction& f, Memory& memory, uint32_t address) {
  for (uint32_t k = 0; k < f.signature_length; ++k)
    if (memory.read16(address + 2 * k) != f.signature[k])
      return false;
  return true;
}

std::string hex8(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", v);
  return text;
}

// The return trace is written to "<file>.tmp", flushed line by line (so a
// crashed run still leaves it), and renamed over the named file at exit.
class ReturnTrace {
public:
  ReturnTrace() {
    const char* path = std::getenv("ORVEL_TRACE_RETURNS");
    // With the variable unset or empty file_ stays null, which turns tracing off; a failed fopen
    // has the same effect.
    if (!path || !*path)
      return;
    target_ = path;
    temporary_ = target_ + ".tmp";
    file_ = std::fopen(temporary_.c_str(), "w");
  }
  ~ReturnTrace() {
    if (!file_)
      return;
    std::fclose(file_);
    std::rename(temporary_.c_str(), target_.c_str());
  }
  ReturnTrace(const ReturnTrace&) = delete;
  ReturnTrace& operator=(const ReturnTrace&) = delete;
  FILE* file() const { return file_; }

private:
  std::string target_;
  std::string temporary_;
  FILE* file_ = nullptr;
};

FILE* return_trace_file() {
  static ReturnTrace trace;
  return trace.file();
}

} // namespace

bool trace_nonlocal() {
  // Being set is enough here, even to an empty value, and the answer is fixed at the first call.
  static const bool traced = std::getenv("ORVEL_TRACE_NONLOCAL") != nullptr;
  return traced;
}

// Adds to the table and sorts it again. This can move entries, so a pointer from find_containing
// must not be kept across a registration.
void register_functions(const TranslatedFunction* entries, size_t count) {
  Runtime& rt = runtime();
  rt.clear_cache();
  for (size_t i = 0; i < count; ++i) {
    TranslatedFunction f = entries[i];
    f.begin &= kPhysical;
    f.end &= kPhysical;
    rt.table.push_back(f);
  }
  // std::sort does not preserve the order of equal begins, so functions sharing an address need
  // signatures to tell them apart.
  std::sort(rt.table.begin(), rt.table.end(),
            [](const TranslatedFunction& a, const TranslatedFunction& b) { return a.begin < b.begin; });
}

void set_excluded_range(uint32_t begin, uint32_t end) {
  Runtime& rt = runtime();
  rt.excluded_begin = begin & kPhysical;
  rt.excluded_end = end & kPhysical;
  rt.clear_cache();
}

void set_excluded_ranges(const std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
  Runtime& rt = runtime();
  rt.excluded.clear();
  // Compared after masking; empty or reversed ranges are dropped.
  for (const auto& [begin, end] : ranges)
    if ((begin & kPhysical) < (end & kPhysical))
      rt.excluded.emplace_back(begin & kPhysical, end & kPhysical);
  std::sort(rt.excluded.begin(), rt.excluded.end());
  rt.clear_cache();
}

void set_hooks(Hooks* h) { runtime().hooks = h; }
Hooks* hooks() { return runtime().hooks; }

// Returns the function that starts exactly at address, or null. Entries with a signature need
// memory to be considered at all.
EntryFunction lookup(uint32_t address, Memory* memory) {
  Runtime& rt = runtime();
  const uint32_t a = address & kPhysical;
  // Indexed by address bits 1 to 12, which mirrors share. Addresses 8192 bytes apart fall into the
  // same slot, so the full physical address is compared too.
  CacheSlot& slot = rt.cache[(address >> 1) & (kCacheSlots - 1)];
  if (slot.address == a && slot.entry)
    return slot.entry;
  if (is_excluded(a))
    return nullptr;
  auto it = std::lower_bound(rt.table.begin(), rt.table.end(), a,
                             [](const TranslatedFunction& f, uint32_t v) { return f.begin < v; });
  for (; it != rt.table.end() && it->begin == a; ++it) {
    if (!it->signature) {
      slot = {a, it->entry};
      return it->entry;
    }
    // Taken by its signature: not cached, so overwritten code is caught at
    // every call.
    if (memory && signature_matches(*it, *memory, address))
      return it->entry;
  }
  return nullptr;
}

// Walks back from the last function starting at or below address, passing over those that end too
// early, for at most 1024 entries. Functions registered with an end of 0 have no known extent and
// are skipped. Exclusions are not checked here; call and resume do that.
const TranslatedFunction* find_containing(uint32_t address, Memory* memory) {
  Runtime& rt = runtime();
  const uint32_t a = address & kPhysical;
  auto it = std::upper_bound(rt.table.begin(), rt.table.end(), a,
                             [](uint32_t v, const TranslatedFunction& f) { return v < f.begin; });
  for (int walked = 0; it != rt.table.begin() && walked < 1024; ++walked) {
    --it;
    const TranslatedFunction& f = *it;
    if (f.end == 0 || a < f.begin || a >= f.end)
      continue;
    if (f.signature && !(memory && signature_matches(f, *memory, f.begin)))
      continue;
    return &f;
  }
  return nullptr;
}

void call(CpuState& cpu, Memory& memory, uint32_t address) {
  if (EntryFunction entry = lookup(address, &memory)) {
    entry(cpu, memory);
    return;
  }
  // An excluded address must not be reached through a surrounding function either, so it goes
  // straight to the hook.
  if (!is_excluded(address & kPhysical)) {
    const TranslatedFunction* f = find_containing(address, &memory);
    if (f && f->resume) {
      cpu.pc = address;
      f->resume(cpu, memory, address);
      return;
    }
  }
  // A hook that returns does not make the call succeed: control goes on to the throw.
  if (Hooks* h = hooks())
    h->untranslated_call(cpu, memory, address);
  throw std::runtime_error("untranslated call target " + hex8(address) + " from pc " + hex8(cpu.pc));
}

// Continues guest code at any address, entry or middle. It relies on find_containing alone, so a
// function without an end cannot be resumed, even at its first instruction.
void resume(CpuState& cpu, Memory& memory, uint32_t address) {
  const uint32_t a = address & kPhysical;
  const TranslatedFunction* f = is_excluded(a) ? nullptr : find_containing(address, &memory);
  if (trace_nonlocal()) {
    const char* where = !f ? "untranslated" : a == f->begin ? "entry" : "inside";
    std::fprintf(stderr, "resume: 0x%08x -> %s 0x%08x (pr 0x%08x r15 0x%08x)\n", address, where, f ? f->begin : 0,
                 cpu.pr, cpu.r[15]);
  }
  cpu.pc = address;
  if (f) {
    if (a == f->begin) {
      f->entry(cpu, memory);
      return;
    }
    if (f->resume) {
      f->resume(cpu, memory, address);
      return;
    }
  }
  if (Hooks* h = hooks())
    h->cannot_resume(cpu, memory, address);
  throw std::runtime_error("cannot resume translated code at " + hex8(address));
}

namespace {

// Runs start, then follows non-local returns until control is back at the pr held on entry. That
// happens when a throw targets that pr, or when resumed code returns normally with cpu.pr equal to
// it. The handlers only record the target, so each resume runs after the previous stack has
// unwound.
template <class Start> void run_absorbing(CpuState& cpu, Memory& memory, Start start) {
  const uint32_t pr = cpu.pr;
  uint32_t target;
  try {
    start();
    return;
  } catch (const NonLocalReturn& n) {
    target = n.target;
  }
  while (target != pr) {
    try {
      resume(cpu, memory, target);
      if (cpu.pr == pr)
        return;
      if (trace_nonlocal())
        std::fprintf(stderr, "run_guest: resumed code returned (pc 0x%08x), continuing at pr 0x%08x\n", cpu.pc, cpu.pr);
      // The resumed code returned normally, but to some other guest caller, so execution continues
      // at that return address.
      target = cpu.pr;
    } catch (const NonLocalReturn& n) {
      target = n.target;
    }
  }
}

} // namespace

void run_guest(CpuState& cpu, Memory& memory, uint32_t address) {
  run_absorbing(cpu, memory, [&] { call(cpu, memory, address); });
}

void run_guest_function(CpuState& cpu, Memory& memory, FloatArgsFunction function, const float (&f)[8]) {
  run_absorbing(cpu, memory, [&] { function(cpu, memory, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]); });
}

void poll(CpuState& cpu, Memory& memory) {
  if (Hooks* h = hooks())
    h->poll(cpu, memory);
  else
    cpu.deadline = ~uint64_t{0};
}

void trap(CpuState& cpu, Memory& memory, uint32_t imm) {
  if (Hooks* h = hooks()) {
    h->trap(cpu, memory, imm);
    return;
  }
  throw std::runtime_error("TRAPA #" + std::to_string(imm) + " at " + hex8(cpu.pc) +
                           " (no exception model in the bare harness)");
}

void return_from_exception(CpuState& cpu) {
  // Both comparisons need the old sr, so they come before it is overwritten. The register banks
  // swap only when RB differs between sr and ssr.
  if ((cpu.sr ^ cpu.ssr) & 0x20000000) // RB
    for (int i = 0; i < 8; ++i)
      std::swap(cpu.r[i], cpu.r_bank[i]);
  if ((cpu.sr ^ cpu.ssr) & 0x100000F0) // BL, IMASK
    cpu.deadline = 0;
  cpu.sr = cpu.ssr & 0x700083F2; // T lives in cpu.t
  cpu.t = cpu.ssr & 1;
  cpu.pc = cpu.spc;
}

bool rte(CpuState& cpu, Memory& memory) {
  if (Hooks* h = hooks()) {
    // Asked before the hook's rte runs, since that may change the interrupt state.
    const bool nested = h->in_interrupt();
    h->rte(cpu, memory);
    return nested;
  }
  return_from_exception(cpu);
  return false;
}

// Takes pc as an argument and stores it, so whoever catches the exception finds cpu.pc at the
// failing instruction.
void unimplemented(CpuState& cpu, uint32_t opcode, uint32_t pc) {
  cpu.pc = pc;
  char text[64];
  std::snprintf(text, sizeof text, "unimplemented instruction 0x%04x at 0x%08x", opcode, pc);
  throw std::runtime_error(text);
}

// Unwinds the host stack to the nearest run_absorbing, so guest code that may do this has to be
// started through run_guest or run_guest_function.
void nonlocal_return(CpuState& cpu, uint32_t target) {
  if (trace_nonlocal())
    std::fprintf(stderr, "nonlocal: rts from pc 0x%08x to 0x%08x (r15 0x%08x)\n", cpu.pc, target, cpu.r[15]);
  cpu.pc = target;
  throw NonLocalReturn(target);
}

void trace_return(CpuState& cpu, uint32_t value) {
  FILE* file = return_trace_file();
  if (!file)
    return;
  std::fprintf(file, "%08x", value);
  for (uint32_t r : cpu.r)
    std::fprintf(file, " %08x", r);
  // T is kept apart in cpu.t, so it is merged back into bit 0 to show the full status register.
  std::fprintf(file, " %08x %08x\n", cpu.pr, (cpu.sr & ~1u) | cpu.t);
  std::fflush(file);
}

} // namespace orvel::sh4
