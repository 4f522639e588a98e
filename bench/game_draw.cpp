// Nanoseconds per spriteDraw of a rotated, scaled sprite (the corner variant
// reached by address through the corner table, the quad captured), and per
// character of a 20-character textDraw.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>

#include "game/core/globals.h"
#include "game/draw/common.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace game::draw;
namespace nj = game::ninja;

// All the guest data of these benchmarks hangs off one base, at fixed offsets wide enough to keep
// the tables apart.
constexpr uint32_t kData = 0x8C300000;
constexpr uint32_t kLists = kData, kPlace = kData + 0x40, kText = kData + 0x80, kNames = kData + 0x1000;
constexpr uint32_t kEntries = kData + 0x2000, kRecords = kData + 0x3000;

// Starts a new frame and stores the start address of each of the five lists in the table that
// kVertexBufferDesc points to. Without a call now and then, a long run would keep adding to the
// same lists.
void aim_lists() {
  frame::begin();
  for (uint32_t n = 0; n < 5; ++n)
    guest::write32(kLists + 4 * n, frame::start(n));
}

// Both benchmarks call this first and then add the function tables they need. The write pointers
// are aimed last, once the descriptor is in place.
void set_up() {
  hw::memory();
  guest::sp = 0x8C00F000;
  cpu::set_fpscr(0x00040001);
  game::njInitContext(gptr<uint32_t>(nj::kContexts));
  guest::write32(nj::kCurrentContext, nj::kContexts);
  guest::write32(nj::kVertexBufferDesc, kLists);
  guest::write32(nj::kTex2DInner, 0xE0000001);
  guest::write32(nj::kTex2DLast, 0xF0000001);
  guest::write32(nj::kTex2DBatchWord, nj::kBatchNext);
  guest::write_float(nj::kCentreX, 320.0f);
  guest::write_float(nj::kCentreY, 240.0f);
  guest::write_float(nj::kAspectX, 1.0f);
  guest::write_float(nj::kAspectY, 1.0f);
  guest::write8(game::core::kVerticalScreen, 0);
  guest::write8(kFogActive, 0);
  // Bank 0: its texture list of 16 entries and one sprite group of records.
  guest::write32(kBanks + 48, kEntries);
  guest::write32(kCommonTexlist, kNames);
  guest::write32(kCommonTexlist + 4, 16);
  // Name entries are 12 bytes apart. The third word of each gets an address of its own, from
  // 0x8C304000 to 0x8C3040F0.
  for (uint32_t n = 0; n < 16; ++n)
    guest::write32(kNames + 12 * n + 8, kData + 0x4000 + 16 * n);
  guest::write32(kEntries, 2);
  guest::write32(kEntries + 4, kData + 0x2100);
  // This is word 1 of the pointer table at 0x8C302100, matching the sprite number 1 that the draws
  // pass. Word 0 is not set.
  guest::write32(kData + 0x2104, kRecords);
  // Each row is x, y, z, u, v of one corner of a 16 by 16 quad centred on its origin. Records are
  // 24 bytes apart, so the last word of each stays unwritten.
  const float corners[4][5] = {{-8, 8, 0, 0, 0}, {-8, -8, 0, 0, 1}, {8, 8, 0, 1, 0}, {8, -8, 0, 1, 1}};
  for (uint32_t v = 0; v < 4; ++v)
    for (uint32_t k = 0; k < 5; ++k)
      guest::write_float(kRecords + 24 * v + 4 * k, corners[v][k]);
  const float place[5] = {200.0f, 150.0f, 0.5f, 1.5f, 2.0f};
  for (uint32_t k = 0; k < 5; ++k)
    guest::write_float(kPlace + 4 * k, place[k]);
  aim_lists();
}

void SpriteDraw(benchmark::State& state) {
  set_up();
  guest::write32(kSpriteCornerFuncs + 4 * 2, 0x8C069C0C); // spriteCorners1, scaled
  // One draw is checked before timing: it must return 0 and leave bytes in list 2, or the loop
  // would measure a sprite that was rejected early.
  if (game::spriteDraw(2, 0x00000001, gptr<float>(kPlace), 0x1234) != 0 || frame::bytes(2) == 0) {
    state.SkipWithError("the sprite was not drawn");
    return;
  }
  uint32_t n = 0;
  for (auto _ : state) {
    // The lists restart on every 4096th draw, which bounds their growth and spreads the cost of
    // the restart thinly.
    if (++n % 4096 == 0)
      aim_lists();
    game::spriteDraw(2, 0x00000001, gptr<float>(kPlace), 0x1234);
  }
  frame::begin();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SpriteDraw);

void TextDrawPerCharacter(benchmark::State& state) {
  set_up();
  const uint32_t steps[4] = {0x8C06A5C0, 0x8C06A540, 0x8C06A6DC, 0x8C06A630};
  for (uint32_t i = 0; i < 4; ++i)
    guest::write32(kTextStepFuncs + 4 * i, steps[i]);
  for (uint32_t a : {kTextStepsK, kTextStepsK + 4, kTextWidthK})
    guest::write_float(a, 16.0f);
  guest::write_float(kTextCellU, 0.0625f);
  guest::write_float(kTextCellV, 0.125f);
  // The table starts at the space, so character c uses entry c - 32, and 96 entries cover codes 32
  // to 127.
  for (uint32_t c = 32; c < 128; ++c)
    guest::write_float(kFontWidthEntries + 4 * (c - 32), 0.75f);
  // The three entries become 0, 0.5 and 1.
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(kTextAlign + 4 * i, 0.5f * static_cast<float>(i));
  const char* line = "SCORE 0001234567 X3!";
  guest::write_bytes(kText, line, static_cast<uint32_t>(std::strlen(line) + 1));
  game::textDraw(1 << 8, gptr<uint8_t>(kText), gptr<float>(kPlace), 0);
  // 18 visible characters of four 32-byte vertices make 2304 bytes. Fewer means that some
  // characters were dropped.
  if (frame::bytes(2) < 18 * 4 * 32) { // two of the characters are spaces
    state.SkipWithError("the text was not drawn");
    return;
  }
  aim_lists();
  uint32_t n = 0;
  for (auto _ : state) {
    // At 20 characters a line this restarts the lists after about 10,000 characters.
    if (++n % 512 == 0)
      aim_lists();
    game::textDraw(1 << 8, gptr<uint8_t>(kText), gptr<float>(kPlace), 0);
  }
  frame::begin();
  // The two spaces count as items too, so the figure is an average over the line, not the cost of
  // a visible character.
  state.SetItemsProcessed(20 * state.iterations());
}
BENCHMARK(TextDrawPerCharacter);

} // namespace
