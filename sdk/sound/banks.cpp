// Bank downloads: a bank file checked against its kind and copied into its area
// of sound memory in one piece, in pieces of the largest transfer size, or piece
// by piece as the caller hands them over with a running checksum; and the
// multi-unit files that record their blocks and download unit after unit.
#include <algorithm>

#include "runtime/wait.h"
#include "sdk/clib/clib.h"
#include "sdk/sound/internal.h"

namespace game {

using namespace sound;

namespace {

// Both bank download paths keep their progress in this one record of the work area: they fill it,
// start a transfer on the record's own block, and their callbacks advance source, destination and
// bytes left until the caller's block can be marked finished. The multi-unit code sits on top and
// feeds sdBankDownloadEx one unit at a time. The address is worked out from work() on each use, so
// the work area must exist first.
uint32_t record() { return work() + wk::kBankDownload; }
uint32_t rec32(uint32_t field) { return guest::read32(record() + field); }
void set_rec32(uint32_t field, uint32_t value) { guest::write32(record() + field, value); }

// A word of a block read through its getter into a stack word.
uint32_t block_word(uint32_t (*getter)(uint32_t, gptr<uint32_t>), uint32_t block) {
  carried::StackFrame frame(8);
  // The getter's own code is dropped, so the word is preset to 0 for a getter that stores nothing.
  guest::write32(guest::sp, 0);
  getter(block, gptr<uint32_t>(guest::sp));
  return guest::read32(guest::sp);
}

// The area of a kind and number: the map's code, or 0 with the area.
uint32_t area_of(uint32_t tag, char bank, uint32_t& address, uint32_t& size) {
  carried::StackFrame frame(8);
  guest::write32(guest::sp, 0);
  guest::write32(guest::sp + 4, 0);
  const uint32_t code = sdSndMemBlockGetMap(tag, bank, gptr<uint32_t>(guest::sp), gptr<uint32_t>(guest::sp + 4));
  address = guest::read32(guest::sp);
  size = guest::read32(guest::sp + 4);
  return code;
}

// The header checks of the simple and piecewise forms. A total below the
// header and checksum words cannot be a bank.
uint32_t check_file(uint32_t file, uint32_t tag, uint32_t area_size) {
  if (guest::read32(file) != tag)
    return err::kBadTag;
  // The size is compared as signed, so one with its top bit set is negative and fails the test for
  // 20. The layout relied on is the tag at 0, a version byte of 2 at 4 and the total size at 8.
  const int32_t total = static_cast<int32_t>(guest::read32(file + 8));
  if (guest::read8(file + 4) != 2 || total > static_cast<int32_t>(area_size) || total < 20)
    return err::kBadVersion;
  return 0;
}

} // namespace

uint32_t sdBankDownloadSimple(uint32_t block, uint32_t tag, char bank) {
  CARRIED_ENTRY("sdBankDownloadSimple", 0x8C050B6E, block, tag, bank);
  uint32_t code = 0;
  {
    Masked masked;
    uint32_t address = 0, size = 0;
    code = area_of(tag, bank, address, size);
    // A map entry without an address or with no positive size counts as no area, even though the
    // lookup itself succeeded.
    if (code == 0 && (address == 0 || static_cast<int32_t>(size) <= 0))
      code = err::kNoArea;
    if (code == 0)
      code = check_file(block_word(sdMemBlkGetUserSetPtr, block), tag, size);
    // The caller's own block carries the whole bank here, so neither the download record nor its
    // callback takes part.
    if (code == 0)
      code = sdMemBlkTransfer(block, address);
  }
  return carried::result(testing, trapped(0x8C050B6E, code));
}

uint32_t sdBankDownload(uint32_t block, uint32_t tag, char bank) {
  CARRIED_ENTRY("sdBankDownload", 0x8C050A10, block, tag, bank);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0)
      return carried::result(testing, trapped(0x8C050A10, err::kNotReady));
    if (block == 0)
      return carried::result(testing, trapped(0x8C050A10, err::kNullHandle));
    const int32_t largest = static_cast<int32_t>(rec32(bank::kLargest));
    const uint32_t file = block_word(sdMemBlkGetUserSetPtr, block);
    const int32_t total = static_cast<int32_t>(guest::read32(file + 8));
    // One transfer is enough when the limit is the whole sound memory, when no positive limit is
    // set, or when the bank fits within it. With a limit of 0x10000, a bank of 0x28000 bytes goes
    // in pieces.
    if (largest == static_cast<int32_t>(kSoundMemorySize) || largest <= 0 || total <= largest) {
      code = sdBankDownloadSimple(block, tag, bank);
    } else {
      const uint32_t caller = rec32(bank::kCaller);
      uint32_t address = 0, size = 0;
      // A nonzero kCaller means that the record already belongs to a download; both 0 and all bits
      // set count as free.
      if (caller != 0 && caller != 0xFFFFFFFF)
        code = err::kBusy;
      if (code == 0)
        code = area_of(tag, bank, address, size);
      if (code == 0) {
        set_rec32(bank::kSource, file);
        set_rec32(bank::kTag, tag);
        set_rec32(bank::kTotal, static_cast<uint32_t>(total));
        set_rec32(bank::kNumber, static_cast<uint32_t>(static_cast<int32_t>(bank)));
        set_rec32(bank::kDestination, address);
        set_rec32(bank::kLeft, static_cast<uint32_t>(total));
        set_rec32(bank::kSum, 0);
        set_rec32(bank::kCaller, block);
        code = check_file(file, tag, size);
      }
      if (code == 0) {
        const uint32_t download = rec32(bank::kBlock);
        // The pieces travel on the record's own block, with sdBankDownloadCallback (0x8C050C54)
        // called as each one ends. The caller's block only shows the state: 2 while under way, 1
        // when finished.
        sdMemBlkSetPrm(download, file, largest, 0x8C050C54, record());
        sdMemBlkSetStat(block, 2);
        sdMemBlkTransfer(download, address);
      }
    }
  }
  return carried::result(testing, trapped(0x8C050A10, code));
}

