// The game's file reads: the ten disc directories, the whole-file load, the
// one asynchronous read a loader polls frame by frame, and the disc error
// screen that a failed read ends in.
#include <cstdio>
#include <unordered_map>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"
#include "services/bios.h"
#include "services/gdfs.h"

namespace game {

namespace {

using namespace core;

using Handle = gptr<GDS_FS_HANDLE>;
using Table = gptr<GDS_FS_DIRREC_TBL>;

// The directory set-up tables of the program image.
constexpr uint32_t kDirStorage = 0x8C0CF910;
constexpr uint32_t kDirCapacity = 0x8C0CF8C0;
// Directory 0's name is the string at this address itself; kDirNames below is a table of pointers
// for directory 1 onwards, so directory k takes its entry k - 1.
constexpr uint32_t kDirName0 = 0x8C0CF96B;
constexpr uint32_t kDirNames = 0x8C0CF8EC;
// The error screen's texts and placement constants.
constexpr uint32_t kLine1 = 0x8C0D0C5C, kLine2 = 0x8C0D0C7F, kLine3Format = 0x8C0D0CA6;
constexpr uint32_t kPlaceWord0 = 0x8C06F820, kPlaceY = 0x8C06F828, kPlaceWord2 = 0x8C06F830, kPlaceWord3 = 0x8C06F834;
constexpr uint32_t kLineStep = 0x8C06F83C, kLine3Y = 0x8C06F840;

// Rounds up to whole 2048-byte sectors: 1 gives 2048, 2048 stays 2048, 2049 gives 4096, and 0
// stays 0.
uint32_t buffer_size(uint32_t bytes) { return (bytes + 2047) & ~2047u; }

// The size of the file read into each buffer (the buffers are whole
// sectors), for the checks of what the game reads from it.
std::unordered_map<uint32_t, uint32_t>& file_sizes() {
  // Keyed by guest buffer address. No function here removes an entry, so a freed buffer's size
  // stays until a later load gets the same address and overwrites it.
  static std::unordered_map<uint32_t, uint32_t> sizes;
  return sizes;
}
// The same rounding as buffer_size, so a read of this many sectors fills the allocated block
// exactly and cannot run past it.
int32_t sectors(uint32_t bytes) { return static_cast<int32_t>((bytes + 2047) / 2048); }

float read_float(uint32_t address) { return std::bit_cast<float>(guest::read32(address)); }

// The third line's call packer: the format with the screen's text as its one
// argument word, for the game's formatted print at 0x8C06B09C.
void print_error_line(float x, float y, uint32_t format, uint32_t word) {
  const uint32_t words[1] = {word};
  text_printf_bridge(x, y, format, words, 1);
}

} // namespace

void fileDirsOpen() {
  CARRIED_ENTRY("fileDirsOpen", 0x8C06718C);
  for (uint32_t k = 0; k < kFileDirCount; ++k) {
    const Table table = gdFsCreateDirhn(Table(guest::read32(kDirStorage + 4 * k)),
                                        static_cast<int32_t>(guest::read32(kDirCapacity + 4 * k)));
    guest::write32(kFileDirs + 4 * k, table.addr);
    const uint32_t name = k == 0 ? kDirName0 : guest::read32(kDirNames + 4 * (k - 1));
    gdFsLoadDir(gptr<const char>(name), table);
  }
}

void note_loaded_file(uint32_t buffer, uint32_t size) { file_sizes()[buffer] = size; }

uint32_t loaded_file_size(uint32_t buffer) {
  // Uses find rather than the index operator, so asking about an unknown buffer does not add an
  // entry for it.
  const auto it = file_sizes().find(buffer);
  return it == file_sizes().end() ? 0 : it->second;
}

int32_t fileSetDir(uint8_t directory) {
  CARRIED_ENTRY("fileSetDir", 0x8C0671FC, directory);
  // Takes the handle that fileDirsOpen stored, so that must have run first. The index is not
  // checked here: the caller keeps it below kFileDirCount.
  return carried::result(testing, gdFsSetDir(Table(guest::read32(kFileDirs + 4u * directory))));
}

uint32_t fileLoad(uint32_t name, uint32_t size_out) {
  CARRIED_ENTRY("fileLoad", 0x8C0670F4, name, size_out);
  carried::StackFrame frame(280);
  // The library returns the size through a guest pointer, so it needs a word on the guest stack
  // rather than a host variable.
  const uint32_t size_word = frame.top() - 4;
  // No directory table is passed, so the name is looked up in the current directory, the one
  // gdFsSetDir chose last.
  const Handle handle = gdFsOpen(gptr<const char>(name), Table(0));
  if (handle.addr == 0)
    return carried::result(testing, 0u);
  gdFsGetFileSize(handle, gptr<int32_t>(size_word));
  const uint32_t size = guest::read32(size_word);
  // When the allocation fails, the file is still closed below, 0 is returned and size_out is left
  // unwritten, as it is when the open fails.
  const uint32_t buffer = syMalloc(buffer_size(size));
  if (buffer != 0) {
    note_loaded_file(buffer, size);
    // The error screen does not return in a run. When a test double answers it, control goes on to
    // close the file and return the buffer.
    if (gdFsRead(handle, sectors(size), gptr<void>(buffer)) != 0)
      direct<callee::kDiscErrorScreen, &discErrorScreen>(kReadErrorText);
    if (size_out != 0)
      guest::write32(size_out, size);
  }
  gdFsClose(handle);
  return carried::result(testing, buffer);
}

int32_t fileReadStart(uint32_t name) {
  CARRIED_ENTRY("fileReadStart", 0x8C066F7C, name);
  // The handle word doubles as the busy flag: handle, size and buffer each have one word, so a
  // second read is refused with 1 until fileReadEnd or fileReadAbort clears it.
  if (guest::read32(kFileReadHandle) != 0)
    return carried::result(testing, 1);
  const Handle handle = gdFsOpen(gptr<const char>(name), Table(0));
  // Stored before the test, so a failed open leaves 0 here, which means no read is in progress.
  guest::write32(kFileReadHandle, handle.addr);
  if (handle.addr == 0)
    return carried::result(testing, -1);
  gdFsGetFileSize(handle, gptr<int32_t>(kFileReadSize));
  const uint32_t size = guest::read32(kFileReadSize);
  const uint32_t buffer = syMalloc(buffer_size(size));
  guest::write32(kFileReadBuffer, buffer);
  if (buffer != 0) {
    note_loaded_file(buffer, size);
    // This only queues the read. The buffer must stay allocated, and its contents are not ready,
    // until fileReadPoll reports the end.
    gdFsReqRd32(handle, sectors(size), gptr<void>(buffer));
    return carried::result(testing, 0);
  }
  gdFsClose(handle);
  // Without this the closed handle would still count as busy and later starts would be refused.
  guest::write32(kFileReadHandle, 0);
  return carried::result(testing, -1);
}

int32_t fileReadPoll() {
  CARRIED_ENTRY("fileReadPoll", 0x8C067014);
  const uint32_t handle = guest::read32(kFileReadHandle);
  if (handle == 0)
    return carried::result(testing, -1);
  const int32_t status = gdFsGetStat(Handle(handle));
  int32_t result;
  // Folds the library's status into the loader's codes: 1 gives 0, 3 gives 1, 5 and negatives give
  // -1, and 6 or more passes through. No result closes the file, so even after -1 the caller must
  // end or abort the read.
  if (status < 0 || status == 5)
    result = -1;
  else if (status <= 1)
    result = 0;
  else if (status <= 4)
    result = 1;
  else
    result = status;
  return carried::result(testing, result);
}

uint32_t fileReadEnd(uint32_t size_out) {
  CARRIED_ENTRY("fileReadEnd", 0x8C067078, size_out);
  if (size_out != 0)
    guest::write32(size_out, guest::read32(kFileReadSize));
  gdFsClose(Handle(guest::read32(kFileReadHandle)));
  guest::write32(kFileReadHandle, 0);
  // The buffer now belongs to the caller. Its address stays in the global word, but fileReadAbort
  // will not free it, because the handle is already 0.
  return carried::result(testing, guest::read32(kFileReadBuffer));
}

void fileReadAbort() {
  CARRIED_ENTRY("fileReadAbort", 0x8C0670B0);
  const uint32_t handle = guest::read32(kFileReadHandle);
  if (handle == 0)
    return;
  // The transfer is stopped before the buffer is freed; otherwise the drive could go on writing
  // into memory that has a new owner.
  gdFsStopRd(Handle(handle));
  gdFsClose(Handle(handle));
  syFree(gptr<void>(guest::read32(kFileReadBuffer)));
  guest::write32(kFileReadHandle, 0);
}

void discErrorScreen(uint32_t text) {
  CARRIED_ENTRY("discErrorScreen", 0x8C06F738, text);
  carried::StackFrame frame(296);
  // Six words of text placement. The last one is set to 0 once, before the loop; the other five
  // are written again on each pass.
  const uint32_t place = frame.top() - 24;
  guest::write32(frame.top() - 4, 0);
  static bool said = false;
  if (!said)
    std::fprintf(stderr, "game: a disc read failed; the disc error screen stays until the disc tray opens\n");
  said = true;
  for (;;) {
    direct<0x8C011344, &njStartDraw>();
    clipOff();
    // Reloaded on each pass because the second line moves the y word down by kLineStep; without
    // this the text would sink further with each redraw.
    guest::write32(place, guest::read32(kPlaceWord0));
    guest::write32(place + 4, guest::read32(kPlaceY));
    guest::write32(place + 8, guest::read32(kPlaceWord2));
    guest::write32(place + 12, guest::read32(kPlaceWord3));
    guest::write32(place + 16, guest::read32(kPlaceWord3));
    const uint32_t first = carried::call(callee::kTextLineTexture, {10, kLine1});
    textLineDraw(14, gptr<uint32_t>(first), gptr<float>(place), 0);
    guest::write32(place + 4, std::bit_cast<uint32_t>(read_float(place + 4) + read_float(kLineStep)));
    const uint32_t second = carried::call(callee::kTextLineTexture, {10, kLine2});
    textLineDraw(14, gptr<uint32_t>(second), gptr<float>(place), 0);
    direct<0x8C06B09C, &print_error_line>(1.0f, read_float(kLine3Y), kLine3Format, text);
    direct<0x8C011484, &njRender>();
    // Each pass lasts at least five vertical blanks, so the tray is tested about twelve times a
    // second at 60 Hz.
    for (int i = 0; i < 5; ++i)
      direct<0x8C011272, &kmWaitVBlank>();
    // Each pass makes two new text lines, so both are freed within it, and only after the render
    // and the waits.
    textLineFree(gptr<uint32_t>(first));
    textLineFree(gptr<uint32_t>(second));
    // The loop has no other way out, so the screen is redrawn until the tray opens and the program
    // exits.
    if (direct<0x8C04196A, &gdFsIsTrayOpen>() == 1)
      syBtExit();
  }
}

} // namespace game
