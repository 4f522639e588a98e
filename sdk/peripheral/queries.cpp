// The driver front's queries and settings: forwarders to the bus driver and
// the front's own light-gun and handler words.
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

int kdGetStatus(int n, int request) {
  CARRIED_ENTRY("kdGetStatus", 0x8C046F10, n, request);
  return carried::result(testing, mpdrv_stat(n, request));
}

unsigned int kdGetDeviceInfo(int n) {
  CARRIED_ENTRY("kdGetDeviceInfo", 0x8C046EC4, n);
  return carried::result(testing, mpdrv_get_deviceinfo(n));
}

unsigned int kdGetDevice(int n) {
  CARRIED_ENTRY("kdGetDevice", 0x8C046EA4, n);
  // The result is a guest address worked out from n, with no memory read and no range check here.
  // Records lie 24 bytes apart, so n = 2 gives kKdDevices + 48.
  return carried::result(testing, kKdDevices + 24 * static_cast<uint32_t>(n));
}

unsigned int kdGetPortStatus(int port) {
  CARRIED_ENTRY("kdGetPortStatus", 0x8C046EEC, port);
  return carried::result(testing, mpdrv_get_portstatus(port));
}

void kdGetVersion(gptr<MW> first, gptr<MW> second) {
  CARRIED_ENTRY("kdGetVersion", 0x8C0472E4, first, second);
  mpdrv_get_version(first.addr, second.addr);
}

int kdIsChanged(int n) {
  CARRIED_ENTRY("kdIsChanged", 0x8C0472FE, n);
  return carried::result(testing, static_cast<int>(mpdrv_ischanged(n)));
}

void kdRecognizeChanged(int n) {
  CARRIED_ENTRY("kdRecognizeChanged", 0x8C047324, n);
  mpdrv_recognize(n);
}

int kdSetDriverMode(int selector, unsigned int value) {
  CARRIED_ENTRY("kdSetDriverMode", 0x8C04765A, selector, value);
  // The selector is the index into this list. kdGetDriverMode lists its getters in the same order,
  // so an option must keep the same place in both: selector 3 reaches mpdrv_speed here and
  // mpdrv_get_speed there.
  void (*const setters[])(unsigned int) = {mpdrv_optimize,  mpdrv_nopcount, mpdrv_timeout,   mpdrv_speed,
                                           mpdrv_dreqcount, mpdrv_swapmode, mpdrv_debugmode, mpdrv_rootplay,
                                           mpdrv_gunmode,   mpdrv_autoflash};
  // The unsigned cast checks both ends at once: -1 becomes 0xFFFFFFFF and is refused just as 10
  // is. The bound is the last index of the list and has to move with it.
  if (static_cast<uint32_t>(selector) > 9)
    return carried::result(testing, -1);
  setters[selector](value);
  return carried::result(testing, 0);
}

int kdGetDriverMode(int selector) {
  CARRIED_ENTRY("kdGetDriverMode", 0x8C04774C, selector);
  unsigned int (*const getters[])() = {mpdrv_get_optimize,  mpdrv_get_nopcount, mpdrv_get_timeout,   mpdrv_get_speed,
                                       mpdrv_get_dreqcount, mpdrv_get_swapmode, mpdrv_get_debugmode, mpdrv_get_rootplay,
                                       mpdrv_get_gunmode,   mpdrv_get_autoflash};
  if (static_cast<uint32_t>(selector) > 9)
    return carried::result(testing, -1);
  // The unsigned option value is recast as int, so a value from 0x80000000 up comes back negative.
  return carried::result(testing, static_cast<int>(getters[selector]()));
}

unsigned int kdGetSystemInfo() {
  CARRIED_ENTRY("kdGetSystemInfo", 0x8C04782E);
  return carried::result(testing, kKdSystemInfo);
}

void kdGetGunPosition(gptr<MW> x, gptr<MW> y) {
  CARRIED_ENTRY("kdGetGunPosition", 0x8C047854, x, y);
  // The axes are copied one after the other, so if both pointers name the same address the y value
  // is what remains.
  guest::write32(x.addr, guest::read32(kKdGunX));
  guest::write32(y.addr, guest::read32(kKdGunY));
}

int kdGetGunLatchedPort() {
  CARRIED_ENTRY("kdGetGunLatchedPort", 0x8C047878);
  return carried::result(testing, static_cast<int>(guest::read32(kKdGunLatchedPort)));
}

void kdSetGunTrigger(int port) {
  CARRIED_ENTRY("kdSetGunTrigger", 0x8C047884, port);
  // The word holds the port plus one: port 0 is stored as 1 and -1 as 0. A reader must subtract
  // one to get the port back.
  guest::write32(kKdGunTrigger, static_cast<uint32_t>(port + 1));
}

void kdSetGunCallback(MW callback) {
  CARRIED_ENTRY("kdSetGunCallback", 0x8C0478A0, callback);
  guest::write32(kKdGunCallback, callback.bits);
}

void kdSetHandler(unsigned int slot, MW handler) {
  CARRIED_ENTRY("kdSetHandler", 0x8C0478B0, slot, handler);
  // Slot 5 lands at kKdHandlers + 20. A slot of 32 or more is dropped with no sign to the caller.
  if (slot <= 31)
    guest::write32(kKdHandlers + 4 * slot, handler.bits);
}

} // namespace game
