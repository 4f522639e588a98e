// Carried routines that the native half calls: the register writers applied at a render's start and the pass-information
// setters.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

// Packs render settings into the bit layout of their destination. The first setters write a
// hardware register at once, kmySetYCoefficient stores its value in a buffer's packet, and the
// last three edit a pass-information word in memory. Arguments are masked or passed through rather
// than range-checked, so only a bad buffer handle or an unsuitable list choice is refused.
uint32_t kmySetCheapShadowMode(uint32_t mode, uint32_t intensity) {
  CARRIED_ENTRY("kmySetCheapShadowMode", kNone, mode, intensity);
  kmiWriteRegister(0x74, mode << 8 | (intensity & 0xFF));
  return carried::result(testing, 0u);
}

uint32_t kmySetStrideWidth(uint32_t width) {
  CARRIED_ENTRY("kmySetStrideWidth", kNone, width);
  // The stride is kept in units of 32 in five bits: 640 becomes 20, and 992 is the largest width
  // that fits.
  kmiWriteRegister(0xE4, (width >> 5) & 0x1F);
  return carried::result(testing, 0u);
}

uint32_t kmySetColorClampMAX(uint32_t colour) {
  CARRIED_ENTRY("kmySetColorClampMAX", kNone, colour);
  kmiWriteRegister(0xBC, colour);
  return carried::result(testing, 0u);
}

uint32_t kmySetColorClampMIN(uint32_t colour) {
  CARRIED_ENTRY("kmySetColorClampMIN", kNone, colour);
  kmiWriteRegister(0xC0, colour);
  return carried::result(testing, 0u);
}

uint32_t kmySetPunchThroughThreshold(uint32_t threshold) {
  CARRIED_ENTRY("kmySetPunchThroughThreshold", kNone, threshold);
  kmiWriteRegister(0x11C, threshold & 0xFF);
  return carried::result(testing, 0u);
}

uint32_t kmySetYCoefficient(uint32_t buffer, uint32_t a, uint32_t b) {
  CARRIED_ENTRY("kmySetYCoefficient", kNone, buffer, a, b);
  // The handle is checked before anything is written, so a refusal leaves both the image and the
  // packet as they were.
  if (kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  wr(kYCoefficientImage, (b & 0xFF) << 8 | (a & 0xFF));
  wr(packet_of(buffer) + 40, rd(kYCoefficientImage));
  return carried::result(testing, 0u);
}

void kmyDisablePassInfoZClear(uint32_t address) {
  CARRIED_ENTRY("kmyDisablePassInfoZClear", kNone, address);
  set_bits(address, 0x40000000);
}

void kmyEnablePassInfoPreSort(uint32_t address) {
  CARRIED_ENTRY("kmyEnablePassInfoPreSort", kNone, address);
  set_bits(address, 0x20000000);
}

// Points one list's field at another list, provided that the other list's size bits are non-zero.
// Choice 1 turns 0x1010 into 0x1040: bits 12 and 13 show a list to borrow, and the field at bits 4
// to 7 becomes 4. A refused choice writes the word back unchanged.
uint32_t kmyUseAnotherList(uint32_t address, uint32_t choice) {
  CARRIED_ENTRY("kmyUseAnotherList", kNone, address, choice);
  uint32_t info = rd(address);
  uint32_t status = kRefused;
  if (choice == 1 && (info & 0x3000) != 0) {
    info = (info & ~0xB0u) | 0x40;
    status = 0;
  } else if (choice == 3 && (info & 0x30) != 0) {
    info = (info & ~0xB000u) | 0x4000;
    status = 0;
  } else if (choice == 4 && (info & 0x300) != 0) {
    info = (info & ~0x30000u) | 0x40000;
    status = 0;
  }
  wr(address, info);
  return carried::result(testing, status);
}

} // namespace game
