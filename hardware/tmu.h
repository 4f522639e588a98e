// The SH-4 timer unit: three 32-bit down-counters (TMU0-TMU2) with constant,
// control and start registers, at 0xFFD80000-0xFFD8002F. Counters are not
// stepped: a running channel's count is derived from the scheduler's clock,
// and one event per channel is armed for the cycle of its next underflow.
#pragma once

#include <cstdint>

#include "hardware/memory.h"
#include "hardware/scheduler.h"

namespace orvel::sh4 {

class Intc;

class Tmu : public mem::MmioHandler {
public:
  // Underflows come at most this far apart in the event queue; a later one is
  // re-armed from here (one second of the 200 MHz clock).
  static constexpr uint64_t kMaxDelay = 200'000'000;

  Tmu(sched::Scheduler& scheduler, Intc& intc);

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  void reset();
  // The counter value, after processing an underflow that has fallen due.
  int64_t tcnt(uint32_t channel);
  void write_tcnt(uint32_t channel, uint32_t value);
  void write_tcr(uint32_t channel, uint32_t value);
  void write_tstr(uint32_t value);
  void apply_tcr(uint32_t channel);
  void underflow(uint32_t channel, int64_t value);
  void reschedule(uint32_t channel);
  void expire(uint32_t channel);

  sched::Scheduler& scheduler;
  Intc& intc;
  int32_t event[3] = {-1, -1, -1};
  uint32_t TCOR[3] = {};
  uint32_t applied_prescale[3] = {};
  uint16_t TCR[3] = {}; // TPSC 2-0, UNIE 5, UNF 8 (and ICPF 9 on channel 2)
  uint8_t TSTR = 0;
  uint8_t TOCR = 0;
  uint32_t shift[3] = {};
  bool running[3] = {};
  // Running: the counter value plus the whole ticks elapsed since clock 0;
  // stopped: the counter value itself.
  int64_t count[3] = {};

private:
  int64_t ticks_now(uint32_t channel) const;
  int64_t value(uint32_t channel) const;
  uint64_t delay(uint32_t channel) const;
  void set_line(uint32_t channel);
};

} // namespace orvel::sh4
