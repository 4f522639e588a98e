// The G2 bus: CPU reads and writes that hold the DMA channels suspended and
// wait for the bus FIFOs, the library's G2 start and end, and the four G2 DMA
// channels with their end handler on the interrupt chains.
#include "runtime/guest.h"
#include "runtime/wait.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// Moves data over the G2 bus, either by CPU copies or by four DMA channels, around one control
// record in guest memory. syG2SysInit must run first, because register addresses and counters are
// found through the record's word, which syG2SysFinish sets back to 0. A DMA user opens a channel,
// stores its parameters and triggers it; the handle is the address of the channel's record, and
// the end handler later marks the transfer ended and runs the callback. CPU copies suspend all
// four channels while they run. Most state changes happen with interrupts masked, and the level
// found on entry is put back afterwards.
constexpr uint32_t kAlreadyOpen = 0x90101;
constexpr uint32_t kNotOpen = 0x90102;
constexpr uint32_t kBusy = 0x90180;

uint32_t record() { return guest::read32(kG2RecordWord); }
// The channel records follow the record's first word, which holds the register base. Four of 52
// bytes end at 4 + 208 = 212, where kG2Masking begins.
uint32_t channel_record(uint32_t n) { return kG2Record + 4 + kChannelRecordSize * n; }
uint32_t channel_of(uint32_t handle) { return guest::read32(handle + kChNumber); }
// A register of the handle's channel.
uint32_t reg(uint32_t handle, uint32_t offset) { return guest::read32(record()) + 0x20 * channel_of(handle) + offset; }
void count_up(uint32_t address) { guest::write32(address, guest::read32(address) + 1); }

// The physical range 0x00700000-0x01000000: the sound chip's registers, clock
// and memory.
bool in_sound_area(uint32_t a) { return (a & 0x1FF00000) > 0x006FFFFF && (a & 0x1FFFFFFF) <= 0x01000000; }

// The step of an address after each unit, in units.
int32_t step_of(int32_t mode, int32_t step) {
  switch (mode) {
  case 0:
    return 0;
  case 1:
    return 1;
  case 2:
    return -1;
  default:
    return step;
  }
}

// Any size other than 4 and 2 moves one byte; the callers let only 4, 2 and 1 through.
void move_unit(uint32_t source, uint32_t destination, int32_t size) {
  if (size == 4)
    guest::write32(destination, guest::read32(source));
  else if (size == 2)
    guest::write16(destination, guest::read16(source));
  else
    guest::write8(destination, guest::read8(source));
}

// Clears a channel record as opening and resetting do; reset also closes it.
void clear_channel(uint32_t handle, bool close) {
  // The channel number and the chain id are left alone: reg() needs the number to find the
  // registers, and syG2SysFinish needs the id to remove the handler.
  for (uint32_t offset : {kChG2Address, kChRamAddress, kChLength, kChDirection, kChSelect, kChCallback, kChArgument,
                          kChBusy, kChEndedFlag})
    guest::write32(handle + offset, 0);
  if (close)
    guest::write32(handle + kChOpen, 0);
  guest::write32(handle + kChThree, 3);
}

// The answer of is_empty comes back through a word in guest memory, so a guest stack slot is
// borrowed for it. The counter goes up once per call, even when the FIFO was empty at the first
// look, and it lies in the control record, so the record word must be set.
uint32_t fifo_wait(uint32_t (*is_empty)(gptr<unsigned int>), uint32_t count_offset) {
  carried::StackFrame frame(4);
  const gptr<unsigned int> word(frame.top() - 4);
  is_empty(word);
  if (guest::read32(word.addr) != 1)
    hw::wait_until("system", "a G2 bus FIFO to drain", [&] {
      is_empty(word);
      return guest::read32(word.addr) == 1;
    });
  count_up(record() + count_offset);
  return 0;
}

} // namespace

uint32_t syG2AicaFifoIsEmpty(gptr<unsigned int> out) {
  CARRIED_ENTRY("syG2AicaFifoIsEmpty", 0x8C044C28, out);
  // Bit 0 of the status is set while the sound chip's FIFO still holds data, so the answer is the
  // inverse of the bit. The function's own result is 0 in either case.
  guest::write32(out.addr, (guest::read32(kG2FifoStatus) & 1) == 0 ? 1 : 0);
  return carried::result(testing, 0u);
}

