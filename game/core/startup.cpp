// The game's road from its entry to the boot-ROM exit: the C environment, the
// libraries and the sound driver, the game state, the frame loop and the
// release of everything the game holds.
#include <cstdio>
#include <string>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/menus/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/sound.h"
#include "services/bios.h"
#include "services/gdfs.h"

namespace game {

namespace {

using namespace core;

// Control runs from _start through startupMain and startupSections to gameMain, which places the
// frame loop between gameStart and gameRelease. The state they share lives in guest memory: the
// section table, the buffer pointer words and the two quit words. gameStart clears the pointer
// words, fills them as blocks are allocated and reports how far it came; gameMain picks the
// matching releases from that report. Sections must be filled and copied before gameMain runs,
// since the fills would wipe anything stored there earlier.
constexpr uint32_t kCacheControl = 0xFF00001C;
constexpr uint32_t kStackFill = 0x41474553;
constexpr uint32_t kFirstStack = 0x8C00C000;
// The address of a word that holds the end, whereas kFirstStack is the start address itself; only
// this one goes through read32.
constexpr uint32_t kFirstStackEnd = 0x8C0CCD7C;
// The section table's words.
constexpr uint32_t kData1Source = 0x8C0CA2F4, kData1First = 0x8C0CA2FC, kData1End = 0x8C0CA308;
constexpr uint32_t kZero1First = 0x8C0CA30C, kZero1End = 0x8C0CA318;
constexpr uint32_t kStack2First = 0x8C0CA31C, kStack2End = 0x8C0CA320;
constexpr uint32_t kData2Source = 0x8C0CA338, kData2First = 0x8C0CA340, kData2End = 0x8C0CA34C;
constexpr uint32_t kZero2First = 0x8C0CA350, kZero2End = 0x8C0CA35C;
// The system configuration's work area.
constexpr uint32_t kConfigWork = 0x8C14E0C4;
// Program-image data of the start-up.
constexpr uint32_t kSoundDriverName = 0x8C0CF5E4;
constexpr uint32_t kPaletteTemplate = 0x8C0CF9D0;
constexpr uint32_t kPaletteNames = 0x8C0CF9DC;
constexpr uint32_t kPaletteErrorText = 0x8C0CFCF4;
constexpr uint32_t kFogFadeApply = 0x8C06B28C;

// The end is exclusive, but whole words are written: a span of 6 bytes takes two writes and covers
// 8. An empty span writes nothing.
void fill_words(uint32_t first, uint32_t end, uint32_t value) {
  for (uint32_t a = first; a < end; a += 4)
    guest::write32(a, value);
}

void copy_bytes(uint32_t source, uint32_t first, uint32_t end) {
  for (uint32_t a = first; a < end; ++a, ++source)
    guest::write8(a, guest::read8(source));
}

// Whether a section of the section table lies in main RAM (the P1 window):
// one that does not is left alone rather than written over devices or the
// boot ROM. A copy whose source overlaps its target runs ascending, byte by
// byte, as the table's copy loop does.
constexpr uint32_t kRamFirst = 0x8C000000, kRamEnd = 0x8D000000;
// The end is exclusive, so a range may finish exactly at 0x8D000000, and an empty range passes.
// Addresses are compared as they stand: 0x0C010000 fails.
bool in_ram(uint32_t first, uint32_t end) { return first >= kRamFirst && end <= kRamEnd && first <= end; }

// A fill passes no source; the default then stands for a range at the start of RAM, which holds
// any length the target check accepts. An end below the first address gives length 0 here and is
// refused by in_ram.
bool section_ok(uint32_t first, uint32_t end, uint32_t source = kRamFirst) {
  const uint32_t length = end >= first ? end - first : 0;
  if (in_ram(first, end) && in_ram(source, source + length) && source + length >= source)
    return true;
  // One flag serves every section, so a second bad section is skipped silently.
  static bool said = false;
  if (!said)
    std::fprintf(stderr, "game: a section of the program's section table lies outside main RAM; it is left alone\n");
  said = true;
  return false;
}

// When the heap gave nothing because the program image's own words are not
// the game's (the image-end word that places the heap, or the allocator
// record's routines), what a user with the wrong file is to know.
std::string image_fault() {
  char text[200];
  const uint32_t end = guest::read32(shinobi::kImageEnd);
  // Setting the top bit lets the word be written either way: 0x0C0D0000 and 0x8C0D0000 both count
  // as 0x8C0D0000.
  if ((end | 0x80000000u) < 0x8C010000u || (end | 0x80000000u) >= shinobi::kHeapEnd) {
    std::snprintf(text, sizeof text,
                  "; the program image does not look like the game's: its image-end word at 0x%08X holds 0x%08X, "
                  "not an address of main RAM above the program",
                  shinobi::kImageEnd, end);
    return text;
  }
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t routine = guest::read32(shinobi::kDefaultMallocIf + 4 * i);
    // The end word has passed its own test by now, so it can bound the routines. Unlike that word,
    // a routine address is compared without setting the top bit, so 0x0C020000 is reported.
    if (routine < 0x8C010000u || routine >= (end | 0x80000000u)) {
      std::snprintf(text, sizeof text,
                    "; the program image does not look like the game's: word %u of its allocator record at 0x%08X "
                    "holds 0x%08X, not an address inside the program",
                    i, shinobi::kDefaultMallocIf, routine);
      return text;
    }
  }
  return "";
}

} // namespace

