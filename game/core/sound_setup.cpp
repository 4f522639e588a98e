// The sound driver prepared for the game: its eight sequence ports and twenty
// one-shot ports, the memory block bank files reach sound memory through, the
// bank lists of the four list places, and the stereo and mono settings.
#include <cstdio>

#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/sound.h"

namespace game {

namespace {

using namespace core;

constexpr uint32_t kPlaceholderName = 0x8C0CFD18;
constexpr uint32_t kCommonListName = 0x8C0CFD1D;
// Indexed by the kind byte of a list entry. Index 0 is only a filler, since kind 0 is downloaded
// without a tag.
constexpr uint32_t kBankTags[6] = {0, sound::kTagSmsb, sound::kTagSmpb, sound::kTagSosb, sound::kTagSfob, sound::kTagSfpb};
constexpr uint32_t kListHeader = 16;
constexpr uint32_t kListEntry = 8;

SoundPort midi_port(uint32_t i) { return SoundPort(guest::read32(kMidiPorts + kPortRecordSize * i)); }
SoundPort shot_port(uint32_t i) { return SoundPort(guest::read32(kShotPorts + kPortRecordSize * i)); }

// Names that agree over the full kSoundListNameSize bytes count as equal even without a zero byte.
bool same_name(uint32_t a, uint32_t b) {
  for (uint32_t i = 0; i < kSoundListNameSize; ++i) {
    const uint8_t c = guest::read8(a + i);
    if (c != guest::read8(b + i))
      return false;
    if (c == 0)
      return true;
  }
  return true;
}

void copy_name(uint32_t to, uint32_t from) {
  for (uint32_t i = 0; i < kSoundListNameSize; ++i) {
    // The last byte is forced to 0, so a name that fills the field is cut by one character and
    // will not match its own copy in same_name.
    const uint8_t c = i + 1 < kSoundListNameSize ? guest::read8(from + i) : 0;
    guest::write8(to + i, c);
    if (c == 0)
      break;
  }
}

// Records the mode and sets every port to match, so the ports must be open. The system setting
// runs the other way round, 0 for stereo and 1 for mono, as optionsApply reads it.
void set_output(uint8_t stereo) {
  guest::write8(kStereoOutput, stereo);
  sdSndSetPanMode(stereo);
  sdSndSetMasterVol(static_cast<char>(stereo != 0 ? 15 : 14));
  const char level = static_cast<char>(stereo != 0 ? 0 : -10);
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i)
    sdMidiSetFxInLev(midi_port(i), level);
  for (uint32_t i = 0; i < kEffectSlotCount; ++i)
    sdShotSetFxInLev(shot_port(i), level);
  syCfgSetSoundMode(stereo != 0 ? 0 : 1);
}

} // namespace

void soundInit() {
  CARRIED_ENTRY("soundInit", 0x8C06BCC4);
  for (uint32_t p = 0; p < kSoundPlaceCount; ++p) {
    // Must be cleared before soundLoadBanks below, because soundBankFree would pass any nonzero
    // value left here to syFree.
    guest::write32(kSoundLists + 4 * p, 0);
    copy_name(kSoundListNames + kSoundListNameSize * p, kPlaceholderName);
  }
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i) {
    guest::write32(kMidiPorts + kPortRecordSize * i, 0);
    for (uint32_t b : {0u, 2u, 3u})
      guest::write8(kSequenceSlots + kSoundSlotSize * i + b, 0);
  }
  for (uint32_t i = 0; i < kEffectSlotCount; ++i) {
    guest::write32(kShotPorts + kPortRecordSize * i, 0);
    for (uint32_t b : {0u, 2u, 3u})
      guest::write8(kEffectSlots + kSoundSlotSize * i + b, 0);
  }
  // The block has to exist before the common list is loaded, since soundLoadBanks sends each bank
  // file through it.
  sdMemBlkCreate(gptr<uint32_t>(kSoundBlock));
  sdSysSetSlotNum(44, 20, 0);
  soundLoadBanks(kCommonListName, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  sdSndSetFxPrg(0, 0);
  sdSysHostCmdBufFlush(2);
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i) {
    sdMidiOpen(gptr<uint32_t>(kMidiPorts + kPortRecordSize * i));
    sdMidiSetReleaseMode(midi_port(i), 1);
  }
  for (uint32_t i = 0; i < kEffectSlotCount; ++i) {
    const uint32_t record = kShotPorts + kPortRecordSize * i;
    sdShotOpen(gptr<uint32_t>(record));
    sdShotGetStat(shot_port(i), gptr<unsigned char>(record + 4));
    sdShotSetReleaseMode(shot_port(i), 1);
  }
  // 255 is neither 0 nor 1, so the first call to soundSetStereo or soundSetMono gets past its test
  // for an unchanged mode and sets the ports.
  guest::write8(kStereoOutput, 255);
  guest::write8(kSoundHold, 0);
}

