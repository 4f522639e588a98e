// System configuration: the console's fixed settings and identifier from the
// system area that the boot ROM fills, and the user settings record (sound
// mode, language) in block 5 of flash partition 2 through the flash manager.
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "services/bios.h"

namespace game {

namespace {

using namespace shinobi;

// Mask 2 selects this byte in syBtCfgSet, as bits 0-3 stand for bytes 7 down to 4.
constexpr uint32_t kSoundMode = kSettingsCopy + 6;
constexpr uint32_t kLanguage = kSettingsCopy + 5;
constexpr int32_t kSettingsBlock = 5;

// Polls the flash manager until its request is no longer busy; its answer.
int32_t finish_request() {
  int32_t status;
  // There is no limit on the wait. Of the other answers, syBtCfgSet takes 1 as success.
  do
    status = fmMngExecServer();
  while (status == 2);
  return status;
}

// The fixed-settings queries: a preset, then the sign-extended byte of the
// system area at the offset.
int32_t fixed_setting(gptr<int> out, int32_t preset, uint32_t offset) {
  if (out.addr == 0)
    return -1;
  // Written before the lookup, so when no identifier address is found the caller has the preset
  // along with the -1.
  guest::write32(out.addr, static_cast<uint32_t>(preset));
  const uint32_t id = syCfgGetIDAddress();
  if (id == 0)
    return -1;
  // A byte of 0xFF arrives as -1, which is the value syCfgGetLanguage tests its fallback for.
  guest::write32(out.addr, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(guest::read8(id + offset)))));
  return 0;
}

// The settings queries' start: an answer word preset to 0 and the settings
// record read from the flash into its RAM copy; false when either fails.
bool read_settings(gptr<int> out) {
  if (out.addr == 0)
    return false;
  guest::write32(out.addr, 0);
  const uint32_t work = guest::read32(kCfgWork);
  // Mask 0 makes syBtCfgSet read only. A work address of 0 means that syCfgInit has not run or
  // syCfgExit has.
  return work != 0 && syBtCfgSet(0, raw_word<unsigned int, float>(work)) != -1;
}

} // namespace

// Only remembers the work area; the flash is not opened until syBtCfgSet needs it.
int32_t syCfgInit(gptr<void> work) {
  CARRIED_ENTRY("syCfgInit", 0x8C04C020, work);
  if (work.addr == 0)
    return carried::result(testing, -1);
  guest::write32(kCfgWork, work.addr);
  return carried::result(testing, 0);
}

int32_t syCfgExit() {
  CARRIED_ENTRY("syCfgExit", 0x8C04C036);
  guest::write32(kCfgWork, 0);
  return carried::result(testing, 0);
}

int32_t syCfgSetSoundMode(int32_t mode) {
  CARRIED_ENTRY("syCfgSetSoundMode", 0x8C04C040, mode);
  const uint32_t work = guest::read32(kCfgWork);
  // The unsigned comparison refuses negative modes together with those above 1.
  if (work == 0 || static_cast<uint32_t>(mode) > 1)
    return carried::result(testing, -1);
  // The RAM copy has to change first, because syBtCfgSet takes the selected byte from there and
  // the others from the flash.
  guest::write8(kSoundMode, static_cast<uint8_t>(mode));
  return carried::result(testing, syBtCfgSet(2, raw_word<unsigned int, float>(work)) == -1 ? -1 : 0);
}

int32_t syCfgGetSoundMode(gptr<int> out) {
  CARRIED_ENTRY("syCfgGetSoundMode", 0x8C04C076, out);
  if (!read_settings(out))
    return carried::result(testing, -1);
  const uint8_t mode = guest::read8(kSoundMode);
  // read_settings has already stored 0, so only mode 1 needs a write. A stored mode above 1 leaves
  // that 0 and returns -1.
  if (mode == 1)
    guest::write32(out.addr, 1);
  return carried::result(testing, mode <= 1 ? 0 : -1);
}

int32_t syCfgGetCountryCode(gptr<int> out) {
  CARRIED_ENTRY("syCfgGetCountryCode", 0x8C04C0C4, out);
  return carried::result(testing, fixed_setting(out, 48, 10));
}

int32_t FUN_8c04c0f2(int32_t c) {
  CARRIED_ENTRY("FUN_8c04c0f2", 0x8C04C0F2, c);
  // Turns an ASCII digit into its value: 50, the character 2, gives 2.
  return carried::result(testing, c - 48);
}

