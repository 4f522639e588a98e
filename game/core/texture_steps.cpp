// The stepwise texture loader: a texture list loaded a little each frame by a
// state machine whose states the program image's state table names, each
// running until it has to wait for the disc or for a texture transfer.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/core/textures.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "services/gdfs.h"

namespace game {

namespace {

using namespace core;
using Handle = gptr<GDS_FS_HANDLE>;

// The loader's words in the program image's data.
constexpr uint32_t kContinue = 0x8C0CF7E4;
// The value go_on copies into kContinue. textureLoadStep sets it to 1 at the start of each entry.
constexpr uint32_t kGoOn = 0x8C0CF7E8;
// Holds -1 while the entry has no global index of its own.
constexpr uint32_t kEntryGidx = 0x8C0CF7EC;
constexpr uint32_t kEntryBank = 0x8C0CF7F0;
constexpr uint32_t kStateTable = 0x8C0CF7F4;
constexpr uint32_t kExtension = 0x8C0CF81C;
constexpr uint32_t kPrivateGidx = 0x8C0CCDB0;

// States 1 to 9 have functions. 0 means idle, and textureLoadStep starts a new entry from it.
constexpr uint32_t kStateCount = 10;
// The most states one call runs: more is a loop of states that never waits.
constexpr uint32_t kStatesPerCall = 16;
// Both limits count polls and not time, so how long they last depends on how often the caller
// steps.
constexpr int32_t kBusyReadLimit = 1000;
constexpr int32_t kTransferLimit = 10;

uint32_t rd(uint32_t a) { return guest::read32(a); }
int32_t rds(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
void wr(uint32_t a, uint32_t v) { guest::write32(a, v); }
void wrs(uint32_t a, int32_t v) { guest::write32(a, static_cast<uint32_t>(v)); }

// Sets the next state and lets the current call run it at once. A state that must wait for a later
// call uses stop() instead.
void go_on(uint32_t state) {
  wr(kStepState, state);
  wr(kContinue, rd(kGoOn));
}
void stop() { wr(kContinue, rd(kStepStopValue)); }

// An entry in memory has no file to close. Clearing the handle keeps a later call from closing the
// same file twice.
void close_file() {
  if (rd(kStepMemory) == 0 && rd(kStepHandle) != 0) {
    gdFsClose(Handle(rd(kStepHandle)));
    wr(kStepHandle, 0);
  }
}

int32_t entry_done() {
  close_file();
  wr(kStepState, 0);
  stop();
  return 1;
}

// Ends the entry from whatever state it is in: the file is closed, the failing index kept and the
// loader made idle, so the next call starts afresh. The -1 is the state's own result.
int32_t fail(int32_t code) {
  close_file();
  wr(ninja::kReleaseFailed, rd(kStepIndex));
  stop();
  wr(kStepState, 0);
  texture_error(code);
  return -1;
}

int32_t fail_read() {
  // The error is read from the handle before fail() closes the file and clears the word.
  read_error(rd(kStepHandle));
  return fail(5);
}

// Gives back the manage number that state 7 obtained, so it is called only from states 8 and 9.
void release() { release_entry(rd(kStepList), rds(kStepIndex), rds(kStepManage)); }

// The entry's global index when it brings none: the file's, else the next
// private one.
void settle_gidx(int32_t from_data) {
  // An index the entry brought wins over the file's.
  if (rds(kEntryGidx) != -1)
    return;
  if (from_data != -1) {
    wrs(kEntryGidx, from_data);
    return;
  }
  wr(kEntryGidx, rd(kPrivateGidx));
  // Private indexes count down, so after -100 the next entry without an index gets -101.
  wrs(kPrivateGidx, rds(kPrivateGidx) - 1);
}

} // namespace

// Returns 0 while entries remain, 1 when the last is loaded and -1 on failure. The position is
// kept between calls, so the caller passes the same list until it gets 1 or -1.
int32_t textureListLoadStep(uint32_t list) {
  CARRIED_ENTRY("textureListLoadStep", 0x8C065428, list);
  const int32_t position = rds(kStepPosition);
  const int32_t r = textureLoadStep(list, position);
  wrs(kStepResult, r);
  if (r == 1) {
    // With two entries, position 0 is below 1, so the loader moves on and reports 0. At position 1
    // the list is finished.
    if (static_cast<uint32_t>(position) < rd(list + 4) - 1) {
      wrs(kStepPosition, position + 1);
      return carried::result(testing, 0);
    }
    wr(kStepPosition, 0);
    return carried::result(testing, 1);
  }
  // After a failure the next call begins again at the first entry.
  if (r == -1)
    wr(kStepPosition, 0);
  return carried::result(testing, r);
}

int32_t textureLoadStep(uint32_t list, int32_t index) {
  CARRIED_ENTRY("textureLoadStep", 0x8C065488, list, index);
  // List and index are taken in only when an entry starts. While one is under way, the states work
  // from the stored copies.
  if (rd(kStepState) == 0) {
    njInitTextureErrStat();
    wr(kStepEntry, texture_entry(list, index));
    wr(kGoOn, 1);
    wr(kStepState, 1);
    wr(kStepList, list);
    wrs(kStepIndex, index);
  }
  int32_t r = 0;
  uint32_t run = 0;
  do {
    const uint32_t state = rd(kStepState);
    // The state number is checked before it indexes the table. The run count stops states that
    // lead to each other without ever waiting.
    if (state == 0 || state >= kStateCount || ++run > kStatesPerCall)
      return carried::result(testing, fail(1));
    const uint32_t function = rd(kStateTable + 4 * state);
    wr(kStepFunction, function);
    r = static_cast<int32_t>(carried::call(function, {}));
  } while (rd(kContinue) != 0);
  return carried::result(testing, r);
}

int32_t textureStepCheck() {
  CARRIED_ENTRY("textureStepCheck", 0x8C065508);
  const int32_t r = njCheckAttrGlobalIndex(gptr<uint32_t>(rd(kStepList)), rds(kStepIndex), gptr<int32_t>(kEntryGidx),
                                           gptr<int32_t>(kEntryBank));
  if (r == -1)
    return carried::result(testing, fail(7));
  // The entry needs no data, so it counts as done before a file is opened.
  if (r == 1) {
    wr(kStepState, 0);
    stop();
    return carried::result(testing, 1);
  }
  // This attribute bit marks a texture already in memory. It skips the file states and goes
  // straight to state 6.
  const bool memory = (rd(rd(kStepEntry) + kTexNameAttr) & 0x40000000u) != 0;
  wr(kStepMemory, memory ? 1 : 0);
  go_on(memory ? 6 : 2);
  return carried::result(testing, 0);
}

int32_t textureStepOpen() {
  CARRIED_ENTRY("textureStepOpen", 0x8C0655B8);
  carried::StackFrame frame(320);
  const uint32_t name = frame.top() - 64;
  njCheckFileName(gptr<char>(name), gptr<char>(rd(rd(kStepEntry) + kTexNameName)), gptr<char>(kExtension));
  const Handle handle = gdFsOpen(gptr<const char>(name), gptr<GDS_FS_DIRREC_TBL>(0));
  wr(kStepHandle, handle.addr);
  if (handle.addr == 0)
    return carried::result(testing, fail(2));
  gdFsGetFileSctSize(handle, gptr<int32_t>(kStepFileSectors));
  textureBufferGet(kStepBuffer, kStepBufferSize);
  // Division drops a partial sector, so 4,095 bytes count as one sector.
  wrs(kStepBufferSectors, rds(kStepBufferSize) / 2048);
  if (rds(kStepBufferSectors) <= 0) // a buffer of no whole sector would never read
    return carried::result(testing, fail(7));
  wr(kStepSectorsLeft, rd(kStepFileSectors));
  // Zero uploaded bytes also marks the first piece, the one whose header must still be read.
  wr(kStepUploaded, 0);
  go_on(3);
  return carried::result(testing, 0);
}

int32_t textureStepRead() {
  CARRIED_ENTRY("textureStepRead", 0x8C065694);
  // The header state moves this pointer past the file's heads, so it is set back to the buffer's
  // start for each read.
  wr(kStepPieceData, rd(kStepBuffer));
  const int32_t left = rds(kStepSectorsLeft), most = rds(kStepBufferSectors);
  const int32_t sectors = left < most ? left : most;
  if (gdFsReqRd32(Handle(rd(kStepHandle)), sectors, gptr<void>(rd(kStepBuffer))) < 0)
    return carried::result(testing, fail_read());
  // The sectors are taken off when the read is requested. A file of 600 with a buffer of 256 goes
  // 600, 344, 88, 0.
  wrs(kStepSectorsLeft, left - sectors);
  wrs(kStepPieceBytes, sectors * 2048);
  wr(kStepBusyPolls, 0);
  go_on(4);
  return carried::result(testing, 0);
}

int32_t textureStepWaitRead() {
  CARRIED_ENTRY("textureStepWaitRead", 0x8C06577C);
  const int32_t s = gdFsGetStat(Handle(rd(kStepHandle)));
  if (s == 1) {
    // Only the first piece begins with a header and needs an entry. Later ones go straight to the
    // upload.
    go_on(rd(kStepUploaded) != 0 ? 8 : 5);
    return carried::result(testing, 0);
  }
  if (s == 5 || s < 0)
    return carried::result(testing, fail_read());
  // Busy (0, 2 to 4, and any status above 5).
  wrs(kStepBusyPolls, rds(kStepBusyPolls) + 1);
  if (rds(kStepBusyPolls) > kBusyReadLimit)
    return carried::result(testing, fail_read());
  // The state stays at 4, so the next call polls the same read again.
  stop();
  return carried::result(testing, 0);
}

int32_t textureStepFileHeader() {
  CARRIED_ENTRY("textureStepFileHeader", 0x8C0658BC);
  carried::StackFrame frame(272);
  const uint32_t file_gidx = frame.top() - 4;
  const uint32_t piece = rd(kStepPieceData);
  const uint32_t data = njLoadPvrHeader(gptr<uint32_t>(kStepHeader), gptr<int32_t>(file_gidx), gptr<uint32_t>(piece));
  if (data == 0)
    return carried::result(testing, fail(4));
  // The heads are not texels. A piece of 6,144 bytes with a 16-byte PVRT head leaves 6,128 to
  // upload.
  wrs(kStepPieceBytes, rds(kStepPieceBytes) - static_cast<int32_t>(data - piece));
  settle_gidx(rds(file_gidx));
  wr(kStepPieceData, data);
  go_on(7);
  return carried::result(testing, 0);
}

int32_t textureStepMemoryHeader() {
  CARRIED_ENTRY("textureStepMemoryHeader", 0x8C06597C);
  carried::StackFrame frame(272);
  const uint32_t mem_gidx = frame.top() - 4;
  const uint32_t name = rd(rd(kStepEntry) + kTexNameName);
  uint32_t data = njLoadPvrHeader(gptr<uint32_t>(kStepHeader), gptr<int32_t>(mem_gidx), gptr<uint32_t>(name));
  // If the name word does not point at PVR data, it may point at a record whose first word does.
  if (data == 0)
    data = njLoadPvrHeader(gptr<uint32_t>(kStepHeader), gptr<int32_t>(mem_gidx), gptr<uint32_t>(rd(name)));
  if (data == 0) {
    // Failing that too, the record itself describes the texture, and the header is built from its
    // fields. It has no global index, so -1 is stored and a private one follows.
    wr(kStepHeader, rd(name + 4));
    guest::write16(kStepHeader + 4, guest::read16(name + 16));
    guest::write16(kStepHeader + 6, guest::read16(name + 20));
    data = rd(name);
    wr(mem_gidx, 0xFFFFFFFF);
  }
  settle_gidx(rds(mem_gidx));
  // With no sectors left, the transfer wait ends the entry after this single piece.
  wr(kStepSectorsLeft, 0);
  wr(kStepUploaded, 0);
  wr(kStepPieceData, data);
  wr(kStepPieceBytes, carried::call(kCalcTextureSize2, {kStepHeader}));
  go_on(7);
  return carried::result(testing, 0);
}

int32_t textureStepEntry() {
  CARRIED_ENTRY("textureStepEntry", 0x8C065A48);
  const int32_t r =
      njEntryTextureManageNum(gptr<uint32_t>(rd(kStepList)), rds(kStepIndex), rds(kEntryGidx), rds(kEntryBank),
                              gptr<uint32_t>(kStepHeader), gptr<int32_t>(kStepManage));
  // Result 1 finishes the entry with no upload, and 0 goes on with the manage number just stored
  // in kStepManage.
  if (r == 1)
    return carried::result(testing, entry_done());
  if (r != 0)
    return carried::result(testing, fail(4));
  go_on(8);
  return carried::result(testing, 0);
}

int32_t textureStepUpload() {
  CARRIED_ENTRY("textureStepUpload", 0x8C065B20);
  const uint32_t system = rd(rd(ninja::kManageTable) + 24u * rd(kStepManage) + 12);
  if (njLoadTexturePart(gptr<uint32_t>(system + 4), rd(kStepPieceData), rd(kStepUploaded), rd(kStepPieceBytes)) ==
      0xFFFFFFFF) {
    release();
    return carried::result(testing, fail(8));
  }
  // The running total is the offset of the next piece, so it must grow by exactly what was handed
  // over.
  wr(kStepUploaded, rd(kStepUploaded) + rd(kStepPieceBytes));
  wr(kStepTransferPolls, 0);
  go_on(9);
  return carried::result(testing, 0);
}

int32_t textureStepWaitDma() {
  CARRIED_ENTRY("textureStepWaitDma", 0x8C065C38);
  // Called first because every path here ends the current call, whether the transfer is done or
  // not.
  stop();
  if (njLoadTextureFinishDMA() == 1) {
    wr(kStepTransferPolls, 0);
    if (rds(kStepSectorsLeft) <= 0)
      return carried::result(testing, entry_done());
    // The state is set directly, since go_on would start the next read within this call.
    wr(kStepState, 3);
    return carried::result(testing, 0);
  }
  wrs(kStepTransferPolls, rds(kStepTransferPolls) + 1);
  // Ten unfinished polls are accepted. The eleventh gives the manage number back and fails the
  // entry.
  if (rds(kStepTransferPolls) <= kTransferLimit)
    return carried::result(testing, 0);
  release();
  return carried::result(testing, fail(1));
}

int32_t textureLoadStop() {
  CARRIED_ENTRY("textureLoadStop", 0x8C065D44);
  njInitTextureErrStat();
  wr(kStepPosition, 0);
  const uint32_t state = rd(kStepState);
  wr(kStepState, 0);
  // From the open on, a file-kind entry holds its file: its read is stopped
  // and the file closed (in any of those states, not only the transfer wait).
  const bool holds_file = state >= 3 && state <= 9 && rd(kStepMemory) == 0 && rd(kStepHandle) != 0;
  if (!holds_file)
    return carried::result(testing, 1);
  const Handle handle(rd(kStepHandle));
  // The read is stopped before its handle is closed. The file is closed even if the stop fails,
  // and that result is then kept in kErrStat4 beside code 1.
  const int32_t r = gdFsStopRd(handle);
  gdFsClose(handle);
  wr(kStepHandle, 0);
  if (r != 0) {
    wr(ninja::kReleaseFailed, rd(kStepIndex));
    texture_error(1);
    wrs(ninja::kErrStat4, r);
    return carried::result(testing, -1);
  }
  return carried::result(testing, 1);
}

} // namespace game
