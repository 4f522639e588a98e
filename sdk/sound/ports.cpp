// Port references and the two kinds of port the game plays on: MIDI sequence
// ports and one-shot ports, with their commands, parameter fades and status
// readers. These functions have no guest address of their own: they report
// failures to the error trap with a function word of 0.
#include "sdk/clib/clib.h"
#include "sdk/sound/internal.h"

namespace game {

namespace sound {

// Begins a fade in 24.8 fixed point: the whole value sits above eight fraction bits, so slow fades
// can move by less than one unit a pass. On success `send` gets the whole part of the new current
// value for the caller to pass to the driver; step_fade carries on from the three stored words.
uint32_t start_fade(uint32_t target, uint32_t current, uint32_t step, int32_t value, int time, int32_t& send) {
  const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(value) << 8);
  guest::write32(target, static_cast<uint32_t>(t));
  if (time < 0)
    return err::kArgument;
  // A time of 0 means at once: current takes the target and the step becomes 0, which also ends a
  // fade already running on this parameter.
  if (time == 0) {
    guest::write32(current, static_cast<uint32_t>(t));
    guest::write32(step, 0);
  } else {
    // The first step is taken here, not left to the server. From 0 to 100 in time 160, the target
    // is 25600 and the step 25600 / 10 = 2560, so current becomes 2560 and 10 is sent at once;
    // nine server passes do the rest.
    sdUtilCalculationFade(static_cast<int>(guest::read32(current)), t, time, gptr<int>(step));
    const uint32_t s = guest::read32(step);
    // A step of 0 would never get anywhere, as step_fade takes 0 to mean no fade, so current jumps
    // straight to the target instead.
    guest::write32(current, s != 0 ? guest::read32(current) + s : static_cast<uint32_t>(t));
  }
  send = static_cast<int32_t>(guest::read32(current)) / 256;
  return 0;
}

// Moves one fade on by one pass. True means that the whole part changed and `send` holds it; false
// means either no fade or a move too small to send, so it must not be read as the end of the fade.
bool step_fade(uint32_t target, uint32_t current, uint32_t step, int32_t& send) {
  int32_t s = static_cast<int32_t>(guest::read32(step));
  if (s == 0)
    return false;
  const uint32_t old = guest::read32(current);
  int32_t c = static_cast<int32_t>(old + static_cast<uint32_t>(s));
  const int32_t t = static_cast<int32_t>(guest::read32(target));
  // A falling fade that has reached or passed its target is held at the target, and its step is
  // cleared so that later passes skip it. The step is a rounded quotient and seldom lands exactly
  // on the target.
  if (s < 0 && t >= c) {
    s = 0;
    c = t;
  }
  // The same for a rising fade: a change of 1000 over 3 passes has a step of 333, stands at 999
  // after three passes, and is cut from 1332 to 1000 on the fourth.
  if (s > 0 && c >= t) {
    s = 0;
    c = t;
  }
  // Both words are stored before the test below, so fractions build up across passes even when
  // nothing is sent.
  guest::write32(step, static_cast<uint32_t>(s));
  guest::write32(current, static_cast<uint32_t>(c));
  // If the old and new values differ only in the low eight bits, the whole part is unchanged and
  // no command is needed. From 0xA00 to 0xA40 the difference is 0x40, so nothing is sent; from
  // 0xA40 to 0xB00 it is 0x140, and 11 is sent.
  if ((static_cast<uint32_t>(c) ^ old) < 256)
    return false;
  send = c / 256;
  return true;
}

} // namespace sound

using namespace sound;

namespace {

constexpr uint32_t kNoAddress = 0;

// The table address is read from the work area at each call, so sdModuleRefInit must have stored
// it before a record is looked up.
uint32_t record_of(uint32_t index) { return wk32(wk::kPortTable) + index * port::kSize; }
// Target, current and step are parallel blocks of 32-bit words in the port record; the same
// parameter index picks the matching word in each.
uint32_t word_of(SoundPort p, uint32_t block, uint32_t index) { return p.addr + block + 4 * index; }

uint32_t failed(uint32_t code) { return trapped(kNoAddress, code); }

// The number counts within the port's own kind, as sdModuleRefInit set it, and is not the index
// into the port table.
int number_of(SoundPort p) { return guest::read8(p.addr + port::kNumber); }
// Shifts a signed level into an unsigned byte: -128 becomes 0, 0 becomes 128 and 127 becomes 255.
// get_level undoes this.
int level_byte(char value) { return static_cast<uint8_t>(value + 128); }

uint32_t send_level(SoundPort p, uint32_t record, uint32_t number, char value) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  return send_command(record, number, {number_of(p), level_byte(value)});
}

