// Interrupt handler chains: one priority-ordered list of handler entries per
// Holly event code, walked by the master handler. A priority-16 registration
// also enables its source in the Holly mask registers and puts the chain's
// second-level handler into the interrupt table.
#include "runtime/guest.h"
#include "sdk/shinobi/common.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace shinobi;

// As many entries as can be registered at once, since identifier 0 is not given out; a longer walk
// means that the list loops.
constexpr uint32_t kMaxWalk = 255;

uint32_t entry_of(uint32_t id) { return kChainEntries + 16 * id; }
// Codes 0x000-0xCF0 have a head word; others would index past the 208 heads.
bool has_head(int32_t code) { return code >= 0 && (code >> 4) < static_cast<int32_t>(kChainHeadCount); }
// The low four bits of a code are dropped: 0x930 is head 0x93, at byte offset 0x24C.
uint32_t head_of(int32_t code) { return kChainHeads + 4 * static_cast<uint32_t>(code >> 4); }

// The video chains: a registration on 0x900-0x920 lands on 0x930-0x950 and
// the other way round.
int32_t remap(int32_t code) {
  switch (code) {
  case 0x900:
    return 0x930;
  case 0x910:
    return 0x940;
  case 0x920:
    return 0x950;
  case 0x930:
    return 0x900;
  case 0x940:
    return 0x910;
  case 0x950:
    return 0x920;
  default:
    return code;
  }
}

// The Holly source of a chain: its mask register, bit and interrupt-table slot.
struct Source {
  uint32_t mask_register;
  uint32_t bit;
  uint32_t slot;
};

// Must agree with the bit numbering in syChainClx1Handler, which turns status bits back into
// codes. False means that the code has a chain but no Holly source to switch.
bool source_of(int32_t code, Source& s) {
  switch (code >> 8) {
  case 9: {
    const uint32_t n = (code >> 4) & 15;
    // Bits 12-18 of this register belong to the 0xA00 codes, so the codes from 0x9C0 skip them:
    // 0x9C0 is bit 12 + 7 = 19.
    s = {kIml6Nrm, n <= 11 ? n : n + 7, kSlotLevel6};
    return true;
  }
  case 10:
    // These codes are 0x20 apart: 0xA20 gives (0xA20 >> 5) & 7 = 1, so bit 13.
    s = {kIml4Nrm, 12 + ((static_cast<uint32_t>(code) >> 5) & 7), kSlotLevel4};
    return true;
  case 11:
    s = {kIml4Ext, (static_cast<uint32_t>(code) >> 5) & 7, kSlotLevel4};
    return true;
  case 12:
    s = {kIml6Err, (static_cast<uint32_t>(code) >> 4) & 15, kSlotLevel6};
    return true;
  default:
    return false;
  }
}

void enable_source(int32_t code) {
  Source s;
  if (!source_of(code, s))
    return;
  guest::write32(s.mask_register, guest::read32(s.mask_register) | 1u << s.bit);
  // The slot is shared by every source of the level, so writing it again for a second source
  // changes nothing.
  guest::write32(cpu::vbr + s.slot, kChainClx1);
}

// Masks the source again; the level's table slot goes back to the default
// handler once no source of that level is enabled.
void disable_source(int32_t code) {
  Source s;
  if (!source_of(code, s))
    return;
  guest::write32(s.mask_register, guest::read32(s.mask_register) & ~(1u << s.bit));
  const bool level6 = s.slot == kSlotLevel6;
  const uint32_t nrm = level6 ? kIml6Nrm : kIml4Nrm, err = level6 ? kIml6Err : kIml4Err,
                 ext = level6 ? kIml6Ext : kIml4Ext;
  if (guest::read32(nrm) == 0 && guest::read32(err) == 0 && guest::read32(ext) == 0)
    guest::write32(cpu::vbr + s.slot, kDefaultHandler);
}

// Calls the master handler for every set bit of a status word, lowest first.
void serve_bits(uint32_t bits, uint32_t first, uint32_t last, uint32_t base, uint32_t step, uint32_t r5, uint32_t r6,
                uint32_t r7, float fr4, float fr5, float fr6, float fr7) {
  // With first 12, base 0xA00 and step 0x20, bit 14 becomes code 0xA40. The word was read before
  // the first handler ran, so a source raised meanwhile is not served in this pass.
  for (uint32_t i = first; i <= last; ++i)
    if (bits & (1u << i))
      syChainMasterHandler(static_cast<short>(base + step * (i - first)), r5, r6, r7, fr4, fr5, fr6, fr7);
}

} // namespace