void sdBankDownloadCallback(uint32_t rec, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                            float f3) {
  CARRIED_ENTRY("sdBankDownloadCallback", 0x8C050C54, rec, r5, r6, r7, f0, f1, f2, f3);
  (void)r5;
  Masked masked;
  const uint32_t download = guest::read32(rec + bank::kBlock);
  // Progress is counted by the size the block reports as really used, not by the size asked for.
  const int32_t n = static_cast<int32_t>(block_word(sdMemBlkGetRealUseSz, download));
  const int32_t left = static_cast<int32_t>(guest::read32(rec + bank::kLeft)) - n;
  guest::write32(rec + bank::kLeft, static_cast<uint32_t>(left));
  const uint32_t caller = guest::read32(rec + bank::kCaller);
  // For 0x28000 bytes and pieces of 0x10000, left goes to 0x18000, 0x8000 and then 0, which ends
  // the chain.
  if (left <= 0) {
    sdMemBlkSetStat(caller, 1);
    sdMemBlkExecuteCallback(caller, 1, r6, r7, f0, f1, f2, f3);
    // Cleared only after the caller's callback returns, so a piecewise sdBankDownload started from
    // inside that callback still gets kBusy.
    guest::write32(rec + bank::kCaller, 0);
    return;
  }
  const uint32_t source = guest::read32(rec + bank::kSource) + static_cast<uint32_t>(n);
  const uint32_t destination = guest::read32(rec + bank::kDestination) + static_cast<uint32_t>(n);
  guest::write32(rec + bank::kSource, source);
  guest::write32(rec + bank::kDestination, destination);
  // A piece is never larger than the one before it, and the last is cut to what remains.
  sdMemBlkSetPrm(download, source, std::min(n, left), 0x8C050C54, rec);
  sdMemBlkTransfer(download, destination);
}