void _start(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("_start", 0x8C010000, f0, f1, f2, f3);
  guest::write32(kCacheControl, (guest::read32(kCacheControl) & 0x81AF) | 0x800);
  startupMain(f0, f1, f2, f3);
}

void startupMain(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("startupMain", 0x8C010068, f0, f1, f2, f3);
  // The end word is read before the fill begins, so the fill cannot change its own bound.
  if (section_ok(kFirstStack, guest::read32(kFirstStackEnd)))
    fill_words(kFirstStack, guest::read32(kFirstStackEnd), kStackFill);
  if (section_ok(guest::read32(kStack2First), guest::read32(kStack2End)))
    fill_words(guest::read32(kStack2First), guest::read32(kStack2End), kStackFill);
  startupSections();
  gameMain(f0, f1, f2, f3);
}

void startupSections() {
  CARRIED_ENTRY("startupSections", 0x8C01009C);
  const uint32_t zero1 = guest::read32(kZero1First), zero1_end = guest::read32(kZero1End);
  if (section_ok(zero1, zero1_end))
    fill_words(zero1, zero1_end, 0);
  const uint32_t data1 = guest::read32(kData1First), data1_end = guest::read32(kData1End);
  if (section_ok(data1, data1_end, guest::read32(kData1Source)))
    copy_bytes(guest::read32(kData1Source), data1, data1_end);
  const uint32_t zero2 = guest::read32(kZero2First), zero2_end = guest::read32(kZero2End);
  // This section is cleared byte by byte, so its end need not be a multiple of four from its
  // start, and nothing past the end is touched.
  if (section_ok(zero2, zero2_end))
    for (uint32_t a = zero2; a < zero2_end; ++a)
      guest::write8(a, 0);
  const uint32_t data2 = guest::read32(kData2First), data2_end = guest::read32(kData2End);
  if (section_ok(data2, data2_end, guest::read32(kData2Source)))
    copy_bytes(guest::read32(kData2Source), data2, data2_end);
}