uint32_t syChainInit() {
  CARRIED_ENTRY("syChainInit", 0x8C042C88);
  const uint32_t entry = mask_all();
  for (uint32_t i = 0; i < kChainEntryCount; ++i) {
    guest::write8(entry_of(i) + kEntryPriority, 0);
    guest::write8(entry_of(i) + kEntryInUse, 0);
    guest::write16(entry_of(i) + kEntryCode, 0);
  }
  for (uint32_t i = 0; i < kChainHeadCount; ++i)
    guest::write32(kChainHeads + 4 * i, 0);
  restore(entry);
  return carried::result(testing, cpu::sr);
}

// Returns the new entry's identifier, which syChainDeleteHandler takes, or 0 when the code has no
// head or the table is full. All list changes happen with interrupts masked, so an interrupt
// cannot walk a half-written entry.
uint32_t syChainAddHandler(short code, uint32_t handler, uint32_t priority, uint32_t argument) {
  CARRIED_ENTRY("syChainAddHandler", 0x8C042CE0, code, handler, priority, argument);
  const uint32_t entry = mask_all();
  const int32_t chain = remap(code);
  if (!has_head(chain)) {
    say_once("a handler on an event code outside 0x000-0xCF0 is refused");
    diff::own_state();
    restore(entry);
    return carried::result(testing, 0u);
  }
  const uint32_t head = head_of(chain);
  uint32_t before = 0, stop = guest::read32(head);
  // Lower priorities come first and run first. The comparison is strict, so a new entry goes ahead
  // of those with the same priority: adding 5 to 3, 5, 9 puts it right after 3.
  for (uint32_t n = 0; stop != 0 && guest::read8(stop + kEntryPriority) < priority && n < kMaxWalk; ++n) {
    before = stop;
    stop = guest::read32(stop + kEntryNext);
  }
  // Starts at 1 because 0 is the failure answer.
  uint32_t id = 1;
  while (id < kChainEntryCount && guest::read8(entry_of(id) + kEntryInUse) != 0)
    ++id;
  // Checked before any link or mask register is written, so a full table leaves the chain as it
  // was.
  if (id == kChainEntryCount) {
    restore(entry);
    return carried::result(testing, 0u);
  }
  const uint32_t e = entry_of(id);
  // A priority-16 entry takes the head whatever the search found, so entries of lower priority
  // that were registered before it are no longer walked. Entries added after it are linked in
  // front of it.
  if (guest::read32(head) != 0 && priority != 16) {
    guest::write32(before == 0 ? head : before + kEntryNext, e);
  } else {
    if (priority == 16)
      enable_source(chain);
    guest::write32(head, e);
  }
  guest::write32(e + kEntryNext, stop);
  guest::write32(e + kEntryHandler, handler);
  guest::write32(e + kEntryArgument, argument);
  guest::write8(e + kEntryPriority, static_cast<uint8_t>(priority));
  guest::write8(e + kEntryInUse, 1);
  // The remapped code is stored, so deletion uses it directly; remapping it again would lead to
  // the other chain.
  guest::write16(e + kEntryCode, static_cast<uint16_t>(chain));
  restore(entry);
  return carried::result(testing, id);
}

uint32_t syChainMasterHandler(short code, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                              float fr7) {
  CARRIED_ENTRY("syChainMasterHandler", 0x8C042F00, code, r5, r6, r7, fr4, fr5, fr6, fr7);
  if (!has_head(code)) {
    say_once("the master handler was called for an event code outside 0x000-0xCF0");
    return carried::result(testing, 0u);
  }
  // The code is used without remapping: an event at 0x930 runs the handlers registered under
  // 0x900.
  uint32_t e = guest::read32(head_of(code));
  for (uint32_t n = 0; e != 0; ++n) {
    if (n == kMaxWalk) {
      say_once("an interrupt chain runs past 255 entries; the walk stops there");
      diff::own_state();
      break;
    }
    call_with_floats(guest::read32(e + kEntryHandler), guest::read32(e + kEntryArgument), r5, r6, r7, fr4, fr5, fr6,
                     fr7);
    // Read after the call: a handler may delete its own entry.
    e = guest::read32(e + kEntryNext);
  }
  return carried::result(testing, 0u);
}

