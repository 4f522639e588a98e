// PCM stream ports: their work records, start and stop, parameter reset and
// fades, the rate's base note, and the on-memory streaming that copies wave
// data piece by piece into each channel's ring in sound memory.
#include <algorithm>

#include "sdk/clib/clib.h"
#include "sdk/sound/internal.h"

namespace game {

using namespace sound;

namespace {

// Finds the port's record by its number, in steps of stream::kSize. The port is not checked here,
// so callers run check_port first.
uint32_t work_of(SoundPort p) { return wk32(wk::kStreamWork) + stream::kSize * guest::read8(p.addr + port::kNumber); }
// Sign extension matters: a byte of 0xFF reads as -1, which marks a slot as free and makes a count
// run no loop. For the same reason the loops compare k as a signed number; against an unsigned -1
// they would run on far past the record.
int8_t s8_at(uint32_t address) { return static_cast<int8_t>(guest::read8(address)); }
int32_t channels(uint32_t w) { return s8_at(w + stream::kChannels); }
// Slots the port owns, counted apart from its channels. Loops that send commands for a channel go
// by channels(), while those that reset rings, release slots or step fades go by this count.
int32_t slots_held(uint32_t w) { return s8_at(w + stream::kSlotsHeld); }
uint32_t slot_of(uint32_t w, uint32_t k) { return guest::read8(w + stream::kSlot + k); }

// The channel's ring: its block-map area, the size capped by the format.
void ring_of(uint32_t w, uint32_t k, uint32_t& address, uint32_t& size) {
  carried::StackFrame frame(8);
  // Zeroed first, so a failed map query yields an area of size 0 into which no data fits.
  guest::write32(guest::sp, 0);
  guest::write32(guest::sp + 4, 0);
  sdSndMemBlockGetMap(kTagSpsr, static_cast<char>(guest::read8(w + stream::kRing + k)), gptr<uint32_t>(guest::sp),
                      gptr<uint32_t>(guest::sp + 4));
  address = guest::read32(guest::sp);
  size = guest::read32(guest::sp + 4);
  // The caps keep a ring below 65536 samples: 0xF000 at one byte each, 0x1F000 bytes at two bytes
  // each are 0xF800, and 0x7000 bytes at half a byte each are 0xE000. An area of 0x20000 bytes in
  // format 1 is cut to 0x1F000; one of 0x4000 stays whole.
  const uint32_t format = guest::read32(w + stream::kFormat);
  constexpr uint32_t kCaps[3] = {0xF000, 0x1F000, 0x7000};
  if (format < 3)
    size = std::min(size, kCaps[format]);
}

// The fade setter of one parameter over the channels it names.
template <class Send>
uint32_t stream_setter(uint32_t function, SoundPort p, char channel, uint32_t field, int32_t value, int time,
                       Send&& send_value) {
  // function is the entry address of the public setter, passed on so that trapped reports the
  // error under the caller's address.
  if (const uint32_t code = check_port(p))
    return trapped(function, code);
  const uint32_t w = work_of(p);
  // -1 names all channels; another number must lie below the port's channel count.
  if (channel != -1 && (channel < 0 || channel >= channels(w)))
    return trapped(function, err::kArgument);
  // With -1 all four records take the new fade, also those beyond the channel count. Nothing is
  // sent for those, because the sdDrvPstm setters stop at channels().
  for (uint32_t k = 0; k < 4; ++k) {
    if (channel != -1 && static_cast<uint32_t>(channel) != k)
      continue;
    int32_t now = 0;
    // Target, current value and step lie in three parallel blocks with 32 bytes per channel, so
    // one field offset serves all three. The value left in now is sent at once; sdPstmServer sends
    // the later steps.
    const uint32_t code = start_fade(w + stream::kTarget + 32 * k + field, w + stream::kCurrent + 32 * k + field,
                                     w + stream::kStep + 32 * k + field, value, time, now);
    if (code != 0)
      return trapped(function, code);
    if (const uint32_t sent = send_value(static_cast<char>(k), now))
      return sent;
  }
  return 0;
}

// Byte offsets of the parameters inside a channel's 32-byte record.
constexpr uint32_t kVolumeField = 0, kPanField = 4, kPitchField = 24;

} // namespace

// Turns a rate into a note and a signed fine part, such that g = 256 * note - fine. The note is
// rounded to the nearest, so the fine part stays within a signed byte. With g = 300 the note is
// 427 / 256 = 1 and fine is 212, which as a signed byte is -44: 256 + 44 = 300.
uint32_t sdPstmCalcHzToBaseNote(gptr<uint8_t> note, gptr<uint8_t> fine, float hz) {
  trace::Scope scope("sdPstmCalcHzToBaseNote");
  guest::write8(fine.addr, 0);
  guest::write8(note.addr, 0);
  const float reference = guest::read_float(kBaseNoteReference);
  const float scale = guest::read_float(kBaseNoteScale);
  // The quotient of the two logarithms is the base-2 logarithm, so doubling hz lowers g by scale.
  const int32_t g = cpu::ftrc(game::log10(reference / hz) / game::log10(2.0f) * scale);
  guest::write8(note.addr, static_cast<uint8_t>((g + 127) / 256));
  guest::write8(fine.addr, static_cast<uint8_t>(-g));
  return 0;
}

uint32_t sdPstmPlay(SoundPort p, uint32_t format, uint16_t hz) {
  CARRIED_ENTRY("sdPstmPlay", 0x8C0535AC, p, format, hz);
  if (const uint32_t code = check_port(p))
    return carried::result(testing, trapped(0x8C0535AC, code));
  carried::StackFrame frame(8);
  const uint32_t note = guest::sp, fine = guest::sp + 1;
  sdPstmCalcHzToBaseNote(gptr<uint8_t>(note), gptr<uint8_t>(fine), static_cast<float>(hz));
  const uint32_t w = work_of(p);
  // Kept in the record because ring_of and sdPstmGetCurAdr need the format long after this call.
  guest::write32(w + stream::kFormat, format);
  guest::write32(w + stream::kRate, hz);
  // The record has room for four channels, and the format indexes a table of three below.
  if (channels(w) > 4 || format >= 3)
    return carried::result(testing, trapped(0x8C0535AC, err::kArgument));
  // Format bits that share a byte with the slot number: slot 5 in format 2 is sent as 0x35.
  constexpr int kFormatBits[3] = {0x10, 0x00, 0x30};
  for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k) {
    const uint32_t group = w + 32 * k;
    // -1 means that no channel word was set; the command then carries word 0 and byte 0x80 in
    // place of the stored pair.
    const int16_t channel_word = static_cast<int16_t>(guest::read16(w + stream::kChannelWord + 2 * k));
    const int word = channel_word == -1 ? 0 : static_cast<uint16_t>(channel_word);
    const int byte = channel_word == -1 ? 0x80 : guest::read8(w + stream::kChannelByte + k);
    const uint32_t code = send_command(
        cmd::kStreamPlay, 0x21,
        {static_cast<int>(slot_of(w, k)) | kFormatBits[format], guest::read8(w + stream::kRing + k),
         static_cast<int>((guest::read32(group + 12) * 2) & 0xFF), static_cast<int>(guest::read32(group + 16) & 0xFF),
         guest::read8(note), guest::read8(fine), static_cast<int>(guest::read32(group + 20) & 0xFF),
         static_cast<int>(guest::read32(group + 28) & 0xFF), static_cast<int>(guest::read32(group + 32) & 0xFF), 0,
         word & 0xFF, word >> 8, byte});
    // The first refusal ends the loop, so channels before it have already had their play command
    // accepted.
    if (code != 0)
      return carried::result(testing, code);
    // From now on the channel has a play position, and sdPstmIsTransferWaveData measures the room
    // against it rather than taking the whole ring as free.
    guest::write32(w + stream::kRingEmpty + 4 * k, 0);
  }
  return carried::result(testing, 0u);
}