// Loads a list file into a place, then each bank file it names. The list stays in memory because
// sound_entry reads its tables. The result is 1 on every path, so it does not tell whether
// anything was loaded.
int32_t soundLoadBanks(uint32_t name, uint8_t place, float f0, float f1, float f2, float f3, uint32_t tag) {
  CARRIED_ENTRY("soundLoadBanks", 0x8C06BEB0, name, place, f0, f1, f2, f3, tag);
  carried::StackFrame frame(272);
  const uint32_t size_word = frame.top() - 4;
  if (place >= kSoundPlaceCount) {
    static bool said = false;
    if (!said)
      std::fprintf(stderr, "game: sound list place %u does not exist; its banks are not loaded\n", place);
    said = true;
    return carried::result(testing, 1);
  }
  const uint32_t place_name = kSoundListNames + kSoundListNameSize * place;
  const uint32_t place_list = kSoundLists + 4u * place;
  // A list already in its place is not loaded again. The pointer is tested as well because the
  // name is stored even after a failed load, and that load should be tried again.
  if (guest::read32(place_list) != 0 && same_name(place_name, name))
    return carried::result(testing, 1);
  soundBankFree(place);
  fileSetDir(1);
  guest::write32(size_word, 0);
  const uint32_t list = fileLoad(name, size_word);
  guest::write32(place_list, list);
  const uint32_t list_size = guest::read32(size_word);
  if (list != 0 && list_size >= kListHeader) {
    // These header words are offsets from the start of the file. Adding the load address makes
    // them pointers, which must happen just once per loaded copy.
    for (uint32_t field : {4u, 8u, 12u})
      guest::write32(list + field, guest::read32(list + field) + list);
    const uint32_t table = guest::read32(list + 4);
    // Entries wholly inside the file, no more.
    const uint32_t room = table >= list && table - list <= list_size ? (list_size - (table - list)) / kListEntry : 0;
    // With a size of 100 and the table at 16, (100 - 16) / 8 leaves room for 10 entries, so a
    // stated count of 12 is cut to 10.
    const uint32_t count = guest::read32(list) < room ? guest::read32(list) : room;
    for (uint32_t i = 0; i < count; ++i)
      guest::write32(table + kListEntry * i + 4, guest::read32(table + kListEntry * i + 4) + list);
    const uint32_t block = guest::read32(kSoundBlock);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t entry = table + kListEntry * i;
      const uint8_t kind = guest::read8(entry);
      // Kinds 1 to 5 set the tag; a kind above 5 goes on with the tag of the entry before it, or
      // with the caller's at the start.
      if (kind >= 1 && kind <= 5)
        tag = kBankTags[kind];
      guest::write32(size_word, 0);
      const uint32_t data = fileLoad(guest::read32(entry + 4), size_word);
      // A bank file that does not load is skipped and the rest are still tried.
      if (data == 0)
        continue;
      sdMemBlkSetPrm(block, data, static_cast<int32_t>(guest::read32(size_word)), 0xFFFFFFFF, 0);
      if (kind == 0)
        sdMltDownload(block);
      else
        sdBankDownload(block, tag, static_cast<char>(guest::read8(entry + 1)));
      // Each file's buffer is released before the next is loaded, so bank files do not pile up in
      // memory.
      syFree(gptr<void>(data));
    }
  }
  copy_name(place_name, name);
  return carried::result(testing, 1);
}

void soundBankFree(uint8_t place) {
  CARRIED_ENTRY("soundBankFree", 0x8C06BE84, place);
  if (place >= kSoundPlaceCount)
    return;
  const uint32_t at = kSoundLists + 4u * place;
  if (const uint32_t list = guest::read32(at); list != 0) {
    syFree(gptr<void>(list));
    // The zero makes sound_entry reject numbers of this place and keeps a second call from freeing
    // the list again. The stored name stays, but is ignored while the pointer is 0.
    guest::write32(at, 0);
  }
}

void soundClose() {
  CARRIED_ENTRY("soundClose", 0x8C06BE2C);
  // Sounds are stopped while their ports are still open; the ports are closed after that.
  sdSndStopAll();
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i)
    sdMidiClose(midi_port(i));
  for (uint32_t i = 0; i < kEffectSlotCount; ++i)
    sdShotClose(shot_port(i));
}

void soundSetStereo() {
  CARRIED_ENTRY("soundSetStereo", 0x8C06BBBC);
  // Skips the driver calls when stereo is already set; the 255 left by soundInit does not count as
  // set.
  if (guest::read8(kStereoOutput) != 1)
    set_output(1);
}

void soundSetMono() {
  CARRIED_ENTRY("soundSetMono", 0x8C06BC3C);
  if (guest::read8(kStereoOutput) != 0)
    set_output(0);
}

} // namespace game
