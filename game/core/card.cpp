// The save block on the memory card: one backup file on drive 0, written and
// read as a start and a done call, and the two message screens of the
// autosave.
#include <bit>
#include <cstdio>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "runtime/guest.h"
#include "sdk/backup/backup.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace core;

// Must stay equal to the address in the CARRIED_ENTRY of cardInitCallback: buInit receives the
// callback as this guest address, not as a C++ pointer.
constexpr uint32_t kCardInitCallback = 0x8C06E8C8;
// The message screens.
constexpr uint32_t kMessagePlaces = 0x8C0D0AE8; // 12 bytes per screen orientation
constexpr uint32_t kAutosaveText = 0x8C0D0B00;
constexpr uint32_t kFailedLines[3] = {0x8C0D0B0D, 0x8C0D0B2A, 0x8C0D0B57};
constexpr uint32_t kFailedLastText = 0x8C0D0B76;
// Guest addresses of words, not values: autosaveFailedDraw copies them into a five-word place
// record, using kPlaceWord3 for both the fourth and the fifth word.
constexpr uint32_t kPlaceWord0 = 0x8C06EC64, kPlaceY = 0x8C06EC6C, kPlaceWord2 = 0x8C06EC74, kPlaceWord3 = 0x8C06EC78;
constexpr uint32_t kLineStep = 0x8C06EC80;

// The header record's fields.
constexpr uint32_t kHeaderSize = 96;
// saveImageMake stores the block's address and size at these offsets; saveReadDone reads the same
// two back from the header that buAnalyzeBackupFileImage fills in.
constexpr uint32_t kHeaderData = 88, kHeaderDataSize = 92;

// The checksum word the block held before the write in progress stored a new
// one: put back when the write fails, so that the next autosave still writes.
struct PendingSum {
  // True only from the moment saveWrite replaces the checksum word until the outcome of that write
  // is known.
  bool held = false;
  uint32_t old = 0;
};
PendingSum g_pending_sum;
// The size in bytes of the file image being read.
uint32_t g_image_bytes = 0;

// Does nothing when no sum is held, so a failure path may call it even if no write was started.
void restore_sum() {
  if (g_pending_sum.held)
    guest::write32(kSaveBlock + kSaveSumWord, g_pending_sum.old);
  g_pending_sum.held = false;
}

// The caller owns the flag, so each message with its own static flag is printed at most once per
// run.
void say_once(bool& said, const char* text) {
  if (!said)
    std::fprintf(stderr, "saves: %s\n", text);
  said = true;
}

// Whether the block at `data` begins with the game's identification text.
bool is_game_block(uint32_t data) {
  for (uint32_t i = 0; i < kSaveBlockSize; ++i) {
    const uint8_t want = guest::read8(kSaveIdText + i);
    if (guest::read8(data + i) != want)
      return false;
    // Reached only after the zero byte itself matched, so a block whose text merely starts with
    // the identification text and runs on is refused.
    if (want == 0)
      return true;
  }
  return true;
}

bool in(uint8_t v, uint8_t low, uint8_t high) { return v >= low && v <= high; }

