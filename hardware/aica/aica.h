// The console's sound chip: its 32 KB register block as seen from the SH-4
// (0x00700000) and from its own ARM7 (0x00800000), the three sample-rate
// timers, the interrupt controllers towards the ARM7's FIQ and towards the
// SH-4 through Holly, and one stereo output sample every 4,535 SH-4 cycles.
//
//   aica.cpp     registers, timers, interrupts and the sample event
//   arm7.h       the sound processor
//   channel.h    the 64 channels, the mixer and the effect DSP
//   limiter.h    the output limiter the run-time core puts after the mix
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "hardware/aica/arm7.h"
#include "hardware/aica/channel.h"
#include "hardware/holly_intc.h"
#include "hardware/memory.h"
#include "hardware/scheduler.h"

namespace orvel::aica {

// SH-4 cycles per output sample (200 MHz / 4,535 = 44,101 Hz) and ARM7 cycles
// run per sample.
inline constexpr uint64_t kCyclesPerSample = 4535;
inline constexpr int32_t kArmCyclesPerSample = 512;

// Register offsets within the block (names from the chip's documentation).
namespace reg {
inline constexpr uint32_t kEffectOutputs = 0x2000; // EFSDL, EFPAN of the 16 DSP outputs
inline constexpr uint32_t kMaster = 0x2800;        // MONO, DAC18B, MVOL
inline constexpr uint32_t kRingBuffer = 0x2804;    // RBL, RBP
inline constexpr uint32_t kMidi = 0x2808;
inline constexpr uint32_t kMonitorSelect = 0x280C; // MSLC
inline constexpr uint32_t kMonitorEnvelope = 0x2810;
inline constexpr uint32_t kMonitorPosition = 0x2814; // CA
inline constexpr uint32_t kDmaExecute = 0x288C;      // DEXE
inline constexpr uint32_t kTimerA = 0x2890, kTimerB = 0x2894, kTimerC = 0x2898;
inline constexpr uint32_t kScieb = 0x289C, kScipd = 0x28A0, kScire = 0x28A4;
inline constexpr uint32_t kScilv0 = 0x28A8, kScilv1 = 0x28AC, kScilv2 = 0x28B0;
inline constexpr uint32_t kMcieb = 0x28B4, kMcipd = 0x28B8, kMcire = 0x28BC;
inline constexpr uint32_t kArmReset = 0x2C00; // ARMRST
inline constexpr uint32_t kFiqLevel = 0x2D00;
inline constexpr uint32_t kFiqClear = 0x2D04;
} // namespace reg

// Interrupt bits shared by SCIPD and MCIPD.
inline constexpr uint32_t kIrqSoftware = 1u << 5;
inline constexpr uint32_t kIrqTimerA = 1u << 6;
inline constexpr uint32_t kIrqSample = 1u << 10;

class Aica : public mem::MmioHandler, public ArmBus {
public:
  Aica(sched::Scheduler& scheduler, holly::Intc& intc, mem::DcMemory& memory);
  ~Aica() override = default;
  Aica(const Aica&) = delete;
  Aica& operator=(const Aica&) = delete;

  void reset();

  // SH-4 side.
  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  // ARM side.
  uint8_t* sound_memory() override;
  uint32_t arm_read(uint32_t offset, uint32_t size) override;
  void arm_write(uint32_t offset, uint32_t value, uint32_t size) override;

  // The work of one "aica.sample" event.
  void produce_sample();

  uint32_t reg16(uint32_t offset) const { return registers[offset] | (uint32_t{registers[offset + 1]} << 8); }

  std::function<void(int16_t, int16_t)> sample_sink;
  int16_t output[2] = {0, 0}; // left, right
  std::array<uint8_t, 0x8000> registers{};
  Arm7 arm;
  ChannelBank bank;
  uint64_t samples = 0;
  sched::Scheduler& scheduler;
  holly::Intc& intc;
  mem::DcMemory& memory;
  int32_t timer_period[3] = {1, 1, 1};
  int32_t timer_countdown[3] = {1, 1, 1};
  int32_t sample_event = -1;

private:
  void register_write(uint32_t offset, uint32_t value, uint32_t size);
  void set_reg16(uint32_t offset, uint32_t value) {
    registers[offset] = static_cast<uint8_t>(value);
    registers[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  void rebuild_monitor(uint32_t offset, uint32_t size);
  void step_timers();
  void evaluate_arm_interrupt();
  void evaluate_sh4_interrupt();
};

} // namespace orvel::aica
