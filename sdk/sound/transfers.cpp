// Memory-block transfers into sound memory: a CPU copy over the G2 bus, or G2
// DMA channel 0 with a queue of the transfers asked for while one runs, the
// end-of-transfer handling and the DMA log.
#include "runtime/wait.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/internal.h"

namespace game {

namespace sound {

// State 2 alone does not prove that a transfer is coming, since a refused CPU copy leaves its
// block in that state. The block must also be the one under way or sit in the queue.
bool transfer_pending(uint32_t block) {
  if (work() == 0 || blk32(block, blk::kState) != 2)
    return false;
  if (wk32(wk::kUnderWay) == block)
    return true;
  const uint32_t queue = wk32(wk::kQueue), capacity = wk32(wk::kQueueCapacity);
  const int32_t count = static_cast<int32_t>(wk32(wk::kQueueCount));
  uint32_t index = wk32(wk::kQueuePop);
  // Walks the waiting entries from the oldest on, 8 bytes each with the block in the first word.
  // With capacity 4, pop index 3 and count 2 it looks at entries 3 and 0. The second bound keeps
  // the walk to one lap whatever the count says.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(capacity); ++i) {
    if (guest::read32(queue + 8 * index) == block)
      return true;
    index = index + 1 >= capacity ? 0 : index + 1;
  }
  return false;
}

void wait_for_transfer(uint32_t block) {
  hw::wait_until("sound", "a transfer into sound memory to end", [&] {
    if (!transfer_pending(block))
      return true;
    // The server gets a run after each check that finds the block still pending, so that the
    // transfer can be brought to its end while this caller holds the thread.
    sdSysServer();
    return false;
  });
}

} // namespace sound

using namespace sound;

// Checks the block, marks it as state 2, then copies it at once (mode 0) or sends it through the
// queue to DMA (mode 1). The soft-interrupt setting is 0 during the work and is put back on every
// path, which is why errors travel in code instead of returning early.
uint32_t sdMemBlkTransfer(uint32_t block, uint32_t offset) {
  CARRIED_ENTRY("sdMemBlkTransfer", 0x8C050048, block, offset);
  uint32_t code = 0;
  {
    Masked masked;
    // Four guest words: the saved soft-interrupt setting, a scratch word for state and busy
    // answers, then the popped block and offset.
    carried::StackFrame frame(16);
    const uint32_t saved_word = guest::sp, word = guest::sp + 4;
    guest::write32(saved_word, 0);
    sdSysG2DmaGetSoftInterrupt(gptr<uint32_t>(saved_word));
    const uint32_t saved = guest::read32(saved_word);
    sdSysG2DmaSetSoftInterrupt(0);
    code = sdMemBlkCheck(block);
    if (code == 0)
      code = sdMemBlkGetStat(block, gptr<uint32_t>(word));
    // State 2 means the block was already asked for, so a second request is refused before it can
    // enter the queue twice.
    if (code == 0 && guest::read32(word) == 2)
      code = err::kBusy;
    if (code == 0) {
      guest::write32(kLastG2Result, 0);
      sdMemBlkSetStat(block, 2);
      const uint32_t mode = wk32(wk::kTransferMode);
      if (mode == 0) {
        code = sdMemBlkCpuTransfer(block, offset);
      } else if (mode == 1) {
        // Every DMA request goes through the queue, even when the channel is free, so requests
        // start in the order they were made. The push also comes before the test of kUnderWay,
        // which then decides only who pops the entry: this call or the end-of-transfer handler.
        code = sdMemBlkQueuePush(block, offset);
        // A block without a callback has no other way to tell its owner that the copy is done, so
        // the call itself waits.
        const bool waited = code == 0 && blk32(block, blk::kRealCallback) == blk::kNoCallback;
        if (code == 0 && wk32(wk::kUnderWay) != 0) {
          // Queued behind a transfer under way: a caller that waits for its
          // copy waits until the queue has carried it.
          if (waited) {
            sdSysG2DmaSetSoftInterrupt(1);
            wait_for_transfer(block);
          }
        } else if (code == 0) {
          const uint32_t popped_block = guest::sp + 8, popped_offset = guest::sp + 12;
          sdMemBlkQueuePop(gptr<uint32_t>(popped_block), gptr<uint32_t>(popped_offset));
          code = sdMemBlkDmaTransfer(guest::read32(popped_block), guest::read32(popped_offset));
          if (code == 0 && waited) {
            // sdMemBlkServer ends a finished transfer only while the soft interrupt is 1, so it
            // has to be on before the wait begins.
            sdSysG2DmaSetSoftInterrupt(1);
            const uint32_t channel = wk32(wk::kDmaChannel);
            hw::wait_until("sound", "a transfer into sound memory to end", [&] {
              game::syG2DmaIsBusy(gptr<int>(channel), gptr<unsigned>(word));
              // The busy word is read before the server runs. The round that finds the channel
              // idle therefore still gives the server one run before the wait ends.
              const uint32_t busy = guest::read32(word);
              sdSysServer();
              return busy != 1;
            });
          }
        }
      }
    }
    sdSysG2DmaSetSoftInterrupt(saved);
  }
  return carried::result(testing, trapped(0x8C050048, code));
}

