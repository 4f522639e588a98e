// The Maple driver front: start and exit of the bus driver, the frame cycle on
// the vertical blank and the Maple DMA end, the request callbacks and handler
// slots, and the light-gun sequence.
#include "runtime/wait.h"
#include "sdk/clib/clib.h"
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

void count(uint32_t address) { guest::write32(address, guest::read32(address) + 1); }
uint32_t vblanks() { return guest::read32(kKdSystemInfo + sys::vblanks); }
uint32_t parity() { return guest::read32(kKdParity); }
uint32_t scan_line() { return guest::read32(kScanLine) & 0x3FF; }

// The words start with 1 from kdSendFrame or 2 from kdRecvFrame, followed by a negative code.
// FUN_8c0465c4 clears the function, so it has to be installed after the system is started.
void error_function(std::initializer_list<uint32_t> words) {
  const uint32_t f = guest::read32(kKdErrorFunction);
  if (f != 0)
    carried::call(f, words);
}

} // namespace

int kdInitSystem(unsigned int receive, unsigned int send) {
  CARRIED_ENTRY("kdInitSystem", 0x8C046700, receive, send);
  MaskedSection masked;
  // On the SH-4 this moves the lock's address into the uncached P2 area, so take_lock and
  // release_lock work on memory itself. The OR makes a repeated start harmless to the address.
  guest::write32(kLockAddress, guest::read32(kLockAddress) | 0xA0000000u);
  FUN_8c0465c4();
  const int r = mpdrv_init(send, 0xC000, receive);
  FUN_8c046522();
  // Until this is set kdSendFrame returns 0 at once. It and the interrupt mask come last, after
  // the handlers, the driver and the device copies are in place.
  guest::write32(kKdStarted, 1);
  guest::write32(kLevel4NormalMask, guest::read32(kLevel4NormalMask) | 0x3000);
  return carried::result(testing, r);
}

int kdInitSystemEx(int units, unsigned int areas, unsigned int send, int count) {
  CARRIED_ENTRY("kdInitSystemEx", 0x8C046790, units, areas, send, count);
  MaskedSection masked;
  guest::write32(kLockAddress, guest::read32(kLockAddress) | 0xA0000000u);
  FUN_8c0465c4();
  const int r = mpdrv_init_ex(static_cast<uint32_t>(units), areas, send, count);
  FUN_8c046522();
  guest::write32(kKdStarted, 1);
  guest::write32(kLevel4NormalMask, guest::read32(kLevel4NormalMask) | 0x3000);
  return carried::result(testing, r);
}

// Registers the three interrupt handlers and keeps their ids, which kdExitSystem needs to remove
// them. It also clears the callback and handler tables, so requests made before a start are lost.
void FUN_8c0465c4() {
  CARRIED_ENTRY("FUN_8c0465c4", 0x8C0465C4);
  guest::write32(kKdVbInId, syChainAddHandler(0x900, kKdVbInHandler, guest::read32(kKdVbInPriority), 0));
  guest::write32(kKdDmaEndId, syChainAddHandler(0xA00, kKdDmaEndHandler0, guest::read32(kKdDmaEndPriority), 0));
  guest::write32(kKdVbOverId, syChainAddHandler(0xA20, kKdVbOverHandler, guest::read32(kKdVbOverPriority), 0));
  guest::write32(kKdErrorFunction, 0);
  for (uint32_t a = kKdParity; a < kKdParity + 16; a += 4)
    guest::write32(a, 0);
  guest::write32(kKdGunLatchedPort, 0xFFFFFFFF);
  guest::write32(kKdFlashCount, 0);
  guest::write32(kKdForcedReceives, 0);
  // The sizes follow from the tables: 576 bytes are 24 devices of 24 bytes, or 48 callbacks of 12,
  // and 128 bytes are 32 handler words.
  memset(gptr<unsigned char>(kKdSystemInfo), 0, 56);
  memset(gptr<unsigned char>(kKdDevices), 0, 576);
  memset(gptr<unsigned char>(kKdCallbacks), 0, 576);
  memset(gptr<unsigned char>(kKdHandlers), 0, 128);
}

// Refreshes the front's device table from the bus driver's records: four leading bytes at +0, the
// response bytes at +4, the answer word at +8 and the error at +12. Bytes 16 to 23 of an entry are
// not written.
void FUN_8c046522() {
  CARRIED_ENTRY("FUN_8c046522", 0x8C046522);
  for (uint32_t unit = 0; unit < 24; ++unit) {
    const uint32_t from = device(unit), to = kKdDevices + 24 * unit;
    for (uint32_t k = 0; k < 4; ++k)
      guest::write8(to + k, guest::read8(from + k));
    guest::write32(to + 8, guest::read32(from + dev::answer));
    for (uint32_t k = 0; k < 4; ++k)
      guest::write8(to + 4 + k, guest::read8(from + dev::response + k));
    guest::write32(to + 12, guest::read32(from + dev::error));
  }
}

