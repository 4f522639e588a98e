// The save block: its identification, checksum, option and ranking defaults,
// the options copied into the game's globals, and the play time of a finished
// game with its unlocks.
#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace core;

// The sum covers bytes 16 to 15411 (16 + 15396 - 1), so it takes in the option bytes from 16 on
// but not the start of the identification text at 0.
constexpr uint32_t kSumFirst = 16;
constexpr uint32_t kSumLength = 15396;

uint32_t at(uint32_t offset) { return kSaveBlock + offset; }

} // namespace

// Adds the bytes as unsigned values; the largest total is 15396 * 255 = 3925980, so 32 bits cannot
// overflow.
uint32_t saveCalcSum() {
  CARRIED_ENTRY("saveCalcSum", 0x8C06E1A4);
  uint32_t sum = 0;
  // When no host pointer is given for the range, the loop reads byte by byte and reaches the same
  // sum.
  const uint8_t* span = guest::host_range(at(kSumFirst), kSumLength);
  for (uint32_t i = 0; i < kSumLength; ++i)
    sum += span != nullptr ? span[i] : guest::read8(at(kSumFirst + i));
  return carried::result(testing, sum);
}

// The comparison includes the text's zero byte, so a longer text with the same beginning fails.
// The checksum plays no part in this test.
int32_t saveCheck() {
  CARRIED_ENTRY("saveCheck", 0x8C06E1CC);
  for (uint32_t i = 0; i < kSaveBlockSize; ++i) {
    const uint8_t want = guest::read8(kSaveIdText + i);
    if (guest::read8(at(i)) != want)
      return carried::result(testing, -1);
    if (want == 0)
      break;
  }
  return carried::result(testing, 0);
}

void optionDefaults() {
  CARRIED_ENTRY("optionDefaults", 0x8C06E204);
  // Index i lands at offset 16 + i. The 3 at index 5 is the difficulty byte at 21, which makes
  // optionsApply use kChosenDifficulty; the 3 at index 22 is the counter at 38 that playTimeAdd
  // raises.
  const uint8_t bytes[24] = {1, 0, 0, 1, 1, 3, 3, 2, 0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 3, 0};
  for (uint32_t i = 0; i < 24; ++i)
    guest::write8(at(16 + i), bytes[i]);
  guest::write8(at(40), 1);
  guest::write8(at(41), 1);
  guest::write8(at(42), 1);
  guest::write32(at(44), 3600);
  guest::write32(at(48), 0);
}

void rankingDefaults() {
  CARRIED_ENTRY("rankingDefaults", 0x8C06E288);
  carried::StackFrame frame(408);
  static constexpr uint8_t kName[3] = {'K', 'O', 'V'};
  for (uint32_t d = 0; d < 4; ++d)
    for (uint32_t k = 0; k < 20; ++k)
      for (uint32_t t = 0; t < 12; ++t) {
        // Twenty entries of 16 bytes make 320, and twelve of those make 3840. With d = 1, t = 2, k
        // = 3 the offset is 3840 + 640 + 48 = 4528.
        const uint32_t e = at(kSaveRankings + 3840 * d + 320 * t + 16 * k);
        // Falls from 100000 at k = 0 to 81000 at k = 19, so each list starts out sorted.
        guest::write32(e, 100000 - 1000 * k);
        guest::write8(e + 4, 0);
        guest::write8(e + 5, 3);
        guest::write8(e + 6, 2);
        guest::write8(e + 7, 0);
        guest::write16(e + 8, static_cast<uint16_t>(20 - k));
        guest::write8(e + 10, 9);
        guest::write8(e + 11, 5);
        guest::write8(e + 12, t == 0 || t == 6 ? 0 : 255);
        for (uint32_t i = 0; i < 3; ++i)
          guest::write8(e + 13 + i, kName[i]);
      }
}

