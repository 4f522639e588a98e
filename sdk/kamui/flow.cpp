// Carried routines of the driver's render flow and render settings that the
// native half calls: native-buffer deletion with its render packet, the
// free-buffer check, the tile accelerator's current position, the
// PAL-extension ratio, the register writers applied at a render's start and
// the pass-information setters.
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {
int32_t find_free_native_buffer() {
  if (rd(kNativePending) != 0) {
    clear_bits(kNativeLocks, rd(kNativePending));
    wr(kNativePending, 0);
    wr(kNativeHold, 0);
  }
  const uint32_t locks = rd(kNativeLocks);
  if (rd(kAlternating) != 0) {
    const uint32_t current = rd(kCurrentNative);
    return current < 32 && (locks & (1u << current)) ? -1 : static_cast<int32_t>(current);
  }
  for (uint32_t i = 0; i < rd(kFlowNativeCount) && i < 32; ++i)
    if ((locks & (1u << i)) == 0)
      return static_cast<int32_t>(i);
  return -1;
}
} // namespace

uint32_t FUN_8c03cc20(uint32_t address) {
  CARRIED_ENTRY("FUN_8c03cc20", kNone, address);
  uint32_t found = 0;
  for (uint32_t k = 0; k < 8; ++k)
    if (address == kPackets + kPacketBytes * k)
      found = 1;
  return carried::result(testing, found);
}

uint32_t kmyReleaseRenderPacket(uint32_t packet) {
  CARRIED_ENTRY("kmyReleaseRenderPacket", kNone, packet);
  if (FUN_8c03cc20(packet) == 0)
    return carried::result(testing, kRefused);
  const int32_t index = static_cast<int32_t>(rd(packet));
  if (index >= 0 && index < 32)
    clear_bits(kPacketMask, 1u << index);
  wr(kPacketCount, rd(kPacketCount) - 1);
  return carried::result(testing, 0u);
}

uint32_t kmyDeleteNativeBuffer(uint32_t ta, uint32_t buffer) {
  CARRIED_ENTRY("kmyDeleteNativeBuffer", kNone, ta, buffer);
  if (FUN_8c03e180(ta) == 0 || kmyiCheckNativeHandle(buffer) == 0)
    return carried::result(testing, kRefused);
  const uint32_t bit = 1u << (rd(buffer) & 31);
  if (rd(kTaSlotMask) & bit) {
    clear_bits(kTaSlotMask, bit);
    wr(kTaCount, rd(kTaCount) - 1);
  }
  kmyReleaseRenderPacket(packet_of(buffer));
  wr(buffer + 28, 0);
  wr(buffer + 32, 0);
  return carried::result(testing, 0u);
}

uint32_t kmiFLWCTRLCheckFreeNBuf() {
  CARRIED_ENTRY("kmiFLWCTRLCheckFreeNBuf", kNone);
  if (rd(kImmediateFlag) == 0)
    return carried::result(testing, 1u);
  return carried::result(testing, find_free_native_buffer() >= 0 ? 1u : 0u);
}

uint32_t kmiGetITPCurrent(uint32_t buffer) {
  CARRIED_ENTRY("kmiGetITPCurrent", kNone, buffer);
  wr(buffer + 64, guest::read32(kTaIspCurrent));
  wr(buffer + 68, guest::read32(kTaNextOpb));
  return carried::result(testing, 0u);
}

uint32_t kmyiGetPALExtRatio(uint32_t mode) {
  CARRIED_ENTRY("kmyiGetPALExtRatio", kNone, mode);
  carried::StackFrame frame(8);
  const uint32_t record = frame.top() - 8;
  wr(record, mode);
  wr(record + 4, 0);
  carried::call(rd(kPalExtCallback), {record});
  const uint32_t answer = rd(record + 4);
  return carried::result(testing, answer > 4 ? 1u : answer);
}

uint32_t kmySetCheapShadowMode(uint32_t mode, uint32_t intensity) {
  CARRIED_ENTRY("kmySetCheapShadowMode", kNone, mode, intensity);
  kmiWriteRegister(0x74, mode << 8 | (intensity & 0xFF));
  return carried::result(testing, 0u);
}

uint32_t kmySetStrideWidth(uint32_t width) {
  CARRIED_ENTRY("kmySetStrideWidth", kNone, width);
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
