// What the sound library's files share: the work-area words, the masking step,
// the error trap's use and the calls into the system library.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/sound.h"

namespace game::sound {

inline uint32_t work() { return guest::read32(kWorkAreaPointer); }
inline bool driver_running() { return guest::read32(kDriverState) == 1; }
inline uint32_t wk32(uint32_t offset) { return guest::read32(work() + offset); }
inline void set_wk32(uint32_t offset, uint32_t value) { guest::write32(work() + offset, value); }
inline uint8_t wk8(uint32_t offset) { return guest::read8(work() + offset); }
inline void set_wk8(uint32_t offset, uint8_t value) { guest::write8(work() + offset, value); }

// Reports a non-zero code under the function's guest address; the code.
inline uint32_t trapped(uint32_t function, uint32_t code) {
  if (code != 0)
    sdSysErrTrap(function, code);
  return code;
}

// The library's masking step: interrupt mask 15 for the scope, the caller's
// status register back on every exit (a StopRun inside a wait included).
class Masked {
public:
  Masked() : saved_(cpu::sr) { cpu::set_sr(saved_ | 0xF0); }
  ~Masked() { cpu::set_sr(saved_); }
  Masked(const Masked&) = delete;
  Masked& operator=(const Masked&) = delete;
  // The caller's interrupt mask.
  uint32_t caller_mask() const { return (saved_ >> 4) & 15; }

private:
  uint32_t saved_;
};

// Calls a guest function with four integer and four float words (r4-r7,
// fr4-fr7); r0.
uint32_t call_words8(uint32_t address, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                     float f3);

// The system library's G2-bus copies: unit size, count, source and
// destination step codes (the seventh word, the destination step, is 0).
uint32_t g2_read(uint32_t source, uint32_t destination, uint32_t size, uint32_t count, uint32_t source_mode,
                 uint32_t destination_mode);
uint32_t g2_write(uint32_t source, uint32_t destination, uint32_t size, uint32_t count, uint32_t source_mode,
                  uint32_t destination_mode);
uint32_t timer_count();
uint32_t count_to_micro(uint32_t count);

// Block fields.
inline uint32_t blk32(uint32_t block, uint32_t field) { return guest::read32(block + field); }
inline void set_blk32(uint32_t block, uint32_t field, uint32_t value) { guest::write32(block + field, value); }

// Whether the block's transfer is still to end: in state 2 and under way or
// waiting in the transfer queue.
bool transfer_pending(uint32_t block);
// Runs the library server (soft interrupt on) until the block's transfer has
// ended or can no longer end.
void wait_for_transfer(uint32_t block);

// The checks every port function starts with: the library, then the handle.
inline uint32_t check_port(SoundPort port) {
  if (work() == 0)
    return err::kNotReady;
  if (!port)
    return err::kNullHandle;
  return 0;
}

// A byte of a command record that the sender leaves as it was.
inline constexpr int kKeep = -1;
// Fills a host command record (the number, then bytes from +4, kKeep leaving
// one as it was) and queues it; sdHostCmdSet's code.
uint32_t send_command(uint32_t record, uint32_t number, std::initializer_list<int> bytes);

// The sound-memory address of a port's status entry.
inline uint32_t status_entry(uint32_t first, SoundPort port) {
  return wk32(wk::kPortStatus) + first + 64 * guest::read8(port.addr + port::kNumber);
}

// The fade setter shared by the MIDI and one-shot ports: target = value x 256,
// then at once, refused or faded; the value to send in *send. 0 or the
// refusal's code.
uint32_t start_fade(uint32_t target, uint32_t current, uint32_t step, int32_t value, int time, int32_t& send);
// One server pass of a fading parameter; true when the value to send (in
// *send) has changed in its integer part.
bool step_fade(uint32_t target, uint32_t current, uint32_t step, int32_t& send);

} // namespace game::sound