// Sends a 16-bit value as two bytes, low byte first. Flipping the top bit of the high byte adds
// 0x8000, the wide form of level_byte: 0 goes out as 0x00, 0x80 and -1 as 0xFF, 0x7F.
uint32_t send_wide(SoundPort p, uint32_t record, uint32_t number, uint16_t value) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  return send_command(record, number, {number_of(p), kKeep, value & 0xFF, ((value >> 8) & 0xFF) ^ 0x80});
}

uint32_t send_simple(SoundPort p, uint32_t record, uint32_t number) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  return send_command(record, number, {number_of(p)});
}

// Shared by stop and pause, which differ only in their command. The port's stored release mode is
// turned round for the driver: mode 1, which sdModuleOpen sets, sends 0, and mode 0 sends 1.
uint32_t send_release(SoundPort p, uint32_t record, uint32_t number) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  const int flag = static_cast<int32_t>(guest::read32(p.addr + port::kReleaseMode)) != 1 ? 1 : 0;
  return send_command(record, number, {number_of(p), flag});
}

uint32_t set_release_mode(SoundPort p, int mode) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  // The unsigned compare refuses negative modes too, since -1 becomes 0xFFFFFFFF. The mode is only
  // stored here, and send_release reads it at the next stop or pause.
  if (static_cast<uint32_t>(mode) > 1)
    return failed(err::kArgument2);
  guest::write32(p.addr + port::kReleaseMode, static_cast<uint32_t>(mode));
  return 0;
}

// Starts a sequence or a sound, after making sure that its bank has an area in sound memory, so
// that no play command is sent for a bank that was never mapped.
uint32_t play(SoundPort p, uint32_t tag, uint32_t record, uint32_t number, char bank, char item, char fourth) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  // Bank and item may be 0 to 127. The cast turns a negative `fourth` into a large number, so one
  // compare keeps it within 0 to 31.
  if (bank < 0 || item < 0 || static_cast<uint8_t>(fourth) > 31)
    return failed(err::kArgument);
  // The map call writes its two results through guest addresses, so they need room on the guest
  // stack: the address at sp and the size at sp + 4.
  carried::StackFrame frame(8);
  // An error code from the map call goes back as it is, without passing through failed here.
  const uint32_t code = sdSndMemBlockGetMap(tag, bank, gptr<uint32_t>(guest::sp), gptr<uint32_t>(guest::sp + 4));
  if (code != 0)
    return code;
  if (guest::read32(guest::sp) == 0 || guest::read32(guest::sp + 4) == 0)
    return failed(err::kNoArea);
  // Multiplying by 8 spreads 0 to 31 over the byte range: 1 becomes 8 and 31 becomes 248.
  return send_command(record, number, {number_of(p), bank, item, static_cast<uint8_t>(fourth * 8)});
}

// A fade setter: the target, then at once or faded, then the driver command.
template <class Send> uint32_t fade_setter(SoundPort p, uint32_t index, int32_t value, int time, Send&& send_value) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  int32_t value_now = 0;
  // The three words of one parameter are handed over together; a new call replaces a fade in
  // progress, which then goes on from the current value already reached.
  const uint32_t code = start_fade(word_of(p, port::kTarget, index), word_of(p, port::kCurrent, index),
                                   word_of(p, port::kStep, index), value, time, value_now);
  if (code != 0)
    return failed(code);
  // The setter's result is that of the driver command for this first value. The fade words are
  // stored by then, whatever the command returns.
  return send_value(value_now);
}

// Runs one parameter's fade for one pass and calls `send_value` only when the whole part has
// changed. Any result of the send is dropped, and the next change sends a fresh value.
template <class Send> void server_step(SoundPort p, uint32_t index, Send&& send_value) {
  int32_t value = 0;
  if (step_fade(word_of(p, port::kTarget, index), word_of(p, port::kCurrent, index), word_of(p, port::kStep, index),
                value))
    send_value(value);
}

// Copies the same 32 bytes, eight parameter words, over the target, current and step blocks, so
// whatever fade was running is replaced by the table's contents.
void reset_parameters(SoundPort p, uint32_t defaults) {
  for (uint32_t block : {port::kTarget, port::kCurrent, port::kStep})
    game::_quick_evn_mvn(32, gptr<void>(p.addr + block), gptr<void>(defaults));
}

// --- status readers ---

uint32_t status_of(SoundPort p, uint32_t first, uint32_t offset) { return status_entry(first, p) + offset; }

// The slot is zeroed first because the result of the read is ignored: if the read writes nothing,
// the caller gets 0 and not old stack contents. The two readers below work the same way.
uint32_t read_status_byte(SoundPort p, uint32_t first, uint32_t offset) {
  carried::StackFrame frame(8);
  guest::write8(guest::sp, 0);
  sdSndMemReadUint8(status_of(p, first, offset), gptr<uint8_t>(guest::sp));
  return guest::read8(guest::sp);
}

uint32_t read_status_word(SoundPort p, uint32_t first, uint32_t offset) {
  carried::StackFrame frame(8);
  guest::write32(guest::sp, 0);
  sdSndMemReadUint32(status_of(p, first, offset), gptr<uint32_t>(guest::sp));
  return guest::read32(guest::sp);
}