uint32_t sdBankDownloadEx(uint32_t block, uint32_t tag, char bank, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("sdBankDownloadEx", 0x8C050D0C, block, tag, bank, f0, f1, f2, f3);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0)
      return carried::result(testing, trapped(0x8C050D0C, err::kNotReady));
    if (block == 0)
      return carried::result(testing, trapped(0x8C050D0C, err::kNullHandle));
    const int32_t largest = static_cast<int32_t>(rec32(bank::kLargest));
    const uint32_t p = block_word(sdMemBlkGetUserSetPtr, block);
    const int32_t s = static_cast<int32_t>(block_word(sdMemBlkGetUserSetSz, block));
    carried::StackFrame frame(16);
    // The addresses are kept in constants because guest::sp moves whenever a later call opens a
    // frame of its own.
    const uint32_t callback_word = guest::sp, argument_word = guest::sp + 4, header_word = guest::sp + 8;
    sdMemBlkGetUserSetCallback(block, gptr<uint32_t>(callback_word), gptr<uint32_t>(argument_word));
    sdBankIsHeader(p, gptr<uint32_t>(header_word));
    set_rec32(bank::kSource, p);
    // This counts the bytes of this call's piece, not of the whole bank; kTotal holds the latter.
    set_rec32(bank::kLeft, static_cast<uint32_t>(s));
    set_rec32(bank::kCaller, block);
    int32_t piece = 0;
    // Without a header the data continues the bank already in the record, so tag and number must
    // match what the first piece stored. Destination and checksum then carry on from the record.
    if (guest::read32(header_word) != 1) {
      if (rec32(bank::kTag) != tag)
        code = err::kBadTag;
      else if (static_cast<int32_t>(rec32(bank::kNumber)) != bank)
        code = err::kBadNumber;
      else {
        piece = std::min(s, largest);
        sdBankDownloadCalculateCheckSum(p, piece);
      }
    } else {
      uint32_t address = 0, size = 0;
      code = area_of(tag, bank, address, size);
      const int32_t total = static_cast<int32_t>(guest::read32(p + 8));
      if (code == 0 && (total > static_cast<int32_t>(size) || total < 20))
        code = err::kTooLarge;
      // Only a block with a real handle is asked for its state; state 2 means its last transfer is
      // still under way.
      if (code == 0 && block != 0xFFFFFFFF && block_word(sdMemBlkGetStat, block) == 2)
        code = err::kBusy;
      if (code == 0) {
        set_rec32(bank::kTag, tag);
        set_rec32(bank::kTotal, static_cast<uint32_t>(total));
        set_rec32(bank::kNumber, static_cast<uint32_t>(static_cast<int32_t>(bank)));
        set_rec32(bank::kDestination, address);
        // A header starts a new bank, so sum and count restart here. A continuation must leave
        // them alone.
        set_rec32(bank::kSum, 0);
        set_rec32(bank::kCount, 0);
        const int32_t m = std::min({s, largest, total});
        // The sum leaves out the tag, the first four bytes of the file.
        sdBankDownloadCalculateCheckSum(p + 4, m - 4);
        // The transfer size is rounded up to a multiple of 32, after the checksum has used the
        // exact size: 100 becomes 128.
        piece = (m + 31) & ~31;
      }
    }
    if (code == 0) {
      const uint32_t download = rec32(bank::kBlock);
      const uint32_t destination = rec32(bank::kDestination);
      set_rec32(bank::kCaller, block);
      // The state must be set before the transfer starts. Set afterwards, it could overwrite the 1
      // stored by a callback that had already run, and the wait below would miss the end.
      sdMemBlkSetStat(block, 2);
      sdMemBlkSetPrm(download, p, piece, 0x8C050F40, record());
      sdMemBlkTransfer(download, destination);
      // A block without a callback makes this a blocking call; with one, the function returns at
      // once and the callback reports the end.
      if (guest::read32(callback_word) == blk::kNoCallback) {
        // Waited for until the piece has arrived, or until its transfer can
        // no longer end (a start that failed).
        uint32_t r5 = destination;
        hw::wait_until("sound", "a bank piece to arrive", [&] {
          // The loop drives the block server itself while Masked is still held. From here on
          // header_word no longer holds the header flag but receives the block's state.
          sdMemBlkServer(download, r5, static_cast<uint32_t>(piece), 0x8C050F40, f0, f1, f2, f3);
          r5 = header_word;
          sdMemBlkGetStat(block, gptr<uint32_t>(header_word));
          return guest::read32(header_word) == 1 || !transfer_pending(download);
        });
      }
    }
  }
  return carried::result(testing, trapped(0x8C050D0C, code));
}