// Resets the port's own bookkeeping and sends no command, which lets sdSndStopAll use it after its
// single stop for everything. Errors are reported under the address of sdPstmStop.
uint32_t sdPstmStopWrk(SoundPort p) {
  trace::Scope scope("sdPstmStopWrk");
  if (const uint32_t code = check_port(p))
    return trapped(0x8C053CD8, code);
  const uint32_t w = work_of(p);
  if (guest::read32(w + stream::kOnMemory) == 1)
    sdPstmOnMemStop(p);
  // Marks the ring empty and returns the write position to its start, so the next stream fills it
  // from offset 0.
  for (uint32_t k = 0; static_cast<int32_t>(k) < slots_held(w); ++k) {
    guest::write32(w + stream::kRingEmpty + 4 * k, 1);
    guest::write32(w + stream::kWritePos + 4 * k, 0);
    guest::write32(w + stream::kWraps + 4 * k, 0);
  }
  return 0;
}

// Sends a stop for each channel and only then resets the record. If a command is refused, the
// record still describes a playing stream and the call can be repeated.
uint32_t sdPstmStop(SoundPort p) {
  CARRIED_ENTRY("sdPstmStop", 0x8C053CD8, p);
  if (const uint32_t code = check_port(p))
    return carried::result(testing, trapped(0x8C053CD8, code));
  const uint32_t w = work_of(p);
  for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k)
    if (const uint32_t code = send_command(cmd::kStreamStop, 0x22, {static_cast<int>(slot_of(w, k))}))
      return carried::result(testing, code);
  return carried::result(testing, sdPstmStopWrk(p));
}