uint32_t syG2AicaFifoWaitEmpty() {
  CARRIED_ENTRY("syG2AicaFifoWaitEmpty", 0x8C044C3C);
  return carried::result(testing, fifo_wait(&syG2AicaFifoIsEmpty, kG2AicaFifoWaits));
}

uint32_t syG2FifoIsEmpty(gptr<unsigned int> out) {
  CARRIED_ENTRY("syG2FifoIsEmpty", 0x8C045308, out);
  // The same inverse test as for the sound chip's FIFO, but on bit 4.
  guest::write32(out.addr, (guest::read32(kG2FifoStatus) & 0x10) == 0 ? 1 : 0);
  return carried::result(testing, 0u);
}

uint32_t syG2FifoWaitEmpty() {
  CARRIED_ENTRY("syG2FifoWaitEmpty", 0x8C04531C);
  return carried::result(testing, fifo_wait(&syG2FifoIsEmpty, kG2FifoWaits));
}

uint32_t syG2Read(uint32_t source, uint32_t destination, int32_t size, int32_t count, int32_t source_mode,
                  int32_t destination_mode, int32_t step) {
  CARRIED_ENTRY("syG2Read", 0x8C045358, source, destination, size, count, source_mode, destination_mode, step);
  const bool masking = guest::read32(record() + kG2Masking) == 1;
  // The status is saved before masking, since this path masks only if the record asks for it and
  // must restore exactly what it found.
  const uint32_t entry = cpu::sr;
  if (masking)
    mask_all();
  // The channels are suspended before the wait, so that they don't keep feeding the FIFO that is
  // being drained.
  syG2DmaSuspendAll();
  syG2FifoWaitEmpty();
  if (in_sound_area(source))
    syG2AicaFifoWaitEmpty();
  // Another size copies nothing and still returns 0, as does a count of 0 or less.
  if (size == 4 || size == 2 || size == 1) {
    const int32_t source_step = source_mode == 0 ? 0 : source_mode == 2 ? -1 : 1;
    // The step argument counts only for the destination, and only in modes other than 0, 1 and 2.
    // With size 2, mode 3 and step 4, the destination moves on 8 bytes per unit.
    const int32_t destination_step = step_of(destination_mode, step);
    for (int32_t k = 0; k < count; ++k) {
      move_unit(source, destination, size);
      source += static_cast<uint32_t>(source_step * size);
      destination += static_cast<uint32_t>(destination_step * size);
    }
  }
  // This releases all four channels, including one that was suspended on its own before the call.
  syG2DmaResumeAll();
  if (masking)
    restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2Write(uint32_t source, uint32_t destination, int32_t size, int32_t count, int32_t source_mode,
                   int32_t destination_mode, int32_t step) {
  CARRIED_ENTRY("syG2Write", 0x8C045714, source, destination, size, count, source_mode, destination_mode, step);
  const bool masking = guest::read32(record() + kG2Masking) == 1;
  const uint32_t entry = cpu::sr;
  if (masking)
    mask_all();
  syG2DmaSuspendAll();
  syG2FifoWaitEmpty();
  if (size == 4 || size == 2 || size == 1) {
    // A source mode other than 0 and 2 steps by one unit, as the read does.
    const int32_t source_step = source_mode == 0 ? 0 : source_mode == 2 ? -1 : 1;
    const int32_t destination_step = step_of(destination_mode, step);
    for (int32_t k = 0; k < count; ++k) {
      // Writes fill the FIFO, so it is drained again before every group of eight units: 20 units
      // wait at k = 0, 8 and 16. The sound area is tested each time because the destination may
      // have moved into or out of it.
      if (k % 8 == 0) {
        syG2FifoWaitEmpty();
        if (in_sound_area(destination))
          syG2AicaFifoWaitEmpty();
      }
      move_unit(source, destination, size);
      source += static_cast<uint32_t>(source_step * size);
      destination += static_cast<uint32_t>(destination_step * size);
    }
  }
  syG2DmaResumeAll();
  if (masking)
    restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2SysInit() {
  CARRIED_ENTRY("syG2SysInit", 0x8C04550C);
  const uint32_t entry = mask_all();
  // The word comes first because syG2DmaReset, called below, finds the registers through it. For
  // the same reason the register base and each channel's number are written before that call.
  guest::write32(kG2RecordWord, kG2Record);
  for (uint32_t i = 0; i < kG2RecordSize; ++i)
    guest::write8(kG2Record + i, 0xFF);
  guest::write32(kG2Record, kG2DmaBase);
  guest::write32(kG2Record + kG2Masking, 1);
  guest::write32(kG2Record + kG2Unused, 0);
  for (uint32_t n = 0; n < kG2Channels; ++n) {
    const uint32_t ch = channel_record(n);
    guest::write32(ch + kChNumber, n);
    guest::write32(ch + kChOpen, 0);
    clear_channel(ch, false);
    syG2DmaReset(gptr<unsigned int>(ch));
    for (uint32_t counts : {kG2Started, kG2Stopped, kG2Ended})
      guest::write32(kG2Record + counts + 4 * n, 0);
  }
  guest::write32(kG2Record + kG2FifoWaits, 0);
  guest::write32(kG2Record + kG2AicaFifoWaits, 0);
  // Limits channel access to RAM to the 16 MB from 0x0C000000.
  syG2DmaSetProtect(0x0C000000, 0x0CFFFFFF);
  guest::write32(kG2Record + kG2Masking, 1);
  for (uint32_t n = 0; n < kG2Channels; ++n) {
    const uint32_t ch = channel_record(n);
    // The handlers are added once the records are complete, as each gets its channel record as
    // argument. The codes are 0xA60, 0xA80, 0xAA0 and 0xAC0, and the id returned is kept for
    // syG2SysFinish.
    guest::write32(ch + kChChainId, syChainAddHandler(static_cast<short>(0xA60 + 0x20 * n), kG2DmaEndHandler, 16, ch));
  }
  guest::write32(kG2DmaSuspended, 0);
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2SysFinish() {
  CARRIED_ENTRY("syG2SysFinish", 0x8C0454C4);
  // Stopping needs the record word to find registers and counters, so the word is cleared last.
  syG2DmaStopAll();
  for (uint32_t n = 0; n < kG2Channels; ++n)
    syChainDeleteHandler(guest::read32(channel_record(n) + kChChainId));
  guest::write32(kG2RecordWord, 0);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaOpen(uint32_t out, int32_t channel) {
  CARRIED_ENTRY("syG2DmaOpen", 0x8C044D98, out, channel);
  const uint32_t entry = mask_all();
  // The handle is zeroed up front, so a caller whose channel is already open gets 0 along with the
  // error code.
  guest::write32(out, 0);
  // The channel indexes the records directly and must be 0 to 3.
  const uint32_t ch = channel_record(static_cast<uint32_t>(channel));
  if (guest::read32(ch + kChOpen) == 1) {
    restore(entry);
    return carried::result(testing, kAlreadyOpen);
  }
  clear_channel(ch, false);
  guest::write32(ch + kChOpen, 1);
  guest::write32(out, ch);
  restore(entry);
  return carried::result(testing, 0u);
}

// Only the open flag changes: a running transfer goes on and the stored parameters stay until the
// next open or reset. Closing twice gives kNotOpen the second time.
uint32_t syG2DmaClose(int32_t handle) {
  CARRIED_ENTRY("syG2DmaClose", 0x8C044C78, handle);
  const uint32_t entry = mask_all();
  const auto h = static_cast<uint32_t>(handle);
  uint32_t result = kNotOpen;
  if (guest::read32(h + kChOpen) == 1) {
    guest::write32(h + kChOpen, 0);
    result = 0;
  }
  restore(entry);
  return carried::result(testing, result);
}

// Stores the parameters in the channel record only; the hardware sees them when syG2DmaTrigger
// copies them over.
uint32_t syG2DmaSetPrm(int32_t handle, uint32_t g2, uint32_t ram, uint32_t length, uint32_t direction, int32_t s0,
                       int32_t s2, uint32_t callback, uint32_t argument) {
  CARRIED_ENTRY("syG2DmaSetPrm", 0x8C04500C, handle, g2, ram, length, direction, s0, s2, callback, argument);
  const uint32_t entry = mask_all();
  const auto h = static_cast<uint32_t>(handle);
  // Addresses lose their top three bits and are rounded down to 32 bytes, so 0x8C123456 becomes
  // 0x0C123440. The length is rounded down too: 100 becomes 96, and anything below 32 becomes 0.
  guest::write32(h + kChG2Address, g2 & 0x1FFFFFE0);
  guest::write32(h + kChRamAddress, ram & 0x1FFFFFE0);
  guest::write32(h + kChLength, (length & 0x01FFFFE0) | 0x80000000);
  guest::write32(h + kChDirection, direction & 1);
  // s0 and s2 set bits 0 and 2 only when they are exactly 1. Bit 1 is left for the trigger, which
  // adds it from s1 without storing it.
  uint32_t select = guest::read32(h + kChSelect);
  select = s0 == 1 ? select | 1 : select & ~1u;
  select = s2 == 1 ? select | 4 : select & ~4u;
  guest::write32(h + kChSelect, select & 7);
  guest::write32(h + kChCallback, callback);
  guest::write32(h + kChArgument, argument);
  guest::write32(h + kChEndedFlag, 0);
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaTrigger(gptr<int> handle, int32_t s1) {
  CARRIED_ENTRY("syG2DmaTrigger", 0x8C04522C, handle, s1);
  const uint32_t entry = mask_all();
  const uint32_t h = handle.addr;
  carried::StackFrame frame(4);
  // Asks the hardware, not the kChBusy word. A busy channel is refused before any of its registers
  // or its record is touched.
  syG2DmaIsBusy(handle, gptr<unsigned int>(frame.top() - 4));
  if (guest::read32(frame.top() - 4) != 0) {
    restore(entry);
    return carried::result(testing, kBusy);
  }
  const uint32_t ram = guest::read32(h + kChRamAddress), length = guest::read32(h + kChLength);
  // Writes cached data back to RAM before the channel can read it, whichever the direction. The
  // mask removes bit 31, which syG2DmaSetPrm adds to the length and which is not part of the byte
  // count.
  syCacheOCWB(gptr<void>((ram & 0x1FFFFFFF) | 0xA0000000), length & 0x7FFFFFE0);
  // The channel stays disabled while its registers are loaded, is enabled after that, and is
  // started by the very last write, so it can't run with half of its parameters.
  guest::write32(reg(h, 0x14), 0);
  guest::write32(reg(h, 0x00), guest::read32(h + kChG2Address));
  guest::write32(reg(h, 0x04), ram);
  guest::write32(reg(h, 0x08), length);
  guest::write32(reg(h, 0x0C), guest::read32(h + kChDirection));
  guest::write32(reg(h, 0x10), guest::read32(h + kChSelect) | (s1 != 0 ? 2 : 0));
  guest::write32(reg(h, 0x14), 1);
  guest::write32(h + kChBusy, 1);
  count_up(record() + kG2Started + 4 * channel_of(h));
  guest::write32(reg(h, 0x18), 1);
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaIsBusy(gptr<int> handle, gptr<unsigned int> out) {
  CARRIED_ENTRY("syG2DmaIsBusy", 0x8C044D48, handle, out);
  const uint32_t entry = mask_all();
  guest::write32(out.addr, guest::read32(reg(handle.addr, 0x18)) & 1);
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaStop(gptr<unsigned int> handle) {
  CARRIED_ENTRY("syG2DmaStop", 0x8C045108, handle);
  const uint32_t entry = mask_all();
  const uint32_t h = handle.addr;
  guest::write32(reg(h, 0x18), 0);
  guest::write32(h + kChBusy, 0);
  // The ended flag is also set for a transfer that was cut short, so it doesn't prove that all
  // data arrived. The callback is not called from here.
  guest::write32(h + kChEndedFlag, 1);
  count_up(record() + kG2Stopped + 4 * channel_of(h));
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaStopAll() {
  CARRIED_ENTRY("syG2DmaStopAll", 0x8C045168);
  // Idle channels are stopped too, so each one's stop counter goes up by one.
  for (uint32_t n = 0; n < kG2Channels; ++n)
    syG2DmaStop(gptr<unsigned int>(channel_record(n)));
  return carried::result(testing, 0u);
}

uint32_t syG2DmaSuspend(gptr<unsigned int> handle) {
  CARRIED_ENTRY("syG2DmaSuspend", 0x8C0451A0, handle);
  const uint32_t entry = mask_all();
  guest::write32(reg(handle.addr, 0x1C), 1);
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaSuspendAll() {
  CARRIED_ENTRY("syG2DmaSuspendAll", 0x8C0451E8);
  for (uint32_t n = 0; n < kG2Channels; ++n)
    syG2DmaSuspend(gptr<unsigned int>(channel_record(n)));
  guest::write32(kG2DmaSuspended, 1);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaResume(gptr<int> handle) {
  CARRIED_ENTRY("syG2DmaResume", 0x8C044FA8, handle);
  guest::write32(reg(handle.addr, 0x1C), 0);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaResumeAll() {
  CARRIED_ENTRY("syG2DmaResumeAll", 0x8C044FC8);
  for (uint32_t n = 0; n < kG2Channels; ++n)
    syG2DmaResume(gptr<int>(channel_record(n)));
  guest::write32(kG2DmaSuspended, 0);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaReset(gptr<unsigned int> handle) {
  CARRIED_ENTRY("syG2DmaReset", 0x8C044EB0, handle);
  const uint32_t entry = mask_all();
  // Besides clearing the parameters and the callback this closes the handle, so the channel must
  // be opened again. Its handler stays on the interrupt chain.
  clear_channel(handle.addr, true);
  guest::write32(reg(handle.addr, 0x14), 0);
  restore(entry);
  return carried::result(testing, 0u);
}

uint32_t syG2DmaSetProtect(uint32_t low, uint32_t high) {
  CARRIED_ENTRY("syG2DmaSetProtect", 0x8C0450A4, low, high);
  const uint32_t entry = mask_all();
  // Both limits are kept in steps of 1 MB: bits 20 to 26 of low go to bits 8 to 14, those of high
  // to bits 0 to 6. The range set at start, 0x0C000000 to 0x0CFFFFFF, gives 0x4659404F.
  const uint32_t v = 0x46590000 | ((low >> 12) & 0x7F00) | ((high >> 20) & 0x7F);
  guest::write32(kG2DmaProtectValue, v);
  guest::write32(kG2DmaProtect, v);
  restore(entry);
  return carried::result(testing, 0u);
}

void syG2DmaEndIntrruptHandler(uint32_t handle, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                               float fr7) {
  CARRIED_ENTRY("syG2DmaEndIntrruptHandler", 0x8C044CBC, handle, r5, r6, r7, fr4, fr5, fr6, fr7);
  (void)r5;
  (void)r6;
  const uint32_t entry = mask_all();
  const uint32_t n = channel_of(handle);
  guest::write32(reg(handle, 0x14), 0);
  guest::write32(handle + kChBusy, 0);
  guest::write32(handle + kChEndedFlag, 1);
  count_up(record() + kG2Ended + 4 * n);
  // Channels 0 to 3 have status bits 15 to 18.
  const uint32_t bit = 1u << (n + 15);
  // Writing the bit acknowledges the interrupt. This comes before the callback, so that the end of
  // a transfer started there can raise it anew.
  guest::write32(kIstNrm, bit);
  // The values are dropped; reading the register back makes sure the write has reached it.
  guest::read32(kIstNrm);
  guest::read32(kIstNrm);
  // The channel is already marked idle and ended here, so the callback may set up and trigger the
  // next transfer on it. It runs with interrupts still masked; a callback of 0 means none.
  const uint32_t callback = guest::read32(handle + kChCallback);
  if (callback != 0)
    call_with_floats(callback, guest::read32(handle + kChArgument), bit, kG2RecordWord, r7, fr4, fr5, fr6, fr7);
  restore(entry);
}

} // namespace game
