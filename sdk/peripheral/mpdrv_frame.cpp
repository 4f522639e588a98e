// The bus driver's frame transfer: the send that hands one command list to
// the Maple DMA, the receive steps, the automatic commands of every send, the
// debug print and the small word utilities.
#include "sdk/clib/clib.h"
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

// Sends the list built so far and switches to the other send buffer and receive bank. It returns
// -3 when the last frame has not been received yet, -1 while the DMA still runs and -2 when the
// lock is taken; in these cases nothing is sent.
int mpdrv_frame_send(MW w4, MW w5, MW w6, MW w7) {
  CARRIED_ENTRY("mpdrv_frame_send", 0x8C04854C, w4, w5, w6, w7);
  if (work32(wa::ready) != 1)
    return carried::result(testing, -3);
  const uint32_t base = register_base();
  if ((guest::read32(base + 24) & 1) != 0)
    return carried::result(testing, -1);
  if (!take_lock()) {
    debug_print(kDebugMessage, {w5.bits, w6.bits, w7.bits});
    return carried::result(testing, -2);
  }
  const uint32_t requested = work32(wa::gun_requested);
  // The control register is rewritten only when the gun mode changes, with the bus disabled around
  // the write. The upper half is the scan word times 50: a scan word of 1000 would give 50000, or
  // 0xC350, the same as in kDefaultControl.
  if (work32(wa::gun_in_force) != requested) {
    set_work32(wa::gun_in_force, requested);
    const int32_t scan = static_cast<int32_t>(guest::read32(kGunScanWord));
    set_work32(wa::control, requested != 0 ? static_cast<uint32_t>(scan * 1000 / 20) << 16 : kDefaultControl);
    guest::write32(base + 20, 0);
    guest::write32(base + 128, work32(wa::control) | work32(wa::speed));
    guest::write32(base + 20, 1);
  }
  // The automatic commands and the end mark must be in the list before its address goes to the
  // hardware. They are added under the lock already held here.
  FUN_8c048400();
  const uint32_t index = work32(wa::send_index);
  const uint32_t buffer = work32(index == 0 ? wa::send_buffer0 : wa::send_buffer1);
  set_work32(wa::last_send, buffer);
  // The DMA takes a physical address, and the command table must be set before the start bit.
  guest::write32(base + 4, mpdrv_v2p(buffer));
  guest::write32(base + 24, 1);
  guest::write32(kKdSendStamp, syTmrGetCount());
  set_work32(wa::last_length, 0);
  // Index 0 has just sent buffer 0, so new commands are now built from the start of buffer 1, and
  // the other way round for index 1. The list being transferred is thus left alone.
  set_work32(wa::send_index, index ^ 1);
  set_work32(wa::last_descriptor, work32(index == 0 ? wa::send_buffer1 : wa::send_buffer0));
  set_work32(wa::receive_bank, work32(wa::receive_bank) ^ 1);
  set_work32(wa::bytes_used, 0);
  for (uint32_t unit = 0; unit < 24; ++unit) {
    if (guest::read8(work() + wa::enable + unit) == 0)
      continue;
    const uint32_t d = device(unit);
    // What was placed is now in flight, together with its id. Clearing placed lets the next list
    // take a new command for the unit.
    guest::write8(d + dev::in_flight, guest::read8(d + dev::placed));
    guest::write8(d + dev::placed, 0);
    guest::write32(d + dev::id_in_flight, guest::read32(d + dev::id_placed));
    guest::write32(d + dev::id_placed, 0);
  }
  // This blocks further sends until mpdrv_frame_recv_post sets ready again.
  set_work32(wa::ready, 0);
  release_lock();
  return carried::result(testing, 0);
}

// Completes the list with each enabled unit's periodic command. A unit that already has a command
// placed is skipped, so an explicit request takes the place of the periodic one for that frame.
int FUN_8c048400() {
  CARRIED_ENTRY("FUN_8c048400", 0x8C048400);
  const int optimize = static_cast<int>(work32(wa::optimize));
  if (optimize > 0)
    mpdrv_insertnop(optimize);
  for (uint32_t unit = 0; unit < 24; ++unit) {
    const uint32_t d = device(unit);
    if (guest::read8(work() + wa::enable + unit) == 0 || guest::read8(d + dev::placed) != 0)
      continue;
    const int u = static_cast<int>(unit);
    switch (guest::read8(d + dev::periodic)) {
    case 1:
      mpdrv_set_dreq_ns(u);
      break;
    case 2:
      mpdrv_set_allstatreq_ns(u);
      break;
    case 3:
      mpdrv_set_dreset_ns(u);
      break;
    case 4:
      mpdrv_set_dkill_ns(u);
      break;
    case 9: {
      const uint32_t types = guest::read32(info(unit));
      // A unit with function bit 0 is asked for that function alone, so types 5 would send 1;
      // other units pass their whole function word.
      mpdrv_set_getcond_ns(u, (types & 1) != 0 ? 1 : types);
      break;
    }
    default:
      break;
    }
  }
  mpdrv_set_end_ns();
  return carried::result(testing, 0);
}