uint32_t sdPstmResetPrm(SoundPort p, char channel) {
  CARRIED_ENTRY("sdPstmResetPrm", 0x8C053818, p, channel);
  if (const uint32_t code = check_port(p))
    return carried::result(testing, trapped(0x8C053818, code));
  const uint32_t w = work_of(p);
  for (uint32_t k = 0; k < 4; ++k) {
    if (channel != -1 && static_cast<uint32_t>(channel) != k)
      continue;
    // A slot byte of 0xFF reads as negative: there is no slot to address, so neither the command
    // nor the record's reset takes place.
    if (s8_at(w + stream::kSlot + k) < 0)
      continue;
    if (const uint32_t code = send_command(cmd::kStreamResetPrm, 0x2E, {static_cast<int>(slot_of(w, k))}))
      return carried::result(testing, code);
    // Follows the accepted command, so the record does not show defaults that the driver was never
    // told of.
    sdPstmResetPrmWrk(p, static_cast<int32_t>(k));
  }
  return carried::result(testing, 0u);
}

uint32_t sdPstmResetPrmWrk(SoundPort p, int32_t channel) {
  CARRIED_ENTRY("sdPstmResetPrmWrk", 0x8C0538EC, p, channel);
  if (const uint32_t code = check_port(p))
    return carried::result(testing, trapped(0x8C0538EC, code));
  const uint32_t w = work_of(p);
  for (uint32_t k = 0; k < 4; ++k) {
    if (channel != -1 && static_cast<uint32_t>(channel) != k)
      continue;
    // The same 32 default bytes go over target, current and step alike, so nothing of an earlier
    // fade is left for sdPstmServer to go on with.
    for (uint32_t block : {stream::kTarget, stream::kCurrent, stream::kStep})
      game::_quick_evn_mvn(32, gptr<void>(w + block + 32 * k), gptr<void>(kStreamDefaults));
  }
  return carried::result(testing, 0u);
}