uint32_t syChainClx1Handler(short event, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                            float fr7) {
  CARRIED_ENTRY("syChainClx1Handler", 0x8C042F26, event, r5, r6, r7, fr4, fr5, fr6, fr7);
  const auto e = static_cast<uint32_t>(event) & 0xFFFF;
  if (e >= 0x360 && e <= 0x36F) {
    // Lowers or raises the mask to the level being served, so interrupts of a higher level can
    // still come in while the handlers run.
    cpu::set_sr(with_mask(cpu::sr, 4));
    const uint32_t nrm = guest::read32(kIstNrm) & guest::read32(kIml4Nrm);
    // The external sources wait their turn: they are looked at only when no enabled normal source
    // from bit 12 up is pending.
    if (nrm >> 12 != 0)
      serve_bits(nrm, 12, 18, 0xA00, 0x20, r5, r6, r7, fr4, fr5, fr6, fr7);
    else
      serve_bits(guest::read32(kIstExt) & guest::read32(kIml4Ext), 0, 3, 0xB00, 0x20, r5, r6, r7, fr4, fr5, fr6, fr7);
  } else if (e >= 0x320 && e <= 0x32F) {
    cpu::set_sr(with_mask(cpu::sr, 6));
    // Errors are served before the normal sources, whose status is read only after the error
    // handlers have returned.
    serve_bits(guest::read32(kIstErr) & guest::read32(kIml6Err), 0, 7, 0xC00, 0x10, r5, r6, r7, fr4, fr5, fr6, fr7);
    const uint32_t m = guest::read32(kIstNrm) & guest::read32(kIml6Nrm);
    serve_bits(m, 0, 11, 0x900, 0x10, r5, r6, r7, fr4, fr5, fr6, fr7);
    serve_bits(m, 19, 21, 0x9C0, 0x10, r5, r6, r7, fr4, fr5, fr6, fr7);
  }
  return carried::result(testing, 0u);
}

void syChainDeleteHandler(uint32_t id) {
  CARRIED_ENTRY("syChainDeleteHandler", 0x8C043098, id);
  if (id == 0 || id >= kChainEntryCount) {
    say_once("a chain identifier outside 1-255 is ignored");
    diff::own_state();
    return;
  }
  const uint32_t entry = mask_all();
  const uint32_t e = entry_of(id);
  if (guest::read8(e + kEntryInUse) == 0) {
    // The exit deletes the clock's and the G2 layer's entries a second time;
    // on the console that makes the freed entry's next a chain head.
    say_once("a chain entry already deleted is deleted again; nothing changes");
    diff::own_state();
    restore(entry);
    return;
  }
  uint32_t before = 0;
  // Entries hold no back link, so the whole table is searched for one in use that points here.
  // Finding none means the entry is a head or is on no chain.
  for (uint32_t i = 1; i < kChainEntryCount && before == 0; ++i)
    if (guest::read32(entry_of(i) + kEntryNext) == e && guest::read8(entry_of(i) + kEntryInUse) == 1)
      before = entry_of(i);
  const int32_t chain = static_cast<int16_t>(guest::read16(e + kEntryCode));
  const uint32_t next = guest::read32(e + kEntryNext);
  bool empty = false;
  if (before != 0) {
    guest::write32(before + kEntryNext, next);
  } else if (has_head(chain) && guest::read32(head_of(chain)) == e) {
    guest::write32(head_of(chain), next);
    empty = next == 0;
  } else {
    // Cut off from its chain by a priority-16 registration: only freed.
    say_once("a chain entry cut off from its chain is freed; the chain is untouched");
    diff::own_state();
    guest::write8(e + kEntryInUse, 0);
    restore(entry);
    return;
  }
  // The freed entry's next word is left alone, because syChainMasterHandler may be running this
  // very handler and reads that word when it returns.
  guest::write8(e + kEntryInUse, 0);
  // Removing a priority-16 entry masks the source even if other handlers remain on the chain.
  if (guest::read8(e + kEntryPriority) == 16 || empty)
    disable_source(chain);
  restore(entry);
}

void syChainFinish() {
  CARRIED_ENTRY("syChainFinish", 0x8C043284);
  const uint32_t entry = mask_all();
  // Holly drops a pending interrupt when a one is written to its status bit, so this clears them
  // all.
  guest::write32(kIstNrm, 0xFFFFFFFF);
  guest::write32(kIstErr, 0xFFFFFFFF);
  // With every mask at zero, each deletion below also finds its level without sources and puts the
  // default handler back.
  for (uint32_t r : {kIml6Nrm, kIml6Err, kIml6Ext, kIml4Nrm, kIml4Err, kIml4Ext, kIml2Nrm, kIml2Err, kIml2Ext})
    guest::write32(r, 0);
  for (uint32_t id = 0; id < kChainEntryCount; ++id)
    if (guest::read8(entry_of(id) + kEntryInUse) != 0)
      syChainDeleteHandler(id);
  for (uint32_t slot : {kSlotLevel6, kSlotLevel4, kSlotLevel2})
    guest::write32(cpu::vbr + slot, kDefaultHandler);
  // Deletion clears just the in-use byte, so priorities and codes are wiped here, as syChainInit
  // does.
  for (uint32_t i = 0; i < kChainEntryCount; ++i) {
    guest::write8(entry_of(i) + kEntryPriority, 0);
    guest::write8(entry_of(i) + kEntryInUse, 0);
    guest::write16(entry_of(i) + kEntryCode, 0);
  }
  for (uint32_t i = 0; i < kChainHeadCount; ++i)
    guest::write32(kChainHeads + 4 * i, 0);
  restore(entry);
}

} // namespace game
