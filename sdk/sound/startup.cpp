// Start-up and shutdown: the work area, the vertical-blank server on the
// interrupt chain, the driver image into sound memory, the ARM7's reset and the
// driver's start and finish handshakes.
#include "runtime/wait.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/internal.h"

namespace game {

using namespace sound;

// Sets up the work area and hooks the server to the interrupt chain. A non-zero work() marks the
// library as set up, so a second call without sdSysFinish in between changes nothing and gives
// kInitialised.
uint32_t sdLibInit() {
  CARRIED_ENTRY("sdLibInit", 0x8C055F7C);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() != 0) {
      code = err::kInitialised;
    } else {
      code = sdSysWrkInit();
      // Must follow sdSysWrkInit, whose 0xFF fill would wipe the stored entry; sdSysFinish needs
      // it to take the handler off the chain.
      set_wk32(wk::kChainEntry, game::syChainAddHandler(0x900, 0x8C056430, 96, 0));
    }
  }
  return carried::result(testing, trapped(0x8C055F7C, code));
}

uint32_t sdSysWrkInit() {
  CARRIED_ENTRY("sdSysWrkInit", 0x8C0564A4);
  Masked masked;
  // The pointer comes first because work() and the set_wk32 calls below depend on it.
  guest::write32(kWorkAreaPointer, kWorkArea);
  game::memset(gptr<unsigned char>(kWorkArea), 0xFF, kWorkAreaSize);
  // The fill leaves 0xFF in every byte, so fields that need another start are written one by one.
  // sdDrvGetInfo adds its offsets to this base, which therefore has to be 0.
  set_wk32(wk::kDriverBase, 0);
  sdMemBlkInit(kBlockPool, kBlockCount, kDmaLog, kDmaLogEntries);
  sdMemBlkQueueInit(kTransferQueue, kTransferQueueEntries);
  sdHostCmdPrimBufInit(kPrimaryBuffer);
  sdHostCmd2ndBufInit(kSecondaryBuffer, kSecondarySlots);
  set_wk32(wk::kPrimarySent, 0);
  set_wk32(wk::kPrimaryEnded, 0);
  set_wk32(wk::kPrimaryBusy, 0);
  sdModuleRefInit();
  guest::write32(kDriverState, 0);
  sdMemBlkSetTransferMode(1);
  sdMemBlkCreate(gptr<uint32_t>(work() + wk::kMulti));
  sdMemBlkCreate(gptr<uint32_t>(work() + wk::kBankDownload));
  set_wk32(wk::kLargestTransfer, kSoundMemorySize);
  sdSysSetErrCallback(0);
  return carried::result(testing, 0u);
}

namespace {

// The image checks, in their order, before anything changes.
uint32_t check_image(uint32_t block, uint32_t image) {
  // sdDrvInit passes image 0 along with a null block, so this test has to return before the first
  // read of the image.
  if (block == 0)
    return err::kNullHandle;
  if (guest::read32(image) != kTagDriver)
    return err::kNotDriver;
  if (guest::read8(image + 16) != 2)
    return err::kBadImage;
  if (guest::read32(image) != kTagDriver)
    return err::kNotDriver;
  if (guest::read8(image + 4) != 2)
    return err::kBadImage;
  // Three version bytes are packed from the top and the lowest accepted version is subtracted.
  // Bytes 02 50 00 give 0 and pass, 02 F0 00 gives 10 after the shift and passes, 03 00 00 gives
  // 11 and fails. An older version wraps to a huge unsigned value and fails the same test.
  const uint32_t version = (uint32_t{guest::read8(image + 64)} << 24 | uint32_t{guest::read8(image + 65)} << 16 |
                            uint32_t{guest::read8(image + 66)} << 8) -
                           0x02500000u;
  if ((version >> 20) > 10)
    return err::kBadImage;
  // The program length comes from the file: it must name a program inside the
  // block the caller set and inside sound memory.
  const uint32_t total = guest::read32(image + 8);
  uint32_t user_size = 0;
  {
    carried::StackFrame frame(8);
    const uint32_t word = guest::sp;
    // Preset to 0, so a query that writes nothing leaves size 0 and whatever length the file names
    // is refused.
    guest::write32(word, 0);
    sdMemBlkGetUserSetSz(block, gptr<uint32_t>(word));
    user_size = guest::read32(word);
  }
  // The length includes a 32-byte header, so 32 would mean an empty program. Testing that first
  // keeps total - 32 from wrapping.
  if (total <= 32 || total > user_size || total - 32 > kSoundMemorySize)
    return err::kBadImage;
  return 0;
}

} // namespace