uint32_t read_status_half(SoundPort p, uint32_t first, uint32_t offset) {
  carried::StackFrame frame(8);
  guest::write16(guest::sp, 0);
  sdSndMemReadUint16(status_of(p, first, offset), gptr<uint16_t>(guest::sp));
  return guest::read16(guest::sp);
}

// Reads a level back from the driver's status entry, not from the library's fade words, and takes
// off the 128 that level_byte added: a byte of 228 gives 100. With `test_out` false the caller
// must supply a real address.
uint32_t get_level(SoundPort p, uint32_t first, uint32_t offset, gptr<char> out, bool test_out) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  if (test_out && !out)
    return failed(err::kNullOut);
  guest::write8(out.addr, static_cast<uint8_t>(read_status_byte(p, first, offset) - 128));
  return 0;
}

// Undoes the offset of send_wide. Only the low 16 bits of the status word count: 0x8000 gives 0
// and 0x7FFF gives -1.
uint32_t get_wide(SoundPort p, uint32_t first, uint32_t offset, gptr<short> out) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  if (!out)
    return failed(err::kNullOut);
  guest::write16(out.addr, static_cast<uint16_t>((read_status_word(p, first, offset) & 0xFFFF) - 0x8000));
  return 0;
}

// Hands over a whole status word unchanged. As in get_level, `test_out` false leaves it to the
// caller to pass an address that can be written.
uint32_t get_word(SoundPort p, uint32_t first, uint32_t offset, uint32_t out, bool test_out) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  if (test_out && out == 0)
    return failed(err::kNullOut);
  guest::write32(out, read_status_word(p, first, offset));
  return 0;
}

// Makes its own checks in place of check_port, in a fixed order: the library first, then the
// handle, then the output. An output address of all ones is refused as well as null. The port's
// in-use word is not among these checks.
uint32_t get_error(SoundPort p, uint32_t first, gptr<unsigned> out, bool adjust) {
  uint32_t code = 0;
  if (work() == 0)
    code = err::kNotReady;
  else if (p.addr == 0xFFFFFFFF)
    code = err::kBadHandle;
  else if (!p)
    code = err::kNullHandle;
  else if (out.addr == 0xFFFFFFFF)
    code = err::kBadOut;
  else if (!out)
    code = err::kNullOut;
  if (code != 0)
    return failed(code);
  uint32_t bits = read_status_half(p, first, 2);
  if (adjust) {
    // For this range of driver versions, bit 0x200 is rebuilt from bit 0x2, since 2 shifted left
    // by 8 is 0x200: a status of 0x0002 is reported as 0x0200. Other versions keep the 0x200 bit
    // they supplied.
    if (wk8(wk::kVersion) == 2 && wk8(wk::kVersion + 1) <= 80 && wk8(wk::kVersion + 2) <= 1)
      bits = (bits & ~0x200u) | ((bits & 2) << 8);
    // Bit 0x2 is removed for all versions, and must go after the line above has used it.
    bits &= ~2u;
  }
  guest::write32(out.addr, bits);
  return 0;
}

// Mixes two sources: the driver's status byte and the library's own fades. The driver sees only
// single values, so whether a fade is running has to be told from the step words.
uint32_t get_flags(SoundPort p, uint32_t first, gptr<unsigned> out) {
  if (const uint32_t code = check_port(p))
    return failed(code);
  if (!out)
    return failed(err::kNullOut);
  uint32_t flags = read_status_byte(p, first, 0);
  guest::write32(out.addr, flags);
  const auto merge = [&](uint32_t index, uint32_t bit) {
    // The bit is forced both ways, so the driver's value of these four bits never reaches the
    // caller: a step other than 0 sets it, and a step of 0 clears it.
    flags = guest::read32(word_of(p, port::kStep, index)) != 0 ? flags | bit : flags & ~bit;
    guest::write32(out.addr, flags);
  };
  merge(port::kVolume, 0x04);
  merge(port::kPan, 0x10);
  merge(port::kSpeed, 0x08);
  merge(port::kPitch, 0x20);
  return 0;
}

// The base that each kind of port passes to status_entry as `first`; the readers then add their
// own field offset.
constexpr uint32_t kMidiStatus = 0, kShotStatus = 512;

} // namespace

// --- port references ---