// The copy is finished when sdMoveWrkMemToSndMem returns. The callback address it passes is that
// of sdMemBlkEndTransferHandller, which runs inside the call, sets the block to state 1 and starts
// the next queued block, if there is one.
uint32_t sdMemBlkCpuTransfer(uint32_t block, uint32_t offset) {
  CARRIED_ENTRY("sdMemBlkCpuTransfer", 0x8C04F518, block, offset);
  uint32_t code = 0;
  {
    Masked masked;
    code = sdMemBlkCheck(block);
    if (code == 0) {
      // Must be set before the copy: the end handler clears it during the call, and setting it
      // afterwards would leave a finished block marked as under way.
      set_wk32(wk::kUnderWay, block);
      set_wk32(wk::kTransfersStarted, wk32(wk::kTransfersStarted) + 1);
      code = sdMoveWrkMemToSndMem(blk32(block, blk::kRealAddress), offset, blk32(block, blk::kRealSize), 0x8C04F9FC,
                                  block, 0, 0, 0, 0);
      // A refused copy has nothing that would end it: the block stays in
      // state 2 but is no longer under way.
      if (code != 0)
        set_wk32(wk::kUnderWay, 0);
    }
  }
  return carried::result(testing, trapped(0x8C04F518, code));
}

uint32_t sdMoveWrkMemToSndMem(uint32_t source, uint32_t offset, uint32_t size, uint32_t callback, uint32_t argument,
                              float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("sdMoveWrkMemToSndMem", 0x8C051558, source, offset, size, callback, argument, f0, f1, f2, f3);
  // Offset and size are each bounded before their sum is tested, because the sum can wrap:
  // 0xFFFFFFFC + 8 gives 4. Source and size must be multiples of 4, as the copy moves whole words;
  // 64 bytes become 16 units.
  if (offset > kSoundMemorySize || size > kSoundMemorySize || offset + size > kSoundMemorySize || (source & 3) != 0 ||
      (size & 3) != 0)
    return carried::result(testing, trapped(0x8C051558, err::kArgument));
  guest::write32(kLastG2Result, g2_write(source, kSoundMemory | offset, 4, size / 4, 1, 1));
  // Both 0 and kNoCallback stand for no callback. Otherwise it is called before this function
  // returns, with the argument, the destination, the unit size and the unit count.
  if (callback != 0 && callback != blk::kNoCallback)
    call_words8(callback, argument, kSoundMemory | offset, 4, size / 4, f0, f1, f2, f3);
  return carried::result(testing, 0u);
}

// Sets up the channel with the end handler as callback and the block as its argument, triggers it
// and logs the start. It returns while the data is still moving, so the block's memory must stay
// untouched until the handler has run.
uint32_t sdMemBlkDmaTransfer(uint32_t block, uint32_t offset) {
  CARRIED_ENTRY("sdMemBlkDmaTransfer", 0x8C04F84C, block, offset);
  uint32_t code = 0;
  {
    Masked masked;
    code = sdMemBlkCheck(block);
    const uint32_t size = code == 0 ? blk32(block, blk::kRealSize) : 0;
    // The DMA size must be a multiple of 32 bytes: 64 passes, 48 is refused before the channel is
    // touched.
    if (code == 0 && (size % 32) != 0)
      code = err::kArgument2;
    if (code == 0) {
      const uint32_t channel = wk32(wk::kDmaChannel), source = blk32(block, blk::kRealAddress);
      guest::write32(kLastG2Result, 0);
      uint32_t r = game::syG2DmaSetPrm(static_cast<int32_t>(channel), kSoundMemory + offset, source, size, 0, 1, 1,
                                       0x8C04F9FC, block);
      guest::write32(kLastG2Result, r);
      if (r != 0)
        FUN_8c04f9e2();
      const uint32_t start = count_to_micro(timer_count());
      set_blk32(block, blk::kStartTime, start);
      r = game::syG2DmaTrigger(gptr<int>(channel), 0);
      guest::write32(kLastG2Result, r);
      if (r != 0)
        FUN_8c04f9e2();
      set_wk32(wk::kUnderWay, block);
      const uint32_t started = wk32(wk::kTransfersStarted) + 1;
      set_wk32(wk::kTransfersStarted, started);
      // The log is a ring of 32-byte entries, of which the first 24 bytes are written here. The
      // running transfer number in the first word shows which entry is newest once the index has
      // wrapped to 0.
      const uint32_t index = guest::read32(kDmaLogIndex);
      const uint32_t entry = wk32(wk::kDmaLog) + 32 * index;
      guest::write32(entry, started);
      guest::write32(entry + 4, kSoundMemory + offset);
      guest::write32(entry + 8, source);
      guest::write32(entry + 12, size);
      guest::write32(entry + 16, start);
      guest::write32(entry + 20, r);
      guest::write32(kDmaLogIndex, (index + 1) % kDmaLogEntries);
    }
  }
  return carried::result(testing, trapped(0x8C04F84C, code));
}