int32_t syCfgGetLanguage(gptr<int> out) {
  CARRIED_ENTRY("syCfgGetLanguage", 0x8C04C0F8, out);
  if (!read_settings(out))
    return carried::result(testing, -1);
  const auto language = static_cast<int8_t>(guest::read8(kLanguage));
  // A stored byte of 0xFF counts as no choice, and the console's default language from the system
  // area is used instead.
  if (language != -1) {
    guest::write32(out.addr, static_cast<uint32_t>(int32_t{language}));
  } else {
    carried::StackFrame frame(4);
    // The callee writes through a guest address, so the local has to lie on the guest stack and be
    // read back from there.
    const uint32_t local = frame.top() - 4;
    syCfgGetDefaultLanguage(gptr<int>(local));
    const auto fallback = static_cast<int32_t>(guest::read32(local));
    // The default is kept as a digit character, so 49 becomes 1; a byte of 0xFF there also ends as
    // 1.
    guest::write32(out.addr, fallback == -1 ? 1u : static_cast<uint32_t>(FUN_8c04c0f2(fallback)));
  }
  return carried::result(testing, 0);
}

int32_t syCfgGetDefaultLanguage(gptr<int> out) {
  CARRIED_ENTRY("syCfgGetDefaultLanguage", 0x8C04C156, out);
  return carried::result(testing, fixed_setting(out, 0, 11));
}

int32_t syCfgGetBroadcastType(gptr<int> out) {
  CARRIED_ENTRY("syCfgGetBroadcastType", 0x8C04C184, out);
  return carried::result(testing, fixed_setting(out, 48, 12));
}

int32_t syCfgGetIndividualID(gptr<char> out) {
  CARRIED_ENTRY("syCfgGetIndividualID", 0x8C04C1B2, out);
  if (out.addr == 0)
    return carried::result(testing, 0);
  kbCfgIni();
  const uint32_t id = kbCfgGetId();
  memcpy(gptr<void>(out.addr), gptr<void>(id + 2), 6);
  // The six bytes are copied whether or not the record checks out; 1 means a good checksum, 2 a
  // bad one, and 0 a null pointer.
  return carried::result(testing, syCfgIIDCheckSum(gptr<unsigned char>(id)) == 1 ? 1 : 2);
}

uint32_t syCfgGetIDAddress() {
  CARRIED_ENTRY("syCfgGetIDAddress", 0x8C04C1FC);
  if (kbCfgIni() != 0)
    return carried::result(testing, 0u);
  return carried::result(testing, kbCfgGetId());
}

int32_t syCfgIIDCheckSum(gptr<unsigned char> record) {
  CARRIED_ENTRY("syCfgIIDCheckSum", 0x8C04C23C, record);
  // The sum of bytes 2-7 wraps at 256. Byte 1 must equal it and byte 0 must be its complement: for
  // 1, 2, 3, 4, 5, 6 the sum is 0x15, so the record starts 0xEA, 0x15.
  uint8_t sum = 0;
  for (uint32_t i = 2; i < 8; ++i)
    sum = static_cast<uint8_t>(sum + guest::read8(record.addr + i));
  const bool valid = guest::read8(record.addr + 1) == sum && (guest::read8(record.addr) ^ sum) == 0xFF;
  return carried::result(testing, valid ? 1 : 0);
}

int32_t syBtCfgSet(uint32_t mask, raw_word<unsigned int, float> work) {
  CARRIED_ENTRY("syBtCfgSet", 0x8C04BF24, mask, work);
  int32_t opened = fmMngInit(2, work);
  // Only the answer -8 leads to a format; any other error returns -1 without one.
  if (opened == -8)
    opened = fmMngFormat(0);
  if (opened != 0)
    return carried::result(testing, -1);
  carried::StackFrame frame(60);
  const uint32_t buffer = frame.top() - 60;
  // The block is read even when the call is going to write, so bytes the mask does not select go
  // back unchanged.
  if (fmMngRead(kSettingsBlock, raw_word<unsigned int, float>(buffer)) != 0 || finish_request() != 1)
    return carried::result(testing, -1);
  if (mask == 0) {
    for (uint32_t i = 0; i < 8; ++i)
      guest::write8(kSettingsCopy + i, guest::read8(buffer + i));
    return carried::result(testing, 0);
  }
  auto m = static_cast<int32_t>(mask);
  // Each of the first four mask bits selects one byte, from 7 down to 4. Mask 2 copies byte 6
  // alone, and mask 0x14 copies byte 5 and then, through bit 4, bytes 3-0 together.
  for (uint32_t byte : {7u, 6u, 5u, 4u}) {
    if (m & 1)
      guest::write8(buffer + byte, guest::read8(kSettingsCopy + byte));
    m >>= 1;
  }
  if (m & 1)
    for (uint32_t byte : {3u, 2u, 1u, 0u})
      guest::write8(buffer + byte, guest::read8(kSettingsCopy + byte));
  if (fmMngWrite(kSettingsBlock, raw_word<unsigned int, float>(buffer)) != 0)
    return carried::result(testing, -1);
  return carried::result(testing, finish_request() == 1 ? 0 : -1);
}

uint32_t kbCfgGetIcon() {
  CARRIED_ENTRY("kbCfgGetIcon", 0x8C04B710);
  // The routine's address is looked up in guest memory at each call.
  return carried::result(testing, carried::call(guest::read32(0x8C0000B0), {2}));
}

} // namespace game