// Bytes of a block taken from a card file that no option or ranking can hold
// take their defaults; whether any did.
bool settle_out_of_range() {
  // Indexed by block offset minus 16: offset 22 takes entry 6, which is 3 and lies inside its
  // allowed range of 1 to 5. Entries 16 to 19 go unused, because offsets 32 to 35 are skipped
  // below. A changed range needs a default that still passes it.
  static constexpr uint8_t kDefaults[24] = {1, 0, 0, 1, 1, 3, 3, 2, 0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 3, 0};
  bool changed = false;
  auto settle = [&](uint32_t offset, bool good, uint8_t fallback) {
    if (!good) {
      guest::write8(kSaveBlock + offset, fallback);
      changed = true;
    }
  };
  for (uint32_t o = 16; o <= 39; ++o) {
    const uint8_t v = guest::read8(kSaveBlock + o);
    bool good = true;
    if (o <= 20 || o == 30 || o == 31 || o == 36 || o == 37 || o == 39)
      good = v <= 1;
    else if (o == 21 || o == 23)
      good = v <= 3;
    else if (o == 22)
      good = in(v, 1, 5);
    else if (o >= 24 && o <= 29)
      good = v <= 6;
    else if (o == 38)
      good = in(v, 3, 9) || v == 255;
    else
      continue;
    settle(o, good, kDefaults[o - 16]);
  }
  for (uint32_t o = 40; o <= 42; ++o)
    settle(o, in(guest::read8(kSaveBlock + o), 1, 5), 1);
  // The rankings are 4 groups of 12 tables of 20 entries, 16 bytes each, so a table takes 320
  // bytes and a group 3840. For d = 1, t = 2, k = 3 the entry starts 3840 + 640 + 48 = 4528 bytes
  // into the rankings.
  for (uint32_t d = 0; d < 4; ++d)
    for (uint32_t t = 0; t < 12; ++t)
      for (uint32_t k = 0; k < 20; ++k) {
        const uint32_t e = kSaveRankings + 3840 * d + 320 * t + 16 * k;
        auto byte = [&](uint32_t i) { return guest::read8(kSaveBlock + e + i); };
        settle(e + 4, byte(4) <= 1, 0);
        settle(e + 5, in(byte(5), 1, 5), 3);
        settle(e + 6, byte(6) <= 3, 2);
        settle(e + 7, byte(7) <= 1, 0);
        // 255 is accepted beside 0 to 5, and it is also the fallback, except in tables 0 and 6 of
        // each group, which fall back to 0.
        settle(e + 12, byte(12) <= 5 || byte(12) == 255, t == 0 || t == 6 ? 0 : 255);
      }
  return changed;
}

// Three text lines and the fixed message of the failed autosave.
void text_line(uint32_t text, uint32_t place, uint32_t& texture) {
  // The texture's guest address goes back to the caller, who has to free it with textLineFree once
  // the line is no longer drawn.
  texture = carried::call(callee::kTextLineTexture, {10, text});
  textLineDraw(14, gptr<uint32_t>(texture), gptr<float>(place), 0);
}

} // namespace

void cardInitCallback() { CARRIED_ENTRY("cardInitCallback", 0x8C06E8C8); }

int32_t cardInit() {
  CARRIED_ENTRY("cardInit", 0x8C06E8CC);
  return carried::result(testing, buInit(15, 1, gptr<void>(kCardWork), kCardInitCallback));
}

// Builds the file image in a fresh heap block and returns its size in 512-byte blocks, or -1. On
// failure the image may still be allocated, so the caller runs saveImageFree in either case.
int32_t saveImageMake() {
  CARRIED_ENTRY("saveImageMake", 0x8C06E5BC);
  const uint32_t h = kSaveHeader;
  // Clearing first leaves zeros behind the two comments and in every byte not set below.
  memset(gptr<unsigned char>(h), 0, kHeaderSize);
  stringCopy(gptr<char>(h), gptr<char>(kSaveCardComment));
  stringCopy(gptr<char>(h + 18), gptr<char>(kSaveManagerComment));
  memcpy(gptr<void>(h + 52), gptr<void>(kSaveAppName), 16);
  guest::write32(h + 68, kSaveIconPalette);
  guest::write32(h + 72, kSaveIcons);
  guest::write16(h + 76, 3);
  guest::write16(h + 78, 1);
  guest::write32(h + 80, 0);
  guest::write32(h + 84, 0);
  guest::write32(h + kHeaderData, kSaveBlock);
  guest::write32(h + kHeaderDataSize, kSaveBlockSize);
  // The 3 is the icon count also stored at offset 76 of the header; the two have to change
  // together, or the computed size no longer fits the image.
  const int32_t blocks = buCalcBackupFileSize(3, 0, kSaveBlockSize);
  // A zero or negative block count becomes 0 bytes, which skips the allocation and ends in the -1
  // return; 10 blocks would give 5120 bytes.
  const uint32_t bytes = blocks > 0 ? 512u * static_cast<uint32_t>(blocks) : 0;
  const uint32_t image = bytes != 0 ? syMalloc(bytes) : 0;
  guest::write32(kSaveImage, image);
  if (image == 0)
    return carried::result(testing, -1);
  memset(gptr<unsigned char>(image), 0, bytes);
  g_image_bytes = bytes;
  const int32_t made = buMakeBackupFileImage(gptr<void>(image), gptr<const void>(h));
  return carried::result(testing, made < 0 ? -1 : made);
}