void FUN_8c04ae7e() {
  CARRIED_ENTRY("FUN_8c04ae7e", 0x8C04AE7E);
  set_work32(wa::register_base, kMapleBase);
}

void kdVbInHandler() {
  CARRIED_ENTRY("kdVbInHandler", kKdVbInHandler);
  count(kKdSystemInfo + sys::vblanks);
  kdSendFrame(MW(0), MW(0), MW(0), MW(0), 0, 0, 0, 0);
  // kdSendFrame counts refused sends in a row and a good one resets the count. At the 61st, about
  // a second at 60 blanks per second, the ready word and the lock are cleared, whoever holds it,
  // and a receive is forced to get the bus going again.
  if (guest::read32(kKdFailedInARow) >= 61) {
    set_work32(wa::ready, 0);
    release_lock();
    kdRecvFrame(0, 0, 0, 0, MW(0), MW(0), MW(0), MW(0));
    guest::write32(kKdFailedInARow, 0);
    count(kKdForcedReceives);
  }
}

int kdSendFrame(MW w4, MW w5, MW w6, MW w7, float f4, float f5, float f6, float f7) {
  CARRIED_ENTRY("kdSendFrame", 0x8C046820, w4, w5, w6, w7, f4, f5, f6, f7);
  if (guest::read32(kKdStarted) == 0)
    return carried::result(testing, 0);
  // The pending word holds port + 1, with 0 for none, so 3 becomes port 2 and 0 becomes
  // 0xFFFFFFFF, the same "none" that the start stores.
  guest::write32(kKdGunLatchedPort, guest::read32(kKdGunPending) - 1);
  guest::write32(kKdGunPending, 0);
  // The latch is read only after a trigger, and before the trigger word is cleared below. X is in
  // bits 0 to 9 and Y in bits 16 to 25.
  if (guest::read32(kKdGunTrigger) != 0) {
    const uint32_t latch = guest::read32(kGunLatch);
    guest::write32(kKdGunX, latch & 0x3FF);
    guest::write32(kKdGunY, (latch >> 16) & 0x3FF);
  }
  guest::write32(kKdGunTrigger, 0);
  // Ends the flash that kdRecvFrame began, putting back the border colour saved there.
  if (guest::read32(kKdFlashOn) != 0) {
    guest::write32(kBorderColour, guest::read32(kKdSavedBorder));
    guest::write32(kVideoOutput, guest::read32(kVideoOutput) & ~8u);
    guest::write32(kKdFlashOn, 0);
  }
  int r;
  const uint32_t status = guest::read32(kErrorStatus);
  if ((status & 0xF00) != 0) {
    for (uint32_t i = 0; i < 4; ++i) {
      // Bits 11 down to 8 are tested in turn, with a counter and a code for each: 0x800 reports -2
      // and 0x100 reports -5.
      if ((status & (0x800u >> i)) == 0)
        continue;
      count(kKdSystemInfo + sys::errors + 4 * i);
      error_function({1, static_cast<uint32_t>(-2 - static_cast<int>(i)), vblanks(), status});
    }
    guest::write32(kErrorStatus, 0xF00);
    // After a bus error the frame is received before the new send. On the normal path the send is
    // tried first, and a receive follows only if it is refused; the send is then left to the next
    // call.
    kdRecvFrame(f4, f5, f6, f7, w4, w5, w6, w7);
    r = mpdrv_frame_send(w4, w5, w6, w7);
    if (r < 0)
      error_function({1, static_cast<uint32_t>(-6), vblanks(), static_cast<uint32_t>(r)});
    else
      FUN_8c046522();
  } else {
    r = mpdrv_frame_send(w4, w5, w6, w7);
    if (r < 0) {
      kdRecvFrame(f4, f5, f6, f7, w4, w5, w6, w7);
      count(kKdSystemInfo + sys::failed_sends);
      count(kKdFailedInARow);
      error_function({1, static_cast<uint32_t>(-7), vblanks(), static_cast<uint32_t>(r)});
    } else {
      // Marks the next DMA end as belonging to a frame and not to a gun command.
      guest::write32(kKdGunInFlight, 0);
      guest::write16(kKdSystemInfo + sys::overs_since_send + 2 * parity(), 0);
      guest::write16(kKdSystemInfo + sys::send_line + 2 * parity(), static_cast<uint16_t>(scan_line()));
      FUN_8c046522();
      count(kKdSystemInfo + sys::sends);
      guest::write32(kKdFailedInARow, 0);
    }
  }
  return carried::result(testing, r);
}