// Started::no means the buffers or the disc failed and neither sound nor game was begun.
// Started::noGame means gameInit failed after those were begun, so gameMain skips the loop but
// still releases them.
core::Started core::gameStart(float f0, float f1, float f2, float f3) {
  systemInit();
  // The last word is included. gameMain frees a block only when its pointer word is not zero, so a
  // start that stops early must not leave old values here.
  for (uint32_t a = kTextureWorkBuffer; a <= kVertexBufferInfo; a += 4)
    guest::write32(a, 0);
  njInitDevice();
  njInitSystem(0x80000038, 0, 1);
  const uint32_t info = kVertexBufferInfo;
  const uint32_t layout[11] = {0x80000, 0, 1, 0x400, 0x80, 0, 0xFFFFFFFF, 0x40000, 0x80000, 0x40000, 0x40000};
  // The record holds the buffer address at +0, its size at +4 and these eleven words from +8 to
  // +48. They go in first because the size is calculated from the record.
  for (uint32_t i = 0; i < 11; ++i)
    guest::write32(info + 8 + 4 * i, layout[i]);
  const uint32_t size = njCalcVertexBufferSize(gptr<uint32_t>(info));
  guest::write32(info + 4, size);
  guest::write32(info, syMalloc(size));
  bool started = false;
  if (guest::read32(info) == 0) {
    static bool said = false;
    core::sayOnce(said, ("no memory for the vertex buffer; the game ends" + image_fault()).c_str());
  } else {
    njInitVertexBufferEx(gptr<uint32_t>(info));
    const uint32_t buffers[5][2] = {{kMatrixStack, 2048},
                                    {kVertexWorkArea, 0x40000},
                                    {kTextureManageArea, 0x6C00},
                                    {kTextureSystemArea, 46080},
                                    {kTextureWorkBuffer, 0x80000}};
    bool allocated = true;
    // Each address is stored before it is tested. If the third block fails, the first two words
    // keep their blocks for gameMain to free and the last two stay zero.
    for (const auto& [pointer, bytes] : buffers) {
      const uint32_t block = syMalloc(bytes);
      guest::write32(pointer, block);
      if (block == 0) {
        allocated = false;
        break;
      }
    }
    if (allocated) {
      // The counts passed here go with the byte sizes in the table above: 32 matrices of 16 floats
      // take 32 * 64 = 2048 bytes. Change a count and its size together.
      njInitMatrix(gptr<float>(guest::read32(kMatrixStack)), 32);
      njInit3D(gptr<void>(guest::read32(kVertexWorkArea)), 4096);
      direct<callee::kTextureBufferSet, &textureBufferSet>(guest::read32(kTextureWorkBuffer), int32_t{0x80000});
      njInitTextureEx(gptr<uint32_t>(guest::read32(kTextureManageArea)), 1152,
                      gptr<uint32_t>(guest::read32(kTextureSystemArea)), 1152);
      // Mounting comes last, and a result of 0 is the only way to a successful start. The sound
      // driver and the palettes are files, so they are loaded after this.
      started = gdFsMount() == 0;
    }
  }
  if (!started)
    return Started::no;
  njSetBackColor(0xFF000000, 0xFF000000, 0xFF000000);
  soundDriverStart();
  syCfgInit(gptr<void>(kConfigWork));
  guest::write32(kQuitAllowed, 1);
  guest::write32(kQuitRequest, 0);
  return gameInit(f0, f1, f2, f3) == 0 ? Started::running : Started::noGame;
}

void gameMain(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("gameMain", 0x8C056A20, f0, f1, f2, f3);
  const core::Started started = core::gameStart(f0, f1, f2, f3);
  if (started != core::Started::no) {
    if (started == core::Started::running) {
      // Both words must be nonzero to leave. A request made while kQuitAllowed is 0 stays pending,
      // and frames go on until quitting is allowed.
      while (guest::read32(kQuitRequest) == 0 || guest::read32(kQuitAllowed) == 0) {
        if (frameStep(f0, f1, f2, f3))
          guest::write32(kQuitRequest, 1);
        // An open tray is looked at after the frame, so the frame in progress is finished before
        // the request takes effect.
        if (gdFsIsTrayOpen() == 1)
          guest::write32(kQuitRequest, 1);
      }
    }
    if (gameRelease() != 0)
      syBtExit();
    syCfgExit();
    soundSystemFinish();
  }
  // The libraries are shut down before the loop below frees the work buffers they were given.
  njExitTexture();
  njExitSystem();
  for (uint32_t pointer :
       {kTextureWorkBuffer, kTextureManageArea, kTextureSystemArea, kVertexWorkArea, kMatrixStack, kVertexBufferInfo})
    if (const uint32_t block = guest::read32(pointer); block != 0)
      syFree(gptr<void>(block));
  systemExit(0, 0, 0, 0, f0, f1, f2, f3);
  syBtExit();
}

