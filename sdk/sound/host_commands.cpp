// The host command queue: a secondary buffer of 512 slots, batches of up to 32
// commands moved into the primary buffer, sent to sound memory as one block
// transfer, and the batch flag the driver clears when it has taken them.
#include "runtime/wait.h"
#include "sdk/clib/clib.h"
#include "sdk/sound/internal.h"

namespace game {

namespace sound {

// Queues sound commands in a ring of 32-byte slots and passes them to sound memory in batches.
// send_command fills the caller's record, stepping over kKeep bytes without writing them, and
// sdHostCmdSet copies it into the slot at the write index. A server pass moves filled slots into
// 16-byte primary entries and starts one transfer for the batch. The transfer's callback sets the
// handshake byte and frees the primary buffer; the next batch needs that byte back at 0 and the
// busy word clear. Both Init functions must run before the first command is queued.
uint32_t send_command(uint32_t record, uint32_t number, std::initializer_list<int> bytes) {
  guest::write32(record, number);
  uint32_t at = record + 4;
  for (int b : bytes) {
    if (b != kKeep)
      guest::write8(at, static_cast<uint8_t>(b));
    ++at;
  }
  return sdHostCmdSet(record);
}

} // namespace sound

using namespace sound;

// A slot holds its state at +0 (1 while filled), the queueing time at +4 and 20 record bytes from
// +8. The mask covers the index, the slot and the waiting count together, so an interrupt cannot
// start a server pass on a half-filled slot.
uint32_t sdHostCmdSet(uint32_t record) {
  CARRIED_ENTRY("sdHostCmdSet", 0x8C04F3E0, record);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else if (wk32(wk::kWaiting) == kSecondarySlots) {
      code = err::kFull;
    } else {
      const uint32_t i = wk32(wk::kWriteIndex);
      set_wk32(wk::kWriteIndex, i + 1 == wk32(wk::kSecondaryCapacity) ? 0 : i + 1);
      const uint32_t slot = wk32(wk::kSecondaryBuffer) + i * 32;
      guest::write32(slot, 1);
      game::_quick_odd_mvn(20, gptr<void>(slot + 8), gptr<void>(record));
      guest::write32(slot + 4, timer_count());
      set_wk32(wk::kWaiting, wk32(wk::kWaiting) + 1);
    }
  }
  return carried::result(testing, trapped(0x8C04F3E0, code));
}

uint32_t sdHostCmdServer() {
  CARRIED_ENTRY("sdHostCmdServer", 0x8C04F384);
  Masked masked;
  // The count is tested as signed, so zero or below starts nothing. After a busy refusal the
  // commands are still in their slots for a later pass.
  if (work() != 0 && driver_running() && static_cast<int32_t>(wk32(wk::kWaiting)) > 0)
    sdHostCmd2ndBufSend();
  return carried::result(testing, 0u);
}

uint32_t sdHostCmd2ndBufSend() {
  CARRIED_ENTRY("sdHostCmd2ndBufSend", 0x8C04F03C);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else if (const uint32_t capacity = wk32(wk::kSecondaryCapacity); capacity != 0) {
      // A snapshot, because sdHostCmdPrimBufSet lowers the live count with each command it moves
      // while the loop compares its own tally with the starting figure.
      const uint32_t waiting = wk32(wk::kWaiting);
      carried::StackFrame frame(8);
      const uint32_t flag = guest::sp;
      sdSndMemReadUint8(wk32(wk::kHandshake), gptr<uint8_t>(flag));
      if (guest::read8(flag) != 0 || wk32(wk::kPrimaryBusy) == 1) {
        code = err::kDriverBusy;
      } else {
        // Claimed before the first command moves and given back by the flush callback, so a second
        // batch cannot mix into the primary buffer during the transfer.
        set_wk32(wk::kPrimaryBusy, 1);
        uint32_t moved = 0;
        // Visits a slot at most once and passes over those not marked 1. With 40 commands waiting,
        // one batch stops at 32 and leaves 8; the next stops when moved reaches 8.
        for (uint32_t round = 0; round < capacity && code == 0; ++round) {
          const uint32_t i = wk32(wk::kReadIndex);
          set_wk32(wk::kReadIndex, i + 1 == capacity ? 0 : i + 1);
          const uint32_t slot = wk32(wk::kSecondaryBuffer) + i * 32;
          if (guest::read32(slot) == 1) {
            code = sdHostCmdPrimBufSet(slot);
            if (code == 0)
              ++moved;
          }
          if (moved == 32 || moved == waiting)
            break;
        }
        if (code == 0)
          code = sdHostCmdPrimBufFlush();
      }
    }
  }
  return carried::result(testing, trapped(0x8C04F03C, code));
}

// Takes no mask itself and relies on the one sdHostCmd2ndBufSend holds, since the count, the entry
// and the slot's release must change together.
uint32_t sdHostCmdPrimBufSet(uint32_t slot) {
  CARRIED_ENTRY("sdHostCmdPrimBufSet", 0x8C04F308, slot);
  const uint32_t n = wk32(wk::kPrimaryCount);
  if (static_cast<int32_t>(n) >= 32)
    return carried::result(testing, trapped(0x8C04F308, err::kFull));
  set_wk32(wk::kPrimaryCount, n + 1);
  const uint32_t entry = wk32(wk::kPrimaryBuffer) + n * 16;
  // Only the first byte of the command number goes across. Record bytes 4 to 17 land at entry
  // bytes 2 to 15, and entry byte 1 is left as it was.
  guest::write8(entry, guest::read8(slot + 8));
  game::memcpy(gptr<void>(entry + 2), gptr<void>(slot + 12), 14);
  guest::write32(slot, 0);
  set_wk32(wk::kWaiting, wk32(wk::kWaiting) - 1);
  return carried::result(testing, 0u);
}