int kdRecvFrame(float f4, float f5, float f6, float f7, MW w4, MW w5, MW w6, MW w7) {
  CARRIED_ENTRY("kdRecvFrame", 0x8C046B78, f4, f5, f6, f7, w4, w5, w6, w7);
  MaskedSection masked;
  const int r = mpdrv_frame_recv_pre(w4, w5, w6, w7);
  // -2 means the receive cannot run now, and the work area is marked so that it can be taken up
  // later. Other negative results are reported along with the interrupt level from before this
  // function masked it.
  if (r == -2) {
    set_work32(wa::deferred_receive, 1);
    return carried::result(testing, -2);
  }
  if (r < 0) {
    error_function({2, static_cast<uint32_t>(-8), vblanks(), static_cast<uint32_t>(r), masked.entry_level()});
    return carried::result(testing, r);
  }
  mpdrv_frame_recv_main();
  const uint32_t over = guest::read16(kKdSystemInfo + sys::overs_since_send + 2 * parity());
  guest::write16(kKdSystemInfo + sys::receive_timing + 2 * parity(),
                 static_cast<uint16_t>(scan_line() + (guest::read32(kVblankLines) & 0x3FF) * over));
  FUN_8c046522();
  mpdrv_frame_recv_post();
  if (work32(wa::gun_in_force) != 0) {
    // A gun callback that returns 0 replaces the built-in trigger detection and leaves the trigger
    // word as it stands. With no callback, or a non-zero result, FUN_8c046a98 decides.
    const uint32_t gun = guest::read32(kKdGunCallback);
    if (gun == 0 || carried::call(gun, {}) != 0)
      guest::write32(kKdGunTrigger, static_cast<uint32_t>(FUN_8c046a98()));
    const uint32_t flash = work32(wa::auto_flash);
    if (flash != 0 && guest::read32(kKdGunTrigger) != 0) {
      guest::write32(kKdSavedBorder, guest::read32(kBorderColour));
      guest::write32(kBorderColour, flash);
      guest::write32(kVideoOutput, guest::read32(kVideoOutput) | 8u);
      guest::write32(kKdFlashOn, 1);
      count(kKdFlashCount);
    }
  }
  // Requests are served once. An entry whose kdGetStatus is 0 stays for a later receive.
  for (uint32_t e = 0; e < 48; ++e) {
    const uint32_t entry = kKdCallbacks + 12 * e;
    const uint32_t function = guest::read32(entry + 8);
    if (function == 0)
      continue;
    const int unit = static_cast<int>(guest::read32(entry)), id = static_cast<int>(guest::read32(entry + 4));
    if (kdGetStatus(unit, id) == 0)
      continue;
    // The entry is freed before the call, so a callback can register itself again without having
    // the new request erased.
    guest::write32(entry + 8, 0);
    call_with_floats(function,
                     {static_cast<uint32_t>(unit), static_cast<uint32_t>(id), kdGetDevice(unit), kdGetDeviceInfo(unit)},
                     {f4, f5, f6, f7});
  }
  set_work32(wa::deferred_receive, 0);
  // The parity flips only at the end of a full receive, so a send and its receive use the same
  // half of the timing words.
  guest::write32(kKdParity, parity() ^ 1);
  count(kKdSystemInfo + sys::receives);
  return carried::result(testing, r);
}

// Looks for a gun whose bit 2 of the button byte has gone from set to clear since its last sample,
// and returns port + 1, or 0 for none. The first port found ends the search, so later ports keep
// their old samples until the next call.
int FUN_8c046a98() {
  CARRIED_ENTRY("FUN_8c046a98", 0x8C046A98);
  const uint32_t m = work32(wa::gun_in_force) & 0xFF;
  for (uint32_t port = 0; port < 4; ++port) {
    if ((m & (1u << port)) == 0)
      continue;
    const int u = guest::read8(kKdGunUnits + port);
    const uint8_t previous = guest::read8(kKdGunNow + port);
    guest::write8(kKdGunPrevious + port, previous);
    const uint32_t d = kdGetDevice(u);
    if ((guest::read8(kdGetDeviceInfo(u)) & 0x80) == 0 || guest::read8(d + 2) != 0 || guest::read8(d + 4) != 8)
      continue;
    const uint8_t b = guest::read8(guest::read32(d + 8) + 8);
    guest::write8(kKdGunNow + port, b & 4);
    if ((b & 4) == 0 && previous != 0)
      return carried::result(testing, static_cast<int>(port + 1));
  }
  return carried::result(testing, 0);
}