void FUN_8c04f9e2() {
  CARRIED_ENTRY("FUN_8c04f9e2", 0x8C04F9E2);
  guest::write32(kFailedDmaStarts, guest::read32(kFailedDmaStarts) + 1);
}

// Ends one transfer and starts the next. A block already in state 1 is left alone, so a second
// report of the same end neither repeats the callback nor pops another entry.
void sdMemBlkEndTransferHandller(uint32_t block, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                                 float f3) {
  CARRIED_ENTRY("sdMemBlkEndTransferHandller", 0x8C04F9FC, block, r5, r6, r7, f0, f1, f2, f3);
  Masked masked;
  if (blk32(block, blk::kState) == 1)
    return;
  set_blk32(block, blk::kEndTime, count_to_micro(timer_count()));
  // The state changes before the callback runs, so the callback may ask for the same block again
  // without getting kBusy. In mode 1 kUnderWay is still set at that point, so the new request is
  // only queued and is started further down.
  set_blk32(block, blk::kState, 1);
  sdMemBlkExecuteCallback(block, r5, r6, r7, f0, f1, f2, f3);
  // Cleared before the next transfer starts, since that one stores its own block here.
  set_wk32(wk::kUnderWay, 0);
  set_wk32(wk::kTransfersEnded, wk32(wk::kTransfersEnded) + 1);
  carried::StackFrame frame(8);
  const uint32_t next_block = guest::sp, next_offset = guest::sp + 4;
  sdMemBlkQueueGetPushNum(gptr<uint32_t>(next_block));
  if (static_cast<int32_t>(guest::read32(next_block)) > 0) {
    sdMemBlkQueuePop(gptr<uint32_t>(next_block), gptr<uint32_t>(next_offset));
    const uint32_t mode = wk32(wk::kTransferMode);
    if (mode == 0)
      sdMemBlkCpuTransfer(guest::read32(next_block), guest::read32(next_offset));
    else if (mode == 1)
      sdMemBlkDmaTransfer(guest::read32(next_block), guest::read32(next_offset));
  }
}

// The caller supplies the guest memory, 8 bytes for each entry (capacity 16 needs 128), and it
// must stay in place as long as the queue is used. Entries still waiting are dropped.
uint32_t sdMemBlkQueueInit(uint32_t queue, int32_t capacity) {
  CARRIED_ENTRY("sdMemBlkQueueInit", 0x8C04FD18, queue, capacity);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else {
      set_wk32(wk::kQueue, queue);
      set_wk32(wk::kQueueCapacity, static_cast<uint32_t>(capacity));
      set_wk32(wk::kQueuePush, 0);
      set_wk32(wk::kQueuePop, 0);
      set_wk32(wk::kQueueCount, 0);
      guest::write32(kQueueAddressCopy, queue);
      guest::write32(kQueueCapacityCopy, static_cast<uint32_t>(capacity));
      guest::write32(kQueueFieldCopy, work() + wk::kQueue);
      game::memset(gptr<unsigned char>(queue), 0xFF, static_cast<uint32_t>(capacity) * 8);
      for (int32_t i = 0; i < capacity; ++i)
        game::_quick_evn_mvn(8, gptr<void>(queue + 8 * static_cast<uint32_t>(i)), gptr<void>(kEmptyQueueEntry));
    }
  }
  return carried::result(testing, trapped(0x8C04FD18, code));
}