void sdBankDownloadExCallback(uint32_t rec, uint32_t r5, uint32_t r6, uint32_t r7, float f0, float f1, float f2,
                              float f3) {
  CARRIED_ENTRY("sdBankDownloadExCallback", 0x8C050F40, rec, r5, r6, r7, f0, f1, f2, f3);
  (void)r5;
  Masked masked;
  const uint32_t download = guest::read32(rec + bank::kBlock);
  const int32_t n = static_cast<int32_t>(block_word(sdMemBlkGetUserSetSz, download));
  const int32_t left = static_cast<int32_t>(guest::read32(rec + bank::kLeft)) - n;
  const uint32_t source = guest::read32(rec + bank::kSource) + static_cast<uint32_t>(n);
  const uint32_t destination = guest::read32(rec + bank::kDestination) + static_cast<uint32_t>(n);
  // Stored before the test for the end, unlike in sdBankDownloadCallback. After the last piece the
  // destination therefore points just past it, which is where a continuation call without a header
  // goes on.
  guest::write32(rec + bank::kLeft, static_cast<uint32_t>(left));
  guest::write32(rec + bank::kSource, source);
  guest::write32(rec + bank::kDestination, destination);
  const uint32_t caller = guest::read32(rec + bank::kCaller);
  if (left <= 0) {
    sdMemBlkSetStat(caller, 1);
    // For a multi-unit file the caller is the multi-unit record's block, so this call is what
    // leads into sdMltDownloadExCallback.
    sdMemBlkExecuteUserSetCallback(caller, 1, r6, r7, f0, f1, f2, f3);
    return;
  }
  const int32_t largest = static_cast<int32_t>(guest::read32(rec + bank::kLargest));
  const int32_t user = static_cast<int32_t>(block_word(sdMemBlkGetUserSetSz, caller));
  // With a limit of 4096 and 10000 bytes handed over, the pieces are 4096, 4096 and 1808.
  sdMemBlkSetPrm(download, source, std::min({largest, user, left}), 0x8C050F40, rec);
  sdMemBlkTransfer(download, destination);
}

uint32_t sdBankIsHeader(uint32_t address, gptr<uint32_t> result) {
  CARRIED_ENTRY("sdBankIsHeader", 0x8C0510D8, address, result);
  uint32_t code = 0;
  {
    Masked masked;
    // Cleared before any check, so an error also reads as "no header".
    guest::write32(result.addr, 0);
    if (work() == 0) {
      code = err::kNotReady;
    } else if (address == 0) {
      code = err::kNullOut;
    } else {
      const uint32_t tag = guest::read32(address);
      // The multi-unit tag is not in this list; sdMltDownloadEx looks for it itself before any
      // unit reaches this test.
      const bool bank_tag = tag == kTagSmdb || tag == kTagSfob || tag == kTagSfpb || tag == kTagSmpb ||
                            tag == kTagSmsb || tag == kTagSosb;
      if (bank_tag && guest::read8(address + 4) == 2)
        guest::write32(result.addr, 1);
    }
  }
  return carried::result(testing, trapped(0x8C0510D8, code));
}

