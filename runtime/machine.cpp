// The hardware machine: the one object that owns the emulated console, and the
// virtual clock that drives it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <tuple>

#include "bridge/call.h"
#include "bridge/interpreter.h"
#include "diagnostics/diff.h"
#include "diagnostics/trace.h"
#include "hardware/aica/aica.h"
#include "hardware/dmac.h"
#include "hardware/g2dma.h"
#include "hardware/memory.h"
#include "hardware/pvr_core.h"
#include "hardware/sysblock.h"
#include "hardware/system.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "runtime/pvr.h"
#include "runtime/register_file.h"
#include "runtime/variables.h"
#include "runtime/video.h"
#include "services/disc.h"

namespace hw {

namespace {

// The SH-4's serial port with FIFO (SCIF): the game's and the libraries' text
// output goes to the standard error stream, and the transmitter is always ready.
class SerialPort : public orvel::mem::MmioHandler {
public:
  uint32_t read(uint32_t address, uint32_t) override {
    return (address & 0xFF) == 0x10 ? 0x60 : 0; // SCFSR2: TEND | TDFE
  }
  void write(uint32_t address, uint32_t value, uint32_t) override {
    if ((address & 0xFF) == 0x0C) // SCFTDR2
      std::fputc(static_cast<int>(value & 0xFF), stderr);
  }
};

// One key of the hardware-users log.
struct UseKey {
  const char* function;
  char kind; // 'r', 'w' or 'q'
  uint32_t address;
  // Orders functions by pointer, not by text, so one name stored at two places makes two keys;
  // write_users merges them.
  bool operator<(const UseKey& o) const {
    if (function != o.function)
      return std::less<const char*>{}(function, o.function);
    if (kind != o.kind)
      return kind < o.kind;
    return address < o.address;
  }
};

constexpr uint32_t kIntevt = 0xFF000028;
constexpr uint32_t kEventCode = 0x8C043ED8;
constexpr uint32_t kChainMaster = 0x8C042F00;
constexpr uint32_t kMmucr = 0xFF000010;
// tick() stops honouring diff::g_hold after this many cycles, a sixtieth of a second at kClockHz:
// 200,000,000 / 60 = 3,333,333.
constexpr uint64_t kHoldCycles = 3'333'333;
// Handlers touch devices, and each device access ticks the clock again; this bounds that
// recursion.
constexpr uint32_t kMaxTickDepth = 5;

// Member order matters: later members are built from references to earlier ones, such as pvr from
// video and sysblock from dmac and core. The memory map and the callbacks hold pointers into the
// object, so it must not be copied or moved.
struct Machine {
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  orvel::System system;
  Video video{system.scheduler};
  Pvr pvr{video, system.memory.vram(), orvel::mem::kVramSize};
  // Bit n stands for event code 0x900 + 16 * n, waiting for delivery. An event that recurs before
  // it is delivered sets the same bit and is delivered once.
  uint32_t pending_video = 0;
  orvel::pvr::Core core{system.scheduler, system.holly_intc, system.spg, system.memory};
  orvel::sh4::Dmac dmac{system.memory};
  orvel::holly::SysBlock sysblock{dmac, system.holly_intc, system.memory, core};
  orvel::holly::G2Dma g2dma{system.scheduler, system.holly_intc, system.memory};
  orvel::mem::RegisterFile regs_7400{0x005F7400, 256};
  orvel::mem::RegisterFile regs_7c00{0x005F7C00, 256};
  orvel::mem::RegisterFile regs_6940{0x005F6940, 32};
  orvel::mem::RegisterFile bsc{0xFF800000, 80};
  orvel::mem::RegisterFile ubc{0xFF200000, 36};
  orvel::mem::RegisterFile cpg{0xFFC00000, 16};
  orvel::mem::RegisterFile rtc{0xFFC80000, 64};
  orvel::mem::NullRegion null_region;
  SerialPort serial;
  orvel::mem::RegisterFile maple{0x005F6C00, 256};
  PadState pads[2];
  uint8_t second_pad = 0;
  orvel::aica::Aica aica{system.scheduler, system.holly_intc, system.memory};
  orvel::mem::RegisterFile aica_rtc{0x00710000, 256};
  Stats stats;
  std::vector<std::function<void()>> vblank_callbacks;
  std::vector<std::function<void(const std::vector<uint32_t>&)>> render_callbacks;
  std::set<uint32_t> reported_unmapped;

