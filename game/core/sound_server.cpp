// The sound server: once a frame the sequence and effect slots' requests
// become sound-driver commands on each slot's own port, and the driver's
// status tells when a sound has started and when it has ended. Sequence
// volumes go through the front end's volume hook (the no-music setting), so
// this file is linked where the front end is: it keeps its own rows.
#include "bridge/dispatch.h"
#include "frontend/tweaks.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "sdk/sound/sound.h"

namespace game {

namespace {

using namespace core;

uint32_t midi_record(uint32_t i) { return kMidiPorts + kPortRecordSize * i; }
uint32_t shot_record(uint32_t i) { return kShotPorts + kPortRecordSize * i; }
bool playing(uint32_t record) { return (guest::read32(record + 28) & 1) != 0; }
char signed_byte(uint32_t address) { return static_cast<char>(guest::read8(address)); }
void add_age(uint32_t slot) { guest::write16(slot + kSlotAge, static_cast<uint16_t>(guest::read16(slot + kSlotAge) + 1)); }

void serve_sequence(uint32_t i) {
  const uint32_t s = kSequenceSlots + kSoundSlotSize * i;
  const uint32_t record = midi_record(i);
  const SoundPort port(guest::read32(record));
  switch (guest::read8(s + kSlotState)) {
  case 3:
    if (guest::read8(s + kSlotPause) == 0) {
      sdMidiSeqContinue(port);
      guest::write8(s + kSlotState, 1);
    }
    break;
  case 2:
    sdMidiSeqStop(port);
    sdMidiSeqPlay(port, signed_byte(s + kSlotBank), signed_byte(s + kSlotIndex), signed_byte(s + kSlotPriority));
    sdMidiSetVol(port, signed_byte(s + kSlotLevel), 0);
    sdMidiSetPan(port, signed_byte(s + kSlotPan), 0);
    guest::write8(s + kSlotState, 1);
    break;
  case 1: {
    sdMidiGetStat(port, gptr<unsigned char>(record + 4));
    const bool on = playing(record);
    if (guest::read8(s + kSlotStarted) == 0) {
      if (on)
        guest::write8(s + kSlotStarted, 1);
    } else if (guest::read8(s + kSlotPause) != 0) {
      sdMidiSeqPause(port);
      guest::write8(s + kSlotState, 3);
    } else if (!on) {
      guest::write8(s + kSlotState, 0);
    }
    add_age(s);
    break;
  }
  default:
    break;
  }
}

void serve_effect(uint32_t j) {
  const uint32_t s = kEffectSlots + kSoundSlotSize * j;
  const uint32_t record = shot_record(j);
  const SoundPort port(guest::read32(record));
  switch (guest::read8(s + kSlotState)) {
  case 3:
    if (guest::read8(s + kSlotPause) == 0) {
      sdShotSetVol(port, signed_byte(s + kSlotLevel), 0);
      guest::write8(s + kSlotState, 1);
    }
    break;
  case 2:
    sdShotPlay(port, signed_byte(s + kSlotBank), signed_byte(s + kSlotIndex), signed_byte(s + kSlotPriority));
    sdShotSetVol(port, signed_byte(s + kSlotLevel), 0);
    sdShotSetPan(port, signed_byte(s + kSlotPan), 0);
    guest::write8(s + kSlotState, 1);
    guest::write8(s + kSlotFading, 0);
    break;
  case 1: {
    sdShotGetStat(port, gptr<unsigned char>(record + 4));
    const bool on = playing(record);
    if (guest::read8(s + kSlotStarted) == 0) {
      if (on)
        guest::write8(s + kSlotStarted, 1);
    } else if (guest::read8(s + kSlotPause) != 0) {
      if (guest::read8(s + kSlotFading) == 0) {
        sdShotSetVol(port, static_cast<char>(129), 0);
        guest::write8(s + kSlotState, 3);
      }
    } else if (!on) {
      guest::write8(s + kSlotState, 0);
    }
    add_age(s);
    break;
  }
  default:
    break;
  }
}

} // namespace

void soundServer_game() {
  CARRIED_ENTRY("soundServer_game", 0x8C06CB10);
  for (uint32_t i = 0; i < kSequenceSlotCount; ++i)
    serve_sequence(i);
  for (uint32_t j = 0; j < kEffectSlotCount; ++j)
    serve_effect(j);
}

int32_t sequenceSetVolume(uint8_t slot, int8_t volume, int32_t time) {
  CARRIED_ENTRY("sequenceSetVolume", 0x8C06C508, slot, volume, time);
  return carried::result(testing, sdMidiSetVol(SoundPort(guest::read32(midi_record(slot))), volume, time));
}

} // namespace game

namespace {

// The server's address is the front end's hook, which calls this function:
// only the volume setter has a row here.
const bridge::DispatchRow kRows[] = {
    bridge::carried<0x8C06C508, &game::sequenceSetVolume>("sequenceSetVolume"),
};
const bridge::Registrar kRegistrar("game/core sound server", kRows);

} // namespace