// Loads the driver from the block's user area, starts the ARM7 and waits until the program reports
// that it runs. A bad image is refused before the ARM7 or sound memory is touched.
uint32_t sdDrvInit(uint32_t block) {
  CARRIED_ENTRY("sdDrvInit", 0x8C055DCC, block);
  carried::StackFrame frame(16);
  const uint32_t image_word = guest::sp;
  const uint32_t stack_word = guest::sp + 4;
  const uint32_t callback_word = guest::sp + 8;
  const uint32_t argument_word = guest::sp + 12;
  guest::write32(image_word, 0);
  sdMemBlkGetUserSetPtr(block, gptr<uint32_t>(image_word));
  const uint32_t image = guest::read32(image_word);
  if (const uint32_t code = check_image(block, block == 0 ? 0 : image))
    return carried::result(testing, trapped(0x8C055DCC, code));

  // The ARM7 is held in reset while its memory is cleared and refilled; otherwise it would execute
  // code that is changing under it.
  sdArm7ResetKeep();
  sdSndMemClear(0, static_cast<int32_t>(kSoundMemorySize));
  // Skips the 32-byte header and sets no callback for the transfer; the user's callback is run at
  // the end, once the driver executes.
  sdMemBlkSetRealUsePrm(block, image + 32, static_cast<int32_t>(guest::read32(image + 8) - 32), blk::kNoCallback, 0);
  sdMemBlkTransfer(block, 0);
  // Reads from the loaded image, so it follows the transfer. It also sets kInfoBlock, which the
  // last wait below uses.
  sdDrvGetInfo();
  sdArm7ResetRel();
  // Set before the waits, because sdDrvGetExecCounter does not read the count while
  // driver_running() is false.
  guest::write32(kDriverState, 1);

  auto counter = [&] {
    sdDrvGetExecCounter(gptr<uint32_t>(stack_word));
    return guest::read32(stack_word);
  };
  hw::wait_until("sound", "the driver's first count", [&] { return counter() != kDumped; });
  // The count may move by more than one between two polls, so the test is for 10 or more, not for
  // 10 exactly.
  hw::wait_until("sound", "the driver's count to reach 10", [&] { return counter() >= 10; });
  hw::wait_until("sound", "the driver to execute", [&] {
    sdSndMemReadUint32(wk32(wk::kInfoBlock) + 216, gptr<uint32_t>(stack_word));
    return guest::read32(stack_word) == kExec;
  });

  // The user's callback is put back on the block and called by hand, so the caller hears of
  // completion only when the driver is ready.
  sdMemBlkGetUserSetCallback(block, gptr<uint32_t>(callback_word), gptr<uint32_t>(argument_word));
  const uint32_t callback = guest::read32(callback_word), argument = guest::read32(argument_word);
  sdMemBlkSetRealUseCallback(block, callback, argument);
  sdMemBlkExecuteCallback(block, callback, argument, blk::kNoCallback, 0, 0, 0, 0);
  return carried::result(testing, 0u);
}