uint32_t sdModuleRefInit() {
  // Lays out the port table and the stream work from nothing. It marks every port as free without
  // stopping or closing it, so handles given out earlier no longer pass the port check.
  trace::Scope scope("sdModuleRefInit");
  // Both tables are filled with 0xFF first; fields not set below keep that pattern.
  game::memset(gptr<unsigned char>(kPortTable), 0xFF, port::kRecords * port::kSize);
  game::memset(gptr<unsigned char>(kStreamWork), 0xFF, 16 * stream::kSize);
  set_wk32(wk::kPortTable, kPortTable);
  set_wk32(wk::kStreamWork, kStreamWork);
  set_wk8(55, 0);
  set_wk8(wk::kShotsOpen, 0);
  set_wk8(wk::kStreamSlotsUsed, 0);
  for (uint32_t i = 0; i < 16; ++i)
    set_wk8(wk::kStreamSlotOwners + i, 0xFF);
  for (uint32_t i = 0; i < port::kRecords; ++i) {
    const uint32_t r = kPortTable + i * port::kSize;
    guest::write8(r + 1, 0);
    guest::write32(r + port::kInUse, 0);
    uint32_t kind = kTagGlobal, number = 0;
    // The ranges are tested from the highest start down, because an index in a higher range also
    // passes the tests for the lower ones. Record kShotFirst + 5 becomes a one-shot port with
    // number 5; records below kMidiFirst, apart from 1, stay global with number 0.
    if (i == 1)
      kind = kTagGdda;
    else if (i >= port::kStreamFirst)
      kind = kTagStream, number = i - port::kStreamFirst;
    else if (i >= port::kShotFirst)
      kind = kTagShot, number = i - port::kShotFirst;
    else if (i >= port::kMidiFirst)
      kind = kTagMidi, number = i - port::kMidiFirst;
    guest::write32(r + port::kKind, kind);
    guest::write8(r + port::kNumber, static_cast<uint8_t>(number));
  }
  for (uint32_t n = 0; n < 16; ++n) {
    const uint32_t s = kStreamWork + n * stream::kSize;
    guest::write32(s, kTagStream);
    guest::write32(s + 4, n);
    for (uint32_t f : {stream::kStartRequest, stream::kOnMemory, stream::kPieceSize, stream::kLoop})
      guest::write32(s + f, 0);
  }
  return 0;
}

// Claims the first free record of a kind and returns its address as the handle. The full search is
// over that kind's own range, so running out of one kind does not affect the others. `out` is
// written without a null test, which the open calls make beforehand.
uint32_t sdModuleOpen(gptr<int> out, unsigned kind) {
  trace::Scope scope("sdModuleOpen");
  uint32_t first = 0, count = 0;
  if (kind == kTagShot)
    first = port::kShotFirst, count = 64;
  else if (kind == kTagStream)
    first = port::kStreamFirst, count = 16;
  else if (kind == kTagMidi)
    first = port::kMidiFirst, count = 8;
  else
    return failed(err::kBadKind);
  for (uint32_t i = first; i < first + count; ++i) {
    const uint32_t r = record_of(i);
    // Only the value 1 counts as taken, the same test that sdModuleCheckPort makes.
    if (guest::read32(r + port::kInUse) == 1)
      continue;
    guest::write32(r + port::kInUse, 1);
    // Clears what the last user of the record left, including fade steps, which the servers would
    // otherwise carry on with. Word 3 of each block is not touched.
    for (uint32_t block : {port::kTarget, port::kCurrent, port::kStep})
      for (uint32_t index : {0u, 1u, 2u, 4u, 5u, 6u, 7u})
        guest::write32(r + block + 4 * index, 0);
    guest::write32(r + port::kReleaseMode, 1);
    guest::write32(out.addr, r);
    return 0;
  }
  // When no record is free the handle is set to 0, which the port checks reject as null. An
  // unknown kind returns earlier and leaves `out` alone.
  guest::write32(out.addr, 0);
  return failed(err::kNoFree);
}

uint32_t sdModuleCheckPort(int p) {
  trace::Scope scope("sdModuleCheckPort");
  const uint32_t address = static_cast<uint32_t>(p);
  // The two special handles are dealt with before the record is read, as neither is the address of
  // a record.
  if (address == 0xFFFFFFFF)
    return failed(err::kBadHandle);
  if (address == 0)
    return failed(err::kNullHandle);
  if (guest::read32(address + port::kInUse) != 1)
    return failed(err::kBadHandle);
  return 0;
}

uint32_t sdModuleClose(int p) {
  trace::Scope scope("sdModuleClose");
  if (const uint32_t code = sdModuleCheckPort(p))
    return failed(code);
  // Only the in-use word changes. From here on the servers pass over the record and sdModuleOpen
  // may hand it out again.
  guest::write32(static_cast<uint32_t>(p) + port::kInUse, 0);
  return 0;
}

// --- fades ---

uint32_t sdUtilCalculationFade(int current, int target, int time, gptr<int> step) {
  trace::Scope scope("sdUtilCalculationFade");
  if (work() == 0)
    return failed(err::kNotReady);
  // The negative branch rounds toward zero, as the division does for positive times: -20 gives -5
  // >> 4 = -1. start_fade refuses negative times before it gets here.
  const int32_t passes = time < 0 ? (time + 15) >> 4 : time / 16;
  const int32_t change = static_cast<int32_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(current));
  // The helper takes the divisor first. A change smaller than the number of passes gives 0: 256
  // over 1000 passes, for example, which start_fade turns into a jump.
  guest::write32(step.addr, static_cast<uint32_t>(game::_divls(passes, change)));
  return 0;
}