void soundDriverStart() {
  CARRIED_ENTRY("soundDriverStart", 0x8C05695C);
  carried::StackFrame frame(272);
  // The two words sit in guest memory because fileLoad and sdMemBlkCreate write their results
  // through guest addresses.
  const uint32_t size_word = frame.top() - 8;
  const uint32_t handle_word = frame.top() - 4;
  guest::write32(size_word, 0);
  guest::write32(handle_word, 0);
  sdLibInit();
  const uint32_t buffer = direct<callee::kFileLoad, &fileLoad>(kSoundDriverName, size_word);
  // No memory block handle exists yet, so there is nothing to undo. The caller is not told and
  // carries on.
  if (buffer == 0) {
    static bool said = false;
    core::sayOnce(said, "the sound driver could not be read; the game runs without sound");
    return;
  }
  sdMemBlkCreate(gptr<uint32_t>(handle_word));
  const uint32_t handle = guest::read32(handle_word);
  sdMemBlkSetPrm(handle, buffer, static_cast<int32_t>(guest::read32(size_word)), 0xFFFFFFFF, 0);
  sdDrvInit(handle);
  // The file buffer backs the memory block, so it must last through sdDrvInit; only then are the
  // handle and the buffer given up.
  sdMemBlkDestroy(handle);
  syFree(gptr<void>(buffer));
}

// Sounds are stopped and ports closed before sdSysFinish, whose result is returned.
uint32_t soundSystemFinish() {
  CARRIED_ENTRY("soundSystemFinish", 0x8C0569D0);
  sdSndStopAll();
  sdSndClearFxPrg();
  sdMidiCloseAll();
  sdPstmCloseAll();
  sdShotCloseAll();
  sdMemBlkDestroyAll();
  return carried::result(testing, sdSysFinish());
}

// Returns 0 when the game is ready and 1 when a pad copy could not be allocated. In the second
// case the task lists, banks and sound below have not been set up.
uint32_t gameInit(float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("gameInit", 0x8C066160, f0, f1, f2, f3);
  guest::write8(stage::kPlayerHoldMask, 0);
  guest::write8(kRankingsFromMenu, 0);
  guest::write8(stage::kPlayerOutMask, 0);
  guest::write8(stage::kJoinedPlayers, 0);
  guest::write8(stage::kShortGame, 0);
  guest::write8(kDemoFlag, 1);
  guest::write8(menus::kAttractCount, 0);
  guest::write32(kFrameCount, 0);
  guest::write32(kPlayFrameCount, 0);
  guest::write8(kSoundsPaused, 0);
  guest::write8(kAutosavePending, 0);
  guest::write8(kAfterGameRanking, 0);
  guest::write8(kChosenDifficulty, 1);
  guest::write16(kPlayerJoinMarks, 0xFFFF);
  guest::write8(kPlayTimeOpen, 255);
  // The seed is a constant, so each start begins from the same random state.
  randomSeed(174823885);
  guest::write8(stage::kCredits, 0);
  guest::write8(stage::kCreditsShowTimer, 0);
  guest::write8(kIdleDimmer, 0);
  guest::write8(kIdleDimmed, 0);
  vibrationRequestsClear();
  guest::write32(kPadRecords, direct<0x8C042016, &pdGetPeripheral>(0u).addr);
  guest::write32(kPadRecords + 4, direct<0x8C042016, &pdGetPeripheral>(6u).addr);
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t copy = syMalloc(kPadSize);
    guest::write32(kPadCopies + 4 * p, copy);
    if (copy == 0) {
      static bool said = false;
      core::sayOnce(said, "no memory for the pad copies; the game ends");
      return carried::result(testing, 1u);
    }
    // Each copy starts equal to its pad record, so the first comparison of the two finds no
    // difference unless the record has changed since.
    syMemCopy4(gptr<void>(copy), gptr<void>(guest::read32(kPadRecords + 4 * p)), kPadWords);
  }
  // This zeroes the list heads and tails without freeing any task, so it must come before the
  // first task is created.
  taskInitLists();
  // The banks are set up before gameDataInit, which ends by loading one.
  direct<callee::kBanksInit, &banksInit>();
  gameDataInit();
  direct<callee::kSoundInit, &soundInit>();
  lightsReset();
  direct<callee::kVmuScreensInit, &vmuScreensInit>();
  saveReset();
  optionsApply();
  direct<callee::kCardInit, &cardInit>();
  guest::write8(kGameMode, 1);
  return carried::result(testing, 0u);
}

