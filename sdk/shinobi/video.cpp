// Video configuration (cable, broadcast standard and the video mode that
// follows), the CRI file-system layer with the GD-ROM as its default device,
// and the probe of the external devices on the G2 bus.
#include "runtime/guest.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "services/bios.h"
#include "services/cri.h"

namespace game {

namespace {

using namespace shinobi;

// All bits set is the failure result here, but also a stored mark. The video getters hand it back
// until syVideoInit has filled the cable, broadcast and mode words, while the device probe writes
// it to kExtStarted, the identifier words and the sync words to mean "yes", and to the class and
// kind words to mean "not recognised". Test those words against the meaning of each, not for
// failure in general.
constexpr uint32_t kFail = 0xFFFFFFFF;
// The index of a base is also the index of its word in sync_word, and bits 8 to 15 of a base go
// into the value that syExtChkDisableSyncDev writes.
constexpr uint32_t kSyncDevBases[4] = {0xA1000400, 0xA1000800, 0xA1001400, 0xA1001800};

uint32_t video_getter(uint32_t word) { return guest::read32(kVideoStarted) == 1 ? guest::read32(word) : kFail; }

// One unit read over the G2 bus into a stack word; false when the read fails.
bool g2_read(uint32_t address, int32_t size, uint32_t& value) {
  carried::StackFrame frame(4);
  // The bus call works on guest addresses, so the unit lands in a guest stack word and is copied
  // out from there. On failure value keeps what the caller put in it.
  const uint32_t local = frame.top() - 4;
  guest::write32(local, 0);
  if (syG2Read(address, local, size, 1, 0, 0, 0) != 0)
    return false;
  value = size == 1 ? guest::read8(local) : guest::read32(local);
  return true;
}

uint32_t g2_write_word(uint32_t address, uint32_t value) {
  carried::StackFrame frame(4);
  guest::write32(frame.top() - 4, value);
  return syG2Write(frame.top() - 4, address, 4, 1, 0, 0, 0);
}

uint32_t sync_word(uint32_t n) { return kSyncDevWords + 4 * n; }

} // namespace

uint32_t syVideoInit() {
  CARRIED_ENTRY("syVideoInit", 0x8C04CE58);
  // Anything but 0 is refused, so a second start needs syVideoExit first.
  if (guest::read32(kVideoStarted) != 0)
    return carried::result(testing, kFail);
  uint32_t cable;
  switch (FUN_8c04d03c()) {
  case 0:
    cable = 0;
    break;
  case 2:
    cable = 2;
    break;
  case 3:
    // Selection 3 is settled by the two port bits: if they read 2, the cable counts as 2 and the
    // output selection is rewritten to match; otherwise it stays 3.
    if (FUN_8c04d0e0() == 2) {
      cable = 2;
      FUN_8c04d078(2);
    } else {
      cable = 3;
    }
    break;
  default:
    return carried::result(testing, kFail);
  }
  guest::write32(kCableType, cable);
  kbCfgIni();
  // The byte is an ASCII digit, so '2' gives 2. The cast to uint8_t makes characters below '0'
  // wrap to large values (0x2F gives 0xFF), and the one test d > 3 rejects both sides.
  const auto d = static_cast<uint8_t>(guest::read8(kbCfgGetId() + 12) - 0x30);
  if (d > 3)
    return carried::result(testing, kFail);
  static constexpr uint32_t kModes[4] = {1, 2, 2, 1};
  guest::write32(kBroadcastType, d);
  // Cable 0 forces mode 0 whatever the standard. Otherwise the standard picks the mode: d = 1
  // gives 2, d = 3 gives 1.
  guest::write32(kVideoMode, cable == 0 ? 0 : kModes[d]);
  // Set last, so the getters go on failing until all three words hold their values.
  guest::write32(kVideoStarted, 1);
  return carried::result(testing, 0u);
}

uint32_t syVideoExit() {
  CARRIED_ENTRY("syVideoExit", 0x8C04CFA0);
  if (guest::read32(kVideoStarted) != 1)
    return carried::result(testing, kFail);
  // kCableType keeps its old value, but its getter fails as soon as this word is no longer 1.
  guest::write32(kVideoStarted, 0);
  guest::write32(kBroadcastType, kFail);
  guest::write32(kVideoMode, kFail);
  return carried::result(testing, 0u);
}

uint32_t syVideoGetCableType() {
  CARRIED_ENTRY("syVideoGetCableType", 0x8C04CFD8);
  return carried::result(testing, video_getter(kCableType));
}

uint32_t syVideoGetBroadcastType() {
  CARRIED_ENTRY("syVideoGetBroadcastType", 0x8C04CFF2);
  return carried::result(testing, video_getter(kBroadcastType));
}

uint32_t syVideoGetVideoMode() {
  CARRIED_ENTRY("syVideoGetVideoMode", 0x8C04D018);
  return carried::result(testing, video_getter(kVideoMode));
}

uint32_t syVideoWaitVBlankSetBorderColor(uint32_t colour) {
  CARRIED_ENTRY("syVideoWaitVBlankSetBorderColor", 0x8C04D104, colour);
  carried::call(kmyWaitVBlank, {});
  return carried::result(testing, syVideoSetBorderColor(colour));
}

uint32_t syVideoSetBorderColor(uint32_t colour) {
  CARRIED_ENTRY("syVideoSetBorderColor", 0x8C04D134, colour);
  // The colour in r4 and, as the driver reads its colour structure, in the
  // first stack word.
  return carried::result(testing, carried::call(kKmSetBorderColor, {colour, 0, 0, 0, colour}));
}

uint32_t FUN_8c04d03c() {
  CARRIED_ENTRY("FUN_8c04d03c", 0x8C04D03C);
  uint32_t value = 0;
  g2_read(kVideoOutputSelect, 4, value);
  // The selection sits in bits 8 and 9: 0x0300 gives 3. A failed read leaves value at 0 and so
  // reports selection 0.
  return carried::result(testing, (value >> 8) & 3);
}

uint32_t FUN_8c04d078(uint32_t selection) {
  CARRIED_ENTRY("FUN_8c04d078", 0x8C04D078, selection);
  uint32_t value = 0;
  g2_read(kVideoOutputSelect, 4, value);
  // Only bits 8 and 9 change: 0x0301 with selection 2 becomes 0x0201.
  value = (value & ~0x300u) | (selection & 3) << 8;
  return carried::result(testing, g2_write_word(kVideoOutputSelect, value));
}

uint32_t FUN_8c04d0e0() {
  CARRIED_ENTRY("FUN_8c04d0e0", 0x8C04D0E0);
  return carried::result(testing, static_cast<uint32_t>(guest::read16(kPdtra) >> 8) & 3);
}

void syFsInit() {
  CARRIED_ENTRY("syFsInit", 0x8C04D158);
  cvFsInit();
  // The device is registered under its name before that same name is made the default.
  cvFsAddDev(kFsDeviceName, kGdCiGetInterface);
  cvFsSetDefDev(kFsDeviceName);
}

void syFsFinish() {
  CARRIED_ENTRY("syFsFinish", 0x8C04D172);
  cvFsFinish();
}

uint32_t syExtChkInit() {
  CARRIED_ENTRY("syExtChkInit", 0x8C04EA70);
  if (guest::read32(kExtStarted) != 0)
    return carried::result(testing, kFail);
  syExtChkClearG2TimeOut();
  uint32_t identifier = 0, version = 0;
  // A failed read returns with kExtStarted still 0, so the probe can be called again.
  if (!g2_read(kExtIdentifier, 1, identifier) || !g2_read(kExtVersion, 1, version))
    return carried::result(testing, kFail);
  if (identifier == 0x10) {
    guest::write32(kExtId10, kFail);
    // The top two bits give the class and the low four the kind: 0x46 is class 2 and kind 3. A
    // version of 0x80 or above has no class, and a low digit outside the table leaves the kind at
    // kFail.
    guest::write32(kExtClass, version <= 0x3F ? 1 : (version & 0xC0) == 0x40 ? 2 : kFail);
    static constexpr struct { uint32_t k, kind; } kKinds[] = {{0, 1}, {2, 2}, {6, 3}, {13, 4}};
    uint32_t kind = kFail;
    for (const auto& k : kKinds)
      if ((version & 0x0F) == k.k)
        kind = k.kind;
    guest::write32(kExtKind, kind);
  }
  if (identifier == 0x12)
    guest::write32(kExtId12, kFail);
  for (uint32_t n = 0; n < 4; ++n)
    if (syExtChkConnectSyncDev(kSyncDevBases[n]) == 1) {
      // A device that answers is silenced and disabled at once, and its word is marked so that
      // syExtChkExit knows which bases to visit.
      syExtChkDisableInterrupt(static_cast<int32_t>(kSyncDevBases[n]));
      syExtChkDisableSyncDev(kSyncDevBases[n]);
      guest::write32(sync_word(n), kFail);
    }
  syExtChkClearG2TimeOut();
  guest::write32(kExtStarted, kFail);
  return carried::result(testing, 0u);
}

uint32_t syExtChkExit() {
  CARRIED_ENTRY("syExtChkExit", 0x8C04EB9A);
  if (guest::read32(kExtStarted) != kFail)
    return carried::result(testing, kFail);
  // This has to run before the clearing loop below, which wipes the marks it reads.
  for (uint32_t n = 0; n < 4; ++n)
    if (guest::read32(sync_word(n)) == kFail) {
      syExtChkDisableInterrupt(static_cast<int32_t>(kSyncDevBases[n]));
      syExtChkDisableSyncDev(kSyncDevBases[n]);
    }
  syExtChkClearG2TimeOut();
  guest::write32(kExtStarted, 0);
  // A value other than kFail keeps "shut down" apart from "version not recognised".
  guest::write32(kExtClass, 0xFFFFFFFE);
  guest::write32(kExtKind, 0xFFFFFFFE);
  // Clears every word from kExtId10 up to the last sync word, so any word placed between those
  // addresses is cleared too.
  for (uint32_t a = kExtId10; a <= sync_word(3); a += 4)
    guest::write32(a, 0);
  return carried::result(testing, 0u);
}

uint32_t syExtChkClearG2TimeOut() {
  CARRIED_ENTRY("syExtChkClearG2TimeOut", 0x8C04ECF4);
  const uint32_t entry = mask_all();
  guest::write32(kIstErr, guest::read32(kIstErr) | kG2TimeOut);
  restore(entry);
  // This is the status register after the restore, not a success code; the callers in this file
  // ignore it.
  return carried::result(testing, cpu::sr);
}

uint32_t syExtChkConnectSyncDev(uint32_t base) {
  CARRIED_ENTRY("syExtChkConnectSyncDev", 0x8C04ED58, base);
  // Cleared first, so that a time-out seen after the read belongs to this read and not to an
  // earlier access.
  syExtChkClearG2TimeOut();
  uint32_t tag = 0;
  if (!g2_read(base, 4, tag))
    return carried::result(testing, 0u);
  const uint32_t entry = mask_all();
  const uint32_t errors = guest::read32(kIstErr);
  restore(entry);
  // The read can return success and still have timed out on the bus, so the error bit is checked
  // as well as the return value.
  if (errors & kG2TimeOut) {
    syExtChkClearG2TimeOut();
    return carried::result(testing, 0u);
  }
  return carried::result(testing, tag == kSyncDevTag ? 1u : 0u);
}

uint32_t syExtChkDisableInterrupt(int32_t base) {
  CARRIED_ENTRY("syExtChkDisableInterrupt", 0x8C04EDD2, base);
  const uint32_t entry = mask_all();
  const uint32_t written = g2_write_word(static_cast<uint32_t>(base) + 20, 0);
  restore(entry);
  // The sense flips here: the bus write gives 0 for success, this function gives 1.
  return carried::result(testing, written == 0 ? 1u : 0u);
}

uint32_t syExtChkDisableSyncDev(uint32_t base) {
  CARRIED_ENTRY("syExtChkDisableSyncDev", 0x8C04EE28, base);
  const uint32_t entry = mask_all();
  // The base's second byte is added into bits 16 to 23: for 0xA1001400 that is 0x14, giving
  // 0x5A150000.
  const uint32_t written = g2_write_word(base + 24, 0x5A010000 + (((base >> 8) & 0xFF) << 16));
  restore(entry);
  return carried::result(testing, written == 0 ? 1u : 0u);
}

} // namespace game
