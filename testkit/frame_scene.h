// What a benchmark of one busy play frame draws into: the stack and the FPU
// mode, the heap record, the matrix stack over the unit matrix, the 3-D
// library's context and view aimed at the capture windows, and every bank's
// texture list and sprite groups invented in free RAM, with the sprite corner
// table. Header only: its users link the game's libraries.
#pragma once

#include <cstdint>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "runtime/cpu.h"
#include "runtime/frame.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "testkit/game_test.h"

namespace testkit::frame_scene {

inline constexpr uint32_t kHeap = 0x8C200000, kHeapBytes = 0x400000;
inline constexpr uint32_t kData = 0x8C700000;
inline constexpr uint32_t kLists = kData, kNames = kData + 0x100, kEntries = kData + 0x400, kGroup = kData + 0xC00;
inline constexpr uint32_t kRecords = kData + 0x1000, kWork = kData + 0x8000, kMatrices = kData + 0x10000;
// Free for the benchmark's camera, ships and points.
inline constexpr uint32_t kCamera = kData + 0x20000, kShips = kData + 0x20100, kPoints = kData + 0x21000;
// Free from here on for the benchmark's own records.
inline constexpr uint32_t kFree = kData + 0x22000;
inline constexpr uint32_t kCorners[8] = {0x8C069418, 0x8C069C0C, 0x8C06969C, 0x8C069ECC,
                                         0x8C06985C, 0x8C06A09C, 0x8C069A6C, 0x8C06A2D4};

inline void install(ImageData& image) {
  namespace nj = game::ninja;
  guest::sp = 0x8C00F000;
  cpu::set_fpscr(0x00040001);
  install_heap_record(image);
  for (uint32_t i = 0; i < 16; ++i)
    image.f32(nj::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "unit matrix");
  game::njInitMatrix(gptr<float>(kMatrices), 32);
  // The drawing state: contexts, view, the vertex lists and the 2-D words.
  game::njInitContext(gptr<uint32_t>(nj::kContexts));
  guest::write32(nj::kCurrentContext, nj::kContexts);
  guest::write32(nj::kVertexBufferDesc, kLists);
  guest::write32(nj::kWorkBuffer, kWork);
  guest::write32(nj::kTex2DInner, 0xE0000001);
  guest::write32(nj::kTex2DLast, 0xF0000001);
  guest::write32(nj::kTex2DBatchWord, nj::kBatchNext);
  const float view[] = {320.0f, -320.0f, 320.0f, 240.0f};
  for (uint32_t i = 0; i < 4; ++i)
    guest::write_float(nj::kScaleX + 4 * i, view[i]);
  guest::write_float(nj::kAspectX, 1.0f);
  guest::write_float(nj::kAspectY, 1.0f);
  guest::write_float(nj::kFar, 60000.0f);
  guest::write_float(nj::kNear, 1.0f);
  guest::write8(game::core::kVerticalScreen, 0);
  guest::write8(game::draw::kFogActive, 0);
  // Every bank: one texture list of 16 entries and 256 groups of 32 rows.
  for (uint32_t b = 0; b < 16; ++b) {
    guest::write32(game::core::kBanks + game::core::kBankSize * b + 48, kEntries);
    guest::write32(game::core::kBanks + game::core::kBankSize * b + 52, kNames);
    guest::write32(game::core::kBanks + game::core::kBankSize * b + 56, 16);
  }
  for (uint32_t n = 0; n < 16; ++n)
    guest::write32(kNames + 12 * n + 8, kData + 0x4000 + 16 * n);
  for (uint32_t g = 0; g < 256; ++g) {
    guest::write32(kEntries + 8 * g, g & 7);
    guest::write32(kEntries + 8 * g + 4, kGroup);
  }
  guest::write32(kGroup + 4, kRecords);
  const float corners[4][5] = {{-8, 8, 0, 0, 0}, {-8, -8, 0, 0, 1}, {8, 8, 0, 1, 0}, {8, -8, 0, 1, 1}};
  for (uint32_t r = 0; r < 32; ++r)
    for (uint32_t v = 0; v < 4; ++v)
      for (uint32_t k = 0; k < 5; ++k)
        guest::write_float(kRecords + 96 * r + 24 * v + 4 * k, corners[v][k]);
  for (uint32_t s = 0; s < 8; ++s) {
    guest::write32(game::draw::kSpriteCornerFuncs + 8 * s, kCorners[s]);
    guest::write32(game::draw::kSpriteCornerFuncs + 8 * s + 4, 0x8C0691D8);
  }
}

// Puts the captured lists back at their windows' starts, empty.
inline void aim() {
  frame::begin();
  for (uint32_t n = 0; n < 5; ++n)
    guest::write32(kLists + 4 * n, frame::start(n));
}

// The tasks of a list; with `living`, only those not ending.
inline uint32_t tasks(int32_t list, bool living = false) {
  uint32_t n = 0;
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * static_cast<uint32_t>(list)); t != 0;
       t = guest::read32(t + game::core::kTaskNext))
    if (!living || guest::read8(t + game::core::kTaskCountdown) == 0)
      ++n;
  return n;
}

} // namespace testkit::frame_scene