uint32_t sdBankDownloadCalculateCheckSum(uint32_t address, int32_t count) {
  CARRIED_ENTRY("sdBankDownloadCalculateCheckSum", 0x8C050FF4, address, count);
  uint32_t code = 0;
  {
    Masked masked;
    // Summing starts at offset 4 and the stored sum lies 8 bytes before the end, which leaves
    // total - 12 bytes. For a total of 64, bytes 4 to 55 are summed (52 of them) and compared with
    // the word at 56.
    const uint32_t stop = rec32(bank::kTotal) - 12;
    // Sum and count live in the record between calls, so a bank may be summed over any number of
    // pieces.
    uint32_t sum = rec32(bank::kSum), summed = rec32(bank::kCount);
    for (int32_t i = 0; i < count; ++i) {
      sum += guest::read8(address + static_cast<uint32_t>(i));
      ++summed;
      if (summed == stop) {
        set_rec32(bank::kSum, sum);
        set_rec32(bank::kCount, summed);
        carried::StackFrame frame(8);
        // Copied bytewise because the stored sum may lie at an address that is not a multiple of
        // 4, where a 32-bit read is not allowed on the SH-4.
        game::memcpy(gptr<void>(guest::sp), gptr<void>(address + static_cast<uint32_t>(i) + 1), 4);
        if (guest::read32(guest::sp) != sum)
          code = err::kChecksum;
        return carried::result(testing, trapped(0x8C050FF4, code));
      }
    }
    if (count > 0) {
      set_rec32(bank::kSum, sum);
      set_rec32(bank::kCount, summed);
    }
  }
  return carried::result(testing, 0u);
}

// --- multi-unit files ---

namespace {

uint32_t multi() { return work() + wk::kMulti; }
uint32_t mlt32(uint32_t field) { return guest::read32(multi() + field); }
void set_mlt32(uint32_t field, uint32_t value) { guest::write32(multi() + field, value); }
// Within an entry the code uses the tag at 0, the number at 4, two words for the block allocation
// at 8 and 12, a word at 16 that must be positive for the unit to be downloaded, and its length in
// bytes at 20.
uint32_t unit(uint32_t index) { return multi() + mlt::kTable + 32 * index; }

// Makes the unit current and hands its first piece of the data at `data` (at
// most `piece_left` bytes) to the bank download; its code.
uint32_t start_unit(uint32_t index, uint32_t data, int32_t piece_left) {
  const uint32_t entry = unit(index);
  set_mlt32(mlt::kTag, guest::read32(entry));
  set_mlt32(mlt::kNumber, guest::read32(entry + 4));
  // Loaded with the full length; sdMltDownloadExCallback takes off each piece once it has arrived.
  set_mlt32(mlt::kUnitLeft, guest::read32(entry + 20));
  const int32_t n = std::min(piece_left, static_cast<int32_t>(guest::read32(entry + 20)));
  // Giving this block a callback (0x8C0513A0, sdMltDownloadExCallback) also keeps sdBankDownloadEx
  // from waiting, so units can be chained from within callbacks.
  sdMemBlkSetPrm(mlt32(mlt::kBlock), data, n, 0x8C0513A0, multi());
  return sdBankDownloadEx(mlt32(mlt::kBlock), mlt32(mlt::kTag), static_cast<char>(mlt32(mlt::kNumber)), 0, 0, 0, 0);
}

} // namespace

uint32_t sdMltDownload(uint32_t block) {
  CARRIED_ENTRY("sdMltDownload", 0x8C051194, block);
  const uint32_t code = sdMltDownloadEx(block);
  return carried::result(testing, trapped(0x8C051194, code));
}

