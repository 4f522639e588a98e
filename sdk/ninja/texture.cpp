// The texture manager: the manage and system tables, searches by global
// index and bank, entry, linking and release of textures, and the words a
// manage entry carries into the drawing context.
#include <cstdio>
#include <set>

#include "sdk/ninja/native.h"
#include "sdk/ninja/texture.h"

namespace game::ninja {
namespace {

// System records entered with global index -1: the word that marks a free
// record stays -1, so the host keeps them apart.
std::set<uint32_t>& unnamed_records() {
  // This state lives outside guest memory, so whatever empties or frees system records must update
  // it too. A stale address would keep a free record from being reused.
  static std::set<uint32_t> records;
  return records;
}

// The table address is read anew on each call, so a new table takes effect at once; the index is
// not checked.
uint32_t manage_entry(int32_t i) { return rd(kManageTable) + manage::kSize * static_cast<uint32_t>(i); }
uint32_t system_record(int32_t i) { return rd(kSystemTable) + texsys::kSize * static_cast<uint32_t>(i); }

// A negative n works through unsigned wrap-around: adding 0xFFFFFFFF takes one off.
void add(uint32_t word, int32_t n) { wr(word, rd(word) + static_cast<uint32_t>(n)); }

// Whether a system record is free for a new surface.
bool record_free(uint32_t s) { return rds(s + texsys::kGlobalIndex) == -1 && !unnamed_records().contains(s); }

// Whether an in-use manage entry's surface carries the global index.
bool entry_has_index(uint32_t m, int32_t global) {
  // The null test comes first, since a free manage entry has no record to read.
  const uint32_t s = rd(m + manage::kSystem);
  return s != 0 && rds(s + texsys::kGlobalIndex) == global && !unnamed_records().contains(s);
}

// A free manage entry: no bank, no system record, no uses.
void clear_manage(uint32_t m) {
  for (uint32_t w = 0; w < manage::kSize; w += 4)
    wr(m + w, w == manage::kBank ? 0xFFFFFFFF : 0);
}

void say_once(bool& said, const char* text) {
  if (!said) {
    std::fprintf(stderr, "ninja: %s\n", text);
    said = true;
  }
}

} // namespace

void set_texture_error(uint32_t code) { wr(kTextureError, code); }

} // namespace game::ninja

namespace game {
using namespace ninja;

// Expects to start with no live surfaces: the tables are overwritten without freeing anything, and
// the count of systems in use is left alone.
void njInitTextureEx(gptr<uint32_t> manage, int32_t manage_count, gptr<uint32_t> system, int32_t system_count) {
  NINJA_ENTRY("njInitTextureEx", 0x8C014114, manage, manage_count, system, system_count);
  njInitTexManage(manage, manage_count);
  njInitTexSystem(system, system_count);
}

void njInitTexManage(gptr<uint32_t> table, int32_t count) {
  NINJA_ENTRY("njInitTexManage", 0x8C013374, table, count);
  wr(kManageTable, table.addr);
  wr(kManageCount, static_cast<uint32_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    clear_manage(table.addr + manage::kSize * i);
  }
}

void njInitTexSystem(gptr<uint32_t> table, int32_t count) {
  NINJA_ENTRY("njInitTexSystem", 0x8C01339E, table, count);
  wr(kSystemTable, table.addr);
  wr(kSystemCount, static_cast<uint32_t>(count));
  // Records of the old table must not mark those of a new one at the same addresses as taken.
  unnamed_records().clear();
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t s = table.addr + texsys::kSize * i;
    wr(s, 0xFFFFFFFF);
    for (uint32_t w = 4; w <= 36; w += 4)
      wr(s + w, 0);
  }
}

void njInitTextureErrStat() {
  NINJA_ENTRY("njInitTextureErrStat", 0x8C01420C);
  wr(kReleaseFailed, 0xFFFFFFFF);
  wr(kErrStat1, 0xFFFFFFFF);
  wr(kTextureError, 0);
  wr(kErrStat3, 0);
  wr(kErrStat4, 0);
}

