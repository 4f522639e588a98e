// The SH-4 side of the emulated console as one object: the memory bus, the
// scheduler, the SH-4 interrupt controller and timer unit, Holly's interrupt
// controller and the sync pulse generator, and the register record of
// translated code, with the Hooks through which that code reaches them.
#pragma once

#include <cstdint>
#include <vector>

#include "hardware/cpu_state.h"
#include "hardware/holly_intc.h"
#include "hardware/memory.h"
#include "hardware/pvr_spg.h"
#include "hardware/scheduler.h"
#include "hardware/sh4_intc.h"
#include "hardware/tmu.h"

namespace orvel {

class System : public sh4::Hooks {
public:
  struct NonlocalRecord {
    uint32_t expected_pc, expected_r15, actual_pc, actual_r15;
  };
  struct UntranslatedRecord {
    uint32_t target, pc;
  };
  static constexpr size_t kNonlocalLogSize = 8;
  static constexpr size_t kUntranslatedLogSize = 32;

  System();
  ~System() override;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  void reset();
  // FPSCR write: FR swaps the register banks; RM and DN set the host rounding.
  void set_fpscr(uint32_t value);
  // Makes this system the translated-code runtime's hooks and lets every
  // device access first bring the scheduler up to the running code's cycles.
  void install();

  void poll(sh4::CpuState& cpu, Memory& memory) override;
  void trap(sh4::CpuState& cpu, Memory& memory, uint32_t imm) override;
  void rte(sh4::CpuState& cpu, Memory& memory) override;
  [[noreturn]] void untranslated_call(sh4::CpuState& cpu, Memory& memory, uint32_t target) override;
  [[noreturn]] void cannot_resume(sh4::CpuState& cpu, Memory& memory, uint32_t target) override;
  bool in_interrupt() override { return nesting != 0; }

  mem::DcMemory memory;
  sched::Scheduler scheduler;
  sh4::Intc intc;
  sh4::Tmu tmu{scheduler, intc};
  holly::Intc holly_intc{&intc};
  pvr::Spg spg{scheduler, holly_intc};
  sh4::CpuState cpu;
  uint64_t interrupts_taken = 0;
  uint64_t traps_taken = 0;
  uint32_t nesting = 0;
  uint32_t max_nesting = 0;
  uint64_t nonlocal_returns = 0;
  bool scheduler_busy = false;
  std::vector<uint32_t> return_pcs;
  std::vector<uint32_t> return_r15s;
  std::vector<NonlocalRecord> nonlocal_log;
  std::vector<UntranslatedRecord> untranslated_log;
  mem::FaultLog untranslated_faults;

private:
  // Runs the scheduler up to `cycles` with `scheduler_busy` set.
  void catch_up(uint64_t cycles);
  void enter_exception(sh4::CpuState& cpu, Memory& memory, uint32_t offset);
  void set_deadline(sh4::CpuState& cpu);
  void log_untranslated(const sh4::CpuState& cpu, uint32_t target);
};

} // namespace orvel
