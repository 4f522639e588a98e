// Memory blocks: the pool of 64-byte records naming main-memory ranges, their
// creation and destruction, their parameters and their callbacks.
#include "sdk/clib/clib.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/internal.h"

namespace game {

using namespace sound;

// Manages a fixed pool of 64-byte block records, each marked free or in use by its tag. A block
// carries two copies of the same four parameters, one for real use and one set by the user, and
// each copy has its own callback. sdMemBlkInit must lay out the pool before sdMemBlkCreate can
// hand out a record, whose address then serves as the handle. The functions that take a handle go
// through sdMemBlkCheck first, which accepts free records as well as used ones. State 2 locks the
// parameters against being set as a group, though the single-field setters still write.
uint32_t sdMemBlkCheck(uint32_t block) {
  CARRIED_ENTRY("sdMemBlkCheck", 0x8C04F4A8, block);
  uint32_t code = 0;
  const uint32_t w = work();
  if (w == 0 || w == 0xFFFFFFFF) {
    code = err::kNotReady;
  } else if (block == 0 || block == 0xFFFFFFFF) {
    code = err::kNullHandle;
  } else {
    const uint32_t tag = blk32(block, blk::kTag);
    if (tag != blk::kInUse && tag != blk::kFree)
      code = err::kBadHandle;
  }
  return carried::result(testing, trapped(0x8C04F4A8, code));
}

// The pool must have room for at least kBlockCount records whatever count says, because
// sdMemBlkCreate and sdMemBlkDestroyAll walk that many. Both memory areas stay the caller's and
// must outlive the library's use of them, as only their addresses are kept.
uint32_t sdMemBlkInit(uint32_t pool, int32_t count, uint32_t log, int32_t log_count) {
  CARRIED_ENTRY("sdMemBlkInit", 0x8C04FB80, pool, count, log, log_count);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else if (pool == 0 || log == 0) {
      code = err::kNullOut;
    } else {
      // Fills both areas with 0xFF first; the loop below then gives each record the fields that
      // need a definite value. The parameters keep the fill until sdMemBlkCreate zeroes them.
      game::memset(gptr<unsigned char>(pool), 0xFF, static_cast<uint32_t>(count) * 64);
      game::memset(gptr<unsigned char>(log), 0xFF, static_cast<uint32_t>(log_count) * 64);
      set_wk32(wk::kPool, pool);
      set_wk32(wk::kPoolLength, static_cast<uint32_t>(count));
      set_wk32(wk::kBlocksInUse, 0);
      set_wk32(wk::kDmaLog, log);
      set_wk32(wk::kDmaLogLength, static_cast<uint32_t>(log_count));
      set_wk32(wk::kTransfersStarted, 0);
      set_wk32(wk::kTransfersEnded, 0);
      set_wk32(wk::kUnderWay, 0);
      sdSysG2DmaSetSoftInterrupt(1);
      // Stores the address of the work area's pool field, not the pool's own address, so a reader
      // has to follow it twice.
      guest::write32(kPoolFieldCopy, work() + wk::kPool);
      for (int32_t i = 0; i < count; ++i) {
        const uint32_t block = pool + 64 * static_cast<uint32_t>(i);
        set_blk32(block, blk::kTag, blk::kFree);
        set_blk32(block, blk::kIndex, static_cast<uint32_t>(i));
        set_blk32(block, blk::kState, 0);
        set_blk32(block, blk::kStartTime, 0xFFFFFFFF);
        set_blk32(block, blk::kEndTime, 0);
      }
      game::syG2DmaOpen(work() + wk::kDmaChannel, 0);
    }
  }
  return carried::result(testing, trapped(0x8C04FB80, code));
}

