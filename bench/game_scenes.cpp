// Frames of the scenes' busiest draws: the rankings screen with both sets of
// rows shown (42 rows, each drawn at its opacity and again at its flash), and
// the credits roll walking a list of 400 entries. The text and sprite draws
// answer as doubles, so the figure is the scenes' own work: the entries'
// fields, the formatting of the numbers, the placement and the walk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"
#include "testkit/carried_test.h"
#include "testkit/chapter_test.h"
#include "testkit/game_test.h"

namespace {

using namespace game::scenes;

// The doubles live as long as the scene, so it must outlast the timed loop. They are held by
// pointer, so each keeps its address while the vector grows.
struct Scene {
  testkit::ImageData image;
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles;

  Scene() {
    guest::sp = 0x8C00F000;
    testkit::install_heap_record(image);
    // This is the heap's own range, 0x8C200000 to 0x8C300000, filled so that code relying on
    // zeroed allocations does not pass by luck. It must precede syMallocInit, whose records it
    // would overwrite.
    std::memset(guest::ram + 0x200000, 0xA5, 0x100000);
    guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
    game::syMallocInit(gptr<void>(0x8C200000), 0x100000);
    testkit::clear_game_globals();
    game::taskInitLists();
    for (uint32_t i = 0; i < 16; ++i)
      image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
    // The matrix stack starts exactly where the heap ends, 0x8C200000 + 0x100000, so a larger heap
    // means moving the stack.
    game::njInitMatrix(gptr<float>(0x8C300000), 32);
    // A null pointer means the current matrix in Ninja, so the drawing starts from the identity.
    game::njUnitMatrix(gptr<float>(0));
    // textDraw, spriteDraw, njDrawPolygon, spriteMode, clipOff.
    for (const uint32_t a : {0x8C06A7A4u, 0x8C06A488u, 0x8C01578Cu, 0x8C068E38u, 0x8C068208u}) {
      doubles.push_back(std::make_unique<testkit::DispatchDouble>(a));
      doubles.back()->direct();
    }
    guest::write32(game::core::kPadCopies, 0x8C390000);
    guest::write32(game::core::kPadCopies + 4, 0x8C390100);
  }
};

void RankingsFrameBothSets(benchmark::State& state) {
  hw::memory();
  Scene scene;
  // The texts are packed closely: "1ST" at 0x8C109913 takes four bytes with its closing zero and
  // ends where "2ND" starts at 0x8C109917. A longer text would run into its neighbour.
  for (const auto& [a, t] :
       {std::pair{0x8C10991Fu, "%dTH"}, std::pair{0x8C109924u, "%d x%d"}, std::pair{0x8C10992Cu, "%dX%d"},
        std::pair{0x8C109932u, "%d"}, std::pair{0x8C109942u, "%d/%d/%d"}, std::pair{0x8C109935u, "%d/%d"},
        std::pair{0x8C109913u, "1ST"}, std::pair{0x8C109917u, "2ND"}, std::pair{0x8C10991Bu, "3RD"},
        std::pair{0x8C109909u, "RANKING"}})
    scene.image.text(a, t, "rankings text");
  // The work block is built by hand at a fixed address beyond the heap, so the draw can be called
  // without creating the scene's task.
  const uint32_t w = 0x8C392000;
  // The table and difficulty fields hold one halfword for each set of rows, the first at +0 and
  // the second at +2.
  guest::write16(w + kRsTable, 0);
  guest::write16(w + kRsTable + 2, 7);
  guest::write16(w + kRsDifficulty, 1);
  guest::write16(w + kRsDifficulty + 2, 1);
  guest::write16(w + kRsPhase, 0);
  guest::write16(w + kRsState, 3);
  // The second set starts kRowSetSize bytes after the first, and both get the same heights: row 0
  // at 0, row 1 at 20, row 20 at 400.
  for (uint32_t set = 0; set < 2; ++set)
    for (uint32_t r = 0; r < kRowCount; ++r) {
      const uint32_t row = w + kRowSetSize * set + kRowSize * r;
      guest::write8(row + kRowOpacity, 200);
      guest::write8(row + kRowFlash, 100);
      guest::write_float(row + kRowY, 20.0f * static_cast<float>(r));
    }
  // 720 entries of 16 bytes. The scores run from 1000000 to 1000719, all of seven digits, while
  // the chains go from 0 to 149 and repeat, so one-, two- and three-digit numbers are all
  // formatted.
  for (uint32_t e = 0; e < 3 * 12 * 20; ++e) {
    const uint32_t a = kRankingEntries + 16 * e;
    guest::write32(a, 1000000 + e);
    guest::write16(a + kEntryChain, static_cast<uint16_t>(e % 150));
    guest::write8(a + kEntryDate, 0x37);
    guest::write8(a + kEntryDay, 12);
    guest::write8(a + kEntryChapter, 255);
    for (uint32_t i = 0; i < 3; ++i)
      guest::write8(a + kEntryName + i, static_cast<uint8_t>('A' + i));
  }
  // No update runs between the draws, so the scene's phase and state are not moved on by the
  // benchmark.
  for (auto _ : state)
    game::rankingDraw(gptr<uint8_t>(w));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(RankingsFrameBothSets)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void CreditsRollFrame400(benchmark::State& state) {
  hw::memory();
  Scene scene;
  // The -999 is also the x of the list's last entry below; the two must stay equal for the walk to
  // find its end.
  for (const auto& [a, v] : {std::pair{0x8C0C9D5Cu, -999.0f}, std::pair{0x8C0C9D2Cu, 480.0f},
                             std::pair{0x8C0C9D30u, 40.0f}, std::pair{0x8C0C9D34u, 255.0f},
                             std::pair{0x8C0C9D38u, 32.0f}, std::pair{0x8C0C9D50u, 1.0f}, std::pair{0x8C0C9D54u, 2.0f}})
    scene.image.f32(a, v, "credits constant");
  // The bound is inclusive: entries 0 to 399 are the 400 credits, and entry 400 only closes the
  // list with its x of -999.
  for (uint32_t i = 0; i <= 400; ++i) {
    const uint32_t a = kCreditsList + kCreditsEntrySize * i;
    scene.image.f32(a, i == 400 ? -999.0f : 100.0f, "credit x");
    scene.image.f32(a + kCrGap, 24.0f, "credit gap");
    scene.image.u32(a + kCrAttribute, 0x1000, "credit attribute");
    // The kinds alternate, 200 entries of each, so both branches of the draw are taken equally
    // often.
    scene.image.u32(a + kCrKind, i % 2, "credit kind");
    scene.image.u32(a + kCrWhat, 0x8C0C0000, "credit text");
  }
  const uint32_t r = 0x8C393000;
  guest::write32(r + kRollState, 1);
  guest::write32(r + kRollTop, kCreditsList);
  guest::write_float(r + kRollTopY, 10.0f);
  for (auto _ : state)
    game::endingRollDraw(gptr<uint8_t>(r));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
// The count is fixed, so the library does not search for one and every run makes 2000 timed draws.
BENCHMARK(CreditsRollFrame400)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
