// The game's sound requests: slots chosen by free space, priority and age and
// filled with start requests that the sound server serves, pan and level from
// a position, and the pause, stop, fade and query functions on the same slots.
#include <cmath>
#include <cstdint>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/sound/sound.h"

namespace game {

namespace {

using namespace core;

// These two addresses go to taskCreate and must equal the CARRIED_ENTRY addresses of
// sequenceWaitTask and effectFadeOutTask.
constexpr uint32_t kSequenceWaitTask = 0x8C06C3F4;
constexpr uint32_t kEffectFadeOutTask = 0x8C06CA1C;
// Size in bytes of a table entry. As read below, byte 1 is the bank, 2 the index, 3 and 4 the
// first and last slot allowed, 5 the priority and 6 the base level.
constexpr uint32_t kTableEntry = 7;

uint32_t sequence_slot(uint32_t i) { return kSequenceSlots + kSoundSlotSize * i; }
uint32_t effect_slot(uint32_t i) { return kEffectSlots + kSoundSlotSize * i; }
SoundPort midi_port(uint32_t i) { return SoundPort(guest::read32(kMidiPorts + kPortRecordSize * i)); }
SoundPort shot_port(uint32_t i) { return SoundPort(guest::read32(kShotPorts + kPortRecordSize * i)); }
bool held() { return guest::read8(kSoundHold) != 0; }

// The table entry of a sound number (sequence or effect table of its list
// place), or 0 when the place does not exist or holds no list.
uint32_t sound_entry(uint32_t number, bool effect) {
  // Bits 8 to 15 choose the list place and the low byte the entry: 0x0203 is place 2, entry 3,
  // which starts 21 bytes into the table.
  const uint32_t place = number >> 8 & 0xFF;
  if (place >= kSoundPlaceCount)
    return 0;
  const uint32_t list = guest::read32(kSoundLists + 4 * place);
  if (list == 0)
    return 0;
  // The words at 8 and 12 are file offsets on disc; soundLoadBanks has turned them into addresses
  // by the time a list is in use.
  return guest::read32(list + (effect ? 12 : 8)) + kTableEntry * (number & 0xFF);
}

// A float truncated toward zero to 32 bits, saturating as the console's
// conversion does (NaN gives the lowest value).
int32_t truncate(float v) {
  // Written as a negated comparison so that NaN, which fails every comparison, is caught here and
  // never reaches the cast, where it would be undefined.
  if (!(v >= -2147483648.0f))
    return INT32_MIN;
  if (v >= 2147483648.0f)
    return INT32_MAX;
  return static_cast<int32_t>(v);
}

int8_t clamp127(int32_t v) { return static_cast<int8_t>(v < -127 ? -127 : v > 127 ? 127 : v); }

// Files a request and returns its slot, or -1 when there is no entry, the slot range is out of
// bounds or no slot can be taken. The play command itself is sent by soundServer_game, which finds
// state 2 on its next pass and moves the slot to 1.
int32_t start(uint32_t position, uint32_t number, bool effect) {
  const uint32_t entry = sound_entry(number, effect);
  if (entry == 0)
    return -1;
  const uint8_t first = guest::read8(entry + 3), last = guest::read8(entry + 4);
  const uint32_t top = effect ? kEffectSlotCount - 1 : kSequenceSlotCount - 1;
  if (first > top || last > top)
    return -1;
  const uint32_t table = effect ? kEffectSlots : kSequenceSlots;
  const int32_t slot = soundSlotFind(table, first, last, number, guest::read8(entry + 5));
  if (slot < 0)
    return -1;
  const uint32_t s = table + kSoundSlotSize * static_cast<uint32_t>(slot);
  // A sequence slot can still carry a pause flag from its former sound. The port is continued
  // before it is stopped, and the flag is cleared, since the server would otherwise pause the new
  // sequence as soon as it had started.
  if (!effect && guest::read8(s + kSlotPause) != 0) {
    const SoundPort port = midi_port(static_cast<uint32_t>(slot));
    sdMidiSeqContinue(port);
    sdMidiSeqStop(port);
    guest::write8(s + kSlotPause, 0);
  }
  guest::write8(s + kSlotState, 2);
  // Until the driver has reported the sound as playing, the server must not take a silent port for
  // an ended sound; this flag keeps the two cases apart.
  guest::write8(s + kSlotStarted, 0);
  guest::write16(s + kSlotAge, 0);
  guest::write16(s + kSlotNumber, static_cast<uint16_t>(number));
  guest::write8(s + kSlotBank, guest::read8(entry + 1));
  guest::write8(s + kSlotIndex, guest::read8(entry + 2));
  guest::write8(s + kSlotPriority, guest::read8(entry + 5));
  const uint8_t base = guest::read8(entry + 6);
  // The base is kept apart from the level so that effectSetPosition can work out each new level
  // from it instead of adding to the last one.
  guest::write8(s + kSlotBase, base);
  if (effect)
    guest::write8(s + kSlotPause, 0);
  // Position 0 means no position: centred, at the entry's base level.
  if (position != 0) {
    guest::write8(s + kSlotPan, static_cast<uint8_t>(soundPan(position)));
    guest::write8(s + kSlotLevel, static_cast<uint8_t>(soundLevel(position, static_cast<int8_t>(base))));
  } else {
    guest::write8(s + kSlotPan, 0);
    guest::write8(s + kSlotLevel, base);
  }
  return slot;
}

} // namespace

// Tries five choices in turn: a free slot, the weakest slot of lower priority, the oldest of equal
// priority, one already holding this number, and the weakest paused one. Returns -1 if all fail,
// which is also the result when first is greater than last, because no loop then runs.
int32_t soundSlotFind(uint32_t table, uint32_t first, uint32_t last, uint32_t number, uint8_t priority) {
  CARRIED_ENTRY("soundSlotFind", 0x8C06C0D4, table, first, last, number, priority);
  auto slot = [&](uint32_t i) { return table + kSoundSlotSize * i; };
  for (uint32_t i = first; i <= last; ++i)
    if (guest::read8(slot(i) + kSlotState) == 0)
      return carried::result(testing, static_cast<int32_t>(i));
  // Priority 0 ranks above 1 to 15, so a request with 0 counts as 16 and a slot with 0 is passed
  // over in this search.
  const uint32_t p = priority != 0 ? priority : 16;
  int32_t best = -1;
  for (uint32_t i = first; i <= last; ++i) {
    const uint8_t q = guest::read8(slot(i) + kSlotPriority);
    if (q == 0 || q >= p)
      continue;
    if (best < 0) {
      best = static_cast<int32_t>(i);
      continue;
    }
    const uint32_t b = slot(static_cast<uint32_t>(best));
    const uint8_t bq = guest::read8(b + kSlotPriority);
    // The lower priority loses its slot, and among equals the older sound does. For a request of 5
    // against slots of priority 4, 3 (age 10) and 3 (age 40), the last is taken.
    if (q < bq || (q == bq && guest::read16(slot(i) + kSlotAge) > guest::read16(b + kSlotAge)))
      best = static_cast<int32_t>(i);
  }
  if (best >= 0)
    return carried::result(testing, best);
  uint16_t oldest = 0;
  // The comparison is strict and oldest starts at 0, so a slot of age 0, such as one requested
  // since the server last ran, is not taken here by a request of equal priority.
  for (uint32_t i = first; i <= last; ++i)
    if (guest::read8(slot(i) + kSlotPriority) == priority && guest::read16(slot(i) + kSlotAge) > oldest) {
      oldest = guest::read16(slot(i) + kSlotAge);
      best = static_cast<int32_t>(i);
    }
  if (best >= 0)
    return carried::result(testing, best);
  // Slots store only 16 bits of the number, so the request is cut to the same width before
  // comparing.
  for (uint32_t i = first; i <= last; ++i)
    if (guest::read16(slot(i) + kSlotNumber) == static_cast<uint16_t>(number))
      return carried::result(testing, static_cast<int32_t>(i));
  uint32_t lowest = 0;
  for (uint32_t i = first; i <= last; ++i) {
    if (guest::read8(slot(i) + kSlotPause) == 0)
      continue;
    const uint8_t q = guest::read8(slot(i) + kSlotPriority);
    const uint32_t w = q != 0 ? q : 16;
    // best is still -1 on arrival, so the first paused slot is accepted whatever lowest holds; on
    // a tie the earlier slot stays.
    if (best < 0 || w < lowest) {
      best = static_cast<int32_t>(i);
      lowest = w;
    }
  }
  return carried::result(testing, best);
}

// Doubles the first float at position and clamps it: 30.5 gives 61 and -80 gives -127. With mono
// output the pan is 0.
int8_t soundPan(uint32_t position) {
  CARRIED_ENTRY("soundPan", 0x8C06C6F4, position);
  if (guest::read8(kStereoOutput) == 0)
    return carried::result(testing, int8_t{0});
  return carried::result(testing, clamp127(truncate(guest::read_float(position) * 2.0f)));
}

int8_t soundLevel(uint32_t position, int8_t level) {
  CARRIED_ENTRY("soundLevel", 0x8C06C6AC, position, level);
  if (guest::read8(kStereoOutput) == 0)
    return carried::result(testing, level);
  const float x = std::fabs(guest::read_float(position));
  // Adding as unsigned lets an extreme product wrap, where a signed overflow would be undefined.
  // Negative values still come out right: -10 and -20 add up to -30 after the cast back.
  const uint32_t sum =
      static_cast<uint32_t>(level) + static_cast<uint32_t>(truncate(x * guest::read_float(kLevelFactor)));
  return carried::result(testing, clamp127(static_cast<int32_t>(sum)));
}

int32_t soundSequenceStart(uint32_t position, uint32_t number) {
  CARRIED_ENTRY("soundSequenceStart", 0x8C06C27C, position, number);
  return carried::result(testing, start(position, number, false));
}

int32_t soundEffectStart(uint32_t position, uint32_t number) {
  CARRIED_ENTRY("soundEffectStart", 0x8C06C72C, position, number);
  return carried::result(testing, start(position, number, true));
}

// The hold is tested here and in soundEffect, not in the start functions they call, so a direct
// call to soundSequenceStart or soundEffectStart works during a hold.
int32_t soundPlay(uint32_t position, uint32_t number) {
  CARRIED_ENTRY("soundPlay", 0x8C06C3D0, position, number);
  return carried::result(testing, held() ? -1 : soundSequenceStart(position, number));
}

int32_t soundEffect(uint32_t position, uint32_t number) {
  CARRIED_ENTRY("soundEffect", 0x8C06C844, position, number);
  return carried::result(testing, held() ? -1 : soundEffectStart(position, number));
}

// Mode 0 starts at once and returns the slot. Mode 1 creates a task that waits for a free slot;
// the result is then -1 even on success, because no slot has been chosen yet.
int32_t sequencePlay(uint8_t mode, uint32_t number) {
  CARRIED_ENTRY("sequencePlay", 0x8C06C5E4, mode, number);
  if (held())
    return carried::result(testing, -1);
  if (mode == 0)
    return carried::result(testing, soundPlay(0, number));
  if (mode == 1 && sound_entry(number, false) != 0)
    if (const uint32_t data = taskCreate(kSequenceWaitTask, 0, 4, 0); data != 0)
      sequenceWaitInit(data, number);
  return carried::result(testing, -1);
}

void sequenceWaitInit(uint32_t data, uint32_t number) {
  CARRIED_ENTRY("sequenceWaitInit", 0x8C06C44C, data, number);
  const uint32_t entry = sound_entry(number, false);
  // Without an entry the range becomes 1 to 0, which is empty, so the waiting task's loop finds
  // nothing to do.
  guest::write8(data, entry != 0 ? guest::read8(entry + 3) : 1);
  guest::write8(data + 1, entry != 0 ? guest::read8(entry + 4) : 0);
  guest::write16(data + 2, static_cast<uint16_t>(number));
}

// Waits for a truly free slot in the range, so unlike a direct start it does not push out a sound
// while it waits. The task ends after its one call to soundPlay, whatever that returns.
void sequenceWaitTask(uint32_t data) {
  CARRIED_ENTRY("sequenceWaitTask", 0x8C06C3F4, data);
  const uint32_t last = guest::read8(data + 1);
  for (uint32_t i = guest::read8(data); i <= last && i < kSequenceSlotCount; ++i)
    if (guest::read8(sequence_slot(i) + kSlotState) == 0) {
      soundPlay(0, guest::read16(data + 2));
      taskEnd(data);
      return;
    }
}

void sequenceStop(uint8_t slot) {
  CARRIED_ENTRY("sequenceStop", 0x8C06C4A8, slot);
  if (held() || slot >= kSequenceSlotCount || guest::read8(sequence_slot(slot) + kSlotState) == 0)
    return;
  sdMidiSeqStop(midi_port(slot));
  // The pause flag is left as it is; start clears it, and continues the port, when the slot is
  // used again.
  guest::write8(sequence_slot(slot) + kSlotState, 0);
}

// The slot is used as an index without a range test, so it must be below kSequenceSlotCount.
uint32_t sequenceSetSpeed(uint8_t slot, int16_t speed, int32_t time) {
  CARRIED_ENTRY("sequenceSetSpeed", 0x8C06C48C, slot, speed, time);
  return carried::result(testing, sdMidiSeqSetSpeed(midi_port(slot), speed, time));
}

void sequenceSetPan(uint8_t slot, uint32_t position) {
  CARRIED_ENTRY("sequenceSetPan", 0x8C06C524, slot, position);
  if (slot >= kSequenceSlotCount)
    return;
  const int8_t pan = soundPan(position);
  const uint32_t s = sequence_slot(slot);
  // An unchanged pan sends no driver command, so this can be called every frame.
  if (static_cast<int8_t>(guest::read8(s + kSlotPan)) == pan)
    return;
  guest::write8(s + kSlotPan, static_cast<uint8_t>(pan));
  sdMidiSetPan(midi_port(slot), static_cast<char>(pan), 0);
}

void effectSetPosition(uint8_t slot, uint32_t position) {
  CARRIED_ENTRY("effectSetPosition", 0x8C06C8B4, slot, position);
  if (held() || slot >= kEffectSlotCount)
    return;
  const int8_t pan = soundPan(position);
  const uint32_t s = effect_slot(slot);
  // The level is worked out only after the pan has changed, so a move that truncates or clamps to
  // the same pan sends neither command.
  if (static_cast<int8_t>(guest::read8(s + kSlotPan)) == pan)
    return;
  guest::write8(s + kSlotPan, static_cast<uint8_t>(pan));
  sdShotSetPan(shot_port(slot), static_cast<char>(pan), 0);
  const int8_t level = soundLevel(position, static_cast<int8_t>(guest::read8(s + kSlotBase)));
  guest::write8(s + kSlotLevel, static_cast<uint8_t>(level));
  sdShotSetVol(shot_port(slot), static_cast<char>(level), 0);
}

void effectStop(uint8_t slot) {
  CARRIED_ENTRY("effectStop", 0x8C06C9BC, slot);
  if (held() || slot >= kEffectSlotCount || guest::read8(effect_slot(slot) + kSlotState) == 0)
    return;
  sdShotStop(shot_port(slot));
  guest::write8(effect_slot(slot) + kSlotState, 0);
}

// The driver lowers the volume by itself while a task counts the frames and then stops the slot.
// frames must be at least 1, because the countdown looks for exactly 1.
void effectFadeOut(uint8_t slot, int32_t frames) {
  CARRIED_ENTRY("effectFadeOut", 0x8C06CA48, slot, frames);
  if (held() || slot >= kEffectSlotCount)
    return;
  const uint32_t data = taskCreate(kEffectFadeOutTask, 0, 8, 5);
  if (data == 0)
    return;
  guest::write8(data - kTaskHeader + kTaskLevel, 200);
  guest::write8(data, 0);
  guest::write8(data + 1, slot);
  guest::write32(data + 4, static_cast<uint32_t>(frames));
  // 129 as a signed char is -127, the bottom of the level range. The driver's time is 16 per
  // frame, so 30 frames give 480.
  sdShotSetVol(shot_port(slot), static_cast<char>(129), frames << 4);
  // While this is set the server does not mute the slot for a pause, which would cut the fade
  // short; it clears the flag when it plays a new effect.
  guest::write8(effect_slot(slot) + kSlotFading, 1);
}

void effectFadeOutTask(uint32_t data) {
  CARRIED_ENTRY("effectFadeOutTask", 0x8C06CA1C, data);
  const int32_t left = static_cast<int32_t>(guest::read32(data + 4));
  guest::write32(data + 4, static_cast<uint32_t>(left - 1));
  // left is the count before this frame's decrement: with 3 frames the runs see 3, 2 and 1, and
  // the third stops the effect.
  if (left == 1) {
    effectStop(guest::read8(data + 1));
    taskEnd(data);
  }
}

// Only sets flags on slots that are playing or requested. The server sends the pause once the
// sound has started and then moves the slot to state 3.
uint32_t soundPauseSequences() {
  CARRIED_ENTRY("soundPauseSequences", 0x8C06C584);
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i)
    if (const uint8_t state = guest::read8(sequence_slot(i) + kSlotState); state == 1 || state == 2)
      guest::write8(sequence_slot(i) + kSlotPause, 1);
  return carried::result(testing, 0u);
}

