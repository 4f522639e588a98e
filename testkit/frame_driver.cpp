#include "testkit/frame_driver.h"

#include "diagnostics/trace.h"
#include "runtime/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/core/callees.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/backup/globals.h"
#include "sdk/peripheral/globals.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/tests/support.h"
#include "services/disc.h"
#include "services/gdfs.h"
#include "testkit/game_test.h"

namespace testkit {

std::string check_task_lists() {
  using namespace game::core;
  std::string out;
  char line[160];
  // The free blocks of the heap, from its base block along the links.
  std::vector<std::pair<uint32_t, uint32_t>> free_blocks;
  const uint32_t limit = kTaskWalkLimit;
  uint32_t steps = 0;
  for (uint32_t b = guest::read32(game::shinobi::kHeapBase + game::shinobi::kBlockLink);
       b != 0 && b != game::shinobi::kHeapBase && guest::in_main_ram(b) && steps < limit;
       b = guest::read32(b + game::shinobi::kBlockLink), ++steps)
    free_blocks.push_back({b, b + 32u * guest::read32(b + game::shinobi::kBlockSize)});
  for (uint32_t list = 0; list < kTaskListCount; ++list) {
    const uint32_t head = guest::read32(kTaskLists + 8 * list);
    const uint32_t tail = guest::read32(kTaskLists + 8 * list + 4);
    uint32_t previous = 0;
    uint32_t n = 0;
    uint32_t t = head;
    for (; t != 0; previous = t, t = guest::read32(t + kTaskNext)) {
      if (!guest::in_main_ram(t) || ++n > limit) {
        std::snprintf(line, sizeof line, "list %u does not end (at 0x%08x)\n", list, t);
        out += line;
        break;
      }
      if (guest::read32(t + kTaskPrevious) != previous) {
        std::snprintf(line, sizeof line, "list %u: task 0x%08x names 0x%08x before it, not 0x%08x\n", list, t,
                      guest::read32(t + kTaskPrevious), previous);
        out += line;
      }
      for (const auto& [first, end] : free_blocks)
        if (t >= first && t < end) {
          std::snprintf(line, sizeof line, "list %u: task 0x%08x lies in the free block at 0x%08x\n", list, t, first);
          out += line;
        }
    }
    if (t == 0 && tail != previous) {
      std::snprintf(line, sizeof line, "list %u: the tail is 0x%08x, the last task 0x%08x\n", list, tail, previous);
      out += line;
    }
  }
  return out;
}

namespace {

constexpr uint32_t kPdExecPeripheralServer = 0x8C041EC8, kPdIsPadReset = 0x8C0422B0;

// The peripheral library's start with the system start's arguments.
void peripheral_start() {
  game::pdInitPeripheral(0, gptr<void>(game::shinobi::kPeripheralBuffer1),
                         gptr<void>(game::shinobi::kPeripheralBuffer2));
}

} // namespace

SceneDoubles::SceneDoubles(std::initializer_list<uint32_t> real, PadRoad pads) {
  using namespace game::core::callee;
  const uint32_t addresses[] = {
      // The drawing layer's, the stage flow's and the menus' functions.
      0x8C0682A8 /* fadeDraw */, 0x8C06871C /* fadeReset */, 0x8C068280 /* fadeSet */, 0x8C068230 /* viewPlayArea */,
      0x8C068188 /* fogReset */, 0x8C06B460 /* lightsApply */, 0x8C06B658 /* lightsExtraClear */,
      0x8C06B5F8 /* lightsReset */, 0x8C06B2EC /* screenDarken */, 0x8C06D36C /* randomSeed */,
      0x8C06F700 /* vibrationRequestsClear */, 0x8C06F714 /* vibrationStopAll */, 0x8C06F030 /* creditsDraw */,
      0x8C06F1D4 /* hudPressStart */, 0x8C06F44C /* demoSkipCheck */, 0x8C0837BC /* gameDemoSet */,
      0x8C083880 /* titleMenuReset */,
      // The game core's own, and the front end's sound-server hook.
      kTextureBufferSet, kPaletteFileLoad, kFileLoad, kBanksInit, kLoadsAbort, kBankLoad, kBankFree, kSoundInit,
      kSoundClose, kSoundBankFree, kSoundPauseSequences, kSoundResumeSequences, kSoundPauseEffects, kSoundResumeEffects,
      kSoundStopAll, kSoundSetStereo, kSoundSetMono, kSoundServer, kVmuScreensInit, kVmuScreensUpdate, kVmuScreenEvent,
      kSaveWriteDone, kSaveWrite, kCardInit, kAutosaveDraw, kAutosaveFailedDraw, kDiscErrorScreen,
      // The graphics, peripheral and wait natives.
      0x8C011344 /* njStartDraw */, 0x8C011484 /* njRender */, 0x8C015658 /* njUnitMatrix */,
      0x8C011272 /* kmWaitVBlank */, 0x8C04C076 /* syCfgGetSoundMode */, kPdIsPadReset, kPdExecPeripheralServer,
      0x8C02FCC0 /* njDrawPolygon2DExStart */, 0x8C02FD14 /* njDrawPolygon2DExSetData */,
      0x8C02FCEE /* njDrawPolygon2DExEnd */};
  // Direct doubles: the carried functions of other subsystems are called as
  // C++, not by address.
  for (uint32_t a : addresses) {
    if (std::find(real.begin(), real.end(), a) != real.end())
      continue;
    if (pads == PadRoad::hardware && (a == kPdIsPadReset || a == kPdExecPeripheralServer))
      continue;
    doubles_.push_back(std::make_unique<DispatchDouble>(a));
    doubles_.back()->direct();
  }
}

DispatchDouble& SceneDoubles::at(uint32_t address) {
  for (auto& d : doubles_)
    if (d->address() == address)
      return *d;
  doubles_.push_back(std::make_unique<DispatchDouble>(address));
  return *doubles_.back();
}

void start_peripherals(ImageData& image) {
  image.u32(game::peripheral::kPdServerSwitch, 1, "the peripheral server runs");
  peripheral_start();
  guest::write32(game::core::kPadRecords, game::pdGetPeripheral(0).addr);
  guest::write32(game::core::kPadRecords + 4, game::pdGetPeripheral(6).addr);
}

FrameDriver::~FrameDriver() {
  if (road_ != PadRoad::hardware)
    return;
  *hw::pad(0) = hw::PadState{};
  *hw::pad(1) = hw::PadState{};
  *hw::second_pad() = 0;
}

void FrameDriver::frames(uint64_t n) {
  using namespace game::core;
  for (uint64_t i = 0; i < n; ++i, ++frame_) {
    uint32_t now[2] = {0, 0};
    for (const startup::Press& p : presses_)
      if (p.from <= frame_ && frame_ < p.to)
        now[p.second != 0 ? 1 : 0] |= p.mask;
    if (road_ == PadRoad::hardware) {
      // The controllers as the vertical blank leaves them: a button's bit is
      // 0 while it is held.
      *hw::second_pad() = 1;
      for (int port = 0; port < 2; ++port) {
        *hw::pad(port) = hw::PadState{};
        hw::pad(port)->buttons = static_cast<uint16_t>(~now[port]);
      }
    } else {
      for (uint32_t port = 0; port < 2; ++port) {
        const uint32_t record = guest::read32(kPadRecords + 4 * port);
        if (record != 0 && guest::in_main_ram(record)) {
          guest::write32(record + kPadHeld, now[port]);
          guest::write32(record + kPadHeld + 4, ~now[port]);
          guest::write32(record + kPadPressed, now[port] & ~held_[port]);
          guest::write32(record + kPadPressed + 4, held_[port] & ~now[port]);
        }
      }
    }
    held_[0] = now[0];
    held_[1] = now[1];
    trace::g_entry_limit = trace::g_entries + scope_limit;
    try {
      frameStep(0, 0, 0, 0);
    } catch (const StopRun& stop) {
      trace::g_entry_limit = UINT64_MAX;
      if (stop.reason.rfind("trace: ", 0) != 0)
        throw;
      ADD_FAILURE() << "frame " << frame_ << " opened more than " << scope_limit << " trace scopes: " << stop.reason;
      return;
    }
    trace::g_entry_limit = UINT64_MAX;
    if (road_ == PadRoad::hardware) {
      // The server filled the records from the controllers; a record that
      // does not hold the scripted buttons was never filled.
      const bool negative = guest::read32(game::peripheral::kPdLogic) != 0;
      for (uint32_t port = 0; port < 2; ++port) {
        const uint32_t record = guest::read32(kPadRecords + 4 * port);
        const uint32_t want = negative ? ~now[port] : now[port];
        if (!guest::in_main_ram(record) || guest::read32(record + kPadHeld) != want) {
          ADD_FAILURE() << "after frame " << frame_ << ": port " << port << "'s buttons 0x" << std::hex << now[port]
                        << " did not reach its peripheral record 0x" << record
                        << " (is the peripheral server doubled, or the library not started?)";
          return;
        }
      }
    }
    if (between)
      between(frame_);
    const std::string problems = check_task_lists();
    if (!problems.empty()) {
      ADD_FAILURE() << "after frame " << frame_ << ":\n" << problems;
      return;
    }
  }
}

} // namespace testkit

