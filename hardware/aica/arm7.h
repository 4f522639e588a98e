// The sound chip's ARM7 processor: the ARM instruction set of architecture
// version 4 without Thumb, seven processor modes with their banked registers,
// and the undefined-instruction, software-interrupt and FIQ exceptions.
//
//   arm7.cpp       state, modes and banks, reset, FIQ input, run loop, bus
//   arm7_exec.cpp  the instruction interpreter (step) and its decode table
#pragma once

#include <cstdint>

namespace orvel::aica {

// The ARM7's view of the sound chip: its 2 MB sound memory at ARM address 0
// and the chip's register block at 0x00800000.
class ArmBus {
public:
  virtual ~ArmBus() = default;
  // The first byte of the 2 MB sound memory (little-endian words).
  virtual uint8_t* sound_memory() = 0;
  // A register read from the ARM side; offset is masked to 0x7FFF; size 1, 2 or 4.
  virtual uint32_t arm_read(uint32_t offset, uint32_t size) = 0;
  // A register write from the ARM side; size 1 or 4 (the core has no halfword store).
  virtual void arm_write(uint32_t offset, uint32_t value, uint32_t size) = 0;
};

// Processor mode numbers (CPSR bits 4-0).
inline constexpr uint32_t kModeUser = 0x10;
inline constexpr uint32_t kModeFiq = 0x11;
inline constexpr uint32_t kModeIrq = 0x12;
inline constexpr uint32_t kModeSupervisor = 0x13;
inline constexpr uint32_t kModeAbort = 0x17;
inline constexpr uint32_t kModeUndefined = 0x1B;
inline constexpr uint32_t kModeSystem = 0x1F;

inline constexpr uint32_t kSoundMemorySize = 0x200000;

class Arm7 {
public:
  explicit Arm7(ArmBus& bus);

  void reset();
  // The reset line: releasing a stopped core resets it first; stopping keeps all state.
  void set_running(bool running);
  // The FIQ input as driven by the sound chip, with its 3-bit level.
  void set_fiq(bool asserted, uint32_t level);
  // The handler's write of 1 to bit 0 of register 0x2D04.
  void acknowledge_fiq();

  // Runs until the cycle balance is no longer negative; overrun carries over.
  void run(int32_t cycles);
  // Executes the instruction at pc (r15 must hold pc + 8).
  void step();

  void switch_mode(uint32_t new_mode, bool save_cpsr);
  void undefined_instruction();
  void software_interrupt();
  void enter_fiq();
  uint32_t store_cpsr();
  void load_cpsr(uint32_t word);

  uint32_t read8(uint32_t address);
  uint32_t read16(uint32_t address);
  uint32_t read32(uint32_t address);
  void write8(uint32_t address, uint32_t value);
  void write32(uint32_t address, uint32_t value);

  // Counters.
  uint64_t instructions = 0;
  uint64_t fiqs = 0;
  uint64_t software_interrupts = 0;
  uint64_t undefined_instructions = 0;
  uint64_t fiqs_by_level[8] = {};

  ArmBus* bus;

  // The current mode's registers; r15 = the executing instruction's address + 8.
  uint32_t regs[16] = {};
  uint32_t cpsr = 0; // composed on demand
  uint32_t spsr = 0; // the current mode's SPSR

  // Banks of the modes that are not current.
  struct Bank {
    uint32_t r13 = 0, r14 = 0, spsr = 0;
  };
  Bank irq_bank;
  Bank user_bank; // User and System (no SPSR)
  Bank supervisor_bank;
  Bank abort_bank;
  Bank undefined_bank;
  // FIQ's own r8-r12 while another mode is current, the others' while FIQ is.
  uint32_t fiq_r8_r12[5] = {};
  Bank fiq_bank;

  uint32_t pc = 0; // the next instruction to fetch
  uint32_t fiq_pending = 0;
  uint8_t n = 0, z = 0, c = 0, v = 0;
  uint8_t irq_enabled = 1;
  uint8_t fiq_enabled = 0;
  uint8_t running = 0;
  uint32_t mode = kModeSupervisor;
  int32_t cycles = 0; // negative: owed; positive: run ahead

  uint8_t fiq_line = 0;
  uint8_t fiq_latched = 0;
  uint32_t fiq_line_level = 0;
  uint32_t fiq_level = 0;  // read back by the ARM at 0x2D00
  uint32_t clear_word = 0; // read back by the ARM at 0x2D04

  // Sound memory, cached from the bus (the chip never moves it).
  uint8_t* memory = nullptr;

  // Instruction executors, exposed for the decode table.
  using Handler = void (*)(Arm7&, uint32_t);

private:
  Bank* bank_of(uint32_t m);
  void trace_watch();
};

bool valid_mode(uint32_t mode);

} // namespace orvel::aica