// Stops the port, resets its parameters, gives its slots back and closes the module, in that
// order: the first two still need the slot numbers that the release wipes out. If the stop fails,
// nothing is released.
uint32_t sdPstmClose(SoundPort p) {
  CARRIED_ENTRY("sdPstmClose", 0x8C0532BC, p);
  Masked masked;
  if (const uint32_t code = check_port(p))
    return carried::result(testing, trapped(0x8C0532BC, code));
  if (const uint32_t code = sdPstmStop(p))
    return carried::result(testing, code);
  sdPstmResetPrm(p, -1);
  const uint32_t w = work_of(p);
  // A count of -1 runs no loop, and the test further down keeps it from raising the number of used
  // slots.
  const int32_t held = slots_held(w);
  for (uint32_t k = 0; static_cast<int32_t>(k) < held; ++k) {
    // The owner entry is found through the slot number, so it has to be cleared before the slot
    // byte is overwritten.
    set_wk8(wk::kStreamSlotOwners + slot_of(w, k), 0xFF);
    guest::write8(w + stream::kSlot + k, 0xFF);
    guest::write8(w + stream::kRing + k, 0xFF);
  }
  if (held > 0)
    set_wk8(wk::kStreamSlotsUsed, static_cast<uint8_t>(wk8(wk::kStreamSlotsUsed) - held));
  return carried::result(testing, sdModuleClose(static_cast<int>(p.addr)));
}

// Walks the 16 stream ports and closes those in use. The first failure ends the walk, and the
// ports after it stay open.
uint32_t sdPstmCloseAll() {
  CARRIED_ENTRY("sdPstmCloseAll", 0x8C0533B8);
  Masked masked;
  if (work() == 0)
    return carried::result(testing, trapped(0x8C0533B8, err::kNotReady));
  const uint32_t refs = wk32(wk::kPortTable) + port::kStreamFirst * port::kSize;
  for (uint32_t i = 0; i < 16; ++i) {
    const SoundPort p(refs + i * port::kSize);
    if (guest::read32(p.addr + port::kInUse) == 1)
      if (const uint32_t code = sdPstmClose(p))
        return carried::result(testing, code);
  }
  return carried::result(testing, 0u);
}

// Sends the volume to the driver at once, without touching the fade record. The result is that of
// the last command sent, or 0 when the channel matches none.
uint32_t sdDrvPstmSetVol(SoundPort p, char channel, char volume) {
  trace::Scope scope("sdDrvPstmSetVol");
  if (const uint32_t code = check_port(p))
    return trapped(0x8C0546A8, code);
  const uint32_t w = work_of(p);
  uint32_t code = 0;
  for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k)
    if (channel == -1 || static_cast<uint32_t>(channel) == k)
      code =
          send_command(cmd::kStreamVol, 0x25, {static_cast<int>(slot_of(w, k)), static_cast<uint8_t>(volume) ^ 0x80});
  return code;
}

uint32_t sdDrvPstmSetPan(SoundPort p, char channel, char pan) {
  trace::Scope scope("sdDrvPstmSetPan");
  if (const uint32_t code = check_port(p))
    return trapped(0x8C0543D0, code);
  const uint32_t w = work_of(p);
  uint32_t code = 0;
  for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k)
    if (channel == -1 || static_cast<uint32_t>(channel) == k)
      code = send_command(cmd::kStreamPan, 0x26, {static_cast<int>(slot_of(w, k)), static_cast<uint8_t>(pan) ^ 0x80});
  return code;
}

uint32_t sdDrvPstmSetPitch(SoundPort p, char channel, short pitch) {
  trace::Scope scope("sdDrvPstmSetPitch");
  if (const uint32_t code = check_port(p))
    return trapped(0x8C05453C, code);
  const uint32_t w = work_of(p);
  // The 16-bit form of the same shift: pitch 0 becomes 0x8000 and pitch 256 becomes 0x8100, sent
  // as the bytes 0x00 and 0x81, low byte first.
  const uint16_t v = static_cast<uint16_t>(pitch) ^ 0x8000;
  // Here a refused command ends the loop at once, unlike in the volume and pan setters, which go
  // on to the next channel.
  for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k)
    if (channel == -1 || static_cast<uint32_t>(channel) == k)
      if (const uint32_t code =
              send_command(cmd::kStreamPitch, 0x28, {static_cast<int>(slot_of(w, k)), -1, v & 0xFF, v >> 8}))
        return code;
  return 0;
}