  uint64_t clock = 0;
  uint32_t depth = 0;
  std::map<uint32_t, uint64_t> interrupt_counts;
  bool rom_loaded = false;
  // Null leaves count_use() switched off.
  const char* users_path = nullptr;
  std::map<UseKey, uint64_t> users;
};

// Wires the devices into the memory map. The length of each RegisterFile member equals the span
// mapped for it, as with regs_6940: 0x005F6960 - 0x005F6940 = 32 bytes. Change both together.
Machine::Machine() {
  orvel::mem::DcMemory& m = system.memory;
  m.map(0x005F8000, 0x005FA000, &pvr);
  m.map(0x10000000, 0x12000000, &pvr);
  m.map_p4(0xFFA00000, 0xFFA00044, &dmac);
  m.map(0x005F6800, 0x005F6900, &sysblock);
  m.map(0x005F6940, 0x005F6960, &regs_6940);
  m.map(0x005F7400, 0x005F7500, &regs_7400);
  m.map(0x005F7800, 0x005F7900, &g2dma);
  m.map(0x005F7C00, 0x005F7D00, &regs_7c00);
  m.map_p4(0xF0000000, 0xF6000000, &null_region);
  m.map_p4(0xFF800000, 0xFF800050, &bsc);
  m.map_p4(0xFF200000, 0xFF200024, &ubc);
  m.map_p4(0xFFC00000, 0xFFC00010, &cpg);
  m.map_p4(0xFFC80000, 0xFFC80040, &rtc);
  m.map_p4(0xFFE80000, 0xFFE80028, &serial);
  m.map(0x005F6C00, 0x005F6D00, &maple);
  m.map(0x00700000, 0x00708000, &aica);
  m.map(0x00710000, 0x00710100, &aica_rtc);

  // The sync pulse generator's own line event stays off: hw::Video does the
  // video timing and hands its events to the game's master handler.
  for (size_t id = 0; id < system.scheduler.events.size(); ++id)
    if (system.scheduler.events[id].name == "spg-line")
      system.scheduler.schedule(static_cast<int32_t>(id), orvel::sched::kNever);

  // By index: a callback may register another one.
  video.on_vblank = [this] {
    for (size_t i = 0; i < vblank_callbacks.size(); ++i)
      vblank_callbacks[i]();
  };
  // Code 0x930 gives 0x30 >> 4 = 3 and sets bit 3. The handler is not called here: tick() delivers
  // the event once SR and the interrupt mask allow it.
  video.on_event = [this](uint32_t code) { pending_video |= 1u << (((code - 0x900) >> 4) & 31); };
  pvr.on_draw = [this](const std::vector<uint32_t>& words) {
    for (size_t i = 0; i < render_callbacks.size(); ++i)
      render_callbacks[i](words);
  };
  if (std::getenv(variables::kUnmapped)) {
    m.on_unmapped = [this](uint32_t address, uint32_t size, bool write) {
      // One report per address, for whichever size and direction comes first.
      if (!reported_unmapped.insert(address).second)
        return;
      std::fprintf(stderr, "unmapped %s of 0x%08x (size %u) at frame %llu\n", write ? "write" : "read", address, size,
                   static_cast<unsigned long long>(video.frames()));
      trace::print_stack(stderr);
    };
  }
  users_path = std::getenv(variables::kHwUsers);
  // guest::ram is null until this runs, so something must have built the machine before the inline
  // accessors touch main RAM.
  guest::ram = m.ram();
}

// Built on first use. Nothing reached from the constructor may call this function, since
// re-entering a static's initialisation is undefined behaviour.
Machine& machine() {
  static Machine m;
  return m;
}

void count_use(Machine& m, char kind, uint32_t address) {
  if (m.users_path && !diff::g_shadow)
    ++m.users[{trace::innermost(), kind, address}];
}

// Keeps the stack pointer of interrupted interpreted code below the handler's
// frames, and puts SR and the stack pointer back however the handler ends.
class HandlerFrame {
public:
  explicit HandlerFrame(uint32_t saved_sr) : sr_(saved_sr), sp_(guest::sp) {
    // The guest stack grows downwards, so the lower of the two pointers is the one that leaves
    // both sets of live frames intact.
    const uint32_t active = sh4::active_stack();
    if (active < guest::sp)
      guest::sp = active;
  }
  ~HandlerFrame() {
    guest::sp = sp_;
    cpu::sr = sr_;
  }
  HandlerFrame(const HandlerFrame&) = delete;
  HandlerFrame& operator=(const HandlerFrame&) = delete;

private:
  uint32_t sr_;
  uint32_t sp_;
};

void call_handler(uint32_t address, uint32_t code) {
  CallArgs args{};
  args.int_words[0] = code;
  args.int_count = 1;
  guest::call(address, args);
}

void deliver_video_events(Machine& m) {
  // The handler may change the mask: it is read again for every event.
  while ((m.pending_video & m.system.holly_intc.IML6NRM) != 0) {
    // The lowest-numbered event that the mask lets through goes first.
    const uint32_t n = static_cast<uint32_t>(__builtin_ctz(m.pending_video & m.system.holly_intc.IML6NRM));
    // Cleared before the call, so the same event raised again while the handler runs is kept for
    // another pass.
    m.pending_video &= ~(1u << n);
    ++m.stats.video_events;
    const uint32_t saved = cpu::sr;
    // Scoped to one pass: SR and the stack pointer are back to their old values before the loop
    // tests for the next event.
    HandlerFrame frame(saved);
    // Clears the block bit (28) and sets the interrupt mask to 6. A nested tick() then delivers no
    // video events unless the handler lowers the mask, while interrupt() still admits levels above
    // 6.
    cpu::sr = (saved & 0xEFFFFF0F) | 0x60;
    guest::write32(kIntevt, 0x320);
    guest::write32(kEventCode, 0x320);
    call_handler(kChainMaster, 0x900 + 16 * n);
  }
}

class DepthGuard {
public:
  explicit DepthGuard(uint32_t& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  uint32_t& depth_;
};

// The range ends inside the area mapped to pvr, so read() and write() must ask this before they go
// to the memory map, or hw::Video would not see the access.
bool spg_register(uint32_t physical) {
  return physical == Video::kStatus || (physical >= Video::kHblankInt && physical < 0x005F80E4);
}

} // namespace

uint32_t read(uint32_t address, uint32_t size) {
  Machine& m = machine();
  if (((address >> 24) & 0x1F) != 0x05) {
    if (diff::g_shadow) {
      diff::count_access();
    } else if (diff::g_testing == 1) {
      ++diff::g_hw_accesses;
      // Ending the hold lets the tick below run due events again, so a loop that polls a status
      // register can see it change.
      diff::g_hold = 0;
    }
  }
  const uint32_t physical = address & 0x1FFFFFFF;
  count_use(m, 'r', physical);
  // Time is charged before the register is sampled: an event or interrupt that falls due in these
  // cycles runs first, and the value returned reflects it.
  tick(kDeviceAccessCycles);
  if (spg_register(physical))
    return m.video.read(physical);
  switch (size) {
  case 1:
    return m.system.memory.read8(address);
  case 2:
    return m.system.memory.read16(address);
  default:
    return m.system.memory.read32(address);
  }
}

void write(uint32_t address, uint32_t value, uint32_t size) {
  Machine& m = machine();
  // 0x05xxxxxx is video memory through the 32-bit path, not a device: a shadow
  // run may write it.
  if (((address >> 24) & 0x1F) != 0x05) {
    if (diff::g_shadow) {
      diff::count_access();
      if (diff::g_shadow) // a shadow run never reaches the devices
        return;
    } else if (diff::g_testing == 1) {
      ++diff::g_hw_accesses;
    }
  }
  const uint32_t physical = address & 0x1FFFFFFF;
  count_use(m, 'w', physical);
  // Handlers that fall due run before the value lands, so they still see the register's old
  // contents.
  tick(kDeviceAccessCycles);
  if (spg_register(physical)) {
    m.video.write(physical, value);
    return;
  }
  switch (size) {
  case 1:
    m.system.memory.write8(address, value & 0xFF);
    break;
  case 2:
    m.system.memory.write16(address, value & 0xFFFF);
    break;
  default:
    m.system.memory.write32(address, value);
    break;
  }
}

// Moves the clock, then runs scheduler events, then video events, then SH-4 interrupts. The
// scheduler comes first because its events can raise what the later steps deliver. Handlers run
// inside this call and may re-enter it.
void tick(uint64_t cycles) {
  Machine& m = machine();
  // Here the cycles are dropped, not deferred: neither a shadow run nor a tick at the depth limit
  // moves the clock.
  if (m.depth >= kMaxTickDepth || diff::g_shadow)
    return;
  m.clock += cycles;
  // During a hold the clock still advances, but what falls due waits until the hold ends or has
  // lasted kHoldCycles.
  if (diff::g_hold == 1 && m.clock - diff::g_hold_from < kHoldCycles)
    return;
  DepthGuard guard(m.depth);
  orvel::sched::Scheduler& scheduler = m.system.scheduler;
  if (m.clock >= scheduler.next()) {
    ++m.stats.scheduler_runs;
    scheduler.run_until(m.clock);
  }
  // Video events act as level 6: an SR mask of 5 gives 0x50 & 0xE0 = 0x40 and lets them in, while
  // a mask of 6 gives 0x60 and keeps them pending. The block bit also holds them back.
  if (m.pending_video != 0 && !(cpu::sr & 0x10000000) && (cpu::sr & 0xE0) < 0x60)
    deliver_video_events(m);
  // The limit of eight keeps a source that its handler does not acknowledge from holding the
  // caller here for good.
  for (int round = 0; round < 8; ++round) {
    const orvel::sh4::Interrupt irq = m.system.intc.pending(cpu::sr);
    if (!irq.found)
      break;
    const uint64_t before = m.stats.interrupts;
    interrupt(irq.code, static_cast<int32_t>(irq.level));
    // An unchanged count means that interrupt() refused the request, and asking again would give
    // the same answer.
    if (m.stats.interrupts == before)
      break;
  }
}

uint64_t now() { return machine().clock; }

// Jumps only forwards: with nothing scheduled, or an event already overdue, the clock stays where
// it is. The zero-cycle tick then runs what is due, and the hold is ended first so that it cannot
// suppress it.
void sleep() {
  Machine& m = machine();
  diff::g_hold = 0;
  const uint64_t next = m.system.scheduler.next();
  if (next != orvel::sched::kNever && m.clock < next)
    m.clock = next;
  tick(0);
}

void interrupt(uint32_t code, int32_t level) {
  Machine& m = machine();
  // The level must exceed the SR mask: with a mask of 4, level 4 is refused and level 5 is taken.
  // A refused interrupt leaves the counters alone, which tick() relies on.
  if ((cpu::sr & 0x10000000) || level <= static_cast<int32_t>((cpu::sr >> 4) & 0xF))
    return;
  ++m.stats.interrupts;
  ++m.interrupt_counts[code];
  const bool log = cpu::log_interrupts();
  if (log)
    std::fprintf(stderr, "interrupt %03x level %d at frame %llu after entering %s, SR %08x\n", code, level,
                 static_cast<unsigned long long>(m.video.frames()), trace::current(), cpu::sr);
  const uint32_t saved = cpu::sr;
  HandlerFrame frame(saved);
  // Raises the mask to 15, so no further interrupt nests until the handler lowers it. HandlerFrame
  // restores the old SR on return.
  cpu::sr = saved | 0xF0;
  guest::write32(kIntevt, code);
  guest::write32(kEventCode, code);
  // The table has one 4-byte entry for each step of 0x20 in the code: 0x320 gives 0x120 >> 3 =
  // 0x24, so its handler address is read from VBR + 0x224.
  const uint32_t handler = guest::read32(cpu::vbr + 0x200 + ((code - 0x200) >> 3));
  // A zero entry means that no handler is installed; the interrupt still counts as delivered.
  if (handler != 0)
    call_handler(handler, code);
  if (log)
    std::fprintf(stderr, "interrupt %03x returns, sr %08x -> %08x\n", code, cpu::sr, saved);
}

// The controller numbers its bits in one sequence, 32 per register: register 1, bit 3 is 35.
// clear() uses the same numbering.
void raise(uint32_t reg, uint32_t bit) { machine().system.holly_intc.raise(reg * 32 + bit); }

void clear(uint32_t reg, uint32_t mask) {
  orvel::holly::Intc& intc = machine().system.holly_intc;
  for (uint32_t i = 0; i < 32; ++i)
    if (mask & (1u << i))
      intc.clear(reg * 32 + i);
}

void trap(uint32_t number) { std::fprintf(stderr, "trapa #%u ignored\n", number); }

void bad_data(const char* function) {
  std::fprintf(stderr, "halt: %s reached data that has no meaning as code\n", function);
  std::abort();
}

void unimplemented(const char* function) {
  std::fprintf(stderr, "halt: %s reached code that the port does not carry\n", function);
  std::abort();
}

// The subtraction wraps modulo 2^32: 0x100 becomes 0xA5000100, in the 32-bit path to video memory.
uint32_t vram32_read(uint32_t address, uint32_t size) { return read(address - 0x5B000000u, size); }
void vram32_write(uint32_t address, uint32_t value, uint32_t size) { write(address - 0x5B000000u, value, size); }

Stats& stats() { return machine().stats; }
const std::map<uint32_t, uint64_t>& interrupt_counts() { return machine().interrupt_counts; }

void report_interrupts(std::FILE* out) {
  Machine& m = machine();
  for (const auto& [code, count] : m.interrupt_counts) {
    // Read from the table as it stands now, so it may differ from the handler that ran earlier.
    const uint32_t handler = guest::read32(cpu::vbr + 0x200 + ((code - 0x200) >> 3));
    std::fprintf(out, "  interrupt 0x%03x x%llu, handler 0x%08x\n", code, static_cast<unsigned long long>(count),
                 handler);
  }
  const orvel::holly::Intc& h = m.system.holly_intc;
  std::fprintf(out, "  ISTNRM %08x ISTEXT %08x ISTERR %08x, IML6 %08x IML4 %08x IML2 %08x, SR %08x\n", h.ISTNRM,
               h.ISTEXT, h.ISTERR, h.IML6NRM, h.IML4NRM, h.IML2NRM, cpu::sr);
}

void report_unhandled(std::FILE* out, std::size_t count) {
  const std::vector<orvel::mem::FaultRecord> entries = machine().system.memory.faults.entries();
  std::fprintf(out, "unmapped accesses: %zu addresses\n", entries.size());
  for (std::size_t i = 0; i < entries.size() && i < count; ++i)
    std::fprintf(out, "  %s 0x%08x size %u x%llu\n", entries[i].write ? "write" : "read ", entries[i].address,
                 entries[i].size, static_cast<unsigned long long>(entries[i].count));
}

// Writes the whole log to a temporary file and then renames it over the target, so a failed write
// leaves the earlier log in place.
void write_users() {
  Machine& m = machine();
  if (!m.users_path || !*m.users_path)
    return;
  // Merge keys whose function names are equal texts, and order them by name.
  std::map<std::tuple<std::string, char, uint32_t>, uint64_t> merged;
  for (const auto& [key, count] : m.users)
    merged[{key.function ? key.function : "", key.kind, key.address}] += count;
  const std::string path = m.users_path;
  const std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "SORVANE_HW_USERS: cannot write %s\n", path.c_str());
    return;
  }
  for (const auto& [key, count] : merged)
    std::fprintf(f, "%s %c %08x %llu\n", std::get<0>(key).c_str(), std::get<1>(key), std::get<2>(key),
                 static_cast<unsigned long long>(count));
  // Closing flushes the last buffered lines, so a full disk may show up only here.
  const bool ok = std::fclose(f) == 0;
  std::error_code error;
  if (ok)
    std::filesystem::rename(temporary, path, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "SORVANE_HW_USERS: cannot write %s\n", path.c_str());
  }
}