void kdDmaEndHandler0() {
  CARRIED_ENTRY("kdDmaEndHandler0", kKdDmaEndHandler0);
  MaskedSection masked;
  const uint32_t now = syTmrGetCount();
  guest::write32(kKdDmaEndStamp, now);
  guest::write32(kKdSendToDmaEnd, syTmrDiffCount(guest::read32(kKdSendStamp), now));
  // A DMA end that belongs to a gun command carries no frame, so it is only counted.
  if (guest::read32(kKdGunInFlight) != 0) {
    guest::write32(kKdGunInFlight, 0);
    count(kKdGunDmaEnds);
  } else {
    count(kKdSystemInfo + sys::dma_ends);
    // The order matters: the receive sets the trigger word that kdExecGun acts on, and the
    // handlers run after both.
    kdRecvFrame(0, 0, 0, 0, MW(0), MW(0), MW(0), MW(0));
    kdExecGun();
    for (uint32_t slot = 0; slot < 32; ++slot) {
      const uint32_t handler = guest::read32(kKdHandlers + 4 * slot);
      if (handler != 0)
        carried::call(handler, {handler});
    }
  }
  guest::write32(kNormalStatus, 0x1000);
}

void kdExecGun() {
  CARRIED_ENTRY("kdExecGun", 0x8C046436);
  const uint32_t t = guest::read32(kKdGunTrigger);
  if (t == 0)
    return;
  const uint32_t port = t - 1;
  // The port goes into bits 16 and up: trigger 2 is port 1 and gives 0x80010200.
  guest::write32(kKdGunCommand, port << 16 | 0x80000200u);
  // Set before the registers are written, so that kdDmaEndHandler0 takes the coming DMA end for
  // the gun's.
  guest::write32(kKdGunInFlight, 1);
  guest::write32(register_base() + 4, 0x0C110EA0);
  guest::write32(register_base() + 24, 1);
  carried::StackFrame frame(4);
  guest::write32(guest::sp, 1);
  // Units are numbered six to a port, so port * 6 is the first unit of the port.
  mpdrv_setcmd_force(static_cast<int>(port * 6), 9, guest::sp, 1, 0, 0);
  // Kept as port + 1 for the next kdSendFrame, which turns it into the latched port.
  guest::write32(kKdGunPending, t);
}

void kdVbOverHandler() {
  CARRIED_ENTRY("kdVbOverHandler", kKdVbOverHandler);
  count(kKdSystemInfo + sys::vb_overs);
  // Counts overruns since the send in the current half; kdSendFrame zeroes it and kdRecvFrame
  // turns it into scan lines.
  const uint32_t at = kKdSystemInfo + sys::overs_since_send + 2 * parity();
  guest::write16(at, static_cast<uint16_t>(guest::read16(at) + 1));
  guest::write32(kNormalStatus, 0x2000);
}

void kdExitSystem() {
  CARRIED_ENTRY("kdExitSystem", 0x8C046DA2);
  MaskedSection masked;
  // The interrupts are masked off before their handlers leave the chains.
  guest::write32(kLevel4NormalMask, guest::read32(kLevel4NormalMask) & ~0x3000u);
  syChainDeleteHandler(guest::read32(kKdVbOverId));
  syChainDeleteHandler(guest::read32(kKdVbInId));
  syChainDeleteHandler(guest::read32(kKdDmaEndId));
  const uint32_t start = syTmrGetCount();
  const float limit = guest::read_float(kKdExitWait);
  hw::wait_until("peripheral", "the Maple driver's exit delay",
                 [&] { return static_cast<float>(syTmrDiffCount(start, syTmrGetCount())) > limit; });
  // The handlers are off the chains by now, so the last DMA end and blank are run by hand, with
  // the reset patterns cleared between them.
  kdDmaEndHandler0();
  for (int port = 0; port < 4; ++port)
    kdSetResetPattern(port, 0, 0, 0, 0, MW(0), MW(0), MW(0));
  kdVbInHandler();
  mpdrv_exit();
  // Cleared last, because the calls above can refill the table through FUN_8c046522.
  memset(gptr<unsigned char>(kKdDevices), 0, 576);
}

} // namespace game