void njExitTexture() {
  NINJA_ENTRY("njExitTexture", 0x8C01412C);
  njReleaseTextureAll();
}

// Frees the surfaces whatever their use counts say, then empties both tables. Texture lists are
// not touched, so their entries keep linked bits and addresses of manage entries that are now
// free.
void njReleaseTextureAll() {
  NINJA_ENTRY("njReleaseTextureAll", 0x8C012F00);
  for (int32_t i = 0; i < rds(kSystemCount); ++i) {
    const uint32_t s = system_record(i);
    // Must be tested before the record is overwritten, because an unnamed record has the same -1
    // as a free one.
    if (rds(s + texsys::kGlobalIndex) != -1 || unnamed_records().contains(s))
      kmFreeTexture(s + texsys::kSurface);
    wr(s, 0xFFFFFFFF);
    // Stops before the use count at +36, which njSetTextureManageNum sets to 1 when the record is
    // used again.
    for (uint32_t w = 4; w <= 32; w += 4)
      wr(s + w, 0);
  }
  unnamed_records().clear();
  for (int32_t i = 0; i < rds(kManageCount); ++i) {
    clear_manage(manage_entry(i));
  }
  wr(kSystemsInUse, 0);
  wr(context() + ctx::kCurrentTexture, 0xFFFFFFFF);
}

int32_t njSearchTexManage(int32_t global) {
  NINJA_ENTRY("njSearchTexManage", 0x8C0133D0, global);
  for (int32_t i = 0; i < rds(kManageCount); ++i)
    if (entry_has_index(manage_entry(i), global))
      return carried::result(testing, i);
  return carried::result(testing, int32_t{-1});
}

// A bank of -1 matches the entries whose texture has no palette.
int32_t njSearchTexManageBank(int32_t global, int32_t bank) {
  NINJA_ENTRY("njSearchTexManageBank", 0x8C013470, global, bank);
  for (int32_t i = 0; i < rds(kManageCount); ++i) {
    const uint32_t m = manage_entry(i);
    if (rds(m + manage::kBank) == bank && entry_has_index(m, global))
      return carried::result(testing, i);
  }
  return carried::result(testing, int32_t{-1});
}

// Only finds a free pair and reserves nothing: two calls in a row give the same entry until the
// caller fills in its system word.
int32_t njGetTexManageNum(gptr<uint32_t> manage_out, gptr<uint32_t> system_out) {
  NINJA_ENTRY("njGetTexManageNum", 0x8C013408, manage_out, system_out);
  wr(manage_out.addr, 0);
  int32_t found = -1;
  for (int32_t i = 0; i < rds(kManageCount); ++i) {
    if (rd(manage_entry(i) + manage::kSystem) == 0) {
      wr(manage_out.addr, manage_entry(i));
      found = i;
      break;
    }
  }
  if (found < 0) {
    set_texture_error(7);
    return carried::result(testing, int32_t{-1});
  }
  // A caller that will share an existing surface passes 0 here and needs no free system record.
  if (system_out.addr != 0) {
    wr(system_out.addr, 0);
    bool any = false;
    for (int32_t i = 0; i < rds(kSystemCount); ++i) {
      if (record_free(system_record(i))) {
        wr(system_out.addr, system_record(i));
        any = true;
        break;
      }
    }
    if (!any) {
      set_texture_error(7);
      return carried::result(testing, int32_t{-1});
    }
  }
  return carried::result(testing, found);
}