uint32_t soundResumeSequences() {
  CARRIED_ENTRY("soundResumeSequences", 0x8C06C5B8);
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i)
    guest::write8(sequence_slot(i) + kSlotPause, 0);
  return carried::result(testing, 0u);
}

// For effects the server answers the flag by setting the volume to -127, not by pausing the port;
// after the flag is cleared it restores the slot's level.
uint32_t soundPauseEffects() {
  CARRIED_ENTRY("soundPauseEffects", 0x8C06C95C);
  for (uint32_t i = 0; i < kEffectSlotCount; ++i)
    if (const uint8_t state = guest::read8(effect_slot(i) + kSlotState); state == 1 || state == 2)
      guest::write8(effect_slot(i) + kSlotPause, 1);
  return carried::result(testing, 0u);
}

uint32_t soundResumeEffects() {
  CARRIED_ENTRY("soundResumeEffects", 0x8C06C990);
  for (uint32_t i = 0; i < kEffectSlotCount; ++i)
    guest::write8(effect_slot(i) + kSlotPause, 0);
  return carried::result(testing, 0u);
}

uint32_t soundStopSequences() {
  CARRIED_ENTRY("soundStopSequences", 0x8C06C648);
  // Paused ports must be continued before the next loop, which overwrites the state 3 that
  // identifies them.
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i)
    if (guest::read8(sequence_slot(i) + kSlotState) == 3)
      sdMidiSeqContinue(midi_port(i));
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i) {
    guest::write8(sequence_slot(i) + kSlotState, 0);
    guest::write8(sequence_slot(i) + kSlotPause, 0);
  }
  return carried::result(testing, sdMidiSeqStopAll());
}