void saveReset() {
  CARRIED_ENTRY("saveReset", 0x8C06E558);
  strcpy(gptr<char>(kSaveBlock), gptr<char>(kSaveIdText));
  optionDefaults();
  rankingDefaults();
  // Comes last because the sum covers the option bytes written just above.
  guest::write32(at(kSaveSumWord), saveCalcSum());
}

int32_t optionsApply() {
  CARRIED_ENTRY("optionsApply", 0x8C06E8E4);
  carried::StackFrame frame(272);
  const uint32_t mode = frame.top() - 4;
  direct<0x8C04C076, &syCfgGetSoundMode>(gptr<int>(mode));
  if (guest::read32(mode) != 0)
    direct<callee::kSoundSetMono, &soundSetMono>();
  else
    direct<callee::kSoundSetStereo, &soundSetStereo>();
  int32_t result = 0;
  // A block that fails the check is rebuilt before any option is read from it, and -1 tells the
  // caller so.
  if (saveCheck() != 0) {
    saveReset();
    result = -1;
  }
  const uint8_t difficulty = guest::read8(at(21));
  // A stored 3 is not passed on as a difficulty; it selects the value in kChosenDifficulty.
  guest::write8(kDifficulty, difficulty == 3 ? guest::read8(kChosenDifficulty) : difficulty);
  guest::write8(kLivesOption, guest::read8(at(22)));
  guest::write8(kExtendOption, guest::read8(at(23)));
  guest::write8(kVerticalScreen, guest::read8(at(kSaveVerticalScreen)));
  guest::write8(kPlayAreaVariant, guest::read8(at(19)));
  return carried::result(testing, result);
}

uint32_t playTimeAdd() {
  CARRIED_ENTRY("playTimeAdd", 0x8C06E9A4);
  // Negative means this play time has already been added; the 255 written at the end makes a
  // second call return here.
  if (static_cast<int8_t>(guest::read8(kPlayTimeOpen)) < 0)
    return carried::result(testing, 0u);
  uint32_t result = 0;
  const uint32_t seconds = guest::read32(kPlayTime) / 60;
  uint32_t total = guest::read32(at(48));
  if (total != 0xFFFFFFFF) {
    const uint16_t unlocks = guest::read16(at(32));
    // The total saturates: 3599990 plus 10 reaches the limit of 3600000 and is stored as
    // 0xFFFFFFFF, after which later calls leave it alone. That value also passes every unlock test
    // below.
    total = total < 3600000 - seconds ? total + seconds : 0xFFFFFFFF;
    guest::write32(at(48), total);
    const uint32_t threshold = guest::read32(at(44));
    bool stepped = false;
    if (threshold != 0xFFFFFFFF && threshold <= total) {
      stepped = true;
      // Each call steps at most once. From the defaults, 3600 raises the counter from 3 to 4 and
      // moves the threshold to 7200; once the counter is 9, the next step ends the series with
      // 255.
      if (guest::read8(at(38)) > 8) {
        guest::write8(at(38), 255);
        guest::write32(at(44), 0xFFFFFFFF);
      } else {
        guest::write32(at(44), threshold + 3600);
        guest::write8(at(38), static_cast<uint8_t>(guest::read8(at(38)) + 1));
      }
    }
    uint16_t now = unlocks;
    if (total >= 18000)
      now |= 0x2;
    if (total >= 36000)
      now |= 0x1;
    if (total >= 54000)
      now |= 0x4;
    if (total >= 72000)
      now |= 0x8;
    guest::write16(at(32), now);
    result = now != unlocks || stepped ? 1 : 0;
  }
  guest::write8(kPlayTimeOpen, 255);
  return carried::result(testing, result);
}

void playerJoinedClear(uint8_t player) {
  CARRIED_ENTRY("playerJoinedClear", 0x8C06EAD8, player);
  const uint32_t mark = kPlayerJoinMarks + player;
  if (guest::read8(mark) < 128)
    guest::write8(mark, 255);
}

} // namespace game