uint64_t frames() { return machine().video.frames(); }
uint64_t renders() { return machine().pvr.renders(); }
void render(const std::vector<uint32_t>& words) { machine().pvr.draw(words); }
void on_vblank(std::function<void()> callback) { machine().vblank_callbacks.push_back(std::move(callback)); }
void on_render(std::function<void(const std::vector<uint32_t>&)> callback) {
  machine().render_callbacks.push_back(std::move(callback));
}

PadState* pad(int port) { return port == 0 || port == 1 ? &machine().pads[port] : nullptr; }
uint8_t* second_pad() { return &machine().second_pad; }

orvel::System& system() { return machine().system; }
orvel::mem::DcMemory& memory() { return machine().system.memory; }
orvel::aica::Aica& aica() { return machine().aica; }
Video& video() { return machine().video; }
Pvr& pvr() { return machine().pvr; }
uint32_t* pvr_registers() { return machine().pvr.registers(); }

// Null ends the recording. The vector stays the caller's and must outlive the capture.
void capture_flushes(std::vector<SqFlush>* flushes) { g_capture = flushes; }

void prefetch(uint32_t address) {
  if (address < 0xE0000000u || address >= 0xE4000000u)
    return; // a PREF of ordinary memory is only a cache hint
  // Bit 5 picks the queue: 0xE2000020 sends queue 1, which is bytes 32-63 of the buffer.
  const uint32_t queue = (address >> 5) & 1;
  uint32_t words[8];
  std::memcpy(words, guest::store_queues() + 32 * queue, sizeof words);
  const uint32_t target = address & 0xE3FFFFE0u;
  // Recording takes precedence over the display lists. A flush into a list window skips the QACR
  // and address translation altogether.
  if (!g_capture && frame::in_lists(address)) {
    if (diff::g_shadow || diff::g_testing) {
      diff::note_ta_flush(target, words);
      if (diff::g_shadow)
        return;
    }
    frame::flush(address, words);
    return;
  }
  Machine& m = machine();
  orvel::mem::DcMemory& memory = m.system.memory;
  // QACR supplies the upper address bits: 0xE0001000 with a QACR of 0x10 goes to 0x10001000.
  uint32_t destination = (address & 0x03FFFFE0u) | memory.qacr[queue] << 24;
  // With address translation on, a matching entry replaces the QACR result; without a match that
  // result stands.
  if (memory.read32(kMmucr) & 1) {
    const orvel::mem::Utlb::Translation t = memory.utlb.translate(address);
    if (t.found)
      destination = t.physical;
  }
  if (g_capture) {
    // Keeps the address as the PREF gave it, not the computed destination.
    SqFlush flush{address, {}};
    std::memcpy(flush.words, words, sizeof words);
    g_capture->push_back(flush);
    return;
  }
  // Matches 0x10000000-0x13FFFFFF. A shadow run's flush to this area is noted for the comparison
  // and goes no further.
  if ((destination & 0x1C000000u) == 0x10000000u && (diff::g_shadow || diff::g_testing)) {
    diff::note_ta_flush(destination & 0x1FFFFFFF, words);
    if (diff::g_shadow)
      return;
  }
  ++m.stats.sq_flushes;
  count_use(m, 'q', destination & 0x1F800000u);
  // The guest's queue bytes live in guest::store_queues(), so they are copied into the memory
  // object's own queue before its flush sends them.
  for (uint32_t i = 0; i < 8; ++i)
    memory.sq_write(target + 4 * i, words[i]);
  memory.sq_flush(address);
}

