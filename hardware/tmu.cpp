/*
 * Models three down-counters without stepping them. A running channel stores its counter value
 * plus the ticks elapsed since cycle 0, so the present value is a subtraction and no work is done
 * per tick. Changes to the count, rate or run state rebase that sum and re-arm the channel's
 * event. Underflow is handled by the event or by an earlier TCNT read, whichever comes first; it
 * sets UNF, updates the interrupt line and reloads from TCOR.
 */
#include "hardware/tmu.h"

#include <algorithm>
#include <string>

#include "hardware/sh4_intc.h"

namespace orvel::sh4 {

namespace {

constexpr uint16_t kUnie = 0x20;
constexpr uint16_t kUnf = 0x100;

// log2 of a tick in SH-4 cycles: the peripheral clock (CPU / 4) divided by 4,
// 16, 64, 256 or 1024; the RTC and external inputs count like Pphi/4.
uint32_t shift_for(uint32_t tpsc) { return tpsc <= 4 ? 4 + 2 * tpsc : 4; }

} // namespace

// Events must be added before reset, which schedules them. The callbacks capture this, so the
// object must not move while they can fire.
Tmu::Tmu(sched::Scheduler& s, Intc& i) : scheduler(s), intc(i) {
  for (uint32_t n = 0; n < 3; ++n)
    event[n] = scheduler.add("tmu" + std::to_string(n), [this, n](uint64_t, uint64_t) { expire(n); });
  reset();
}

int64_t Tmu::ticks_now(uint32_t n) const { return static_cast<int64_t>(scheduler.now >> shift[n]); }

// A negative result means an underflow is due but not yet processed: a count of 3 at tick 4 gives
// -1.
int64_t Tmu::value(uint32_t n) const { return running[n] ? count[n] - ticks_now(n) : count[n]; }

// Cycles until the counter passes zero, less the part of the current tick already gone. A value of
// 9 at cycle 100 gives 10 * 16 - 4 = 156.
uint64_t Tmu::delay(uint32_t n) const {
  const int64_t c = value(n);
  if (c < 0)
    return 0;
  const uint64_t ticks = static_cast<uint64_t>(c) + 1;
  const uint64_t into_tick = scheduler.now & ((uint64_t{1} << shift[n]) - 1);
  return std::min((ticks << shift[n]) - into_tick, kMaxDelay);
}

void Tmu::reschedule(uint32_t n) { scheduler.schedule(event[n], running[n] ? delay(n) : sched::kNever); }

void Tmu::set_line(uint32_t n) { intc.set_line(kTuni0 + n, (TCR[n] & kUnf) && (TCR[n] & kUnie)); }

void Tmu::reset() {
  for (uint32_t n = 0; n < 3; ++n) {
    TCOR[n] = 0xFFFFFFFF;
    TCR[n] = 0;
    // Matches no 3-bit prescale, so apply_tcr cannot return early and sets the shift afresh.
    applied_prescale[n] = 0xFFFF;
    shift[n] = 4;
    running[n] = false;
    count[n] = 0xFFFFFFFF;
    scheduler.schedule(event[n], sched::kNever);
    apply_tcr(n);
    count[n] = 0xFFFFFFFF;
    scheduler.schedule(event[n], sched::kNever);
  }
  TSTR = 0;
  TOCR = 0;
}

int64_t Tmu::tcnt(uint32_t n) {
  int64_t c = value(n);
  if (c < 0) {
    underflow(n, c);
    c = value(n);
  }
  return c;
}

void Tmu::write_tcnt(uint32_t n, uint32_t v) {
  if (!running[n]) {
    count[n] = v;
    scheduler.schedule(event[n], sched::kNever);
    return;
  }
  count[n] = int64_t{v} + ticks_now(n);
  reschedule(n);
}

void Tmu::write_tcr(uint32_t n, uint32_t v) {
  // UNF can be cleared by software but never set.
  const uint32_t mask = n == 2 ? 0x2FF : 0xFF;
  // UNF stays set only if it was set and the written value also has it; neither mask includes bit
  // 8.
  TCR[n] = static_cast<uint16_t>((TCR[n] & v & kUnf) | (v & mask));
  apply_tcr(n);
}

void Tmu::apply_tcr(uint32_t n) {
  // Done before the early return, since UNIE or UNF may change while the prescale does not.
  set_line(n);
  const uint32_t tpsc = TCR[n] & 7;
  if (tpsc == applied_prescale[n])
    return;
  if (!running[n]) {
    applied_prescale[n] = tpsc;
    shift[n] = shift_for(tpsc);
    scheduler.schedule(event[n], sched::kNever);
    return;
  }
  // The counter keeps its value and continues at the new rate.
  const int64_t c = value(n);
  applied_prescale[n] = tpsc;
  shift[n] = shift_for(tpsc);
  // The value was read at the old rate and is rebased at the new one. At cycle 160, 990 left at 64
  // cycles per tick is stored as 2 + 990 = 992.
  count[n] = ticks_now(n) + c;
  reschedule(n);
}

void Tmu::write_tstr(uint32_t v) {
  TSTR = static_cast<uint8_t>(v & 7);
  for (uint32_t n = 0; n < 3; ++n) {
    const bool start = (TSTR >> n) & 1;
    if (start == running[n])
      continue;
    // Must be read before running changes, because value interprets count by that flag.
    const int64_t c = value(n);
    running[n] = start;
    if (start) {
      count[n] = ticks_now(n) + c;
      reschedule(n);
    } else {
      count[n] = c;
      scheduler.schedule(event[n], sched::kNever);
    }
  }
}

// Takes the negative value u, where -1 means the underflow tick itself and reloads exactly TCOR.
void Tmu::underflow(uint32_t n, int64_t u) {
  TCR[n] |= kUnf;
  set_line(n);
  // Ticks that passed since the underflow come off the reloaded value; only
  // one reload is ever counted.
  const int64_t r = std::max<int64_t>(int64_t{TCOR[n]} + u + 1, 0);
  // Reached when a channel was stopped with an underflow still due, leaving a negative count.
  if (!running[n]) {
    count[n] = r;
    scheduler.schedule(event[n], sched::kNever);
    return;
  }
  count[n] = r + ticks_now(n);
  reschedule(n);
}

void Tmu::expire(uint32_t n) {
  if (!running[n])
    return;
  const int64_t c = value(n);
  if (c < 0)
    underflow(n, c);
  else
    reschedule(n); // the one-second cap came before the underflow
}

uint32_t Tmu::read(uint32_t address, uint32_t) {
  if (address == 0xFFD80000)
    return TOCR;
  if (address == 0xFFD80004)
    return TSTR;
  if (address < 0xFFD80008 || address >= 0xFFD8002C)
    return 0;
  const uint32_t offset = address - 0xFFD80008;
  const uint32_t n = offset / 12;
  switch (offset % 12) {
  case 0:
    return TCOR[n];
  case 4:
    // This read can have side effects: a due underflow is processed here, setting UNF and possibly
    // raising the line.
    return static_cast<uint32_t>(tcnt(n));
  case 8:
    return TCR[n];
  default:
    return 0;
  }
}

void Tmu::write(uint32_t address, uint32_t value, uint32_t) {
  if (address == 0xFFD80000) {
    TOCR = static_cast<uint8_t>(value & 1);
    return;
  }
  if (address == 0xFFD80004) {
    write_tstr(value);
    return;
  }
  if (address < 0xFFD80008 || address >= 0xFFD8002C)
    return;
  // For 0xFFD80018 the offset is 16, so channel 1 and register offset 4, its TCNT.
  const uint32_t offset = address - 0xFFD80008;
  const uint32_t n = offset / 12;
  switch (offset % 12) {
  case 0:
    TCOR[n] = value;
    break;
  case 4:
    write_tcnt(n, value);
    break;
  case 8:
    write_tcr(n, value);
    break;
  default:
    break;
  }
}

} // namespace orvel::sh4