// Hands out the first record not in use, so a destroyed block is soon reused under the same
// address. With records 0 and 1 in use and 2 free, the result is pool + 128. When none is left the
// out word becomes 0 with kNoFree; when the library is not ready it is not written.
uint32_t sdMemBlkCreate(gptr<uint32_t> out) {
  CARRIED_ENTRY("sdMemBlkCreate", 0x8C04F5B0, out);
  uint32_t code = 0;
  {
    const uint32_t pool = work() == 0 ? 0 : wk32(wk::kPool);
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else {
      uint32_t found = 0;
      for (uint32_t i = 0; i < kBlockCount && found == 0; ++i)
        if (blk32(pool + 64 * i, blk::kTag) != blk::kInUse)
          found = pool + 64 * i;
      if (found != 0) {
        set_blk32(found, blk::kTag, blk::kInUse);
        guest::write32(out.addr, found);
        // Has to come before sdMemBlkSetPrm, which refuses a block in state 2. A record can still
        // hold the state of its previous use, since sdMemBlkDestroy changes only the tag.
        sdMemBlkSetStat(found, 0);
        sdMemBlkSetPrm(found, 0, 0, 0, 0);
        set_wk32(wk::kBlocksInUse, wk32(wk::kBlocksInUse) + 1);
      } else {
        guest::write32(out.addr, 0);
        code = err::kNoFree;
      }
    }
  }
  return carried::result(testing, trapped(0x8C04F5B0, code));
}

uint32_t sdMemBlkDestroy(uint32_t block) {
  CARRIED_ENTRY("sdMemBlkDestroy", 0x8C04F674, block);
  uint32_t code = 0;
  {
    Masked masked;
    carried::StackFrame frame(8);
    code = sdMemBlkCheck(block);
    if (code == 0)
      code = sdMemBlkGetStat(block, gptr<uint32_t>(guest::sp));
    if (code == 0) {
      // A free record passes sdMemBlkCheck, so this test is what catches a second destroy. It
      // gives kBadHandle and keeps the in-use count from dropping twice for one block.
      if (blk32(block, blk::kTag) != blk::kInUse) {
        code = err::kBadHandle;
      } else {
        set_blk32(block, blk::kTag, blk::kFree);
        set_wk32(wk::kBlocksInUse, wk32(wk::kBlocksInUse) - 1);
      }
    }
  }
  return carried::result(testing, trapped(0x8C04F674, code));
}

uint32_t sdMemBlkDestroyAll() {
  CARRIED_ENTRY("sdMemBlkDestroyAll", 0x8C04F788);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0) {
      code = err::kNotReady;
    } else {
      const uint32_t pool = wk32(wk::kPool);
      for (uint32_t i = 0; i < kBlockCount; ++i) {
        const uint32_t block = pool + 64 * i;
        // Passes over the three blocks whose handles the work area itself holds, among them the
        // one the host command queue sends its batches with. Destroying those would leave the
        // library with handles to records that sdMemBlkCreate could give to someone else.
        if (blk32(block, blk::kTag) == blk::kInUse && block != wk32(wk::kMulti) && block != wk32(wk::kBankDownload) &&
            block != wk32(wk::kPrimaryBlock))
          sdMemBlkDestroy(block);
      }
    }
  }
  return carried::result(testing, trapped(0x8C04F788, code));
}

namespace {

// Sets one copy of the four parameters (at the copy's first field).
uint32_t set_copy(uint32_t block, uint32_t first, uint32_t address, int32_t size, uint32_t callback,
                  uint32_t argument) {
  if (const uint32_t code = sdMemBlkCheck(block))
    return code;
  // Leaves the block wholly unchanged in state 2, so the parameters cannot be swapped by this
  // route until the state moves on. In any other state the write ends by putting the block back to
  // 0.
  if (blk32(block, blk::kState) == 2)
    return err::kBusy;
  set_blk32(block, first, address);
  set_blk32(block, first + 4, static_cast<uint32_t>(size));
  set_blk32(block, first + 8, callback);
  set_blk32(block, first + 12, argument);
  set_blk32(block, blk::kState, 0);
  return 0;
}

// Finds the argument in the word after the callback and passes it as the callback's first word,
// with a, b and c following. For the host command batch that first word is the address of the
// primary buffer field. The callback's own result is dropped.
uint32_t execute(uint32_t block, uint32_t first, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2,
                 float f3) {
  const uint32_t code = sdMemBlkCheck(block);
  if (code != 0)
    return code;
  const uint32_t callback = blk32(block, first), argument = blk32(block, first + 4);
  // A block without a callback is normal, not an error: both 0 and kNoCallback are passed over and
  // the code is still 0.
  if (callback != 0 && callback != blk::kNoCallback)
    call_words8(callback, argument, a, b, c, f0, f1, f2, f3);
  return 0;
}

} // namespace