uint32_t sdMltDownloadEx(uint32_t block) {
  CARRIED_ENTRY("sdMltDownloadEx", 0x8C0511C0, block);
  if (work() == 0)
    return carried::result(testing, trapped(0x8C0511C0, err::kNotReady));
  if (block == 0)
    return carried::result(testing, trapped(0x8C0511C0, err::kNullHandle));
  uint32_t code = 0;
  bool started = false;
  // The set-up runs in a lambda so that Masked and the stack frame end before the wait further
  // down; only the caller's callback word is carried out.
  const uint32_t callback = [&] {
    Masked masked;
    const uint32_t p = block_word(sdMemBlkGetUserSetPtr, block);
    int32_t z = static_cast<int32_t>(block_word(sdMemBlkGetUserSetSz, block));
    carried::StackFrame frame(8);
    sdMemBlkGetUserSetCallback(block, gptr<uint32_t>(guest::sp), gptr<uint32_t>(guest::sp + 4));
    const uint32_t cb = guest::read32(guest::sp);
    set_mlt32(mlt::kCaller, block);
    uint32_t data = p;
    if (guest::read32(p) == kTagSmlt) {
      const int32_t count = static_cast<int32_t>(guest::read32(p + 8));
      // A negative count would copy a table of 32 x count bytes.
      if (count > 64 || count < 0) {
        code = err::kArgument;
        return cb;
      }
      // The table is kept in the record because continuation calls bring only data, not the file's
      // header.
      game::memcpy(gptr<void>(multi() + mlt::kTable), gptr<void>(p + 32), 32 * static_cast<uint32_t>(count));
      for (uint32_t i = 0; static_cast<int32_t>(i) < std::min(static_cast<int32_t>(guest::read32(p + 8)), 64); ++i) {
        const uint32_t entry = unit(i);
        // An entry with a negative word at 12 gets no allocation but stays in the table.
        if (static_cast<int32_t>(guest::read32(entry + 12)) < 0)
          continue;
        code = sdSndMemBlockAllocate(guest::read32(entry), static_cast<char>(guest::read32(entry + 4)),
                                     guest::read32(entry + 8), guest::read32(entry + 12));
        if (code != 0)
          return cb;
      }
      set_mlt32(mlt::kUnits, static_cast<uint32_t>(count));
      set_mlt32(mlt::kIndex, 0);
      set_mlt32(mlt::kUnitLeft, 0);
      set_mlt32(mlt::kTag, 0);
      // What remains is the unit data behind the header and table: with 3 units and 4096 bytes,
      // 128 are taken off and 3968 are left, starting at p + 128.
      z -= 32 + 32 * count;
      // A piece that holds only the table starts no transfer. started stays false, so nothing is
      // waited for, and the next call brings the first data.
      if (z <= 0)
        return cb;
      data = p + 32 + 32 * static_cast<uint32_t>(count);
    }
    set_mlt32(mlt::kPieceLeft, static_cast<uint32_t>(z));
    started = true;
    if (mlt32(mlt::kUnitLeft) == 0) {
      // A continuation after a finished unit goes on with the next one.
      uint32_t index = mlt32(mlt::kIndex);
      // The tag is 0 only until the first unit starts. Then the index already points at the right
      // unit; otherwise that unit is done and must be passed.
      if (mlt32(mlt::kTag) != 0)
        ++index;
      const int32_t units = static_cast<int32_t>(mlt32(mlt::kUnits));
      while (static_cast<int32_t>(index) < units && static_cast<int32_t>(guest::read32(unit(index) + 16)) <= 0)
        ++index;
      set_mlt32(mlt::kIndex, index);
      // With no unit left to load the caller is told at once that the download is finished.
      if (static_cast<int32_t>(index) >= units) {
        sdMltDownloadExFinish();
        return cb;
      }
      sdMemBlkSetStat(block, 2);
      code = start_unit(index, data, z);
      return cb;
    }
    sdMemBlkSetStat(block, 2);
    // The data resumes a unit cut off by the end of the previous piece. With 4000 bytes of it
    // missing and 5000 handed over, 4000 go out now and the callback gives the other 1000 to the
    // next unit.
    const int32_t n = std::min(z, static_cast<int32_t>(mlt32(mlt::kUnitLeft)));
    sdMemBlkSetPrm(mlt32(mlt::kBlock), data, n, 0x8C0513A0, multi());
    code = sdBankDownloadEx(mlt32(mlt::kBlock), mlt32(mlt::kTag), static_cast<char>(mlt32(mlt::kNumber)), 0, 0, 0, 0);
    return cb;
  }();
  // Waiting makes sense only if a download was really started and no error came back; otherwise
  // nothing would move the block to state 1.
  if (callback == blk::kNoCallback && started && code == 0) {
    const uint32_t download = rec32(bank::kBlock);
    hw::wait_until("sound", "a multi-unit download to end", [&] {
      sdMemBlkGetStat(block, gptr<uint32_t>(kMultiWaitState));
      if (guest::read32(kMultiWaitState) == 1 || !transfer_pending(download))
        return true;
      // The server is called on each round to move the transfers on, and a transfer that is no
      // longer pending ends the wait as well.
      sdSysServer();
      return false;
    });
  }
  return carried::result(testing, trapped(0x8C0511C0, code));
}