// --- MIDI sequence ports ---

uint32_t sdMidiOpen(gptr<uint32_t> out) {
  trace::Scope scope("sdMidiOpen");
  Masked masked;
  if (work() == 0)
    return failed(err::kNotReady);
  // A null `out` is reported with the null-handle code here, not with kNullOut as in the status
  // readers.
  if (!out)
    return failed(err::kNullHandle);
  return sdModuleOpen(gptr<int>(out.addr), kTagMidi);
}

uint32_t sdMidiClose(SoundPort p) {
  trace::Scope scope("sdMidiClose");
  Masked masked;
  // Each stage runs only if the one before succeeded, so a failed stop or reset leaves the port
  // open. The record is released last, because sdModuleOpen may give it away as soon as it is
  // free.
  uint32_t code = sdMidiSeqStop(p);
  if (code == 0)
    code = sdMidiResetPrm(p);
  if (code == 0)
    code = sdModuleClose(static_cast<int>(p.addr));
  return code;
}

uint32_t sdMidiCloseAll() {
  trace::Scope scope("sdMidiCloseAll");
  Masked masked;
  if (work() == 0)
    return failed(err::kNotReady);
  for (uint32_t i = port::kMidiFirst; i < port::kMidiFirst + 8; ++i)
    if (guest::read32(record_of(i) + port::kInUse) == 1)
      if (const uint32_t code = sdMidiClose(SoundPort(record_of(i))))
        return code;
  return 0;
}

uint32_t sdMidiSetReleaseMode(SoundPort p, int mode) {
  trace::Scope scope("sdMidiSetReleaseMode");
  return set_release_mode(p, mode);
}

uint32_t sdMidiSeqPlay(SoundPort p, char bank, char sequence, char fourth) {
  trace::Scope scope("sdMidiSeqPlay");
  return play(p, kTagSmsb, cmd::kMidiPlay, 1, bank, sequence, fourth);
}

uint32_t sdMidiSeqStop(SoundPort p) {
  trace::Scope scope("sdMidiSeqStop");
  return send_release(p, cmd::kMidiStop, 2);
}

uint32_t sdMidiSeqPause(SoundPort p) {
  trace::Scope scope("sdMidiSeqPause");
  return send_release(p, cmd::kMidiPause, 3);
}

uint32_t sdMidiSeqContinue(SoundPort p) {
  trace::Scope scope("sdMidiSeqContinue");
  return send_simple(p, cmd::kMidiContinue, 4);
}

uint32_t sdMidiSeqStopAll() {
  trace::Scope scope("sdMidiSeqStopAll");
  if (work() == 0)
    return failed(err::kNotReady);
  return send_command(cmd::kMidiStopAll, 15, {});
}

uint32_t sdMidiResetPrm(SoundPort p) {
  trace::Scope scope("sdMidiResetPrm");
  const uint32_t code = send_simple(p, cmd::kMidiResetPrm, 14);
  // The library's copy is reset only once the command has been accepted, so the two sides do not
  // drift apart when sending fails.
  if (code == 0)
    sdMidiResetPrmWrk(p);
  return code;
}

// Resets the stored words without sending anything and without checking the handle, so the caller
// must have done that.
uint32_t sdMidiResetPrmWrk(SoundPort p) {
  trace::Scope scope("sdMidiResetPrmWrk");
  reset_parameters(p, kMidiDefaults);
  return 0;
}

int sdMidiSetVol_game(gptr<unsigned char> p, char volume, int time) {
  trace::Scope scope("sdMidiSetVol_game");
  return static_cast<int>(
      fade_setter(p, port::kVolume, volume, time, [&](int32_t v) { return sdDrvMidiSetVol(p, static_cast<char>(v)); }));
}

uint32_t sdMidiSetPan(SoundPort p, char pan, int time) {
  trace::Scope scope("sdMidiSetPan");
  return fade_setter(p, port::kPan, pan, time, [&](int32_t v) { return sdDrvMidiSetPan(p, static_cast<char>(v)); });
}

uint32_t sdMidiSeqSetSpeed(SoundPort p, short speed, int time) {
  trace::Scope scope("sdMidiSeqSetSpeed");
  return fade_setter(p, port::kSpeed, speed, time,
                     [&](int32_t v) { return sdDrvMidiSeqSetSpeed(p, static_cast<short>(v)); });
}