// Starts a fade, or sets the value, for one channel or with -1 for all. stream_setter keeps the
// record and calls back with the value to send now. Pan and pitch below differ only in the field
// and the width of the value.
uint32_t sdPstmSetVol(SoundPort p, char channel, char volume, int time) {
  CARRIED_ENTRY("sdPstmSetVol", 0x8C0546A8, p, channel, volume, time);
  return carried::result(testing,
                         stream_setter(0x8C0546A8, p, channel, kVolumeField, volume, time,
                                       [&](char k, int32_t v) { return sdDrvPstmSetVol(p, k, static_cast<char>(v)); }));
}

uint32_t sdPstmSetPan(SoundPort p, char channel, char pan, int time) {
  CARRIED_ENTRY("sdPstmSetPan", 0x8C0543D0, p, channel, pan, time);
  return carried::result(testing, stream_setter(0x8C0543D0, p, channel, kPanField, pan, time, [&](char k, int32_t v) {
                           return sdDrvPstmSetPan(p, k, static_cast<char>(v));
                         }));
}

uint32_t sdPstmSetPitch(SoundPort p, char channel, short pitch, int time) {
  CARRIED_ENTRY("sdPstmSetPitch", 0x8C05453C, p, channel, pitch, time);
  return carried::result(
      testing, stream_setter(0x8C05453C, p, channel, kPitchField, pitch, time,
                             [&](char k, int32_t v) { return sdDrvPstmSetPitch(p, k, static_cast<short>(v)); }));
}

// One round of work for the open stream ports: first new wave data, then one step of each fade.
// Fades advance by calls, so their speed follows how often this runs.
uint32_t sdPstmServer() {
  CARRIED_ENTRY("sdPstmServer", 0x8C0539A0);
  if (work() == 0)
    return carried::result(testing, trapped(0x8C0539A0, err::kNotReady));
  const uint32_t refs = wk32(wk::kPortTable) + port::kStreamFirst * port::kSize;
  for (uint32_t i = 0; i < 16; ++i) {
    const SoundPort p(refs + i * port::kSize);
    if (guest::read32(p.addr + port::kInUse) != 1)
      continue;
    // An error here ends the round, so this port's fades and the ports after it wait for the next
    // call.
    if (const uint32_t code = sdPstmOnMemServer(p))
      return carried::result(testing, trapped(0x8C0539A0, code));
    const uint32_t w = work_of(p);
    for (uint32_t k = 0; static_cast<int32_t>(k) < slots_held(w); ++k) {
      int32_t v = 0;
      const auto step = [&](uint32_t field) {
        return step_fade(w + stream::kTarget + 32 * k + field, w + stream::kCurrent + 32 * k + field,
                         w + stream::kStep + 32 * k + field, v);
      };
      // step_fade's answer decides whether a command goes out, so a parameter that needs no update
      // costs no traffic. v is shared, and each step must be followed by its own send before the
      // next one overwrites it.
      if (step(kVolumeField))
        sdDrvPstmSetVol(p, static_cast<char>(k), static_cast<char>(v));
      if (step(kPanField))
        sdDrvPstmSetPan(p, static_cast<char>(k), static_cast<char>(v));
      if (step(kPitchField))
        sdDrvPstmSetPitch(p, static_cast<char>(k), static_cast<short>(v));
    }
  }
  return carried::result(testing, 0u);
}

// --- on-memory streaming ---