// Presets out to 0xFFFFFFFF, so a caller that ignores the error code still sees that no count was
// read. The count itself is a word 24 bytes into the handshake area.
uint32_t sdDrvGetExecCounter(gptr<uint32_t> out) {
  CARRIED_ENTRY("sdDrvGetExecCounter", 0x8C055C5C, out);
  if (!out)
    return carried::result(testing, trapped(0x8C055C5C, err::kNullOut));
  guest::write32(out.addr, 0xFFFFFFFF);
  if (work() == 0 || !driver_running()) {
    guest::write32(out.addr, 0xFFFFFFFF);
    return carried::result(testing, trapped(0x8C055C5C, err::kNotReady));
  }
  sdSndMemReadUint32(wk32(wk::kHandshake) + 24, out);
  return carried::result(testing, 0u);
}

uint32_t sdDrvGetInfo() {
  CARRIED_ENTRY("sdDrvGetInfo", 0x8C055CD0);
  if (work() == 0)
    return carried::result(testing, trapped(0x8C055CD0, err::kNotReady));
  const uint32_t base = wk32(wk::kDriverBase);
  const uint32_t w = work();
  // With base 0 this is offset 32, right behind the eight words that sdDrvCheckExecute inspects.
  set_wk32(wk::kInfoBlock, base + 32);
  for (uint32_t i = 0; i < 3; ++i)
    sdSndMemReadUint8(base + 32 + i, gptr<uint8_t>(w + wk::kVersion + i));
  set_wk8(wk::kVersion + 3, 0);
  for (uint32_t i = 0; i < 6; ++i)
    sdSndMemReadSint32(base + 192 + 4 * i, gptr<uint32_t>(w + wk::kInfoWord192 + 4 * i));
  // The starting split of the slots adds up to 64, the most that sdSysSetSlotNum accepts.
  set_wk8(wk::kMidiSlots, 48);
  set_wk8(wk::kShotSlots, 8);
  set_wk8(wk::kStreamSlots, 8);
  return carried::result(testing, 0u);
}

// Checks that each of the first eight words of sound memory has the top byte 0xEA, an
// unconditional ARM branch, as in a filled vector table. It shows that the program is in place,
// not that the ARM7 is making progress.
uint32_t sdDrvCheckExecute() {
  CARRIED_ENTRY("sdDrvCheckExecute", 0x8C055A3C);
  if (work() == 0 || !driver_running())
    return carried::result(testing, trapped(0x8C055A3C, err::kNotReady));
  carried::StackFrame frame(8);
  const uint32_t word = guest::sp;
  for (uint32_t i = 0; i < 8; ++i) {
    sdSndMemReadUint32(4 * i, gptr<uint32_t>(word));
    if ((guest::read32(word) >> 24) != 0xEA)
      return carried::result(testing, trapped(0x8C055A3C, err::kNotArm));
  }
  return carried::result(testing, 0u);
}

namespace {

// Runs the sound server by hand inside the waits: sdDrvFinish holds Masked for its whole body, and
// the queues still have to move.
void server() { sdSysServer_8c0562c4(0, 0, 0, 0, 0, 0, 0, 0); }

void flush_commands() {
  hw::wait_until("sound", "the host commands to be sent", [] {
    const uint32_t r = sdSysFlushHostCmd();
    server();
    return r == 0;
  });
}

void await_block_under_way() {
  hw::wait_until("sound", "the last transfer to end", [] {
    if (wk32(wk::kUnderWay) == 0)
      return true;
    server();
    return false;
  });
}

void await_batch_taken(uint32_t byte_word) {
  hw::wait_until("sound", "the driver to take the last batch", [&] {
    // Only one byte of the caller's word is written, so only that byte may be compared; the rest
    // holds whatever an earlier step left.
    sdSndMemReadUint8(wk32(wk::kHandshake), gptr<uint8_t>(byte_word));
    server();
    return guest::read8(byte_word) == 0;
  });
}

} // namespace