uint32_t sdMidiSetFxInLev(SoundPort p, char level) {
  trace::Scope scope("sdMidiSetFxInLev");
  const uint32_t code = send_level(p, cmd::kMidiFxInLev, 10, level);
  // The level is stored as a plain number, without the eight fraction bits that start_fade uses.
  // The step of 0 marks it as no fade, and sdMidiServer does not step this parameter.
  if (code == 0) {
    guest::write32(word_of(p, port::kTarget, port::kFxInLevel), static_cast<uint32_t>(static_cast<int32_t>(level)));
    guest::write32(word_of(p, port::kCurrent, port::kFxInLevel), static_cast<uint32_t>(static_cast<int32_t>(level)));
    guest::write32(word_of(p, port::kStep, port::kFxInLevel), 0);
  }
  return code;
}

// Sends one value and leaves the fade words alone, which lets the server use it in the middle of a
// fade. A direct call is therefore overridden by the next value of a running fade.
uint32_t sdDrvMidiSetVol(SoundPort p, char volume) {
  trace::Scope scope("sdDrvMidiSetVol");
  return send_level(p, cmd::kMidiVol, 5, volume);
}

uint32_t sdDrvMidiSetPan(SoundPort p, char pan) {
  trace::Scope scope("sdDrvMidiSetPan");
  return send_level(p, cmd::kMidiPan, 6, pan);
}

uint32_t sdDrvMidiSeqSetSpeed(SoundPort p, short speed) {
  trace::Scope scope("sdDrvMidiSeqSetSpeed");
  // The driver gets four times the speed, cut to 16 bits, so only -8192 to 8191 come through
  // unchanged in scale; 8192 * 4 = 32768 would wrap to -32768.
  return send_wide(p, cmd::kMidiSpeed, 7, static_cast<uint16_t>(speed * 4));
}

uint32_t sdDrvMidiSetPitch(SoundPort p, short pitch) {
  trace::Scope scope("sdDrvMidiSetPitch");
  return send_wide(p, cmd::kMidiPitch, 8, static_cast<uint16_t>(pitch));
}

uint32_t sdMidiGetVol(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdMidiGetVol");
  return get_level(p, kMidiStatus, 4, out, true);
}

uint32_t sdMidiGetPan(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdMidiGetPan");
  return get_level(p, kMidiStatus, 6, out, true);
}

uint32_t sdMidiGetFxInLev(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdMidiGetFxInLev");
  return get_level(p, kMidiStatus, 9, out, true);
}

uint32_t sdMidiGetDrctLev(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdMidiGetDrctLev");
  return get_level(p, kMidiStatus, 11, out, true);
}

uint32_t sdMidiGetPitch(SoundPort p, gptr<short> out) {
  trace::Scope scope("sdMidiGetPitch");
  return get_wide(p, kMidiStatus, 16, out);
}

uint32_t sdMidiSeqGetSpeed(SoundPort p, gptr<short> out) {
  trace::Scope scope("sdMidiSeqGetSpeed");
  return get_wide(p, kMidiStatus, 20, out);
}

uint32_t sdMidiSeqGetCurAdr(SoundPort p, gptr<int> out) {
  trace::Scope scope("sdMidiSeqGetCurAdr");
  return get_word(p, kMidiStatus, 28, out.addr, true);
}

uint32_t sdMidiSeqGetTotalBeatTime(SoundPort p, gptr<unsigned> out) {
  trace::Scope scope("sdMidiSeqGetTotalBeatTime");
  return get_word(p, kMidiStatus, 32, out.addr, false);
}

uint32_t sdMidiGetErr(SoundPort p, gptr<unsigned> out) {
  trace::Scope scope("sdMidiGetErr");
  return get_error(p, kMidiStatus, out, true);
}

uint32_t sdMidiGetFlg(SoundPort p, gptr<unsigned> out) {
  trace::Scope scope("sdMidiGetFlg");
  return get_flags(p, kMidiStatus, out);
}

// Fills a status block of 28 bytes by calling the single readers with addresses inside it. After
// the two checks at the top their results are ignored, and the call returns 0.
uint32_t sdMidiGetStat(SoundPort p, gptr<unsigned char> stat) {
  trace::Scope scope("sdMidiGetStat");
  if (const uint32_t code = check_port(p))
    return failed(code);
  if (!stat)
    return failed(err::kNullOut);
  const uint32_t s = stat.addr;
  guest::write16(s, 0);
  sdMidiGetErr(p, gptr<unsigned>(s + 20));
  sdMidiGetFlg(p, gptr<unsigned>(s + 24));
  sdMidiGetVol(p, gptr<char>(s + 2));
  sdMidiGetPan(p, gptr<char>(s + 3));
  sdMidiGetPitch(p, gptr<short>(s + 6));
  sdMidiSeqGetSpeed(p, gptr<short>(s + 8));
  sdMidiGetFxInLev(p, gptr<char>(s + 4));
  sdMidiGetDrctLev(p, gptr<char>(s + 5));
  sdMidiSeqGetCurAdr(p, gptr<int>(s + 16));
  sdMidiSeqGetTotalBeatTime(p, gptr<unsigned>(s + 12));
  return 0;
}