uint32_t sdPstmOnMemServer(SoundPort p) {
  CARRIED_ENTRY("sdPstmOnMemServer", 0x8C054810, p);
  uint32_t code = 0;
  {
    Masked masked;
    if ((code = check_port(p)) != 0)
      return carried::result(testing, trapped(0x8C054810, code));
    const uint32_t w = work_of(p);
    if (guest::read32(w + stream::kOnMemory) != 1)
      return carried::result(testing, 0u);
    // The first channel's block and read position stand for the whole port, so the channels have
    // to hold equally long data.
    const uint32_t first = guest::read32(w + stream::kBlock);
    if (sdMemBlkCheck(first) != 0)
      return carried::result(testing, 0u);
    if (static_cast<int32_t>(blk32(first, blk::kUserSize)) <=
        static_cast<int32_t>(guest::read32(w + stream::kReadPos))) {
      // When looping, only the read positions go back to 0 and copying resumes with the next call.
      // Otherwise sdPstmStop also clears kOnMemory through sdPstmStopWrk, so later calls return
      // early.
      if (guest::read32(w + stream::kLoop) == 1) {
        for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k)
          guest::write32(w + stream::kReadPos + 4 * k, 0);
      } else {
        sdPstmStop(p);
      }
      return carried::result(testing, 0u);
    }
    carried::StackFrame frame(8);
    const uint32_t answer = guest::sp, state = guest::sp + 4;
    const int32_t piece = static_cast<int32_t>(guest::read32(w + stream::kPieceSize));
    for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k) {
      // Preset to 0, so a failed query counts as no room and the channel is skipped.
      guest::write32(answer, 0);
      sdPstmIsTransferWaveData(p, static_cast<char>(k), piece, gptr<int>(answer));
      const uint32_t block = guest::read32(w + stream::kBlock + 4 * k);
      guest::write32(state, 0);
      sdMemBlkGetStat(block, gptr<uint32_t>(state));
      // The channel's block is reused for each piece, so in state 2 it is left alone and the piece
      // is tried again on the next call.
      if (guest::read32(answer) != 1 || guest::read32(state) == 2)
        continue;
      const uint32_t position = guest::read32(w + stream::kReadPos + 4 * k);
      // The source moves through the user's area: with pieces of 0x2000 bytes the third one starts
      // at the user address + 0x4000.
      sdMemBlkSetRealUsePrm(block, blk32(block, blk::kUserAddress) + position, piece, blk::kNoCallback, 0);
      sdPstmTransferWaveData(p, static_cast<char>(k), block);
      guest::write32(w + stream::kReadPos + 4 * k, position + static_cast<uint32_t>(piece));
    }
    // A requested start waits until this point, so the pieces above are handed over before the
    // play command. The request is cleared only on success; after a failure the next call that
    // gets here tries again.
    if (guest::read32(w + stream::kStartRequest) == 1) {
      code = sdPstmPlay(p, guest::read32(w + stream::kStartFormat),
                        static_cast<uint16_t>(guest::read32(w + stream::kStartRate)));
      if (code == 0)
        guest::write32(w + stream::kStartRequest, 0);
    }
  }
  return carried::result(testing, trapped(0x8C054810, code));
}