// Sets both copies to the same values under one mask, so an interrupt never sees them disagree
// halfway. The user copy is tried only after the real-use copy was accepted. A failure is trapped
// at each level it passes: a null handle is reported under 0x8C04F4A8, then 0x8C050504, then
// 0x8C050434.
uint32_t sdMemBlkSetPrm(uint32_t block, uint32_t address, int32_t size, uint32_t callback, uint32_t argument) {
  CARRIED_ENTRY("sdMemBlkSetPrm", 0x8C050434, block, address, size, callback, argument);
  uint32_t code = 0;
  {
    Masked masked;
    code = sdMemBlkCheck(block);
    if (code == 0)
      code = sdMemBlkSetRealUsePrm(block, address, size, callback, argument);
    if (code == 0)
      code = sdMemBlkSetUserSetPrm(block, address, size, callback, argument);
  }
  return carried::result(testing, trapped(0x8C050434, code));
}

// Changes the real-use copy alone, leaving the user copy to keep what it held. Called directly it
// runs under whatever interrupt mask the caller has.
uint32_t sdMemBlkSetRealUsePrm(uint32_t block, uint32_t address, int32_t size, uint32_t callback, uint32_t argument) {
  CARRIED_ENTRY("sdMemBlkSetRealUsePrm", 0x8C050504, block, address, size, callback, argument);
  const uint32_t code = set_copy(block, blk::kRealAddress, address, size, callback, argument);
  return carried::result(testing, trapped(0x8C050504, code));
}

uint32_t sdMemBlkSetUserSetPrm(uint32_t block, uint32_t address, int32_t size, uint32_t callback, uint32_t argument) {
  CARRIED_ENTRY("sdMemBlkSetUserSetPrm", 0x8C0506CC, block, address, size, callback, argument);
  const uint32_t code = set_copy(block, blk::kUserAddress, address, size, callback, argument);
  return carried::result(testing, trapped(0x8C0506CC, code));
}

// Runs the real-use callback, never the user one, which has to be asked for through
// sdMemBlkExecuteUserSetCallback.
uint32_t sdMemBlkExecuteCallback(uint32_t block, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2,
                                 float f3) {
  CARRIED_ENTRY("sdMemBlkExecuteCallback", 0x8C04FAC4, block, a, b, c, f0, f1, f2, f3);
  const uint32_t code = sdMemBlkExecuteRealUseCallback(block, a, b, c, f0, f1, f2, f3);
  return carried::result(testing, trapped(0x8C04FAC4, code));
}

uint32_t sdMemBlkExecuteRealUseCallback(uint32_t block, uint32_t a, uint32_t b, uint32_t c, float f0, float f1,
                                        float f2, float f3) {
  CARRIED_ENTRY("sdMemBlkExecuteRealUseCallback", 0x8C04FAF0, block, a, b, c, f0, f1, f2, f3);
  const uint32_t code = execute(block, blk::kRealCallback, a, b, c, f0, f1, f2, f3);
  return carried::result(testing, trapped(0x8C04FAF0, code));
}

uint32_t sdMemBlkExecuteUserSetCallback(uint32_t block, uint32_t a, uint32_t b, uint32_t c, float f0, float f1,
                                        float f2, float f3) {
  CARRIED_ENTRY("sdMemBlkExecuteUserSetCallback", 0x8C04FB38, block, a, b, c, f0, f1, f2, f3);
  const uint32_t code = execute(block, blk::kUserCallback, a, b, c, f0, f1, f2, f3);
  return carried::result(testing, trapped(0x8C04FB38, code));
}

namespace {

// A getter: masked, checked, a null out refused; the field into the out word.
uint32_t get_field(uint32_t function, uint32_t block, uint32_t field, uint32_t out) {
  uint32_t code = 0;
  {
    Masked masked;
    code = sdMemBlkCheck(block);
    if (code == 0) {
      if (out == 0)
        code = err::kNullOut;
      else
        guest::write32(out, blk32(block, field));
    }
  }
  return trapped(function, code);
}

// A setter: checked, no mask, no trap of its own.
uint32_t set_field(uint32_t block, uint32_t field, uint32_t value) {
  const uint32_t code = sdMemBlkCheck(block);
  if (code == 0)
    set_blk32(block, field, value);
  return code;
}

// Keeps the argument in the word after the callback, where execute looks for it. The two writes
// are not masked here, so a caller that could be interrupted by something running the callback
// needs its own mask.
uint32_t set_pair(uint32_t block, uint32_t field, uint32_t callback, uint32_t argument) {
  const uint32_t code = sdMemBlkCheck(block);
  if (code == 0) {
    set_blk32(block, field, callback);
    set_blk32(block, field + 4, argument);
  }
  return code;
}

} // namespace