uint32_t sdMidiServer() {
  trace::Scope scope("sdMidiServer");
  if (work() == 0)
    return failed(err::kNotReady);
  for (uint32_t i = port::kMidiFirst; i < port::kMidiFirst + 8; ++i) {
    const SoundPort p(record_of(i));
    if (guest::read32(p.addr + port::kInUse) != 1)
      continue;
    // The send calls are the plain driver ones. Going through the setters would start a new fade
    // on each pass and overwrite the one being stepped.
    server_step(p, port::kVolume, [&](int32_t v) { sdDrvMidiSetVol(p, static_cast<char>(v)); });
    server_step(p, port::kPan, [&](int32_t v) { sdDrvMidiSetPan(p, static_cast<char>(v)); });
    server_step(p, port::kSpeed, [&](int32_t v) { sdDrvMidiSeqSetSpeed(p, static_cast<short>(v)); });
    server_step(p, port::kPitch, [&](int32_t v) { sdDrvMidiSetPitch(p, static_cast<short>(v)); });
  }
  return 0;
}

// --- one-shot ports ---

uint32_t sdShotOpen(gptr<uint32_t> out) {
  trace::Scope scope("sdShotOpen");
  Masked masked;
  if (work() == 0)
    return failed(err::kNotReady);
  if (!out)
    return failed(err::kNullHandle);
  // The number of open ports is limited by the slots set aside for one-shots, which may be fewer
  // than the 64 records in the table.
  if (wk8(wk::kShotsOpen) == wk8(wk::kShotSlots))
    return failed(err::kNoShotSlot);
  const uint32_t code = sdModuleOpen(gptr<int>(out.addr), kTagShot);
  // Counted only after a record was really claimed, so a failed open does not use up a slot.
  if (code == 0)
    set_wk8(wk::kShotsOpen, static_cast<uint8_t>(wk8(wk::kShotsOpen) + 1));
  return code;
}

uint32_t sdShotClose(SoundPort p) {
  trace::Scope scope("sdShotClose");
  Masked masked;
  // Unlike sdMidiClose, this ignores the results of the stop and the reset and goes on to release
  // the record.
  sdShotStop(p);
  sdShotResetPrm(p);
  const uint32_t code = sdModuleClose(static_cast<int>(p.addr));
  // Closing a port that is already closed fails in sdModuleClose, so the count cannot be lowered
  // twice for one open.
  if (code == 0)
    set_wk8(wk::kShotsOpen, static_cast<uint8_t>(wk8(wk::kShotsOpen) - 1));
  return code;
}

uint32_t sdShotCloseAll() {
  trace::Scope scope("sdShotCloseAll");
  Masked masked;
  if (work() == 0)
    return failed(err::kNotReady);
  for (uint32_t i = port::kShotFirst; i < port::kShotFirst + 64; ++i)
    if (guest::read32(record_of(i) + port::kInUse) == 1)
      if (const uint32_t code = sdShotClose(SoundPort(record_of(i))))
        return code;
  return 0;
}

uint32_t sdShotSetReleaseMode(SoundPort p, int mode) {
  trace::Scope scope("sdShotSetReleaseMode");
  return set_release_mode(p, mode);
}

uint32_t sdShotPlay(SoundPort p, char bank, char sound, char fourth) {
  trace::Scope scope("sdShotPlay");
  return play(p, kTagSosb, cmd::kShotPlay, 17, bank, sound, fourth);
}

uint32_t sdShotStop(SoundPort p) {
  trace::Scope scope("sdShotStop");
  return send_release(p, cmd::kShotStop, 18);
}

uint32_t sdShotStopAll() {
  trace::Scope scope("sdShotStopAll");
  if (work() == 0)
    return failed(err::kNotReady);
  return send_command(cmd::kShotStopAll, 31, {});
}

uint32_t sdShotResetPrm(SoundPort p) {
  trace::Scope scope("sdShotResetPrm");
  // Only null is refused, as number_of has to read the record through the handle; the in-use word
  // is not looked at here.
  if (!p)
    return failed(err::kNullHandle);
  const uint32_t code = send_command(cmd::kShotResetPrm, 30, {number_of(p)});
  if (code == 0)
    sdShotResetPrmWrk(p);
  return code;
}

uint32_t sdShotResetPrmWrk(SoundPort p) {
  trace::Scope scope("sdShotResetPrmWrk");
  reset_parameters(p, kShotDefaults);
  return 0;
}

uint32_t sdShotSetVol(SoundPort p, char volume, int time) {
  trace::Scope scope("sdShotSetVol");
  return fade_setter(p, port::kVolume, volume, time,
                     [&](int32_t v) { return sdDrvShotSetVol(p, static_cast<char>(v)); });
}

uint32_t sdShotSetPan(SoundPort p, char pan, int time) {
  trace::Scope scope("sdShotSetPan");
  return fade_setter(p, port::kPan, pan, time, [&](int32_t v) { return sdDrvShotSetPan(p, static_cast<char>(v)); });
}

