// The stage flow's hot paths: one stage frame (the task's update and draw)
// whose program runs 16 commands through the command table by guest address,
// and the HUD's draw of both players with the energy gauge rebuilt, drawn into
// the capture windows.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/draw_capture.h"
#include "testkit/game_test.h"

namespace {

using namespace game::stage;

// The heap gets 0x100000 bytes and ends at 0x8C300000. The camera, scratch, stage, pad and ship
// blocks all start above that, so no allocation can land on them.
constexpr uint32_t kHeap = 0x8C200000;
constexpr uint32_t kStage = 0x8C334000;
constexpr uint32_t kCamera = 0x8C320000;
constexpr uint32_t kPads = 0x8C340000;
constexpr uint32_t kShips = 0x8C350000;
constexpr uint32_t kScratch = 0x8C330000;
constexpr uint32_t kStart = 0x8C0F0000; // builds the path, then stops
// The start program has 0x100 bytes, or 64 words, before this address, and uses three of them.
constexpr uint32_t kLoop = 0x8C0F0100;  // the 16 commands of a frame
constexpr uint32_t kPoints = 0x8C0F8000;

// The handlers in the command table's order, and the opcodes used here.
constexpr uint32_t kHandlers[] = {
    0x8C0703E0, 0x8C0703E4, 0x8C070410, 0x8C070428, 0x8C070450, 0x8C070470, 0x8C07049C, 0x8C0704BC, 0x8C07054C,
    0x8C070560, 0x8C070574, 0x8C070588, 0x8C0705A0, 0x8C0705B8, 0x8C0705F4, 0x8C070630, 0x8C07066C, 0x8C0706A8,
    0x8C0706E4, 0x8C070700, 0x8C07073C, 0x8C070780, 0x8C0707BC, 0x8C0707C8, 0x8C070804, 0x8C07083C, 0x8C070904,
};
// An opcode is an index into kHandlers: WaitScroll, 5, picks 0x8C070470 and SetFloat, 18, picks
// 0x8C0706E4. Reordering the handlers changes what every program here does.
enum : uint32_t { Stop = 0, Path = 1, WaitScroll = 5, SetFloat = 18, SetFloatAt = 19, SetWord = 22, SetWordAt = 23 };

// The end is not included, and the step is a whole word, so both bounds should be multiples of
// four.
void zero(uint32_t from, uint32_t to) {
  for (uint32_t a = from; a < to; a += 4)
    guest::write32(a, 0);
}

// The image, heap, task lists and globals of a stage in play.
struct Stage {
  testkit::ImageData image;

  Stage() {
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(image);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(kHeap), 0x100000);
    // The ranges are cleared before the task lists are set up and the globals filled in, so
    // nothing written further down is wiped.
    zero(0x8C15C500, 0x8C15C5A0);
    zero(0x8C1CAE00, 0x8C1CB200);
    zero(0x8C1D13C0, 0x8C1D1560);
    zero(kCamera, kCamera + 0x200);
    zero(kPads, kPads + 0x80);
    game::taskInitLists();
    // 27 is the length of kHandlers and must follow it. Opcode 5, for example, is looked up at
    // kStageCommands + 20.
    for (uint32_t i = 0; i < 27; ++i)
      image.u32(kStageCommands + 4 * i, kHandlers[i], "stage command table");
    // These constants lie inside the handlers that read them: 0x8C070494 falls between handler 5
    // at 0x8C070470 and the next at 0x8C07049C, and 0x8C0706FC belongs to handler 18.
    image.f32(0x8C070494, 0.5f, "wait-scroll K");
    image.f32(0x8C0706FC, 0.25f, "set-float K");
    for (const uint32_t k : {0x8C070730u, 0x8C0707F8u})
      image.f32(k, 4.0f, "at-form K");
    // A point takes 32 bytes: a flag byte, then seven floats from +4 to +28, of which only x is
    // not zero here (0, 100, 200). The last point alone carries 0x80 in its flag, so a change in
    // the number of points must move that test too.
    for (uint32_t i = 0; i < 3; ++i) {
      const uint32_t p = kPoints + 32 * i;
      image.u8(p, i == 2 ? 0x80 : 0, "path point flag");
      image.f32(p + 4, 100.0f * static_cast<float>(i), "path point x");
      for (uint32_t c = 1; c < 7; ++c)
        image.f32(p + 4 + 4 * c, 0.0f, "path point channel");
    }
    guest::write32(game::player::kCurrentCamera, kCamera);
    // The two pad blocks, 0x40 bytes apart, fill the 0x80 bytes zeroed above, so no button reads
    // as pressed.
    for (uint32_t p = 0; p < 2; ++p)
      guest::write32(game::core::kPadCopies + 4 * p, kPads + 0x40 * p);
    guest::write8(game::core::kSceneId, 6);
    guest::write8(kJoinedPlayers, 3);
  }
  // Stores the words one after another from the given address, with no check of the room; the
  // caller keeps programs from overlapping.
  void program(uint32_t at, std::initializer_list<uint32_t> words) {
    for (const uint32_t w : words) {
      image.u32(at, w, "stage program");
      at += 4;
    }
  }
};

