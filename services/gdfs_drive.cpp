// The GD-ROM library's outer and lower edges: the overlay front ends and their
// tails, the boot-ROM GD calls, the drive command wrappers of the drive
// command table and the decoding of the drive's sub-code.
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/kit/carried.h"
#include "sdk/shinobi/shinobi.h"
#include "services/gdfs_globals.h"
#include "services/gdfs_library.h"

namespace game {

namespace {

using namespace gdfs;

// A front end: the overlay's slot at `offset`, or 0 with no overlay.
int32_t overlay_call(uint32_t offset, std::initializer_list<uint32_t> words) {
  // The pointer is read again on each call, so the front ends start to work as soon as
  // gdFsInit2Ovl has stored it. A caller cannot tell the 0 for a missing overlay from a 0 that the
  // overlay function returned.
  const uint32_t table = guest::read32(kOverlayPointer);
  if (table == 0)
    return 0;
  return static_cast<int32_t>(carried::call(guest::read32(table + offset), words));
}

// A tail takes the table pointer's address from r3, which carries nothing:
// the address would be 0, the start of the boot-ROM area, whose words are no
// table. The read is counted and nothing is called.
int32_t tail(const char* name) {
  const uint32_t pointer = cpu::unknown(name, "in_r3");
  if (pointer == 0)
    return 0;
  // The word found here is itself the call target; no slot offset is added, unlike in
  // overlay_call.
  const uint32_t table = guest::read32(pointer);
  return table == 0 ? 0 : static_cast<int32_t>(carried::call(table, {}));
}

// A boot-ROM GD call: the vector with two words.
int32_t gd_vector(uint32_t r4, uint32_t r5) {
  // The target is read from guest memory at each call, so a replaced vector takes effect at once.
  return static_cast<int32_t>(carried::call(guest::read32(kGdVector), {r4, r5}));
}

// Writes a drive parameter block of words at `address`.
void block(uint32_t address, std::initializer_list<uint32_t> words) {
  // Words go out four bytes apart with no count or end mark, so the caller must have reserved
  // enough room at the address.
  for (uint32_t w : words) {
    guest::write32(address, w);
    address += 4;
  }
}

// Keeps the data cache coherent with what the drive wrote: invalidate, or
// write back and invalidate a range that is not 32-byte aligned.
void cache_sync(uint32_t buffer, uint32_t size) {
  // Invalidating drops whole 32-byte cache lines. With an unaligned start the first line may also
  // hold a neighbour's data that has not reached RAM yet, and writing back first keeps it.
  if ((buffer & 0x1F) != 0)
    syCacheOCBP(gptr<void>(buffer), size);
  else
    syCacheOCBI(gptr<void>(buffer), size);
}

// A command with a parameter block of `words` at entry sp - `at`.
int32_t command(uint32_t frame_size, int32_t cmd, uint32_t at, std::initializer_list<uint32_t> words) {
  // The block sits in a guest stack frame, so it lasts no longer than this call. `at` must cover
  // the block: the callers below pass 16 for two words and 24 for four, which leaves 8 bytes
  // between the block's end and the entry sp.
  carried::StackFrame frame(frame_size);
  const uint32_t params = frame.top() - at;
  block(params, words);
  return gdGdcReqCmd(cmd, params);
}

} // namespace

// --- overlay front ends ---

int32_t gdFsReadW() {
  CARRIED_ENTRY("gdFsReadW", 0x8C0416D0);
  // Slots are given as byte offsets into the table, so 32 picks its ninth word. The front ends
  // below differ just in the offset and in the words they hand on.
  return carried::result(testing, overlay_call(32, {}));
}
int32_t gdFsSetGlobalErr() {
  CARRIED_ENTRY("gdFsSetGlobalErr", 0x8C0416E6);
  return carried::result(testing, overlay_call(28, {}));
}
int32_t gdFsGetGlobalErr() {
  CARRIED_ENTRY("gdFsGetGlobalErr", 0x8C0416FC);
  return carried::result(testing, overlay_call(80, {}));
}
int32_t gdFsCreateHn() {
  CARRIED_ENTRY("gdFsCreateHn", 0x8C04177A);
  return carried::result(testing, overlay_call(60, {}));
}
int32_t gdFsLoadDirFast() {
  CARRIED_ENTRY("gdFsLoadDirFast", 0x8C0417A6);
  return carried::result(testing, overlay_call(40, {}));
}
int32_t gdFsGetDirInfo(gptr<const char> path, gptr<GDS_FS_DIRINFO> info) {
  CARRIED_ENTRY("gdFsGetDirInfo", 0x8C0417D2, path, info);
  // Both pointers go on as plain guest addresses. Nothing is written to `info` here, so with no
  // overlay it keeps its old contents although the result is 0.
  return carried::result(testing, overlay_call(48, {path.addr, info.addr}));
}
int32_t gdFsOpenFast() {
  CARRIED_ENTRY("gdFsOpenFast", 0x8C041800);
  return carried::result(testing, overlay_call(68, {}));
}
int32_t gdFsOpenRange(uint32_t fad, uint32_t sectors) {
  CARRIED_ENTRY("gdFsOpenRange", 0x8C041818, fad, sectors);
  return carried::result(testing, overlay_call(72, {fad, sectors}));
}
int32_t gdFsGetWorkHn() {
  CARRIED_ENTRY("gdFsGetWorkHn", 0x8C041830);
  return carried::result(testing, overlay_call(52, {}));
}
int32_t gdFsGetSysHn() {
  CARRIED_ENTRY("gdFsGetSysHn", 0x8C041846);
  return carried::result(testing, overlay_call(56, {}));
}
int32_t gdFsExecServer() {
  CARRIED_ENTRY("gdFsExecServer", 0x8C04185C);
  return carried::result(testing, overlay_call(76, {}));
}
int32_t gdFsEntryErrFuncAll(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdFsEntryErrFuncAll", 0x8C041872, function, argument);
  // This is the highest slot used here: the overlay table must hold at least 31 words (120 / 4 +
  // 1).
  return carried::result(testing, overlay_call(120, {function, argument}));
}
int32_t gdFsGetToc(uint32_t area, uint32_t buffer) {
  CARRIED_ENTRY("gdFsGetToc", 0x8C041888, area, buffer);
  return carried::result(testing, overlay_call(84, {area, buffer}));
}
int32_t gdFsGetDrvStat() {
  CARRIED_ENTRY("gdFsGetDrvStat", 0x8C0418A0);
  return carried::result(testing, overlay_call(88, {}));
}
int32_t gdFsReqDrvStat() {
  CARRIED_ENTRY("gdFsReqDrvStat", 0x8C0418B8);
  return carried::result(testing, overlay_call(92, {}));
}
int32_t gdFsDaPlay(uint32_t first, uint32_t last, uint32_t repeat) {
  CARRIED_ENTRY("gdFsDaPlay", 0x8C0418D0, first, last, repeat);
  return carried::result(testing, overlay_call(96, {first, last, repeat}));
}
int32_t gdFsDaPlaySct(uint32_t start, uint32_t end, uint32_t repeat) {
  CARRIED_ENTRY("gdFsDaPlaySct", 0x8C0418E8, start, end, repeat);
  return carried::result(testing, overlay_call(100, {start, end, repeat}));
}
int32_t gdFsDaStop() {
  CARRIED_ENTRY("gdFsDaStop", 0x8C041900);
  return carried::result(testing, overlay_call(104, {}));
}
int32_t gdFsDaPause() {
  CARRIED_ENTRY("gdFsDaPause", 0x8C041922);
  return carried::result(testing, overlay_call(108, {}));
}
int32_t gdFsDaRelease(uint32_t parameter) {
  CARRIED_ENTRY("gdFsDaRelease", 0x8C04193A, parameter);
  return carried::result(testing, overlay_call(112, {parameter}));
}
int32_t gdFsDaGetInfo(gptr<GDS_FS_DAINFO> info) {
  CARRIED_ENTRY("gdFsDaGetInfo", 0x8C041952, info);
  return carried::result(testing, overlay_call(116, {info.addr}));
}

// Makes the overlay reachable and then runs its init function. The table must already be in guest
// memory, because its init slot is read straight away. The init function's result is dropped.
void gdFsInit2Ovl(int32_t max_open, uint32_t work_area, int32_t max_dirent, uint32_t dirbuf) {
  CARRIED_ENTRY("gdFsInit2Ovl", 0x8C041714, max_open, work_area, max_dirent, dirbuf);
  // Stored before the init call, so a front end that runs during the init already finds the table.
  guest::write32(kOverlayPointer, kOverlayTable);
  const uint32_t init = guest::read32(kOverlayTable + 12);
  // The incoming float registers carry nothing; each read is counted.
  float f[4];
  unset_floats("gdFsInit2Ovl", f);
  // The table's own address travels as a fifth integer. The SH-4 calling convention has four
  // integer argument registers, so this one belongs on the stack.
  call_with(init,
            {static_cast<uint32_t>(max_open), work_area, static_cast<uint32_t>(max_dirent), dirbuf, kOverlayTable},
            {f[0], f[1], f[2], f[3]});
}

// --- tails ---

#define GDFS_TAIL(fn, address)                                                                                         \
  int32_t fn() {                                                                                                       \
    CARRIED_ENTRY(#fn, address);                                                                                       \
    return carried::result(testing, tail(#fn));                                                                        \
  }
// SH-4 instructions are two bytes long, and each tail's address is two past a front end's:
// 0x8C0416D2 against gdFsReadW at 0x8C0416D0. A tail therefore enters that function after its
// first instruction, with r3 as the caller left it.
GDFS_TAIL(FUN_8c0416d2, 0x8C0416D2)
GDFS_TAIL(FUN_8c0416e8, 0x8C0416E8)
GDFS_TAIL(FUN_8c0416fe, 0x8C0416FE)
GDFS_TAIL(FUN_8c04177c, 0x8C04177C)
GDFS_TAIL(FUN_8c0417a8, 0x8C0417A8)
GDFS_TAIL(FUN_8c041802, 0x8C041802)
GDFS_TAIL(FUN_8c04181a, 0x8C04181A)
GDFS_TAIL(FUN_8c041832, 0x8C041832)
GDFS_TAIL(FUN_8c041848, 0x8C041848)
GDFS_TAIL(FUN_8c04185e, 0x8C04185E)
GDFS_TAIL(FUN_8c041874, 0x8C041874)
GDFS_TAIL(FUN_8c04188a, 0x8C04188A)
GDFS_TAIL(FUN_8c0418a2, 0x8C0418A2)
GDFS_TAIL(FUN_8c0418ba, 0x8C0418BA)
GDFS_TAIL(FUN_8c0418d2, 0x8C0418D2)
GDFS_TAIL(FUN_8c0418ea, 0x8C0418EA)
GDFS_TAIL(FUN_8c041902, 0x8C041902)
GDFS_TAIL(FUN_8c041924, 0x8C041924)
GDFS_TAIL(FUN_8c04193c, 0x8C04193C)
GDFS_TAIL(FUN_8c041954, 0x8C041954)
#undef GDFS_TAIL

// --- boot-ROM GD calls ---

int32_t gdGdcReqCmd(int32_t command_code, uint32_t parameters) {
  CARRIED_ENTRY("gdGdcReqCmd", 0x8C04B5F8, command_code, parameters);
  return carried::result(testing, gd_vector(0, 0));
}
int32_t gdGdcGetCmdStat(int32_t id, uint32_t status) {
  CARRIED_ENTRY("gdGdcGetCmdStat", 0x8C04B60C, id, status);
  return carried::result(testing, gd_vector(0, 1));
}
int32_t gdGdcExecServer() {
  CARRIED_ENTRY("gdGdcExecServer", 0x8C04B620);
  return carried::result(testing, gd_vector(0, 2));
}
int32_t gdGdcInitSystem() {
  CARRIED_ENTRY("gdGdcInitSystem", 0x8C04B634);
  return carried::result(testing, gd_vector(0, 3));
}
int32_t gdGdcGetDrvStat(uint32_t status) {
  CARRIED_ENTRY("gdGdcGetDrvStat", 0x8C04B648, status);
  return carried::result(testing, gd_vector(0, 4));
}
int32_t gdGdcG1DmaEnd(uint32_t function, uint32_t argument) {
  CARRIED_ENTRY("gdGdcG1DmaEnd", 0x8C04B65C, function, argument);
  return carried::result(testing, gd_vector(0, 5));
}
int32_t gdGdcReqDmaTrans(int32_t id, uint32_t parameters) {
  CARRIED_ENTRY("gdGdcReqDmaTrans", 0x8C04B670, id, parameters);
  return carried::result(testing, gd_vector(0, 6));
}
int32_t gdGdcCheckDmaTrans(int32_t id, uint32_t size) {
  CARRIED_ENTRY("gdGdcCheckDmaTrans", 0x8C04B684, id, size);
  return carried::result(testing, gd_vector(0, 7));
}
int32_t gdGdcReadAbort_8c04b698(int32_t id) {
  CARRIED_ENTRY("gdGdcReadAbort_8c04b698", 0x8C04B698, id);
  return carried::result(testing, gd_vector(0, 8));
}
int32_t gdGdcReset_8c04b6ac() {
  CARRIED_ENTRY("gdGdcReset_8c04b6ac", 0x8C04B6AC);
  return carried::result(testing, gd_vector(0, 9));
}
int32_t gdGdcChangeDataType(uint32_t parameters) {
  CARRIED_ENTRY("gdGdcChangeDataType", 0x8C04B6C0, parameters);
  return carried::result(testing, gd_vector(0, 10));
}
int32_t gdBtGdcReInitEntry() {
  CARRIED_ENTRY("gdBtGdcReInitEntry", 0x8C04B6D4);
  // Here r4 is all ones, and r5 counts from 0 again. The value of r4 is what separates this call
  // from gdGdcReqCmd, which also passes r5 as 0.
  return carried::result(testing, gd_vector(0xFFFFFFFF, 0));
}
int32_t gdBtGdcAddDesc() {
  CARRIED_ENTRY("gdBtGdcAddDesc", 0x8C04B6E8);
  return carried::result(testing, gd_vector(0xFFFFFFFF, 1));
}

// --- drive command layer ---

int32_t FUN_8c03f184() {
  CARRIED_ENTRY("FUN_8c03f184", 0x8C03F184);
  // The boot ROM's answer is dropped; callers get 1 whatever it was.
  gdGdcInitSystem();
  return carried::result(testing, 1);
}

int32_t FUN_8c03f192(uint32_t fad, int32_t sectors, uint32_t buffer, int32_t mode) {
  CARRIED_ENTRY("FUN_8c03f192", 0x8C03F192, fad, sectors, buffer, mode);
  // A bad mode is refused before a frame is taken or a command is requested, so -18 means that
  // nothing was started.
  if (mode != 0 && mode != 1)
    return carried::result(testing, -18);
  carried::StackFrame frame(288);
  const uint32_t params = frame.top() - 28;
  // Dropping the top three bits gives the physical address. Mode 0 then moves it to the uncached
  // P2 window, while mode 1 keeps it physical: 0x8C010000 becomes 0xAC010000 or 0x0C010000.
  const uint32_t target = (buffer & 0x1FFFFFFF) | (mode == 0 ? 0xA0000000u : 0);
  block(params, {fad, static_cast<uint32_t>(sectors), target, 0});
  const int32_t id = gdGdcReqCmd(mode == 0 ? 16 : 17, params);
  // An id of 0 means no request, so there is nothing to sync. Addresses from 0xA0000000 to
  // 0xBFFFFFFF bypass the cache and need no sync either. The shift turns sectors into bytes: 3
  // sectors are 6144.
  if (id != 0 && (buffer >> 29) != 5)
    cache_sync(buffer, static_cast<uint32_t>(sectors) << 11);
  return carried::result(testing, id);
}

int32_t FUN_8c03f212(uint32_t a, uint32_t b) {
  CARRIED_ENTRY("FUN_8c03f212", 0x8C03F212, a, b);
  return carried::result(testing, command(272, 28, 16, {a, b}));
}

int32_t FUN_8c03f22e(int32_t id, uint32_t buffer, uint32_t size) {
  CARRIED_ENTRY("FUN_8c03f22e", 0x8C03F22E, id, buffer, size);
  carried::StackFrame frame(280);
  const uint32_t params = frame.top() - 24;
  // The buffer address goes in as given, without the conversion that FUN_8c03f192 makes.
  block(params, {buffer, size});
  const int32_t rc = gdGdcReqDmaTrans(id, params);
  // Success is 0 here, the reverse of the request id in FUN_8c03f192. This test compares four
  // address bits, so 0xA0000000 to 0xAFFFFFFF skips the sync.
  if (rc == 0 && size != 0 && (buffer >> 28) != 0xA)
    cache_sync(buffer, size);
  return carried::result(testing, rc);
}

// Polls a request and turns the boot ROM's answer into the library's own status code. The words at
// `record` change according to the outcome, so a caller must look at the result before it reads
// them.
int32_t FUN_8c03f286(int32_t id, uint32_t record) {
  CARRIED_ENTRY("FUN_8c03f286", 0x8C03F286, id, record);
  carried::StackFrame frame(280);
  const uint32_t status = frame.top() - 24;
  auto word = [&](uint32_t i) { return guest::read32(status + 4 * i); };
  int32_t result = 0;
  // The status call runs before a case is chosen, so `word` reads the block as that call left it.
  switch (gdGdcGetCmdStat(id, status)) {
  // Still in flight: the words at +0 and +8 are refreshed and +4 keeps its old value.
  case 1:
    guest::write32(record, word(2));
    guest::write32(record + 8, word(3));
    result = 4;
    break;
  case 2:
    guest::write32(record, word(2));
    result = 1;
    break;
  // This case and the next report through the result alone and leave the record untouched.
  case 3:
    result = 65;
    break;
  case 4:
    result = 67;
    break;
  case -1: {
    guest::write32(record + 4, word(1));
    // This stays the answer for a drive error that is not listed. Errors 0 to 7 map to -27 minus
    // the number, so 3 gives -30; 11, 16 and 32 have codes of their own, and 8 falls back to -26.
    int32_t code = -26;
    switch (word(0)) {
    case 0:
      code = -27;
      break;
    case 1:
      code = -28;
      break;
    case 2:
      code = -29;
      break;
    case 3:
      code = -30;
      break;
    case 4:
      code = -31;
      break;
    case 5:
      code = -32;
      break;
    case 6:
      code = -33;
      break;
    case 7:
      code = -34;
      break;
    case 11:
      code = -35;
      break;
    case 16:
      code = -36;
      break;
    case 32:
      code = -38;
      break;
    default:
      break;
    }
    // The code replaces the word at +0, which on the other paths holds a value from the status
    // block. Read it back as signed: -30 is stored as 0xFFFFFFE2.
    guest::write32(record, static_cast<uint32_t>(code));
    result = 5;
    break;
  }
  default:
    break;
  }
  return carried::result(testing, result);
}

int32_t gdGdcReadAbort(int32_t id) {
  CARRIED_ENTRY("gdGdcReadAbort", 0x8C03F348, id);
  return carried::result(testing, gdGdcReadAbort_8c04b698(id));
}

int32_t FUN_8c03f34e(uint32_t a) {
  CARRIED_ENTRY("FUN_8c03f34e", 0x8C03F34E, a);
  return carried::result(testing, command(272, 27, 16, {a, 0}));
}

int32_t FUN_8c03f390() {
  CARRIED_ENTRY("FUN_8c03f390", 0x8C03F390);
  // This command has no parameter block, so the address passed is 0 and no frame is needed.
  return carried::result(testing, gdGdcReqCmd(24, 0));
}

int32_t FUN_8c03f3a0(uint32_t status) {
  CARRIED_ENTRY("FUN_8c03f3a0", 0x8C03F3A0, status);
  // The answer is folded to a flag: 1 from the boot ROM gives 0, and anything else, 0 included,
  // gives 1.
  return carried::result(testing, gdGdcGetDrvStat(status) != 1 ? 1 : 0);
}

int32_t FUN_8c03f3bc(int32_t id, uint32_t size) {
  CARRIED_ENTRY("FUN_8c03f3bc", 0x8C03F3BC, id, size);
  return carried::result(testing, gdGdcCheckDmaTrans(id, size));
}

int32_t FUN_8c03f3ca(uint32_t a, uint32_t b, uint32_t c) {
  CARRIED_ENTRY("FUN_8c03f3ca", 0x8C03F3CA, a, b, c);
  return carried::result(testing, command(280, 20, 24, {a, b, c, 0}));
}

int32_t FUN_8c03f3ec(uint32_t a, uint32_t b, uint32_t c) {
  CARRIED_ENTRY("FUN_8c03f3ec", 0x8C03F3EC, a, b, c);
  return carried::result(testing, command(280, 21, 24, {a, b, c, 0}));
}

int32_t FUN_8c03f40e() {
  CARRIED_ENTRY("FUN_8c03f40e", 0x8C03F40E);
  return carried::result(testing, gdGdcReqCmd(22, 0));
}

int32_t FUN_8c03f41e(uint32_t a) {
  CARRIED_ENTRY("FUN_8c03f41e", 0x8C03F41E, a);
  return carried::result(testing, command(272, 23, 16, {a, 0}));
}

int32_t FUN_8c03f43c(uint32_t area, uint32_t buffer) {
  CARRIED_ENTRY("FUN_8c03f43c", 0x8C03F43C, area, buffer);
  return carried::result(testing, command(272, 19, 16, {area, buffer}));
}

int32_t FUN_8c03f458(uint32_t type, uint32_t size, uint32_t buffer) {
  CARRIED_ENTRY("FUN_8c03f458", 0x8C03F458, type, size, buffer);
  return carried::result(testing, command(280, 34, 24, {type, size, buffer, 0}));
}

int32_t FUN_8c03f47a() {
  CARRIED_ENTRY("FUN_8c03f47a", 0x8C03F47A);
  // As in FUN_8c03f184, the boot ROM's answer is dropped and the result is fixed at 1.
  gdGdcExecServer();
  return carried::result(testing, 1);
}

void gdGdcReset() {
  CARRIED_ENTRY("gdGdcReset", 0x8C03F488);
  gdGdcReset_8c04b6ac();
}

int32_t FUN_8c03f48e(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  CARRIED_ENTRY("FUN_8c03f48e", 0x8C03F48E, a, b, c, d);
  return carried::result(testing, command(280, 36, 24, {a, b, c, d}));
}

int32_t FUN_8c03f4ae(uint32_t buffer) {
  CARRIED_ENTRY("FUN_8c03f4ae", 0x8C03F4AE, buffer);
  return carried::result(testing, command(272, 40, 16, {buffer, 0}));
}

// --- sub-code ---

uint32_t FUN_8c03efac(uint32_t crc, uint32_t data, int32_t length) {
  CARRIED_ENTRY("FUN_8c03efac", 0x8C03EFAC, crc, data, length);
  for (int32_t i = 0; i < length; ++i) {
    const uint32_t d = guest::read8(data + static_cast<uint32_t>(i));
    // The entry is sign-extended, so 0x8108 enters the XOR as 0xFFFF8108 and can set the upper
    // half of `crc`. The next round masks those bits away, but the returned value may keep them:
    // compare its low 16 bits alone.
    const auto entry = static_cast<int16_t>(guest::read16(kCrcTable + 2 * ((d ^ (crc >> 8)) & 0xFF)));
    crc = ((crc & 0xFF) << 8) ^ static_cast<uint32_t>(static_cast<int32_t>(entry));
  }
  return carried::result(testing, crc);
}

int32_t FUN_8c03efe6(uint32_t data, uint16_t stored) {
  CARRIED_ENTRY("FUN_8c03efe6", 0x8C03EFE6, data, stored);
  const uint32_t crc = FUN_8c03efac(0, data, 10);
  // The disc stores this CRC inverted, so a good block XORs to all ones: a computed 0x1234 matches
  // a stored 0xEDCB. The cast removes the sign-extended upper half first.
  return carried::result(testing, static_cast<uint16_t>(crc ^ stored) == 0xFFFF ? 0 : -1);
}

uint32_t FUN_8c03f014(uint8_t bcd) {
  CARRIED_ENTRY("FUN_8c03f014", 0x8C03F014, bcd);
  // 0x59 gives 9 + 5 * 10 = 59. The digits are not checked, so a byte that is not BCD still yields
  // a number: 0xFF gives 165.
  return carried::result(testing, (bcd & 0x0Fu) + (uint32_t{bcd} >> 4) * 10);
}

uint32_t FUN_8c03f02e(uint32_t msf) {
  CARRIED_ENTRY("FUN_8c03f02e", 0x8C03F02E, msf);
  const uint32_t m = FUN_8c03f014(guest::read8(msf)), s = FUN_8c03f014(guest::read8(msf + 1)),
                 f = FUN_8c03f014(guest::read8(msf + 2));
  // A second has 75 frames and a minute 4500. The time 00:02:00 gives 150, the FAD of LBA 0, so
  // the result is a FAD and not an LBA.
  return carried::result(testing, m * 4500 + s * 75 + f);
}

// Rebuilds the 12-byte Q channel from raw sub-code, checks it and unpacks the playing position.
// `out` is written after the last check, so a negative result leaves it as it was.
int32_t gdDecSubcode(uint32_t subcode, gptr<GDS_FS_DAINFO> out) {
  CARRIED_ENTRY("gdDecSubcode", kGdDecSubcodeAddress, subcode, out);
  if (guest::read8(subcode) != 0)
    return carried::result(testing, -1);
  // The length is big-endian and must be 100: the 4 header bytes plus 96 raw bytes, which are the
  // 12 * 8 that the loop below reads.
  if (guest::read8(subcode + 3) + 256u * guest::read8(subcode + 2) != 100)
    return carried::result(testing, -2);
  carried::StackFrame frame(312);
  const uint32_t q = frame.top() - 44;
  for (uint32_t k = 0; k < 12; ++k) {
    uint8_t byte = 0;
    // Each raw byte carries one bit of each of the eight sub-code channels, and Q is bit 6. Eight
    // raw bytes make one Q byte, the first supplying its highest bit.
    for (uint32_t j = 0; j < 8; ++j)
      if (guest::read8(subcode + 4 + 8 * k + j) & 0x40)
        byte = static_cast<uint8_t>(byte | 1u << (7 - j));
    guest::write8(q + k, byte);
    // The low nibble of the first Q byte tells how the rest is laid out, and 1 means position
    // data. That byte is complete after the first pass, so a mismatch ends the loop there.
    if ((guest::read8(q) & 0x0F) != 1)
      return carried::result(testing, -5);
  }
  // The last two Q bytes hold the CRC of the ten before them, high byte first.
  const uint16_t stored = static_cast<uint16_t>(guest::read8(q + 10) << 8 | guest::read8(q + 11));
  if (FUN_8c03efe6(q, stored) != 0)
    return carried::result(testing, -3);
  auto bcd = [&](uint32_t i) { return FUN_8c03f014(guest::read8(q + i)); };
  // The order differs from the Q bytes: track, then minutes, seconds and frames within the track,
  // then the absolute position, and the index last.
  guest::write32(out.addr, bcd(1));
  guest::write32(out.addr + 4, bcd(3));
  guest::write32(out.addr + 8, bcd(4));
  guest::write32(out.addr + 12, bcd(5));
  // The FAD needs less than 24 bits, since even bytes of 0xFF give 165 * 4576 = 755040, so the
  // control byte fits above it. A first byte of 0x41 at 00:02:00 gives 0x41000096.
  guest::write32(out.addr + 16, FUN_8c03f02e(q + 7) | uint32_t{guest::read8(q)} << 24);
  guest::write32(out.addr + 20, bcd(2));
  return carried::result(testing, 0);
}

} // namespace game