// Tries to reuse a loaded surface. 1 means that out names an entry whose use is already counted, 0
// that the surface has still to be created, and -1 that a palette variant found no free manage
// entry.
int32_t njSearchTextureManageNum(int32_t global, int32_t bank, uint32_t attr, gptr<int32_t> out) {
  NINJA_ENTRY("njSearchTextureManageNum", 0x8C013DDA, global, bank, attr, out);
  carried::StackFrame frame(296);
  const int32_t i = njSearchTexManage(global);
  // Without a palette the bank does not matter, so any entry with the index will do.
  if (njCheckPaletteType(attr) == 0) {
    wr(out.addr, static_cast<uint32_t>(i));
    if (i < 0)
      return carried::result(testing, int32_t{0});
    const uint32_t e = manage_entry(i);
    add(e + manage::kCount, 1);
    add(rd(e + manage::kSystem) + texsys::kCount, 1);
    return carried::result(testing, int32_t{1});
  }
  if (i < 0) {
    wr(out.addr, 0xFFFFFFFF);
    return carried::result(testing, int32_t{0});
  }
  const int32_t j = njSearchTexManageBank(global, bank);
  if (j >= 0) {
    wr(out.addr, static_cast<uint32_t>(j));
    const uint32_t e = manage_entry(j);
    add(e + manage::kCount, 1);
    add(rd(e + manage::kSystem) + texsys::kCount, 1);
    return carried::result(testing, int32_t{1});
  }
  // The index is loaded but not with this bank, so a new manage entry is set up on the surface of
  // entry i.
  const uint32_t slot = frame.top() - 4;
  const int32_t k = njGetTexManageNum(gptr<uint32_t>(slot), gptr<uint32_t>(0));
  if (k < 0)
    return carried::result(testing, int32_t{-1});
  const uint32_t e = manage_entry(i), n = rd(slot);
  wr(n + manage::kBank, static_cast<uint32_t>(bank));
  wr(n + manage::kSystem, rd(e + manage::kSystem));
  // Reads the link written just above, so the order of these two lines matters.
  add(rd(n + manage::kSystem) + texsys::kCount, 1);
  wr(n + manage::kCount, 1);
  wr(n + manage::kCopied, rd(e + manage::kCopied));
  // Builds the control word from the bank and the record, so both must be in place by now.
  njSetTextureParamEx(gptr<uint32_t>(n));
  wr(out.addr, static_cast<uint32_t>(k));
  return carried::result(testing, int32_t{1});
}

// Creates the surface for a new texture and returns its manage index, or -1. The global index is
// written only after the surface exists, so a failure leaves the system record free.
int32_t njSetTextureManageNum(int32_t global, int32_t bank, gptr<uint32_t> header) {
  NINJA_ENTRY("njSetTextureManageNum", 0x8C013EF8, global, bank, header);
  carried::StackFrame frame(288);
  const uint32_t pm = frame.top() - 4, ps = frame.top() - 8;
  const int32_t k = njGetTexManageNum(gptr<uint32_t>(pm), gptr<uint32_t>(ps));
  if (k < 0)
    return carried::result(testing, int32_t{-1});
  const uint32_t m = rd(pm), s = rd(ps);
  // The link must be there first, because the surface call is given only the manage entry and the
  // header.
  wr(m + manage::kSystem, s);
  if (njGetTexSurfaceEx(gptr<uint32_t>(m), header) != 1) {
    wr(m + manage::kSystem, 0);
    return carried::result(testing, int32_t{-1});
  }
  if (global != -1)
    wr(s + texsys::kGlobalIndex, static_cast<uint32_t>(global));
  else
    unnamed_records().insert(s);
  // Textures without a palette get -1 whatever bank was asked for.
  wr(m + manage::kBank, njCheckPaletteType(rd(header.addr)) == 1 ? static_cast<uint32_t>(bank) : 0xFFFFFFFF);
  njSetTextureParamEx(gptr<uint32_t>(m));
  wr(m + manage::kCount, 1);
  wr(s + texsys::kCount, 1);
  add(kSystemsInUse, 1);
  return carried::result(testing, k);
}