// Winds the driver down in stages: empty the transfer queue, silence everything, let pending
// commands and transfers end, then send the finish command and wait for the driver's answer.
// Driver state is cleared only after that answer, so a refused command leaves it set.
uint32_t sdDrvFinish() {
  CARRIED_ENTRY("sdDrvFinish", 0x8C055AC4);
  uint32_t code = 0;
  {
    Masked masked;
    if (work() == 0)
      return carried::result(testing, trapped(0x8C055AC4, err::kNotReady));
    carried::StackFrame frame(8);
    const uint32_t word = guest::sp;
    hw::wait_until("sound", "the transfer queue to empty", [&] {
      sdMemBlkQueueGetPushNum(gptr<uint32_t>(word));
      server();
      return static_cast<int32_t>(guest::read32(word)) <= 0;
    });
    // Without a program in place nobody would answer the handshakes below, and their waits would
    // not end.
    code = sdDrvCheckExecute();
    if (code == 0) {
      sdSndStopAll();
      sdSndClearFxPrg();
      flush_commands();
      await_batch_taken(word);
      await_block_under_way();
      guest::write32(cmd::kFinish, 0x8F);
      guest::write8(cmd::kFinish + 6, 0x53);
      guest::write8(cmd::kFinish + 7, 0x45);
      guest::write8(cmd::kFinish + 8, 0x47);
      guest::write8(cmd::kFinish + 9, 0x41);
      code = sdHostCmdSet(cmd::kFinish);
      if (code == 0) {
        flush_commands();
        await_block_under_way();
        await_batch_taken(word);
        // The same word that held kExec at start-up turns to 0xFFFFFFFF when the driver has
        // finished.
        hw::wait_until("sound", "the driver to finish", [&] {
          sdSndMemReadUint32(wk32(wk::kInfoBlock) + 216, gptr<uint32_t>(word));
          server();
          return guest::read32(word) == 0xFFFFFFFF;
        });
        guest::write32(kDriverState, 0);
      }
    }
  }
  return carried::result(testing, trapped(0x8C055AC4, code));
}

// Undoes sdLibInit and sdDrvInit. The result of sdDrvFinish is not looked at: the ARM7 is put in
// reset and its memory cleared in any case.
uint32_t sdSysFinish() {
  CARRIED_ENTRY("sdSysFinish", 0x8C056060);
  Masked masked;
  if (work() == 0)
    return carried::result(testing, trapped(0x8C056060, err::kNotReady));
  if (driver_running())
    sdDrvFinish();
  sdArm7ResetKeep();
  sdSndMemClear(0, static_cast<int32_t>(kSoundMemorySize));
  // The chain entry and the DMA channel are read from the work area, so both must be released
  // before the fill below overwrites them.
  game::syChainDeleteHandler(wk32(wk::kChainEntry));
  game::syG2DmaClose(static_cast<int32_t>(wk32(wk::kDmaChannel)));
  game::memset(gptr<unsigned char>(work()), 0xFF, kWorkAreaSize);
  guest::write32(kDriverState, 0);
  // Cleared last, since work() is still needed above. From here on calls report kNotReady, and
  // sdLibInit may run again.
  guest::write32(kWorkAreaPointer, 0);
  return carried::result(testing, 0u);
}

namespace {

// Changes bit 0 of the reset register and writes the other bits back as read: 0x10 becomes 0x11 to
// hold and 0x10 again to release. Masked covers the read and the write as one step.
void arm_reset(bool hold) {
  Masked masked;
  carried::StackFrame frame(8);
  const uint32_t word = guest::sp;
  g2_read(kArmReset, word, 4, 1, 1, 1);
  const uint32_t value = guest::read32(word);
  guest::write32(word, hold ? (value | 1) : (value & ~1u));
  g2_write(word, kArmReset, 4, 1, 1, 1);
}

} // namespace

uint32_t sdArm7ResetKeep() {
  CARRIED_ENTRY("sdArm7ResetKeep", 0x8C04EEA8);
  arm_reset(true);
  return carried::result(testing, 0u);
}

uint32_t sdArm7ResetRel() {
  CARRIED_ENTRY("sdArm7ResetRel", 0x8C04EF18);
  arm_reset(false);
  return carried::result(testing, 0u);
}

} // namespace game