void sdMltDownloadExCallback(uint32_t state) {
  CARRIED_ENTRY("sdMltDownloadExCallback", 0x8C0513A0, state);
  (void)state;
  Masked masked;
  const uint32_t transfer = mlt32(mlt::kBlock);
  const uint32_t p = block_word(sdMemBlkGetUserSetPtr, transfer);
  const int32_t s = static_cast<int32_t>(block_word(sdMemBlkGetUserSetSz, transfer));
  const int32_t unit_left = static_cast<int32_t>(mlt32(mlt::kUnitLeft)) - s;
  const int32_t piece_left = static_cast<int32_t>(mlt32(mlt::kPieceLeft)) - s;
  set_mlt32(mlt::kUnitLeft, static_cast<uint32_t>(unit_left));
  set_mlt32(mlt::kPieceLeft, static_cast<uint32_t>(piece_left));
  // The caller's data is used up, possibly in the middle of a unit. kUnitLeft keeps the remainder,
  // and the next sdMltDownloadEx call picks it up from there.
  if (piece_left <= 0) {
    sdMltDownloadExFinish();
    return;
  }
  const uint32_t next = p + static_cast<uint32_t>(s);
  uint32_t code = 0;
  if (unit_left <= 0) {
    uint32_t index = mlt32(mlt::kIndex) + 1;
    const int32_t units = static_cast<int32_t>(mlt32(mlt::kUnits));
    while (static_cast<int32_t>(index) < units && static_cast<int32_t>(guest::read32(unit(index) + 16)) <= 0)
      ++index;
    set_mlt32(mlt::kIndex, index);
    if (static_cast<int32_t>(index) >= units) {
      sdMltDownloadExFinish();
      return;
    }
    // Units lie back to back in the data, so the next one begins right where the last piece ended.
    code = start_unit(index, next, piece_left);
  } else {
    sdMemBlkSetPrm(transfer, next, std::min(piece_left, unit_left), 0x8C0513A0, multi());
    code = sdBankDownloadEx(transfer, mlt32(mlt::kTag), static_cast<char>(mlt32(mlt::kNumber)), 0, 0, 0, 0);
  }
  // A unit that cannot be downloaded ends the chain, and releases a waiter.
  if (code != 0)
    sdMltDownloadExFinish();
}

uint32_t sdMltDownloadExFinish() {
  trace::Scope scope("sdMltDownloadExFinish");
  Masked masked;
  const uint32_t caller = mlt32(mlt::kCaller);
  // The state is set before the callback runs, so the callback already sees a finished block.
  // Index, tag and bytes left are not touched, because a continuation call needs them.
  sdMemBlkSetStat(caller, 1);
  sdMemBlkExecuteUserSetCallback(caller, 1, 0, 0, 0, 0, 0, 0);
  set_mlt32(mlt::kCaller, 0);
  return 0;
}

} // namespace game