// Returns 1 when a loaded surface is reused, 0 when a new one was created and its data has still
// to be loaded, and -1 on failure. The list entry is linked in the first two cases only.
int32_t njEntryTextureManageNum(gptr<uint32_t> texlist, int32_t n, int32_t global, int32_t bank, gptr<uint32_t> header,
                                gptr<int32_t> out) {
  NINJA_ENTRY("njEntryTextureManageNum", 0x8C01406A, texlist, n, global, bank, header, out);
  const int32_t r = njSearchTextureManageNum(global, bank, rd(header.addr), out);
  if (r == 1) {
    njLinkTexlist(texlist, n, rds(out.addr));
    return carried::result(testing, int32_t{1});
  }
  if (r < 0)
    return carried::result(testing, int32_t{-1});
  const int32_t k = njSetTextureManageNum(global, bank, header);
  wr(out.addr, static_cast<uint32_t>(k));
  if (k < 0)
    return carried::result(testing, int32_t{-1});
  njLinkTexlist(texlist, n, k);
  return carried::result(testing, int32_t{0});
}

// Sets the bit by which njReleaseTexture later recognises the entry. It does not count a use; that
// has been done by whoever found or created entry k.
void njLinkTexlist(gptr<uint32_t> texlist, int32_t n, int32_t k) {
  NINJA_ENTRY("njLinkTexlist", 0x8C013F86, texlist, n, k);
  const uint32_t entry = rd(texlist.addr) + texname::kSize * static_cast<uint32_t>(n);
  wr(entry + texname::kTexAddr, manage_entry(k));
  wr(entry + texname::kAttr, rd(entry + texname::kAttr) | texname::kLinked);
}

// Reads index and bank of a list entry and returns 0 to let the caller go on with them. A palette
// variant is settled here instead: 1 means that it now shares the surface of the entry before it,
// with its use counted.
int32_t njCheckAttrGlobalIndex(gptr<uint32_t> texlist, int32_t n, gptr<int32_t> global_out, gptr<int32_t> bank_out) {
  NINJA_ENTRY("njCheckAttrGlobalIndex", 0x8C012134, texlist, n, global_out, bank_out);
  carried::StackFrame frame(280);
  const uint32_t entry = rd(texlist.addr) + texname::kSize * static_cast<uint32_t>(n);
  const uint32_t attr = rd(entry + texname::kAttr), t = rd(entry + texname::kTexAddr);
  // Entry 0 has nothing before it and is read as a plain entry even with the variant bit.
  if ((attr & texname::kPaletteVariant) && n != 0) {
    wr(bank_out.addr, t >> 26);
    const uint32_t p = rd(entry - texname::kSize + texname::kTexAddr);
    // The previous entry must be linked to an entry of the manage table in use.
    const uint32_t table = rd(kManageTable);
    // The lower bound comes first, since the difference would otherwise wrap. The remainder rules
    // out addresses inside an entry, and the last test rules out an entry that is free.
    const bool linked = p >= table && (p - table) % manage::kSize == 0 &&
                        (p - table) / manage::kSize < rd(kManageCount) && rd(p + manage::kSystem) != 0;
    if (!linked) {
      static bool said = false;
      say_once(said, "a palette variant follows a texture-list entry that is not linked to a texture");
      return carried::result(testing, int32_t{-1});
    }
    const uint32_t ps = rd(p + manage::kSystem);
    wr(global_out.addr, rd(ps + texsys::kGlobalIndex));
    // If the shared surface is unnamed the index is -1 and nothing is found, so each such variant
    // takes a manage entry of its own, even for a repeated bank.
    const int32_t j = njSearchTexManageBank(rds(global_out.addr), rds(bank_out.addr));
    if (j >= 0) {
      const uint32_t e = manage_entry(j);
      wr(entry + texname::kTexAddr, e);
      add(rd(e + manage::kSystem) + texsys::kCount, 1);
      add(e + manage::kCount, 1);
      return carried::result(testing, int32_t{1});
    }
    const uint32_t slot = frame.top() - 4;
    if (njGetTexManageNum(gptr<uint32_t>(slot), gptr<uint32_t>(0)) < 0)
      return carried::result(testing, int32_t{-1});
    const uint32_t m = rd(slot);
    wr(entry + texname::kTexAddr, m);
    wr(m + manage::kBank, rd(bank_out.addr));
    wr(m + manage::kSystem, ps);
    wr(m + manage::kCount, 1);
    add(ps + texsys::kCount, 1);
    wr(m + manage::kCopied, rd(p + manage::kCopied));
    njSetTextureParamEx(gptr<uint32_t>(m));
    return carried::result(testing, int32_t{1});
  }
  if (attr & texname::kGlobalOnly) {
    wr(global_out.addr, t);
    wr(bank_out.addr, 0xFFFFFFFF);
  } else {
    wr(global_out.addr, (attr & texname::kBankAndGlobal) ? (t & 0x03FFFFFF) : 0xFFFFFFFF);
    wr(bank_out.addr, (t >> 26) & 0x3F);
  }
  return carried::result(testing, int32_t{0});
}