namespace testkit {

namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

void le32(std::vector<uint8_t>& out, uint32_t w) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

} // namespace

void card_file_data(ImageData& image, const CardTexts& texts) {
  using namespace game::core;
  const uint32_t icons[4] = {0, 512, 1024, 1536}, eye_catch[4] = {0, 8064, 4544, 2048};
  for (uint32_t i = 0; i < 4; ++i) {
    image.u32(game::backup::kIconBytes + 4 * i, icons[i], "icon bytes");
    image.u32(game::backup::kEyeCatchBytes + 4 * i, eye_catch[i], "eye-catch bytes");
  }
  image.text(kSaveFileName, texts.name, "save file name");
  image.text(kSaveIdText, texts.id, "identification text");
  image.text(kSaveCardComment, texts.comment, "card comment");
  image.text(kSaveManagerComment, texts.manager, "file-manager comment");
  image.text(kSaveAppName, texts.application, "application name");
  image.u32(kSaveAppName + 12, 0, "application name padding");
  for (uint32_t i = 0; i < 8; ++i)
    image.u32(kSaveIconPalette + 4 * i, 0, "icon palette");
  for (uint32_t i = 0; i < 3 * 512; i += 4)
    image.u32(kSaveIcons + i, i, "icon pictures");
}

void boot_files(ImageData& image, DiscBuilder& disc, const BootLayout& layout) {
  // The game's zeroed section (every global above the program's data) as the
  // start-up's section table names it; the system start's heap begins above it.
  const uint32_t kGlobals = layout.globals;
  image.u32(0x8C0CA30C, kGlobals, "zero 1 first");
  image.u32(0x8C0CA318, ImageData::kEnd, "zero 1 end");
  for (uint32_t a : {0x8C0CA2F4u, 0x8C0CA2FCu, 0x8C0CA308u, 0x8C0CA31Cu, 0x8C0CA320u, 0x8C0CA338u, 0x8C0CA340u,
                     0x8C0CA34Cu, 0x8C0CA350u, 0x8C0CA35Cu})
    image.u32(a, kGlobals, "empty section");
  image.u32(0x8C0CCD7C, 0x8C010000, "first stack's end: the program's start");
  image.u32(game::shinobi::kImageEnd, ImageData::kEnd, "image end (the heap's start)");

  // The image data the start-up reads, naming the disc's files.
  const uint32_t kDirTables = layout.directory_tables;
  const uint32_t kDirNameTexts = layout.directory_names;
  image.text(0x8C0CF96B, "DIR0", "directory 0's name");
  for (uint32_t k = 0; k < 10; ++k) {
    const std::string dir = "DIR" + std::to_string(k);
    image.u32(0x8C0CF910 + 4 * k, kDirTables + 0x1000 * k, "directory table storage");
    // 64 entries of 44 bytes after the table's header fill most of its
    // 0x1000 bytes: room for a chapter's banks in one directory.
    image.u32(0x8C0CF8C0 + 4 * k, 64, "directory table capacity");
    if (k > 0) {
      image.text(kDirNameTexts + 8 * k, dir, "directory name");
      image.pointer(0x8C0CF8EC + 4 * (k - 1), kDirNameTexts + 8 * k, "directory name");
    }
    disc.add_file(dir + "/README.TXT", bytes_of(dir));
  }
  // The sound driver: the sound library's test driver as a driver file.
  constexpr uint32_t kScratch = 0x8C3C0000;
  const uint32_t driver_size = soundtest::put_image(kScratch, blobs::arm_driver);
  std::vector<uint8_t> driver(driver_size);
  guest::read_bytes(kScratch, driver.data(), driver_size);
  image.text(0x8C0CF5E4, "SNDDRV.BIN", "sound driver file");
  disc.add_file("SNDDRV.BIN", driver);
  // Four palettes.
  image.u32(0x8C0CF9D0, 0, "palette template: buffer");
  for (uint32_t i = 0; i < 4; ++i)
    image.u16(0x8C0CF9D4 + 2 * i, i == 3 ? 256 : 0, "palette template");
  for (uint32_t k = 0; k < 4; ++k) {
    const std::string name = "PAL" + std::to_string(k) + ".PVP";
    image.text(0x8C0D1100 + 16 * k, name, "palette file");
    image.pointer(0x8C0CF9DC + 4 * k, 0x8C0D1100 + 16 * k, "palette file");
    // A palette chunk: format, bank, first entry, 16 entries of 32 bits.
    std::vector<uint8_t> pvp = bytes_of("PVPL");
    le32(pvp, 8 + 64);
    le32(pvp, 6);
    le32(pvp, 16u << 16);
    for (uint32_t e = 0; e < 16; ++e)
      le32(pvp, 0xFF000000u | (k << 16) | e);
    disc.add_file(name, pvp);
  }
  image.text(0x8C0CFCF4, "PALETTE", "palette error text");
  // Bank 0, the common data: a list that ends at once.
  if (layout.common_bank) {
    image.text(0x8C0CFD04, "COMMON", "common bank name");
    for (uint32_t w = 0; w < 4; ++w)
      image.u32(0x8C0D0CAC + 4 * w, w == 1 ? 5 : 0, "common file list: its end");
  }
  // An empty sound list in directory 1.
  image.text(0x8C0CFD18, "", "sound list placeholder");
  image.text(0x8C0CFD1D, "SOUND.LST", "common sound list");
  std::vector<uint8_t> list;
  for (uint32_t w : {0u, 16u, 16u, 16u})
    le32(list, w);
  disc.add_file("DIR1/SOUND.LST", list);
  // The sound library's port defaults and note constants.
  for (uint32_t i = 0; i < 8; ++i) {
    image.u32(game::sound::kMidiDefaults + 4 * i, 0x100 * (i + 1), "sequence port defaults");
    image.u32(game::sound::kStreamDefaults + 4 * i, 0x200 * (i + 1), "stream port defaults");
    image.u32(game::sound::kShotDefaults + 4 * i, 0x300 * (i + 1), "effect port defaults");
  }
  image.f32(game::sound::kBaseNoteReference, 44100.0f, "base note reference");
  image.f32(game::sound::kBaseNoteScale, 1200.0f, "base note scale");
  image.u32(game::peripheral::kPdServerSwitch, 1, "the peripheral server runs");
}