// Clears the pointer and the size after freeing, so a second call finds nothing to free.
void saveImageFree() {
  CARRIED_ENTRY("saveImageFree", 0x8C06E598);
  if (const uint32_t image = guest::read32(kSaveImage); image != 0)
    syFree(gptr<void>(image));
  guest::write32(kSaveImage, 0);
  g_image_bytes = 0;
}

// Returns 1 when a write was started, 0 when the checksum is unchanged and `force` is 0, and -1 on
// failure. After a 1, saveWriteDone has to follow: it settles the pending sum, frees the image and
// sets kQuitAllowed again.
int32_t saveWrite(uint8_t force) {
  CARRIED_ENTRY("saveWrite", 0x8C06E6F8, force);
  carried::StackFrame frame(280);
  const uint32_t date = frame.top() - 16;
  const int32_t blocks = saveImageMake();
  if (blocks < 0) {
    saveImageFree();
    return carried::result(testing, -1);
  }
  const uint32_t sum = saveCalcSum();
  const uint32_t sum_word = kSaveBlock + kSaveSumWord;
  if (force == 0 && sum == guest::read32(sum_word)) {
    saveImageFree();
    return carried::result(testing, 0);
  }
  // The old sum has to be saved before the next line overwrites it, or restore_sum would have
  // nothing to put back.
  g_pending_sum = {true, guest::read32(sum_word)};
  guest::write32(sum_word, sum);
  syRtcGetDate(gptr<_SYS_RTC_DATE>(date));
  if (buSaveFile(0, gptr<char>(kSaveFileName), gptr<const void>(guest::read32(kSaveImage)),
                 static_cast<uint32_t>(blocks), gptr<void>(date), 0) != 0) {
    restore_sum();
    saveImageFree();
    return carried::result(testing, -1);
  }
  // Also marks a write as in progress: saveWriteDone takes a nonzero value here as a failure.
  guest::write32(kQuitAllowed, 0);
  direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{0}, uint8_t{2});
  return carried::result(testing, 1);
}

int32_t saveWriteDone() {
  CARRIED_ENTRY("saveWriteDone", 0x8C06E6AC);
  int32_t result = 0;
  // No write runs (the start failed or was never made): nothing succeeded.
  if (guest::read32(kQuitAllowed) != 0 || buGetLastError(0) != 0) {
    restore_sum();
    direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{0}, uint8_t{5});
    result = -1;
  } else {
    // The new sum stands from here on, so an unforced saveWrite with unchanged data returns 0.
    g_pending_sum.held = false;
    direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{0}, uint8_t{4});
  }
  // The image has to outlive the write, which buSaveFile was given its address for; that is why it
  // is freed here and not in saveWrite.
  saveImageFree();
  guest::write32(kQuitAllowed, 1);
  return carried::result(testing, result);
}

// Starts the read and leaves the image allocated for saveReadDone, which checks, copies and frees
// it. The save block is not touched yet.
int32_t saveRead() {
  CARRIED_ENTRY("saveRead", 0x8C06E83C);
  if (buIsReady(0) == 0)
    return carried::result(testing, -1);
  const int32_t blocks = buGetFileSize(0, gptr<char>(kSaveFileName));
  if (blocks <= 0)
    return carried::result(testing, -1);
  const uint32_t bytes = 512u * static_cast<uint32_t>(blocks);
  const uint32_t image = syMalloc(bytes);
  guest::write32(kSaveImage, image);
  if (image == 0)
    return carried::result(testing, -1);
  // saveReadDone measures the data pointer against this size, so it has to match the allocation.
  g_image_bytes = bytes;
  if (buLoadFile(0, gptr<char>(kSaveFileName), gptr<void>(image), static_cast<uint32_t>(blocks)) != 0) {
    saveImageFree();
    return carried::result(testing, -1);
  }
  direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{0}, uint8_t{3});
  return carried::result(testing, 0);
}