// Expects counts that are already lowered. Record and entry are cleared separately, because a
// surface may live on through other banks after this entry has gone.
void njFreeTexManage(gptr<uint32_t> m) {
  NINJA_ENTRY("njFreeTexManage", 0x8C0134A2, m);
  const uint32_t s = rd(m.addr + manage::kSystem);
  if (s != 0 && rds(s + texsys::kCount) <= 0) {
    wr(s + texsys::kGlobalIndex, 0xFFFFFFFF);
    for (uint32_t w = 4; w <= 32; w += 4)
      wr(s + w, 0);
    unnamed_records().erase(s);
    // Calling this again on an entry that still points to a record with count 0 would lower the
    // total twice.
    add(kSystemsInUse, -1);
  }
  if (rds(m.addr + manage::kCount) <= 0) {
    wr(m.addr + manage::kBank, 0xFFFFFFFF);
    wr(m.addr + manage::kTspSize, 0);
    wr(m.addr + manage::kControl, 0);
    wr(m.addr + manage::kSystem, 0);
    wr(m.addr + manage::kCopied, 0);
  }
}

// Takes one use off the entry and one off its surface; -1 means that the entry had no surface.
int32_t njReleaseTextureLN(gptr<uint32_t> m) {
  NINJA_ENTRY("njReleaseTextureLN", 0x8C012F9C, m);
  const uint32_t s = rd(m.addr + manage::kSystem);
  if (s == 0)
    return carried::result(testing, int32_t{-1});
  if (rds(m.addr + manage::kCount) > 0)
    add(m.addr + manage::kCount, -1);
  if (rds(s + texsys::kCount) > 0) {
    add(s + texsys::kCount, -1);
    // The driver frees the surface only on the step from 1 to 0, and before njFreeTexManage wipes
    // the record with the address in it.
    if (rds(s + texsys::kCount) == 0) {
      kmFreeTexture(s + texsys::kSurface);
      wr(context() + ctx::kCurrentTexture, 0xFFFFFFFF);
    }
  }
  njFreeTexManage(m);
  return carried::result(testing, int32_t{1});
}

// Goes on after a failure, so the remaining entries are still released.
int32_t njReleaseTexture(gptr<uint32_t> texlist) {
  NINJA_ENTRY("njReleaseTexture", 0x8C013074, texlist);
  int32_t result = 1;
  for (uint32_t i = 0; i < rd(texlist.addr + 4); ++i) {
    const uint32_t entry = rd(texlist.addr) + texname::kSize * i;
    const uint32_t attr = rd(entry + texname::kAttr);
    if ((attr & texname::kLinked) == 0)
      continue;
    const int32_t r = njReleaseTextureLN(gptr<uint32_t>(rd(entry + texname::kTexAddr)));
    // Only the first entry that failed is noted.
    if (r < 0 && result != -1) {
      wr(kReleaseFailed, i);
      result = -1;
    }
    wr(entry + texname::kAttr, rd(entry + texname::kAttr) & ~texname::kLinked);
    wr(entry + texname::kTexAddr, 0);
  }
  return carried::result(testing, result);
}