uint32_t effectsStopAll() {
  CARRIED_ENTRY("effectsStopAll", 0x8C06C868);
  for (uint32_t i = 0; i < kEffectSlotCount; ++i) {
    // Clearing the state also drops requests still in state 2, so the server does not play them
    // after the stop.
    guest::write8(effect_slot(i) + kSlotState, 0);
    guest::write8(effect_slot(i) + kSlotPause, 0);
  }
  return carried::result(testing, sdShotStopAll());
}

uint32_t soundStopAll() {
  CARRIED_ENTRY("soundStopAll", 0x8C06CAE4);
  soundStopSequences();
  effectsStopAll();
  // Also puts the speed of sequence port 0 back to 0, and it is this call's result that is
  // returned.
  return carried::result(testing, sequenceSetSpeed(0, 0, 0));
}

// Answers whether the slot still belongs to this number, as it may have been given to another
// sound since. Requested and paused sounds count as playing.
int32_t sequencePlaying(uint32_t slot, uint16_t number) {
  CARRIED_ENTRY("sequencePlaying", 0x8C06CDA4, slot, number);
  const bool busy = slot < kSequenceSlotCount && guest::read8(sequence_slot(slot) + kSlotState) != 0 &&
                    guest::read16(sequence_slot(slot) + kSlotNumber) == number;
  return carried::result(testing, busy ? static_cast<int32_t>(slot) : -1);
}

int32_t effectPlaying(uint32_t slot, uint16_t number) {
  CARRIED_ENTRY("effectPlaying", 0x8C06CDE8, slot, number);
  const bool busy = slot < kEffectSlotCount && guest::read8(effect_slot(slot) + kSlotState) != 0 &&
                    guest::read16(effect_slot(slot) + kSlotNumber) == number;
  return carried::result(testing, busy ? static_cast<int32_t>(slot) : -1);
}

} // namespace game