// Opens the receive steps. On 0 the lock stays held through mpdrv_frame_recv_main until
// mpdrv_frame_recv_post releases it; on an error the caller does not hold it and must not go on.
int mpdrv_frame_recv_pre(MW w4, MW w5, MW w6, MW w7) {
  CARRIED_ENTRY("mpdrv_frame_recv_pre", 0x8C0487E0, w4, w5, w6, w7);
  if (work32(wa::ready) != 0)
    return carried::result(testing, -3);
  if ((guest::read32(register_base() + 24) & 1) != 0)
    return carried::result(testing, -1);
  if (!take_lock()) {
    debug_print(kDebugMessage, {w5.bits, w6.bits, w7.bits});
    return carried::result(testing, -2);
  }
  return carried::result(testing, 0);
}

// Handles the ports in turn, the port check coming before its units' data. A port whose main unit
// is disabled is skipped with all its sub-units. Unit numbers are port * 6 + slot, so port 2, slot
// 3 is unit 15.
int mpdrv_frame_recv_main() {
  CARRIED_ENTRY("mpdrv_frame_recv_main", 0x8C04886C);
  for (uint32_t port = 0; port < 4; ++port) {
    const uint32_t main_unit = guest::read32(kMainUnits + 4 * port);
    if (guest::read8(work() + wa::enable + main_unit) == 0)
      continue;
    mpdrv_check_port(static_cast<int>(port));
    for (uint32_t slot = 0; slot < 6; ++slot)
      if (guest::read8(work() + wa::enable + port * 6 + slot) != 0)
        mpdrv_make_devicedata(static_cast<int>(port * 6 + slot), static_cast<int>(port));
  }
  return carried::result(testing, 0);
}

int mpdrv_frame_recv_post() {
  CARRIED_ENTRY("mpdrv_frame_recv_post", 0x8C048850);
  // Ready is set before the lock is released, so whoever takes the lock next finds the frame
  // complete.
  set_work32(wa::ready, 1);
  release_lock();
  return carried::result(testing, 0);
}

// Does nothing while debug_mode is 0. Otherwise the text is formatted into the shared buffer,
// which the next print overwrites, and handed to the hook if one is set.
void mpdrv_dpf(unsigned int format, unsigned int arguments) {
  CARRIED_ENTRY("mpdrv_dpf", 0x8C048A08, format, arguments);
  if (work32(wa::debug_mode) == 0)
    return;
  vsprintf(gptr<char>(kTextBuffer), gptr<char>(format), gptr<char>(arguments));
  const uint32_t hook = guest::read32(kDebugHook);
  if (hook != 0)
    carried::call(hook, {kTextBuffer, arguments});
}

// Drops the top four address bits, so cached and uncached views give the same result: 0x8C110FD8
// and 0xAC110FD8 both become 0x0C110FD8.
unsigned int mpdrv_v2p(unsigned int address) {
  CARRIED_ENTRY("mpdrv_v2p", 0x8C04AE50, address);
  return carried::result(testing, address & 0x0FFFFFFFu);
}

unsigned int mpdrv_p2v(unsigned int address) {
  CARRIED_ENTRY("mpdrv_p2v", 0x8C04AE66, address);
  return carried::result(testing, address);
}

// Swaps in place, so a second call on the same words undoes the first. The count is in words, and
// zero or less changes nothing.
int mpdrv_swaplong(unsigned int address, int count) {
  CARRIED_ENTRY("mpdrv_swaplong", 0x8C048D64, address, count);
  for (int i = 0; i < count; ++i) {
    const uint32_t a = address + 4 * static_cast<uint32_t>(i);
    guest::write32(a, swap32(guest::read32(a)));
  }
  return carried::result(testing, 0);
}

// Stores the full 32-bit value in each word, unlike memset, and takes its count in words, not
// bytes.
int mpdrv_memset_l(unsigned int address, unsigned int value, int count) {
  CARRIED_ENTRY("mpdrv_memset_l", 0x8C04AE14, address, value, count);
  for (int i = 0; i < count; ++i)
    guest::write32(address + 4 * static_cast<uint32_t>(i), value);
  return carried::result(testing, count);
}

} // namespace game