// The path is built once, then one untimed frame proves that the whole program runs, and only then
// does the timing start. Without the two checks a program that stopped early would give a fast but
// meaningless figure.
void StageFrame16Commands(benchmark::State& state) {
  hw::memory();
  Stage s;
  s.program(kStart, {Path, kPoints, Stop});
  // Speeds, three words set, six at-forms and three waits that pass at
  // once: 15 commands and the stop, 48 words.
  s.program(kLoop, {SetFloat,  kScrollSpeed, 2,  SetFloat,  kScrollTargetSpeed, 2,  SetFloat, kScrollSpeedStep, 1,
                    SetWord,   kScratch,     1,  SetWord,   kScratch + 4,       2,  SetWord,  kScratch + 8,     3,
                    SetFloatAt, 0, kScratch + 12, 4, SetFloatAt, 0, kScratch + 16, 5, SetFloatAt, 0, kScratch + 20, 6,
                    SetWordAt, 0, kScratch + 24, 7, SetWordAt, 0, kScratch + 28, 8, SetWordAt, 0, kScratch + 32, 9,
                    WaitScroll, 0, WaitScroll, 0, WaitScroll, 0, Stop});
  guest::write8(kStage + kStageStarted, 1);
  guest::write32(kStage + kStagePc, kStart);
  // Cleared first, so a value other than zero afterwards shows that the Path command ran.
  guest::write32(kStage + kStagePath, 0);
  game::stageProgramRun(kStage);
  if (guest::read32(kStage + kStagePath) == 0) {
    state.SkipWithError("no path");
    return;
  }
  guest::write32(kStage + kStagePc, kLoop);
  game::stageUpdate(kStage);
  game::stageDraw(kStage, 0);
  // Three SetFloat and three SetWord take 18 words, six at-forms 24 and three waits 6: 48 in all,
  // so the counter must rest on the Stop. The 9 is the last word stored before the waits.
  if (guest::read32(kStage + kStagePc) != kLoop + 4 * 48 || guest::read32(kScratch + 32) != 9) {
    state.SkipWithError("the program did not run its 15 commands");
    return;
  }
  for (auto _ : state) {
    // The last frame left the counter on the Stop; without the rewind each later frame would run
    // that one command only.
    guest::write32(kStage + kStagePc, kLoop);
    // The program sets scroll speeds, so a frame may move the position; starting each one at 0
    // gives the at-forms and waits the same conditions every time.
    guest::write_float(kScrollPosition, 0.0f);
    game::stageUpdate(kStage);
    game::stageDraw(kStage, 0);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(StageFrame16Commands);

void HudDrawBothPlayersGaugeRebuilt(benchmark::State& state) {
  hw::memory();
  Stage s;
  testkit::capture::draw_for_real(s.image);
  for (uint32_t a = 0x8C0D0F90; a < 0x8C0D0FB0; a += 4)
    s.image.f32(a, static_cast<float>((a - 0x8C0D0F90) / 4), "cell corner");
  // The low six bits of the address spread the positions from 100 to 160: 0x8C0D0FB0 gives 148 and
  // 0x8C0D0FC0 gives 100. They all fall on a 640 by 480 screen.
  for (uint32_t a = 0x8C0D0FB0; a < 0x8C0D1020; a += 4)
    s.image.f32(a, 100.0f + static_cast<float>(a & 0x3F), "hud position");
  for (const uint32_t a : {0x8C075300u, 0x8C074BC8u, 0x8C074BD0u, 0x8C074E6Cu, 0x8C074E70u, 0x8C074FD8u,
                           0x8C074FDCu, 0x8C074FE0u, 0x8C074DD0u, 0x8C074DD4u, 0x8C074DD8u, 0x8C074178u,
                           0x8C0745ECu, 0x8C0745F4u, 0x8C0748BCu, 0x8C0748C4u, 0x8C0748C8u, 0x8C074A0Cu,
                           0x8C074994u, 0x8C074998u, 0x8C0749A0u, 0x8C0749A4u, 0x8C0751B4u, 0x8C0751B8u, 0x8C0751BCu})
    s.image.f32(a, 2.0f, "hud constant");
  for (uint32_t a = 0x8C0D1028; a < 0x8C0D1048; a += 4)
    s.image.f32(a, 50.0f, "chain display position");
  s.image.u32(0x8C0D1020, 1, "score label word");
  s.image.u32(0x8C0D1024, 2, "score label word");
  s.image.text(0x8C0D11F8, "%d%07d", "score format");
  s.image.text(0x8C0D1203, "x%d", "ships format");
  guest::write16(game::core::kSaveBlock + 34, 0);
  guest::write8(game::enemies::kBossState, 0xFF);
  uint32_t huds[2] = {};
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, kShips + 0x200 * p);
    guest::write8(kShips + 0x200 * p + 3, 1);
    guest::write8(kShips + 0x200 * p + 6, static_cast<uint8_t>(p));
    guest::write32(game::stage::kPlayerScore + 4 * p, 1234567 * (p + 1));
    guest::write8(game::player::kLives + p, 3);
    game::hudCreate(static_cast<uint8_t>(p));
    // The second word of list 5 leads to the HUD just created, so it is read before the next
    // hudCreate replaces it.
    huds[p] = guest::read32(game::core::kTaskLists + 8 * 5 + 4) + game::core::kTaskHeader;
  }
  guest::write8(kChainState, 0x12);
  // The updates run once, outside the timing, so the figure covers the draws alone.
  for (const uint32_t h : huds)
    game::hudUpdate(h);
  uint32_t energy = 35;
  // A trial draw: if no textured polygon reaches the capture, the benchmark stops instead of
  // timing empty draws.
  game::hudDraw(huds[0]);
  if (testkit::capture::textured(testkit::capture::captured()) == 0) {
    state.SkipWithError("the HUD drew nothing");
    return;
  }
  for (auto _ : state) {
    // The energy starts at 35, so the timed frames draw 76, 35, 76 and so on. A value equal to the
    // last would not call for a new gauge.
    energy = energy == 35 ? 76 : 35; // a new gauge every frame
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write16(game::player::kEnergy + 2 * p, static_cast<uint16_t>(energy));
      game::hudDraw(huds[p]);
    }
    // Called once a frame, after both HUDs, and inside the timed loop, so its cost is part of the
    // figure.
    testkit::capture::aim();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(HudDrawBothPlayersGaugeRebuilt)->Unit(benchmark::kMicrosecond);

} // namespace