uint32_t sdMemBlkGetStat(uint32_t block, gptr<uint32_t> out) {
  CARRIED_ENTRY("sdMemBlkGetStat", 0x8C050244, block, out);
  return carried::result(testing, get_field(0x8C050244, block, blk::kState, out.addr));
}

uint32_t sdMemBlkGetRealUseSz(uint32_t block, gptr<uint32_t> out) {
  CARRIED_ENTRY("sdMemBlkGetRealUseSz", 0x8C0501CC, block, out);
  return carried::result(testing, get_field(0x8C0501CC, block, blk::kRealSize, out.addr));
}

uint32_t sdMemBlkGetUserSetPtr(uint32_t block, gptr<uint32_t> out) {
  CARRIED_ENTRY("sdMemBlkGetUserSetPtr", 0x8C050344, block, out);
  return carried::result(testing, get_field(0x8C050344, block, blk::kUserAddress, out.addr));
}

uint32_t sdMemBlkGetUserSetSz(uint32_t block, gptr<uint32_t> out) {
  CARRIED_ENTRY("sdMemBlkGetUserSetSz", 0x8C0503BC, block, out);
  return carried::result(testing, get_field(0x8C0503BC, block, blk::kUserSize, out.addr));
}

uint32_t sdMemBlkGetUserSetCallback(uint32_t block, gptr<uint32_t> callback, gptr<uint32_t> argument) {
  CARRIED_ENTRY("sdMemBlkGetUserSetCallback", 0x8C0502BC, block, callback, argument);
  uint32_t code = 0;
  {
    Masked masked;
    code = sdMemBlkCheck(block);
    if (code == 0) {
      // Both out pointers are required; if either is null, neither word is written.
      if (!callback || !argument) {
        code = err::kNullOut;
      } else {
        guest::write32(callback.addr, blk32(block, blk::kUserCallback));
        guest::write32(argument.addr, blk32(block, blk::kUserArgument));
      }
    }
  }
  return carried::result(testing, trapped(0x8C0502BC, code));
}

// Stores the value without checking its range or the state before it. Setting 2 makes the group
// setters answer kBusy, and any other value opens them again.
uint32_t sdMemBlkSetStat(uint32_t block, uint32_t value) {
  CARRIED_ENTRY("sdMemBlkSetStat", 0x8C0505E4, block, value);
  return carried::result(testing, set_field(block, blk::kState, value));
}

uint32_t sdMemBlkSetRealUsePtr(uint32_t block, uint32_t value) {
  CARRIED_ENTRY("sdMemBlkSetRealUsePtr", 0x8C050594, block, value);
  return carried::result(testing, set_field(block, blk::kRealAddress, value));
}

uint32_t sdMemBlkSetRealUseSz(uint32_t block, uint32_t value) {
  CARRIED_ENTRY("sdMemBlkSetRealUseSz", 0x8C0505BC, block, value);
  return carried::result(testing, set_field(block, blk::kRealSize, value));
}

// Replaces the callback that sdMemBlkExecuteCallback will run, while the user copy keeps its own.
uint32_t sdMemBlkSetRealUseCallback(uint32_t block, uint32_t callback, uint32_t argument) {
  CARRIED_ENTRY("sdMemBlkSetRealUseCallback", 0x8C0504D4, block, callback, argument);
  return carried::result(testing, set_pair(block, blk::kRealCallback, callback, argument));
}

uint32_t sdMemBlkSetUserSetPtr(uint32_t block, uint32_t value) {
  CARRIED_ENTRY("sdMemBlkSetUserSetPtr", 0x8C05075C, block, value);
  return carried::result(testing, set_field(block, blk::kUserAddress, value));
}

uint32_t sdMemBlkSetUserSetSz(uint32_t block, uint32_t value) {
  CARRIED_ENTRY("sdMemBlkSetUserSetSz", 0x8C050784, block, value);
  return carried::result(testing, set_field(block, blk::kUserSize, value));
}

uint32_t sdMemBlkSetUserSetCallback(uint32_t block, uint32_t callback, uint32_t argument) {
  CARRIED_ENTRY("sdMemBlkSetUserSetCallback", 0x8C05069C, block, callback, argument);
  return carried::result(testing, set_pair(block, blk::kUserCallback, callback, argument));
}

} // namespace game