// Caches the two words that njSetTextureNumG copies into the context. It must run again whenever
// the bank or the surface of the entry changes.
void njSetTextureParamEx(gptr<uint32_t> m) {
  NINJA_ENTRY("njSetTextureParamEx", 0x8C0131BE, m);
  const uint32_t d = rd(m.addr + manage::kSystem) + texsys::kSurface;
  // Two 3-bit codes, width above height: 64 x 64 gives (3 << 3) | 3 = 27. A side without a code
  // would spill over its 3 bits.
  wr(m.addr + manage::kTspSize, (ConvertUVnum(rd(d + surface::kWidth)) << 3) | ConvertUVnum(rd(d + surface::kHeight)));
  uint32_t c =
      ((rd(d + surface::kFlags) | rd(d + surface::kPixelFormat)) & 0xFF800000) | (rd(d + surface::kAddress) >> 3);
  const uint32_t f = (rd(d + surface::kType) >> 16) >> 8;
  const uint32_t bank = rd(m.addr + manage::kBank);
  // Formats below 5 wrap to large numbers and reach the default. The cases are formats 5, 6, 19
  // and 20, then 7, 8, 21 and 22.
  switch (f - 5) {
  case 0:
  case 1:
  case 14:
  case 15:
    // All six bank bits go to bits 21 to 26; bank 5 adds 0x00A00000.
    c = (c & 0xF81FFFFF) | ((bank & 0x3F) << 21);
    break;
  case 2:
  case 3:
  case 16:
  case 17:
    // Only the upper two bits of the bank count here: bank 0x13 acts as 0x10 and adds 0x02000000.
    c = (c & 0xF81FFFFF) | ((bank & 0x30) << 21);
    break;
  default:
    break;
  }
  wr(m.addr + manage::kControl, c);
}

// Turns a side into its code by trying 8 << 0 to 8 << 7. A side without a code is returned as it
// is, so 48 stays 48.
uint32_t ConvertUVnum(uint32_t n) {
  NINJA_ENTRY("ConvertUVnum", 0x8C013168, n);
  for (uint32_t code = 0; code < 8; ++code)
    if (n == (8u << code))
      return carried::result(testing, code);
  return carried::result(testing, n);
}

int32_t njCheckPaletteType(uint32_t attr) {
  NINJA_ENTRY("njCheckPaletteType", 0x8C01330A, attr);
  const uint32_t f = (attr >> 8) & 0xFF;
  return carried::result(testing, int32_t{(f >= 5 && f <= 8) || (f >= 19 && f <= 22) ? 1 : 0});
}

int32_t njSetTextureNumG(int32_t global) {
  NINJA_ENTRY("njSetTextureNumG", 0x8C013114, global);
  const int32_t i = njSearchTexManage(global);
  if (i < 0)
    return carried::result(testing, int32_t{-1});
  const uint32_t c = context(), m = manage_entry(i);
  // Replaces the six size bits and keeps the rest of the word.
  wr(c + ctx::kTsp, (rd(c + ctx::kTsp) & ~0x3Fu) | (rd(m + manage::kTspSize) & 0x3F));
  wr(c + ctx::kTexture, rd(m + manage::kControl));
  return carried::result(testing, int32_t{1});
}

// Mode 2 gives a stored figure without asking the driver; mode 0 gives the first of the driver's
// two results and other modes the second.
uint32_t njCalcTexture(uint32_t mode) {
  NINJA_ENTRY("njCalcTexture", 0x8C014174, mode);
  if (mode == 2)
    return carried::result(testing, rd(kTextureMemory));
  carried::StackFrame frame(272);
  const uint32_t total = frame.top() - 4, largest = frame.top() - 8;
  kmGetFreeTextureMem(total, largest);
  return carried::result(testing, rd(mode == 0 ? total : largest));
}

} // namespace game