void pvr_transfer(uint32_t destination, uint32_t source, uint32_t size) {
  if (size == 0)
    return;
  // The whole source must lie in one 16 MB mirror of main RAM.
  if (!guest::in_main_ram(source) || size > orvel::mem::kRamSize - (source & 0xFFFFFF)) {
    std::fprintf(stderr, "pvr_transfer: %u bytes from 0x%08x, which is not main RAM\n", size, source);
    std::abort();
  }
  Machine& m = machine();
  // The PowerVR masks every word to video memory, so a transfer that runs past
  // its end goes on at the mirror, the memory's start.
  const uint32_t physical = destination & 0x1FFFFFFF;
  const uint8_t* ram = m.system.memory.ram();
  // The size is rounded up to whole bursts: 33 bytes send two, the second reading 31 bytes past
  // the request. The mask on the source index wraps that excess to the start of RAM.
  for (uint32_t offset = 0; offset < size; offset += 32) {
    uint32_t words[8];
    uint8_t* bytes = reinterpret_cast<uint8_t*>(words);
    for (uint32_t i = 0; i < 32; ++i)
      bytes[i] = ram[(source + offset + i) & 0xFFFFFF];
    m.pvr.write_burst(physical + offset, words);
  }
}

bool open_disc(const std::string& path, std::string& error) { return disc::open(path, error); }

bool load_rom(const char* path) {
  // Opening a FIFO for reading can block, and a folder opens as a stream whose
  // first read fails: only a regular file is an image.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return false;
  std::FILE* f = std::fopen(path, "rb");
  if (!f)
    return false;
  // A file shorter than the ROM is accepted and leaves the bytes past its end as they were; a
  // longer one is cut at kRomSize. Only a stream error counts as failure.
  std::fread(guest::rom(), 1, orvel::mem::kRomSize, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed)
    return false;
  machine().rom_loaded = true;
  return true;
}

bool rom_loaded() { return machine().rom_loaded; }

} // namespace hw