GameBoot::GameBoot(ImageData& image, const std::vector<DiscFile>& extra) {
  DiscBuilder disc;
  boot_files(image, disc);
  for (const DiscFile& f : extra)
    disc.add_file(f.name, f.bytes);
  game::startupSections();
  game::syMallocInit(gptr<void>(kHeap), kHeapBytes);

  // The disc mounted as the system start mounts it.
  std::string error;
  if (!disc::open(disc.build(temp_folder("boot")).string(), error)) {
    ADD_FAILURE() << error;
    return;
  }
  game::gdFsInit2(8, 0x8C380000, 256, gptr<game::GDS_FS_DIRREC_TBL>(0x8C390000));

  // The sound library's start on the sound chip, the ARM7 held.
  hw::write(0x00702C00, 1, 4);
  soundtest::start_system_library();

  // The set-up of the graphics, the peripherals and the system configuration.
  for (uint32_t a :
       {0x8C056748u /* systemInit */, 0x8C01098Au /* njInitDevice */, 0x8C0109DEu /* njInitSystem */,
        0x8C010F28u /* njInitVertexBufferEx */, 0x8C014764u /* njInitMatrix */, 0x8C02F5B4u /* njInit3D */,
        0x8C010614u /* njSetBackColor */, 0x8C04C020u /* syCfgInit */, 0x8C04C076u /* syCfgGetSoundMode */,
        0x8C04C040u /* syCfgSetSoundMode */, 0x8C012D50u /* njSetPaletteMode */, 0x8C012C80u /* njSetPaletteBank */,
        0x8C012DC2u /* njSetPaletteData */, 0x8C0108F8u /* njSetEORCallback */})
    at(a).direct();
  at(0x8C011132 /* njCalcVertexBufferSize */).direct().answers([](const CallArgs&) { return CallResult{0x1000, 0}; });
  // The system start's double starts the peripheral library as it does,
  // with its arguments; the records are the library's own.
  at(0x8C056748 /* systemInit */).answers([](const CallArgs&) {
    peripheral_start();
    return CallResult{};
  });
  // The drawing layer's start-up calls, which set its globals and the fog.
  for (uint32_t a : {0x8C06D36Cu /* randomSeed */, 0x8C06F700u /* vibrationRequestsClear */, 0x8C068280u /* fadeSet */,
                     0x8C06871Cu /* fadeReset */, 0x8C068188u /* fogReset */, 0x8C06B5F8u /* lightsReset */})
    at(a).direct();
  started_ = game::core::gameStart(0, 0, 0, 0);
}

DispatchDouble& GameBoot::at(uint32_t address) {
  for (auto& d : doubles_)
    if (d->address() == address)
      return *d;
  doubles_.push_back(std::make_unique<DispatchDouble>(address));
  return *doubles_.back();
}

} // namespace testkit