uint32_t sdShotSetFxInLev(SoundPort p, char level) {
  trace::Scope scope("sdShotSetFxInLev");
  // Sends the level only. The MIDI counterpart also keeps it in the port's parameter words; this
  // one does not.
  return send_level(p, cmd::kShotFxInLev, 26, level);
}

uint32_t sdDrvShotSetVol(SoundPort p, char volume) {
  trace::Scope scope("sdDrvShotSetVol");
  return send_level(p, cmd::kShotVol, 21, volume);
}

uint32_t sdDrvShotSetPan(SoundPort p, char pan) {
  trace::Scope scope("sdDrvShotSetPan");
  return send_level(p, cmd::kShotPan, 22, pan);
}

uint32_t sdDrvShotSetPitch(SoundPort p, short pitch) {
  trace::Scope scope("sdDrvShotSetPitch");
  return send_wide(p, cmd::kShotPitch, 24, static_cast<uint16_t>(pitch));
}

uint32_t sdShotGetVol(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdShotGetVol");
  return get_level(p, kShotStatus, 5, out, false);
}

uint32_t sdShotGetPan(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdShotGetPan");
  return get_level(p, kShotStatus, 7, out, true);
}

uint32_t sdShotGetFxInLev(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdShotGetFxInLev");
  return get_level(p, kShotStatus, 10, out, true);
}

uint32_t sdShotGetDrctLev(SoundPort p, gptr<char> out) {
  trace::Scope scope("sdShotGetDrctLev");
  return get_level(p, kShotStatus, 12, out, true);
}

uint32_t sdShotGetPitch(SoundPort p, gptr<short> out) {
  trace::Scope scope("sdShotGetPitch");
  return get_wide(p, kShotStatus, 16, out);
}

uint32_t sdShotGetCurAdr(SoundPort p, gptr<int> out) {
  trace::Scope scope("sdShotGetCurAdr");
  if (const uint32_t code = check_port(p))
    return failed(code);
  // No position is read for one-shot ports: the answer is a constant 0, and a null `out` is
  // accepted as success.
  if (out)
    guest::write32(out.addr, 0);
  return 0;
}

uint32_t sdShotGetTotalSmpFrame(SoundPort p, gptr<unsigned> out) {
  trace::Scope scope("sdShotGetTotalSmpFrame");
  return get_word(p, kShotStatus, 32, out.addr, false);
}

uint32_t sdShotGetErr(SoundPort p, gptr<unsigned> out) {
  trace::Scope scope("sdShotGetErr");
  return get_error(p, kShotStatus, out, false);
}

uint32_t sdShotGetFlg(SoundPort p, gptr<unsigned> out) {
  trace::Scope scope("sdShotGetFlg");
  return get_flags(p, kShotStatus, out);
}

uint32_t sdShotGetStat(SoundPort p, gptr<unsigned char> stat) {
  trace::Scope scope("sdShotGetStat");
  if (const uint32_t code = check_port(p))
    return failed(code);
  if (!stat)
    return failed(err::kNullOut);
  const uint32_t s = stat.addr;
  guest::write16(s, 0);
  // This is the place of the speed in the MIDI status block. One-shot ports have none, so it is
  // set to 0 and the other fields keep the same offsets.
  guest::write16(s + 8, 0);
  sdShotGetErr(p, gptr<unsigned>(s + 20));
  sdShotGetFlg(p, gptr<unsigned>(s + 24));
  sdShotGetVol(p, gptr<char>(s + 2));
  sdShotGetPan(p, gptr<char>(s + 3));
  sdShotGetPitch(p, gptr<short>(s + 6));
  sdShotGetFxInLev(p, gptr<char>(s + 4));
  sdShotGetDrctLev(p, gptr<char>(s + 5));
  sdShotGetCurAdr(p, gptr<int>(s + 16));
  sdShotGetTotalSmpFrame(p, gptr<unsigned>(s + 12));
  return 0;
}

uint32_t sdShotServer() {
  trace::Scope scope("sdShotServer");
  if (work() == 0)
    return failed(err::kNotReady);
  // Steps the same fades as the MIDI server except speed, over 64 records, passing over those not
  // in use.
  for (uint32_t i = port::kShotFirst; i < port::kShotFirst + 64; ++i) {
    const SoundPort p(record_of(i));
    if (guest::read32(p.addr + port::kInUse) != 1)
      continue;
    server_step(p, port::kVolume, [&](int32_t v) { sdDrvShotSetVol(p, static_cast<char>(v)); });
    server_step(p, port::kPan, [&](int32_t v) { sdDrvShotSetPan(p, static_cast<char>(v)); });
    server_step(p, port::kPitch, [&](int32_t v) { sdDrvShotSetPitch(p, static_cast<short>(v)); });
  }
  return 0;
}

} // namespace game
