// One title frame with the main menu up: the frame loop's body over the real
// task lists with the title task the scene start made, the card check on a
// card in a temporary folder, the title picture, the settings lines, the
// eight rows, the cursor bar and the help lines. Callees that need started
// hardware or are not carried yet are answered by doubles.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/backup/backup.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/disc_builder.h"
#include "testkit/frame_driver.h"
#include "testkit/game_test.h"

namespace {

using namespace game::menus;
namespace core = game::core;
namespace draw = game::draw;
namespace nj = game::ninja;

constexpr uint32_t kData = 0x8C300000;
// The first words at kData are the five list pointers. The name, entry and record tables follow at
// steps of 0x1000, and the texture addresses start at kData + 0x4000.
constexpr uint32_t kLists = kData, kNames = kData + 0x1000, kEntries = kData + 0x2000, kRecords = kData + 0x3000;

// The display lists begin again.
void aim_lists() {
  // The new frame has to begin before the start addresses are read, because those are what the
  // drawing code will write through next.
  frame::begin();
  for (uint32_t n = 0; n < 5; ++n)
    guest::write32(kLists + 4 * n, frame::start(n));
}

// The Ninja context, the common bank's font and the title bank's picture,
// the sprite corner and text step tables, the font widths.
void drawing() {
  cpu::set_fpscr(0x00040001);
  game::njInitContext(gptr<uint32_t>(nj::kContexts));
  guest::write32(nj::kCurrentContext, nj::kContexts);
  // The descriptor points at the table that aim_lists fills, so later calls only need to rewrite
  // the table and not the descriptor.
  guest::write32(nj::kVertexBufferDesc, kLists);
  guest::write32(nj::kTex2DInner, 0xE0000001);
  guest::write32(nj::kTex2DLast, 0xF0000001);
  guest::write32(nj::kTex2DBatchWord, nj::kBatchNext);
  guest::write_float(nj::kCentreX, 320.0f);
  guest::write_float(nj::kCentreY, 240.0f);
  guest::write_float(nj::kAspectX, 1.0f);
  guest::write_float(nj::kAspectY, 1.0f);
  guest::write8(draw::kFogActive, 0);
  // Both banks share one entry table and one list of 16 names, so text from bank 0 and the picture
  // from bank 2 are drawn from the same records.
  for (const uint32_t bank : {0u, 2u}) {
    const uint32_t b = draw::kBanks + draw::kBankSize * bank;
    guest::write32(b + 48, kEntries);
    guest::write32(b + 52, kNames);
    guest::write32(b + 56, 16);
  }
  // Each name entry is 12 bytes, and only its third word is filled, with an address 16 bytes on
  // from the previous one.
  for (uint32_t n = 0; n < 16; ++n)
    guest::write32(kNames + 12 * n + 8, kData + 0x4000 + 16 * n);
  guest::write32(kEntries, 2);
  guest::write32(kEntries + 4, kData + 0x2100);
  // The record pointer goes into word 1 of the table at kData + 0x2100. Word 0 is left alone.
  guest::write32(kData + 0x2104, kRecords);
  // The corners span the full 640 by 480 screen from an origin at the top left, with texture
  // coordinates from 0 to 1, so the picture costs one full-screen quad.
  const float corners[4][5] = {{0, 0, 0, 0, 0}, {0, 480, 0, 0, 1}, {640, 0, 0, 1, 0}, {640, 480, 0, 1, 1}};
  for (uint32_t v = 0; v < 4; ++v)
    for (uint32_t k = 0; k < 5; ++k)
      guest::write_float(kRecords + 24 * v + 4 * k, corners[v][k]);
  // The eight even entries are all different, while the odd ones alternate between two functions.
  // The order is the index the sprite code uses, so entries cannot be moved.
  const uint32_t corner_funcs[16] = {0x8C069418, 0x8C0691D8, 0x8C069C0C, 0x8C0692EC, 0x8C06969C, 0x8C0691D8,
                                     0x8C069ECC, 0x8C0692EC, 0x8C06985C, 0x8C0691D8, 0x8C06A09C, 0x8C0692EC,
                                     0x8C069A6C, 0x8C0691D8, 0x8C06A2D4, 0x8C0692EC};
  for (uint32_t i = 0; i < 16; ++i)
    guest::write32(draw::kSpriteCornerFuncs + 4 * i, corner_funcs[i]);
  const uint32_t steps[4] = {0x8C06A5C0, 0x8C06A540, 0x8C06A6DC, 0x8C06A630};
  for (uint32_t i = 0; i < 4; ++i)
    guest::write32(draw::kTextStepFuncs + 4 * i, steps[i]);
  // All the step and width literals get 16, for the plain, vertical and scaled variants alike, so
  // the text has a sensible advance whichever variant a line picks.
  for (const uint32_t a : {draw::kTextStepsK, draw::kTextStepsK + 4, draw::kTextStepsVerticalK,
                           draw::kTextStepsVerticalK + 4, draw::kTextStepsScaledK, draw::kTextStepsScaledK + 4,
                           draw::kTextStepsVerticalScaledK, draw::kTextStepsVerticalScaledK + 4, draw::kTextWidthK})
    guest::write_float(a, 16.0f);
  guest::write_float(draw::kTextCellU, 0.0625f);
  guest::write_float(draw::kTextCellV, 0.125f);
  // The entry for character c is c - 32, so the loop fills 96 widths starting with the space.
  for (uint32_t c = 32; c < 128; ++c)
    guest::write_float(draw::kFontWidthEntries + 4 * (c - 32), 0.75f);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(draw::kTextAlign + 4 * i, 0.5f * static_cast<float>(i));
  // This comes last, when the context and the descriptor are set and the lists can be written.
  aim_lists();
}

// Sets the game up as if the player had just reached the main menu, lets it settle, checks one
// frame and then times frames. Failed checks do not return: a skipped state runs no timed
// iterations, and the clean-up at the end still happens.
void TitleFrameMainMenu(benchmark::State& state) {
  hw::memory();
  testkit::ImageData image;
  guest::sp = 0x8C00F000;
  testkit::install_heap_record(image);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  // The heap must be ready before the task lists, and both before sceneTitleStart, which creates
  // the title task.
  game::syMallocInit(gptr<void>(0x8C200000), 0x400000);
  game::taskInitLists();
  drawing();
  // The menus' own callees of the frame run for real.
  testkit::SceneDoubles doubles(
      {0x8C083880 /* titleMenuReset */, 0x8C0837BC /* gameDemoSet */, 0x8C068280 /* fadeSet */});
  // The bank loads and the sound calls the title makes.
  for (const uint32_t a :
       {0x8C067F18u /* bankLoadAsync */, 0x8C067F50u /* bankLoadState */, 0x8C06C648u /* soundStopSequences */,
        0x8C06C3D0u /* soundPlay */, 0x8C06C844u /* soundEffect */, 0x8C06E8E4u /* optionsApply */})
    doubles.at(a).direct();
  // The card is kept in a folder of its own, so the benchmark neither reads nor changes the saves
  // in the usual directory.
  const std::filesystem::path folder = testkit::temp_folder("bench_menus_title");
  saves::set_directory(folder.string());
  image.text(game::core::kSaveFileName, "SORVANE_SYS", "save file name");
  // The card's work area is cleared before buInit receives it, so no value from earlier use of
  // that memory is taken for card state.
  guest::write32(core::kCardWork, 0);
  game::buInit(15, 1, gptr<void>(core::kCardWork), 0x8C06E8C8);

  // The screens' texts, formats and literals.
  for (uint32_t i = 0; i < 8; ++i) {
    // The rows have separate text slots 16 bytes apart. "MENU ROW" with its terminator takes 9
    // bytes, so a longer text has room for 15 characters.
    image.pointer(kMainRows + 4 * i, 0x8C0D6000 + 0x10 * i, "main row text");
    image.text(0x8C0D6000 + 0x10 * i, "MENU ROW", "main row");
    image.pointer(kMainHelp + 4 * i, 0x8C0D6100, "main help text");
  }
  // A help text is a pair of words, one pointer for each line. The zero in the second word means
  // that there is only one line. All eight rows point at this same pair.
  image.pointer(0x8C0D6100, 0x8C0D6110, "help line");
  image.u32(0x8C0D6104, 0, "no second help line");
  image.text(0x8C0D6110, "CHOOSE A MENU", "help line text");
  for (uint32_t i = 0; i < 4; ++i) {
    // The four difficulty names and the four extra-ship texts share one string. The extra-ship
    // entries are 8 bytes each, with a zero second word for no second line.
    image.pointer(kDifficultyNames + 4 * i, 0x8C0D6200, "difficulty name");
    image.pointer(kTitleExtendTexts + 8 * i, 0x8C0D6200, "extra-ship text");
    image.u32(kTitleExtendTexts + 8 * i + 4, 0, "no second extra-ship text");
  }
  image.text(0x8C0D6200, "NORMAL", "difficulty");
  image.text(kTitleDifficultyFormat, "LEVEL %s", "title difficulty format");
  image.text(kTitleExtendFormat, "EXTEND %s", "title extra-ship format");
  image.text(kTitleShipsFormat, "SHIPS %d", "title ships format");
  image.text(kCursorLabel, ">", "cursor label");
  const std::pair<uint32_t, float> literals[] = {{kMainX, 100.0f},      {kMainY, 50.0f},        {kMainZ, 3.0f},
                                                 {kMainRowStep, 20.0f}, {kMainCursorDx, 30.0f}, {kTitleDepth, 9.0f},
                                                 {kBarAbove, 10.0f},    {kBarDepth, 0.5f},      {kBarBelow, 12.0f},
                                                 {kBarWidth, 640.0f},   {kBarHeight, 480.0f},   {kBarRight, 30.0f}};
  for (const auto& [a, v] : literals)
    image.f32(a, v, "title literal");
  // The placements lie one after another, so one loop runs from the first to 40 bytes past the
  // start of the last.
  for (uint32_t a = kTitleDifficultyPlace; a < kTitleShipsPlace + 40; a += 4)
    image.f32(a, 1.0f, "settings line placement");
  for (uint32_t a = kHelpPlaces; a < kHelpPlaces + 80; a += 4)
    image.f32(a, 1.0f, "help line placement");

  // Each pad gets a record and a copy in separate 0x40-byte areas, and the frame loop finds them
  // through these pointers.
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(core::kPadRecords + 4 * p, 0x8C700000 + 0x40 * p);
    guest::write32(core::kPadCopies + 4 * p, 0x8C700100 + 0x40 * p);
  }
  // With these bytes at zero the frame runs as ordinary play of the scene, neither paused, dimmed
  // nor in a demo.
  for (const uint32_t a :
       {core::kGameMode, core::kPauseState, core::kIdleDimmer, core::kIdleDimmed, core::kDemoFlag, core::kPausedBy})
    guest::write8(a, 0);
  guest::write8(core::kSaveBlock + core::kSaveRotatedControls, 0);
  guest::write8(core::kVerticalScreen, 1);
  guest::write8(core::kSceneId, 4);
  for (const auto& [offset, value] : {std::pair<uint32_t, uint8_t>{21, 1}, {22, 3}, {23, 1}, {38, 3}})
    guest::write8(core::kSaveBlock + offset, value);
  // The main menu, entered from press start.
  guest::write8(kMenuDepth, 1);
  guest::write8(kMenuStack + 2, 0);
  guest::write8(kMenuCursor, 2);
  guest::write8(kMenuScreen, 1);
  game::sceneTitleStart();
  // The overlay changes over several frames. Timing from the first one would mix those frames with
  // the steady state that the check below expects.
  for (int i = 0; i < 40; ++i) // the overlay settles
    game::core::frameStep(0, 0, 0, 0);
  if (guest::read8(kMenuScreen) != 1)
    state.SkipWithError("the main menu is not up");
  // The lists restart here so that the bytes summed below come from a single frame and not from
  // the 40 before it.
  aim_lists();
  game::core::frameStep(0, 0, 0, 0);
  uint32_t drawn = 0;
  for (uint32_t l = 0; l < 5; ++l)
    drawn += frame::bytes(l);
  // The title task is the first one in list 0, and its work area begins after the task header.
  const uint32_t W = guest::read32(core::kTaskLists) + core::kTaskHeader;
  // Three signs of a complete frame: something was drawn, a help text is chosen, and the overlay
  // has reached its resting value 0xA0. A frame lacking one of them would be cheaper than the real
  // menu.
  if (drawn == 0 || guest::read32(W + kHelpText) == 0 || guest::read8(W + kFade) != 0xA0)
    state.SkipWithError("the title frame drew nothing, or without its help or overlay");
  aim_lists();
  uint32_t n = 0;
  for (auto _ : state) {
    // The lists restart before frames 64, 128 and so on. A frame draws far more than one sprite or
    // line, so the interval is shorter than in the drawing benchmarks.
    if (++n % 64 == 0)
      aim_lists();
    game::core::frameStep(0, 0, 0, 0);
  }
  frame::begin();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // The save directory is put back before the folder is deleted, so the card code is not left
  // pointing at a folder that is gone.
  saves::set_directory("saves");
  std::filesystem::remove_all(folder);
}
BENCHMARK(TitleFrameMainMenu)->Unit(benchmark::kMicrosecond);

} // namespace