// Push and pop indexes are equal both when the ring is empty and when it is full, so the separate
// count decides. With capacity 4, a push at index 3 moves the index back to 0.
uint32_t sdMemBlkQueuePush(uint32_t block, uint32_t offset) {
  CARRIED_ENTRY("sdMemBlkQueuePush", 0x8C04FEF0, block, offset);
  uint32_t code = 0;
  {
    Masked masked;
    code = sdMemBlkCheck(block);
    if (code == 0 && static_cast<int32_t>(wk32(wk::kQueueCount)) >= static_cast<int32_t>(wk32(wk::kQueueCapacity)))
      code = err::kQueueFull;
    if (code == 0) {
      const uint32_t push = wk32(wk::kQueuePush);
      const uint32_t entry = wk32(wk::kQueue) + 8 * push;
      guest::write32(entry, block);
      guest::write32(entry + 4, offset);
      set_wk32(wk::kQueuePush, push + 1 >= wk32(wk::kQueueCapacity) ? 0 : push + 1);
      set_wk32(wk::kQueueCount, wk32(wk::kQueueCount) + 1);
    }
  }
  return carried::result(testing, trapped(0x8C04FEF0, code));
}

// The count is not tested here, so an entry must be known to exist: sdMemBlkTransfer has just
// pushed one, and the end handler checks the count first.
uint32_t sdMemBlkQueuePop(gptr<uint32_t> block, gptr<uint32_t> offset) {
  CARRIED_ENTRY("sdMemBlkQueuePop", 0x8C04FE08, block, offset);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else {
      const uint32_t pop = wk32(wk::kQueuePop);
      const uint32_t entry = wk32(wk::kQueue) + 8 * pop;
      guest::write32(block.addr, guest::read32(entry));
      guest::write32(offset.addr, guest::read32(entry + 4));
      guest::write32(entry, 0);
      guest::write32(entry + 4, 0);
      set_wk32(wk::kQueuePop, pop + 1 >= wk32(wk::kQueueCapacity) ? 0 : pop + 1);
      set_wk32(wk::kQueueCount, wk32(wk::kQueueCount) - 1);
    }
  }
  return carried::result(testing, trapped(0x8C04FE08, code));
}

// Counts waiting entries only; the transfer under way was popped before it started.
uint32_t sdMemBlkQueueGetPushNum(gptr<uint32_t> out) {
  CARRIED_ENTRY("sdMemBlkQueueGetPushNum", 0x8C04FCD8, out);
  if (work() == 0)
    return carried::result(testing, trapped(0x8C04FCD8, err::kNotReady));
  guest::write32(out.addr, wk32(wk::kQueueCount));
  return carried::result(testing, 0u);
}

// The mode must be 0 (CPU) or 1 (DMA), the values the transfer code acts on. It changes only when
// nothing is under way, because the end handler reads it to choose how the next queued block is
// carried.
uint32_t sdMemBlkSetTransferMode(uint32_t mode) {
  CARRIED_ENTRY("sdMemBlkSetTransferMode", 0x8C05060C, mode);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else {
      hw::wait_until("sound", "the last transfer to end", [] {
        if (wk32(wk::kUnderWay) == 0)
          return true;
        sdSysServer_8c0562c4(0, 0, 0, 0, 0, 0, 0, 0);
        return false;
      });
      set_wk32(wk::kTransferMode, mode);
    }
  }
  return carried::result(testing, trapped(0x8C05060C, code));
}

// Ends a DMA transfer by polling. It acts only if the caller's mask was already 15, the soft
// interrupt is 1, the channel is idle and a block is under way; without that last test an idle
// channel would be ended again on each poll.
uint32_t sdMemBlkServer(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("sdMemBlkServer", 0x8C04FFC8, r4, r5, r6, r7, f0, f1, f2, f3);
  Masked masked;
  if (masked.caller_mask() != 15)
    return carried::result(testing, 0u);
  carried::StackFrame frame(8);
  const uint32_t busy = guest::sp;
  const uint32_t channel = wk32(wk::kDmaChannel);
  game::syG2DmaIsBusy(gptr<int>(channel), gptr<unsigned>(busy));
  if (wk32(wk::kSoftInterrupt) == 1 && guest::read32(busy) == 0 && wk32(wk::kUnderWay) != 0)
    game::syG2DmaEndIntrruptHandler(channel, busy, r6, r7, f0, f1, f2, f3);
  return carried::result(testing, 0u);
}

} // namespace game