// Answers 1 when size bytes fit behind the write position without passing the play position or the
// end of the ring. An error leaves the answer at 0, provided the port and the pointer were valid.
uint32_t sdPstmIsTransferWaveData(SoundPort p, char channel, int32_t size, gptr<int> answer) {
  CARRIED_ENTRY("sdPstmIsTransferWaveData", 0x8C053470, p, channel, size, answer);
  uint32_t code = check_port(p);
  if (code == 0 && !answer)
    code = err::kNullOut;
  if (code != 0)
    return carried::result(testing, trapped(0x8C053470, code));
  guest::write32(answer.addr, 0);
  const uint32_t w = work_of(p);
  const uint32_t k = static_cast<uint32_t>(static_cast<int32_t>(channel));
  uint32_t ring = 0, ring_size = 0;
  ring_of(w, k, ring, ring_size);
  // Signed 64-bit values keep the comparison with a signed size and the subtraction below from
  // wrapping.
  int64_t room = ring_size;
  // An empty ring offers its full size. A piece larger than that could never fit, so it is an
  // error and not just a 0.
  if (guest::read32(w + stream::kRingEmpty + 4 * k) == 1) {
    if (size > static_cast<int64_t>(ring_size))
      return carried::result(testing, trapped(0x8C053470, err::kArgument));
  } else {
    carried::StackFrame frame(8);
    guest::write32(guest::sp, 0);
    sdPstmGetCurAdr(p, channel, gptr<int>(guest::sp));
    int64_t play = static_cast<int32_t>(guest::read32(guest::sp));
    const int64_t write = guest::read32(w + stream::kWritePos + 4 * k);
    // With the play position behind, the free part runs to the ring's end, since a transfer may
    // not wrap: ring 0x8000, write 0x6000, play 0x1000 leave 0x2000. With write 0x2000 and play
    // 0x5000 the room is 0x3000. Equal positions leave none.
    if (play < write)
      play = ring_size;
    room = play - write;
  }
  guest::write32(answer.addr, size <= room ? 1 : 0);
  return carried::result(testing, 0u);
}

// Gives the play position as a byte offset into the ring, so that it can be compared with the
// write position.
uint32_t sdPstmGetCurAdr(SoundPort p, char channel, gptr<int> position) {
  CARRIED_ENTRY("sdPstmGetCurAdr", 0x8C0542BC, p, channel, position);
  uint32_t code = check_port(p);
  // The record is looked up only for a valid port; the channel test further down relies on it.
  const uint32_t w = code == 0 ? work_of(p) : 0;
  if (code == 0 && !position)
    code = err::kNullOut;
  else if (code == 0 && (channel < 0 || channel >= channels(w)))
    code = err::kArgument;
  if (code != 0)
    return carried::result(testing, trapped(0x8C0542BC, code));
  carried::StackFrame frame(8);
  guest::write32(guest::sp, 0);
  // The driver keeps a 64-byte status record per slot, so the slot number and not the channel
  // selects it: slot 2 reads at base + 0x80 + 0x121C.
  sdSndMemReadSint32(wk32(wk::kPortStatus) + 64 * slot_of(w, static_cast<uint32_t>(channel)) + 0x121C,
                     gptr<uint32_t>(guest::sp));
  int32_t samples = static_cast<int32_t>(guest::read32(guest::sp));
  // Converts samples to bytes: 1000 samples are 500 bytes in format 2, 2000 in format 1 and 1000
  // in format 0.
  const uint32_t format = guest::read32(w + stream::kFormat);
  if (format == 2)
    samples /= 2;
  else if (format == 1)
    samples = static_cast<int32_t>(static_cast<uint32_t>(samples) * 2);
  guest::write32(position.addr, static_cast<uint32_t>(samples));
  return carried::result(testing, 0u);
}