int32_t saveReadDone() {
  CARRIED_ENTRY("saveReadDone", 0x8C06E798);
  carried::StackFrame frame(360);
  const uint32_t header = frame.top() - kHeaderSize;
  const uint32_t image = guest::read32(kSaveImage);
  // Failure is the starting assumption; only a block that passes every check below turns these
  // into 4 and 0.
  uint8_t event = 5;
  int32_t result = -1;
  if (image != 0 && buGetLastError(0) == 0 && buAnalyzeBackupFileImage(gptr<void>(header), gptr<void>(image)) == 0) {
    const uint32_t data = guest::read32(header + kHeaderData);
    const uint32_t size = guest::read32(header + kHeaderDataSize);
    // The order keeps the unsigned subtractions from wrapping: `data` is first shown to lie at or
    // after `image`, then its offset to be within the image, and only then is the rest measured.
    // With a 40960-byte image and data 1000 bytes in, 39960 bytes remain, which must cover
    // kSaveBlockSize.
    const bool whole = size >= kSaveBlockSize && data >= image && data - image <= g_image_bytes &&
                       g_image_bytes - (data - image) >= kSaveBlockSize;
    if (!whole) {
      static bool said = false;
      say_once(said, "the save file is damaged; the options and rankings stay as they were");
    } else if (is_game_block(data)) {
      syMemCopy(gptr<void>(kSaveBlock), gptr<void>(data), static_cast<int32_t>(kSaveBlockSize));
      // Works on kSaveBlock itself, so it has to come after the copy. Corrected values still count
      // as a successful read.
      if (settle_out_of_range()) {
        static bool said = false;
        say_once(said, "the save file held settings out of range; those take their defaults");
      }
      event = 4;
      result = 0;
    }
  }
  direct<callee::kVmuScreenEvent, &vmuScreenEvent>(uint8_t{0}, event);
  // Comes after the copy because `data` points into the image.
  saveImageFree();
  return carried::result(testing, result);
}

void autosaveDraw() {
  CARRIED_ENTRY("autosaveDraw", 0x8C06EAF0);
  direct<0x8C011344, &njStartDraw>();
  clipOff();
  // The table has room for two places, 24 bytes up to kAutosaveText, so kVerticalScreen has to be
  // 0 or 1; 1 selects the place 12 bytes in.
  textDraw(0x4000000, gptr<uint8_t>(kAutosaveText), gptr<float>(kMessagePlaces + 12u * guest::read8(kVerticalScreen)),
           0);
  direct<0x8C011484, &njRender>();
}

void autosaveFailedDraw() {
  CARRIED_ENTRY("autosaveFailedDraw", 0x8C06EB48);
  carried::StackFrame frame(296);
  const uint32_t place = frame.top() - 20;
  direct<0x8C011344, &njStartDraw>();
  clipOff();
  guest::write32(place, guest::read32(kPlaceWord0));
  guest::write32(place + 4, guest::read32(kPlaceY));
  guest::write32(place + 8, guest::read32(kPlaceWord2));
  guest::write32(place + 12, guest::read32(kPlaceWord3));
  guest::write32(place + 16, guest::read32(kPlaceWord3));
  uint32_t textures[3];
  for (uint32_t i = 0; i < 3; ++i) {
    // The step adds up in the shared place record: with a start of 100 and a step of 20 the lines
    // would sit at 100, 120 and 140. The guest words hold float bits, hence the casts around the
    // addition.
    if (i > 0)
      guest::write32(place + 4, std::bit_cast<uint32_t>(std::bit_cast<float>(guest::read32(place + 4)) +
                                                        std::bit_cast<float>(guest::read32(kLineStep))));
    text_line(kFailedLines[i], place, textures[i]);
  }
  textDraw(0x4000000, gptr<uint8_t>(kFailedLastText), gptr<float>(kMessagePlaces + 12u * guest::read8(kVerticalScreen)),
           0);
  direct<0x8C011484, &njRender>();
  // The line textures are kept for five vertical blanks after njRender, since freeing them at once
  // could take them from a frame still being drawn.
  for (int i = 0; i < 5; ++i)
    direct<0x8C011272, &kmWaitVBlank>();
  for (uint32_t t : textures)
    textLineFree(gptr<uint32_t>(t));
}

} // namespace game
