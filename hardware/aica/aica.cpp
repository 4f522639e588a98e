/*
 * Advances the sound chip by one output sample per scheduler event and serves both processors from
 * one shared array of register bytes. Writes from either side meet in register_write, which stores
 * them and then tells the ARM7, the channels, the timers or the interrupt logic what changed.
 * Pending interrupt bits live in that array too, so code that changes a pending or enable bit must
 * be followed by an evaluate call before the output to a processor moves. Each sample event does
 * this once at its end and then schedules the next.
 */
#include "hardware/aica/aica.h"

#include <algorithm>
#include <bit>

namespace orvel::aica {

// The bank takes the sound memory from the parameter m, because the member memory is declared
// after bank and isn't bound yet at that point.
Aica::Aica(sched::Scheduler& s, holly::Intc& i, mem::DcMemory& m)
    : arm(*this), bank(registers.data(), m.aram()), scheduler(s), intc(i), memory(m) {
  registers[reg::kArmReset] = 1;
  // The ARM7's reset calls back into sound_memory(), so it has to wait for the constructor's body,
  // where memory is bound.
  arm.reset();
  arm.set_running(false);
  bank.reset();
  sample_event = scheduler.add("aica.sample", [this](uint64_t, uint64_t) { produce_sample(); });
  scheduler.schedule(sample_event, kCyclesPerSample);
}

// The sample event isn't scheduled again here: the one from the constructor keeps renewing itself,
// and a running chip needs just that one.
void Aica::reset() {
  registers.fill(0);
  registers[reg::kArmReset] = 1;
  for (int t = 0; t < 3; ++t)
    timer_period[t] = timer_countdown[t] = 1;
  arm.reset();
  arm.set_running(false);
  bank.reset();
}

uint8_t* Aica::sound_memory() { return memory.aram(); }

// The monitors of channel MSLC and the MIDI status are built when read.
void Aica::rebuild_monitor(uint32_t offset, uint32_t size) {
  const Channel& ch = bank.channels[(reg16(reg::kMonitorSelect) >> 8) & 0x3F];
  switch (offset & ~1u) {
  case reg::kMidi:
    // MIDI input and output always empty.
    set_reg16(reg::kMidi, (reg16(reg::kMidi) & ~0x1F00u) | 0x0900);
    break;
  case reg::kMonitorEnvelope: {
    // An attenuation of 960 or more reads as 0x1FFF, the full 13-bit field.
    const uint32_t attenuation = ch.envelope_level >> 16;
    set_reg16(reg::kMonitorEnvelope, (uint32_t{ch.loop_end} << 15) | ((ch.envelope_state & 3) << 13) |
                                         (attenuation >= 960 ? 0x1FFF : attenuation));
    // The loop-end flag is bit 15, in the upper byte. A one-byte read of the lower byte doesn't
    // show it and so must not clear it.
    if (offset == reg::kMonitorEnvelope + 1 || size != 1)
      bank.channels[ch.index].loop_end = 0; // the loop-end flag clears on read
    break;
  }
  case reg::kMonitorPosition: {
    uint32_t position = ch.position;
    // Caps the reported position at three before the loop end: with lea 100, position 99 reads as
    // 97. The test for lea above 3 keeps the unsigned subtraction from wrapping.
    if (ch.lsa < ch.lea && ch.lea > 3 && position > ch.lea - 3)
      position = ch.lea - 3;
    set_reg16(reg::kMonitorPosition, position & 0xFFFF);
    break;
  }
  default:
    break;
  }
}

uint32_t Aica::read(uint32_t address, uint32_t size) {
  const uint32_t offset = address & 0x7FFF;
  if (offset >= 0x2808 && offset <= 0x2817)
    rebuild_monitor(offset, size);
  if (size == 1)
    return registers[offset];
  // Wider reads return 16 bits, even at size 4, with the upper half zero.
  return reg16(offset & 0x7FFE);
}

void Aica::write(uint32_t address, uint32_t value, uint32_t size) {
  register_write((address - 0x700000) & 0x7FFF, value, size);
}

uint32_t Aica::arm_read(uint32_t offset, uint32_t size) {
  switch (offset & 0x7FFC) {
  case reg::kFiqLevel:
    return arm.fiq_level;
  case reg::kFiqClear:
    return arm.clear_word;
  default:
    return read(offset & 0x7FFF, size);
  }
}

void Aica::arm_write(uint32_t offset, uint32_t value, uint32_t size) {
  switch (offset & 0x7FFC) {
  case reg::kFiqLevel:
    return;
  case reg::kFiqClear:
    if (value & 1)
      arm.acknowledge_fiq();
    return;
  default:
    register_write(offset & 0x7FFF, value, size);
  }
}

void Aica::register_write(uint32_t offset, uint32_t value, uint32_t size) {
  const uint32_t word = offset & 0x7FFC;
  // The pending and reset registers are kept by the model, never stored as written.
  switch (word) {
  case reg::kScipd:
  case reg::kMcipd:
    // Software can raise only this one source; other bits in the written value are ignored.
    if (value & kIrqSoftware) {
      set_reg16(word, reg16(word) | kIrqSoftware);
      word == reg::kScipd ? evaluate_arm_interrupt() : evaluate_sh4_interrupt();
    }
    return;
  case reg::kScire:
  case reg::kMcire: {
    const uint32_t pending = word == reg::kScire ? reg::kScipd : reg::kMcipd;
    // A written 1 clears its pending bit and a 0 leaves it: pending 0x440 with 0x040 written
    // becomes 0x400.
    set_reg16(pending, reg16(pending) & ~(value & 0x7FF));
    word == reg::kScire ? evaluate_arm_interrupt() : evaluate_sh4_interrupt();
    return;
  }
  default:
    break;
  }

  if (size == 1) {
    registers[offset] = static_cast<uint8_t>(value);
  } else {
    registers[offset & 0x7FFE] = static_cast<uint8_t>(value);
    registers[offset | 1] = static_cast<uint8_t>(value >> 8);
  }

  if (offset < 0x2000) {
    // Each channel has 128 bytes, so offset 0x184 is channel 3, register 4.
    bank.write_channel(offset >> 7, offset & 0x7F, size);
    return;
  }
  if (offset >= 0x3000) {
    if (offset >= 0x3400 && offset < 0x3C00)
      bank.mark_program_changed();
    return;
  }
  switch (word) {
  case reg::kArmReset:
    if (size == 1)
      registers[reg::kArmReset] &= 1;
    else
      registers[reg::kArmReset] = value & 1;
    // Clearing the bit starts the ARM7, and set_running resets it only if it was stopped.
    arm.set_running((registers[reg::kArmReset] & 1) == 0);
    break;
  case reg::kRingBuffer:
    bank.update_ring_buffer();
    break;
  case reg::kScieb:
    set_reg16(reg::kScieb, value & 0x7FF);
    // A source may already be pending when its enable bit is set, so the line is worked out again.
    evaluate_arm_interrupt();
    break;
  case reg::kMcieb:
    set_reg16(reg::kMcieb, value & 0x7FF);
    evaluate_sh4_interrupt();
    break;
  case reg::kTimerA:
  case reg::kTimerB:
  case reg::kTimerC: {
    const int t = static_cast<int>((word - reg::kTimerA) / 4);
    const int32_t period = 1 << ((reg16(word) >> 8) & 7);
    // An unchanged prescaler keeps its countdown, so writing only a new count doesn't shift the
    // timer's phase. A prescaler field of 3 means one count every 8 samples.
    if (period != timer_period[t])
      timer_period[t] = timer_countdown[t] = period;
    break;
  }
  default:
    break; // DEXE and the rest: stored only; no DMA is performed
  }
}

void Aica::step_timers() {
  for (int t = 0; t < 3; ++t) {
    if (--timer_countdown[t] != 0)
      continue;
    timer_countdown[t] = timer_period[t];
    const uint32_t count_offset = reg::kTimerA + 4 * static_cast<uint32_t>(t);
    // Only the low byte counts. From 0xF0 it wraps after 16 steps, raises its bit for both
    // processors and goes on from 0 without a reload.
    if (++registers[count_offset] == 0) {
      const uint32_t bit = 1u << (6 + t);
      set_reg16(reg::kScipd, reg16(reg::kScipd) | bit);
      set_reg16(reg::kMcipd, reg16(reg::kMcipd) | bit);
    }
  }
}

void Aica::evaluate_arm_interrupt() {
  const uint32_t m = reg16(reg::kScieb) & reg16(reg::kScipd) & 0x7FF;
  if (m == 0) {
    arm.set_fiq(false, 0);
    return;
  }
  // The lowest pending source wins, and sources 7 to 10 share level bit 7. The level takes one bit
  // from each of the three registers: k = 6 with bit 6 set only in SCILV1 gives level 2.
  const uint32_t k = std::min<uint32_t>(static_cast<uint32_t>(std::countr_zero(m)), 7);
  const uint32_t level = ((reg16(reg::kScilv0) >> k) & 1) | (((reg16(reg::kScilv1) >> k) & 1) << 1) |
                         (((reg16(reg::kScilv2) >> k) & 1) << 2);
  arm.set_fiq(true, level);
}

void Aica::evaluate_sh4_interrupt() {
  const uint32_t m = reg16(reg::kMcieb) & reg16(reg::kMcipd);
  // Holly is called only when the state differs, so a source that stays pending isn't raised again
  // each sample.
  const bool raised = intc.is_set(holly::irq::kAica) != 0;
  if (m != 0 && !raised)
    intc.raise(holly::irq::kAica);
  else if (m == 0 && raised)
    intc.clear(holly::irq::kAica);
}

void Aica::produce_sample() {
  ++samples;
  // The ARM7 runs before the mix, so channel registers it writes now already count in this sample.
  arm.run(kArmCyclesPerSample);
  step_timers();
  set_reg16(reg::kScipd, reg16(reg::kScipd) | kIrqSample);
  set_reg16(reg::kMcipd, reg16(reg::kMcipd) | kIrqSample);
  bank.mix(output[0], output[1]);
  if (sample_sink)
    sample_sink(output[0], output[1]);
  evaluate_arm_interrupt();
  evaluate_sh4_interrupt();
  scheduler.schedule(sample_event, kCyclesPerSample);
}

} // namespace orvel::aica