uint32_t gameRelease() {
  CARRIED_ENTRY("gameRelease", 0x8C066300);
  for (uint32_t p = 0; p < 2; ++p)
    syFree(gptr<void>(guest::read32(kPadCopies + 4 * p)));
  // A task is spared only when its level is above the given one. No byte exceeds 255, so every
  // task goes at once, its destructor run, without waiting for a countdown; this happens while the
  // banks are still there.
  for (int32_t list = 0; list < static_cast<int32_t>(kTaskListCount); ++list)
    taskRemoveLevel(list, 255);
  // Loads are stopped before the banks are freed, so none is left working on a bank that is gone.
  direct<callee::kLoadsAbort, &loadsAbort>();
  for (uint32_t bank = 0; bank <= 15; ++bank)
    direct<callee::kBankFree, &bankFree>(bank);
  for (uint32_t bank = 0; bank <= 3; ++bank)
    direct<callee::kSoundBankFree, &soundBankFree>(static_cast<uint8_t>(bank));
  direct<callee::kSoundClose, &soundClose>();
  return carried::result(testing, 0u);
}

void gameDataInit() {
  CARRIED_ENTRY("gameDataInit", 0x8C068098);
  carried::StackFrame frame(296);
  // A small record at the bottom of the frame: the data address at +0 and four halfwords from +4
  // to +10.
  const uint32_t palette = frame.top() - 296;
  fadeSet(0, 0, 0, 0);
  fadeReset();
  guest::write32(palette, guest::read32(kPaletteTemplate));
  for (uint32_t i = 0; i < 4; ++i)
    guest::write16(palette + 4 + 2 * i, guest::read16(kPaletteTemplate + 4 + 2 * i));
  const uint32_t block = syMalloc(2048);
  // This replaces the address just copied from the template, so the files are read into the new
  // block.
  guest::write32(palette, block);
  njSetPaletteMode(2);
  // Without a block the loop is skipped and the start goes on with no palettes set.
  for (uint32_t k = 0; k < 4 && block != 0; ++k) {
    if (direct<callee::kPaletteFileLoad, &paletteFileLoad>(guest::read32(kPaletteNames + 4 * k), palette) == -1)
      direct<callee::kDiscErrorScreen, &discErrorScreen>(kPaletteErrorText);
    // Palette k begins at entry 256 * k, so the four start at 0, 256, 512 and 768; the halfword at
    // +10 gives the count. One block serves all four files, so each palette is set before the next
    // load overwrites it.
    njSetPaletteData(static_cast<int32_t>(256 * k), static_cast<int16_t>(guest::read16(palette + 10)),
                     gptr<void>(guest::read32(palette)));
  }
  syFree(gptr<void>(block));
  direct<callee::kBankLoad, &bankLoad>(kCommonBankName, 0u, kCommonFileList);
  njSetEORCallback(kFogFadeApply);
  fogReset();
}

} // namespace game
