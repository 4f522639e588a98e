// Single values of sound memory over the G2 bus, the sound-memory block map and
// the global commands that name no port.
#include "sdk/sound/internal.h"

namespace game {

using namespace sound;

namespace {

// Reads one aligned word into the guest address out. An offset that is not a multiple of 4 gives
// kMisaligned. One at or past the end of sound memory reads nothing, leaves out as it was and
// still returns 0, so a caller that must notice presets out, as sdDrvGetExecCounter does.
uint32_t read_word(uint32_t offset, uint32_t out) {
  if ((offset & 3) != 0)
    return err::kMisaligned;
  if (static_cast<int32_t>(offset) < static_cast<int32_t>(kSoundMemorySize))
    g2_read(kSoundMemory + offset, out, 4, 1, 0, 0);
  return 0;
}

uint32_t write_word(uint32_t offset, uint32_t value) {
  if ((offset & 3) != 0)
    return err::kMisaligned;
  if (static_cast<int32_t>(offset) < static_cast<int32_t>(kSoundMemorySize)) {
    // g2_write takes its source as a guest address, so the value has to lie in guest memory; the
    // frame keeps that stack word reserved until the write returns.
    carried::StackFrame frame(8);
    guest::write32(guest::sp, value);
    g2_write(guest::sp, kSoundMemory + offset, 4, 1, 0, 0);
  }
  return 0;
}

// The bytes of the word that holds the offset, read into a stack word.
template <class F> void with_word(uint32_t offset, F&& use) {
  // Out of range, use is not called: a read leaves its output untouched, a write does nothing, and
  // the callers return 0 either way.
  if (static_cast<int32_t>(offset) >= static_cast<int32_t>(kSoundMemorySize))
    return;
  carried::StackFrame frame(8);
  const uint32_t word = guest::sp;
  // Masking the low two bits aligns the read: offset 0x1236 loads the word at 0x1234, and the
  // caller picks byte 2 of it. The word lives only as long as the frame, so use must not keep its
  // address.
  g2_read(kSoundMemory + (offset & ~3u), word, 4, 1, 0, 0);
  use(word);
}

} // namespace

uint32_t sdSndMemReadUint32(uint32_t offset, gptr<uint32_t> out) {
  CARRIED_ENTRY("sdSndMemReadUint32", 0x8C051A24, offset, out);
  return carried::result(testing, read_word(offset, out.addr));
}

uint32_t sdSndMemReadSint32(uint32_t offset, gptr<uint32_t> out) {
  CARRIED_ENTRY("sdSndMemReadSint32", 0x8C051950, offset, out);
  return carried::result(testing, read_word(offset, out.addr));
}

uint32_t sdSndMemWriteUint32(uint32_t offset, uint32_t value) {
  CARRIED_ENTRY("sdSndMemWriteUint32", 0x8C051B08, offset, value);
  return carried::result(testing, write_word(offset, value));
}

uint32_t sdSndMemWriteSint32(uint32_t offset, uint32_t value) {
  CARRIED_ENTRY("sdSndMemWriteSint32", 0x8C051AB0, offset, value);
  return carried::result(testing, write_word(offset, value));
}

uint32_t sdSndMemReadUint8(uint32_t offset, gptr<uint8_t> out) {
  CARRIED_ENTRY("sdSndMemReadUint8", 0x8C051A74, offset, out);
  with_word(offset, [&](uint32_t word) { guest::write8(out.addr, guest::read8(word + (offset & 3))); });
  return carried::result(testing, 0u);
}

uint32_t sdSndMemReadSint8(uint32_t offset, gptr<uint8_t> out) {
  CARRIED_ENTRY("sdSndMemReadSint8", 0x8C0519A0, offset, out);
  with_word(offset, [&](uint32_t word) { guest::write8(out.addr, guest::read8(word + (offset & 3))); });
  return carried::result(testing, 0u);
}

uint32_t sdSndMemReadUint16(uint32_t offset, gptr<uint16_t> out) {
  CARRIED_ENTRY("sdSndMemReadUint16", 0x8C0519DC, offset, out);
  // Bit 0 of the offset is dropped, so an odd offset reads the halfword that holds it: offset 7
  // loads the word at 4 and takes the halfword at 6.
  with_word(offset, [&](uint32_t word) { guest::write16(out.addr, guest::read16(word + (offset & 2))); });
  return carried::result(testing, 0u);
}

uint32_t sdSndMemWriteSint8(uint32_t offset, uint8_t value) {
  CARRIED_ENTRY("sdSndMemWriteSint8", 0x8C051B60, offset, value);
  // A single byte is stored by reading its whole word, patching it and writing all 4 bytes back.
  // The other three return with the values just read.
  with_word(offset, [&](uint32_t word) {
    guest::write8(word + (offset & 3), value);
    g2_write(word, kSoundMemory + (offset & ~3u), 4, 1, 0, 0);
  });
  return carried::result(testing, 0u);
}

uint32_t sdSndMemClear(int32_t offset, int32_t size) {
  CARRIED_ENTRY("sdSndMemClear", 0x8C051910, offset, size);
  // The system library's copy ends at the end of sound memory.
  const uint32_t start = kSoundMemory + static_cast<uint32_t>(offset);
  // The division drops a tail shorter than a word: size 10 clears two words, 8 bytes. A negative
  // size gives no words and nothing is written.
  int32_t words = size / 4;
  const uint32_t end = kSoundMemory + kSoundMemorySize;
  // Room is counted in words up to the end of sound memory; a start at or past the end has none.
  const int64_t room = start < end ? (int64_t{end} - start) / 4 : 0;
  if (words > room)
    words = static_cast<int32_t>(room);
  if (words > 0)
    g2_write(kFillWord, start, 4, static_cast<uint32_t>(words), 0, 1);
  return carried::result(testing, 0u);
}

namespace {

// One kind of block in the block map. Its entries are 8 bytes each, the address followed by the
// size, and begin at offset from the map's base, both in sound memory and in the work area's
// mirror.
struct MapRegion {
  uint32_t tag;
  uint32_t offset;
  int32_t allocatable; // numbers 0 .. allocatable-1
  // Numbers 0 .. queryable-1 may be read back; for kTagSmdb that is 16 although only 2 may be
  // allocated.
  int32_t queryable;
};

// Offsets must leave room for the entries before them: 16 entries take 128 bytes, so the first
// four regions start at 0, 128, 256 and 384, and the single entry at 640 ends where 648 begins.
constexpr MapRegion kRegions[] = {
    {kTagSmsb, 0, 16, 16}, {kTagSmpb, 128, 16, 16}, {kTagSosb, 256, 16, 16}, {kTagSpsr, 384, 16, 16},
    {kTagSfpb, 512, 1, 1}, {kTagSfob, 640, 1, 1},   {kTagSfpw, 648, 1, 1},   {kTagSmdb, 656, 2, 16},
};

// Returns a pointer into the constant table, or null for an unknown kind. Both users test for a
// negative number before the null, so an unknown kind with number -1 reports kBadNumber, not
// kBadTag.
const MapRegion* region_of(uint32_t kind) {
  for (const MapRegion& r : kRegions)
    if (r.tag == kind)
      return &r;
  return nullptr;
}

// Enters a block in the map twice, in sound memory and in the mirror that sdSndMemBlockGetMap
// reads. The area is not compared with other entries: address and size are recorded as given.
uint32_t allocate(uint32_t kind, char bank, uint32_t address, uint32_t size) {
  if (work() == 0)
    return err::kNotReady;
  const MapRegion* r = region_of(kind);
  if (bank < 0 || (r != nullptr && bank >= r->allocatable))
    return err::kBadNumber;
  if (r == nullptr)
    return err::kBadTag;
  // For kTagSmpb and number 3 this is 128 + 8 * 3 = 152: the address goes to map + 152, the size
  // to map + 156.
  const uint32_t entry = r->offset + 8 * static_cast<uint32_t>(bank);
  const uint32_t map = wk32(wk::kBlockMap);
  sdSndMemWriteSint32(map + entry, address);
  sdSndMemWriteSint32(map + entry + 4, size);
  set_wk32(wk::kMapMirror + entry, address);
  set_wk32(wk::kMapMirror + entry + 4, size);
  return 0;
}

} // namespace

// Answers from the mirror, without a bus access. A failed check leaves both outputs alone, except
// for an unknown kind, which writes address 0 and size 0xFFFFFFFF along with its error.
uint32_t sdSndMemBlockGetMap(uint32_t kind, char bank, gptr<uint32_t> address, gptr<uint32_t> size) {
  CARRIED_ENTRY("sdSndMemBlockGetMap", 0x8C051798, kind, bank, address, size);
  uint32_t code = 0;
  const MapRegion* r = region_of(kind);
  if (work() == 0) {
    code = err::kNotReady;
  } else if (!address) {
    code = err::kNullOut;
  } else if (!size) {
    code = err::kArgument;
  } else if (bank < 0 || (r != nullptr && bank >= r->queryable)) {
    code = err::kBadNumber;
  } else if (r == nullptr) {
    guest::write32(address.addr, 0);
    guest::write32(size.addr, 0xFFFFFFFF);
    code = err::kBadTag;
  } else {
    const uint32_t mirror = work() + wk::kMapMirror + r->offset + 8 * static_cast<uint32_t>(bank);
    guest::write32(address.addr, guest::read32(mirror));
    guest::write32(size.addr, guest::read32(mirror + 4));
  }
  return carried::result(testing, trapped(0x8C051798, code));
}

uint32_t sdSndMemBlockAllocate(uint32_t kind, char bank, uint32_t address, uint32_t size) {
  CARRIED_ENTRY("sdSndMemBlockAllocate", 0x8C0515FC, kind, bank, address, size);
  return carried::result(testing, allocate(kind, bank, address, size));
}

// Shares allocate with sdSndMemBlockAllocate, so both follow the same rules and fill the same
// entries.
uint32_t sdSndMemAllocateBank(uint32_t kind, char bank, uint32_t address, uint32_t size) {
  CARRIED_ENTRY("sdSndMemAllocateBank", 0x8C0515F8, kind, bank, address, size);
  return carried::result(testing, allocate(kind, bank, address, size));
}

uint32_t sdSndClearFxPrg() {
  CARRIED_ENTRY("sdSndClearFxPrg", 0x8C0507AC);
  uint32_t code = err::kNotReady;
  if (work() != 0) {
    guest::write32(cmd::kClearFxPrg, 133);
    code = sdHostCmdSet(cmd::kClearFxPrg);
  }
  return carried::result(testing, trapped(0x8C0507AC, code));
}

// Needs two commands, 132 with the first number and 130 with the second, built in turn in the same
// buffer. If the first is refused the second is not sent; if the second is refused, the first has
// already been accepted.
uint32_t sdSndSetFxPrg(char first, char second) {
  CARRIED_ENTRY("sdSndSetFxPrg", 0x8C0507FC, first, second);
  uint32_t code = 0;
  if (work() == 0) {
    code = err::kNotReady;
  } else if (first < 0 || second < 0) {
    code = err::kArgument;
  } else {
    guest::write32(cmd::kSetFxPrg, 132);
    guest::write8(cmd::kSetFxPrg + 4, static_cast<uint8_t>(first));
    code = sdHostCmdSet(cmd::kSetFxPrg);
    if (code == 0) {
      guest::write32(cmd::kSetFxPrg, 130);
      guest::write8(cmd::kSetFxPrg + 4, static_cast<uint8_t>(second));
      code = sdHostCmdSet(cmd::kSetFxPrg);
    }
  }
  return carried::result(testing, trapped(0x8C0507FC, code));
}

uint32_t sdSndSetMasterVol(char volume) {
  CARRIED_ENTRY("sdSndSetMasterVol", 0x8C050888, volume);
  uint32_t code = err::kNotReady;
  if (work() != 0) {
    // The volume goes into the high half of the byte: 15 becomes 240. The product is cut to a
    // byte, so 16 would come out as 0; the usable range is 0 .. 15.
    guest::write8(cmd::kMasterVol + 4, static_cast<uint8_t>(volume * 16));
    guest::write32(cmd::kMasterVol, 129);
    code = sdHostCmdSet(cmd::kMasterVol);
  }
  return carried::result(testing, trapped(0x8C050888, code));
}

uint32_t sdSndSetPanMode(uint32_t mode) {
  CARRIED_ENTRY("sdSndSetPanMode", 0x8C0508E4, mode);
  uint32_t code = err::kNotReady;
  if (work() != 0) {
    guest::write32(cmd::kPanMode, 138);
    // Mode 0 sends 0xFF and mode 1 sends 0; a higher mode is refused before sdHostCmdSet, so the
    // command stays unsent.
    if (mode > 1) {
      code = err::kArgument;
    } else {
      guest::write8(cmd::kPanMode + 4, mode == 0 ? 0xFF : 0);
      code = sdHostCmdSet(cmd::kPanMode);
    }
  }
  return carried::result(testing, trapped(0x8C0508E4, code));
}

uint32_t sdSndStopAll() {
  CARRIED_ENTRY("sdSndStopAll", 0x8C050960);
  uint32_t code = err::kNotReady;
  if (work() != 0) {
    guest::write32(cmd::kStopAll, 128);
    guest::write32(cmd::kStopAll + 4, 0x01010101);
    guest::write16(cmd::kStopAll + 8, 0);
    code = sdHostCmdSet(cmd::kStopAll);
    // One command covers the driver's side, so the ports' bookkeeping is brought in line here:
    // sdPstmStopWrk resets a port's rings and on-memory state without sending a stop of its own. A
    // port that fails check_port is passed over.
    if (code == 0) {
      const uint32_t streams = wk32(wk::kPortTable) + port::kStreamFirst * port::kSize;
      for (uint32_t i = 0; i < 16; ++i)
        sdPstmStopWrk(SoundPort(streams + i * port::kSize));
    }
  }
  return carried::result(testing, trapped(0x8C050960, code));
}

uint32_t sdSysSetSlotNum(int32_t midi, int32_t shot, int32_t stream) {
  CARRIED_ENTRY("sdSysSetSlotNum", 0x8C056364, midi, shot, stream);
  uint32_t code = 0;
  // The casts below turn a negative count into a huge one, so one comparison covers both ends. The
  // single bounds also keep the sum small and each count within a byte. 48 + 8 + 8 = 64 passes; 50
  // + 8 + 8 = 66 is refused.
  if (work() == 0 || !driver_running()) {
    code = err::kNotReady;
  } else if (static_cast<uint32_t>(midi) > 64 || static_cast<uint32_t>(shot) > 64 ||
             static_cast<uint32_t>(stream) > 16 || midi + shot + stream > 64) {
    code = err::kArgument;
  } else {
    guest::write32(cmd::kSlotNum, 141);
    guest::write8(cmd::kSlotNum + 4, static_cast<uint8_t>(midi));
    guest::write8(cmd::kSlotNum + 5, static_cast<uint8_t>(shot));
    guest::write8(cmd::kSlotNum + 6, static_cast<uint8_t>(stream));
    code = sdHostCmdSet(cmd::kSlotNum);
    // The counts in the work area change only once the command is accepted; after a refusal they
    // keep the old split.
    if (code == 0) {
      set_wk8(wk::kMidiSlots, static_cast<uint8_t>(midi));
      set_wk8(wk::kShotSlots, static_cast<uint8_t>(shot));
      set_wk8(wk::kStreamSlots, static_cast<uint8_t>(stream));
    }
  }
  return carried::result(testing, trapped(0x8C056364, code));
}

} // namespace game