uint32_t sdHostCmdPrimBufFlush() {
  CARRIED_ENTRY("sdHostCmdPrimBufFlush", 0x8C04F14C);
  uint32_t count = wk32(wk::kPrimaryCount);
  if (count == 0)
    return carried::result(testing, 0u);
  // Keeps the size a multiple of 32 bytes: 3 commands go out as 4 entries, 64 bytes. The extra
  // entry starts with the 0 that sdHostCmdPrimBufInit or the callback put there, and the stored
  // count stays 3.
  if (count & 1)
    ++count;
  const uint32_t block = wk32(wk::kPrimaryBlock);
  // 0x8C04F1C0 is the guest address of sdHostCmdPrimBufFlushCallback, which must stay in step with
  // that function's entry.
  uint32_t code = sdMemBlkSetPrm(block, wk32(wk::kPrimaryBuffer), static_cast<int32_t>(count * 16), 0x8C04F1C0,
                                 work() + wk::kPrimaryBuffer);
  if (code == 0)
    code = sdMemBlkTransfer(block, wk32(wk::kCommandArea));
  if (code == 0)
    set_wk32(wk::kPrimarySent, wk32(wk::kPrimarySent) + 1);
  return carried::result(testing, trapped(0x8C04F14C, code));
}

void sdHostCmdPrimBufFlushCallback() {
  CARRIED_ENTRY("sdHostCmdPrimBufFlushCallback", 0x8C04F1C0);
  Masked masked;
  set_wk32(wk::kPrimaryEnded, wk32(wk::kPrimaryEnded) + 1);
  sdSndMemWriteSint8(wk32(wk::kHandshake), 1);
  const uint32_t buffer = wk32(wk::kPrimaryBuffer);
  const uint32_t count = wk32(wk::kPrimaryCount);
  // Zeroes the first byte of the used entries, so leftovers of this batch cannot pass for commands
  // when a later, shorter one is padded.
  for (uint32_t i = 0; i < count && i < 32; ++i)
    guest::write8(buffer + 16 * i, 0);
  set_wk32(wk::kPrimaryCount, 0);
  set_wk32(wk::kPrimaryBusy, 0);
}

uint32_t sdHostCmdPrimBufInit(uint32_t buffer) {
  CARRIED_ENTRY("sdHostCmdPrimBufInit", 0x8C04F254, buffer);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else {
      guest::write32(kPrimaryBufferCopy, buffer);
      set_wk32(wk::kPrimaryBuffer, buffer);
      set_wk32(wk::kPrimaryCount, 0);
      game::memset(gptr<unsigned char>(buffer), 0xFF, 512);
      for (uint32_t i = 0; i < 32; ++i)
        guest::write8(buffer + 16 * i, 0);
      // Takes a block from the pool, so sdMemBlkInit has to come before this.
      code = sdMemBlkCreate(gptr<uint32_t>(work() + wk::kPrimaryBlock));
    }
  }
  return carried::result(testing, trapped(0x8C04F254, code));
}

uint32_t sdHostCmd2ndBufInit(uint32_t buffer, uint32_t count) {
  CARRIED_ENTRY("sdHostCmd2ndBufInit", 0x8C04EF90, buffer, count);
  if (work() == 0)
    return carried::result(testing, trapped(0x8C04EF90, err::kNotReady));
  set_wk32(wk::kSecondaryBuffer, buffer);
  set_wk32(wk::kSecondaryCapacity, count);
  set_wk32(wk::kWaiting, 0);
  set_wk32(wk::kReadIndex, 0);
  set_wk32(wk::kWriteIndex, 0);
  set_wk32(wk::kPrimaryBusy, 0);
  guest::write32(kSecondaryBufferCopy, buffer);
  game::memset(gptr<unsigned char>(buffer), 0, count * 32);
  // The template replaces all 32 bytes of a slot, so its first word decides the state the slot
  // starts in.
  for (uint32_t i = 0; i < count; ++i)
    game::_quick_evn_mvn(32, gptr<void>(buffer + 32 * i), gptr<void>(kSlotTemplate));
  return carried::result(testing, 0u);
}

uint32_t sdSysHostCmdBufFlush(uint32_t mode) {
  CARRIED_ENTRY("sdSysHostCmdBufFlush", 0x8C056240, mode);
  uint32_t code = 0;
  if (static_cast<int32_t>(wk32(wk::kWaiting)) < 0)
    return carried::result(testing, 0u);
  // The server returns 0 whatever happened, so mode 1 is one call; mode 2 waits
  // for the driver to take each batch and for the end of its transfer, which
  // the vertical-blank server finds.
  auto until_taken = [&] {
    do
      code = sdHostCmdServer();
    while (code == err::kDriverBusy);
  };
  switch (mode) {
  case 0:
    code = sdHostCmdServer();
    break;
  case 1:
    until_taken();
    break;
  case 2:
    // The waiting count falls as commands move to the primary buffer, so this can return while the
    // last batch is still being transferred.
    hw::wait_until("sound", "the host commands to be sent", [&] {
      if (static_cast<int32_t>(wk32(wk::kWaiting)) <= 0)
        return true;
      until_taken();
      return false;
    });
    break;
  default:
    break;
  }
  return carried::result(testing, trapped(0x8C056240, code));
}

uint32_t sdSysFlushHostCmd() {
  CARRIED_ENTRY("sdSysFlushHostCmd", 0x8C056134);
  const uint32_t code = sdHostCmdServer();
  return carried::result(testing, trapped(0x8C056134, code));
}

} // namespace game