// Queues one piece for the channel's ring and moves the write position. The block's real address
// and size must have been set first. The piece has to fit before the ring's end, so pieces should
// divide the ring evenly.
uint32_t sdPstmTransferWaveData(SoundPort p, char channel, uint32_t block) {
  CARRIED_ENTRY("sdPstmTransferWaveData", 0x8C053E38, p, channel, block);
  uint32_t code = check_port(p);
  if (code == 0 && block == 0)
    code = err::kNullHandle;
  if (code != 0)
    return carried::result(testing, trapped(0x8C053E38, code));
  const uint32_t w = work_of(p);
  const uint32_t k = static_cast<uint32_t>(static_cast<int32_t>(channel));
  // One 16-byte record per channel and 64 bytes per port. The block at +8 is what FUN_8c053ffa
  // reads back, and +12 flags a pending copy of the ring's first word.
  const uint32_t transfer = kStreamTransfers + 64 * guest::read8(p.addr + port::kNumber) + 16 * k;
  guest::write32(transfer, 1);
  guest::write32(transfer + 8, block);
  // Takes the place of the block's callback for this transfer; the address is that of
  // FUN_8c053ffa, which gets the record as its argument and puts the user's callback back.
  sdMemBlkSetRealUseCallback(block, 0x8C053FFA, transfer);
  const uint32_t size = blk32(block, blk::kRealSize);
  if (channel < 0 || channel >= channels(w))
    return carried::result(testing, trapped(0x8C053E38, err::kArgument));
  uint32_t ring = 0, ring_size = 0;
  ring_of(w, k, ring, ring_size);
  const uint32_t write = guest::read32(w + stream::kWritePos + 4 * k);
  // Summed in 64 bits, so a huge size cannot wrap around and pass.
  if (uint64_t{size} + write > ring_size)
    return carried::result(testing, trapped(0x8C053E38, err::kArgument));
  // An earlier piece was written to the ring's start. Its first word is now repeated in the word
  // just past the ring's end, so sound memory is written 4 bytes beyond ring_size.
  if (guest::read32(transfer + 12) == 1) {
    carried::StackFrame frame(8);
    sdSndMemReadUint32(ring, gptr<uint32_t>(guest::sp));
    sdSndMemWriteUint32(ring + ring_size, guest::read32(guest::sp));
    guest::write32(transfer + 12, 0);
  }
  // Only flagged here, because the new first word is not yet in sound memory; the copy is made by
  // the next transfer on this channel.
  if (write == 0)
    guest::write32(transfer + 12, 1);
  sdMemBlkTransfer(block, ring + write);
  uint32_t next = write + size;
  // Landing exactly on the end starts over: a ring of 0x8000 with pieces of 0x2000 is written at
  // 0, 0x2000, 0x4000 and 0x6000, then at 0 again with one more wrap counted.
  if (next == ring_size) {
    next = 0;
    guest::write32(w + stream::kWraps + 4 * k, guest::read32(w + stream::kWraps + 4 * k) + 1);
  }
  guest::write32(w + stream::kWritePos + 4 * k, next);
  return carried::result(testing, 0u);
}

// Ends the feeding and rewinds the read positions, but sends nothing to the driver: what is in the
// rings plays on unless sdPstmStop or sdSndStopAll has stopped it.
uint32_t sdPstmOnMemStop(SoundPort p) {
  CARRIED_ENTRY("sdPstmOnMemStop", 0x8C0549E0, p);
  if (const uint32_t code = check_port(p))
    return carried::result(testing, trapped(0x8C0549E0, code));
  const uint32_t w = work_of(p);
  guest::write32(w + stream::kOnMemory, 0);
  for (uint32_t k = 0; static_cast<int32_t>(k) < channels(w); ++k)
    guest::write32(w + stream::kReadPos + 4 * k, 0);
  return carried::result(testing, 0u);
}

// Completion callback of sdPstmTransferWaveData, reached through its address and given the
// channel's transfer record.
void FUN_8c053ffa(uint32_t record) {
  CARRIED_ENTRY("FUN_8c053ffa", 0x8C053FFA, record);
  const uint32_t block = guest::read32(record + 8);
  carried::StackFrame frame(8);
  // Zeroed first, so a block without a user callback gets 0 for both values.
  guest::write32(guest::sp, 0);
  guest::write32(guest::sp + 4, 0);
  sdMemBlkGetUserSetCallback(block, gptr<uint32_t>(guest::sp), gptr<uint32_t>(guest::sp + 4));
  // The user's callback goes back on the block before the call below, which names no callback
  // itself.
  sdMemBlkSetRealUseCallback(block, guest::read32(guest::sp), guest::read32(guest::sp + 4));
  sdMemBlkExecuteCallback(block, 0, 0, 0, 0, 0, 0, 0);
}

} // namespace game
