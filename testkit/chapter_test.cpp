/*
 * Builds the guest memory state that chapter tests run on, and drives task lists and doubles over
 * it. install_chapter_scene prepares the stack pointer, heap, globals, task lists and matrix
 * stack; SetUp then adds the stage commands, camera, ships and random state. Tests step the lists
 * through frame() and read back tasks or matrices. doubles_ holds at most one double per address
 * passed, which release() removes.
 */
#include "testkit/chapter_test.h"

#include <cstring>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "runtime/guest.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace testkit {

namespace {

// Clears whole words in a half-open range, so both bounds must be multiples of four: 0x8C15C500 to
// 0x8C15C5A0 is 40 words, the last at 0x8C15C59C.
void zero(uint32_t from, uint32_t to) {
  for (uint32_t a = from; a < to; a += 4)
    guest::write32(a, 0);
}

void put3(uint32_t at, float x, float y, float z) {
  guest::write_float(at, x);
  guest::write_float(at + 4, y);
  guest::write_float(at + 8, z);
}

} // namespace

void clear_game_globals() {
  zero(0x8C15C500, 0x8C15C5A0);
  zero(0x8C1CAE00, 0x8C1CB200);
  zero(0x8C1D13C0, 0x8C1D1560);
  // The enemy framework's lists and pools, and the chapters' words after them.
  zero(0x8C1D1560, 0x8C1EA500);
}

void install_chapter_scene(ImageData& image) {
  using C = ChapterTest;
  guest::sp = C::kFbrMainSysTbl;
  install_heap_record(image);
  // The mask turns the guest address into an offset in RAM: 0x8C200000 becomes 0x200000. The fill
  // comes before syMallocInit, so it cannot overwrite what the allocator sets up there.
  std::memset(guest::ram + (C::kHeap & 0xFFFFFF), C::kHeapPattern, C::kHeapBytes);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(C::kHeap), C::kHeapBytes);
  clear_game_globals();
  game::taskInitLists();
  for (uint32_t i = 0; i < 16; ++i)
    image.f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
  game::njInitMatrix(gptr<float>(C::kMatrices), 32);
  game::njUnitMatrix(gptr<float>(0));
}

void ChapterTest::SetUp() {
  GameTest::SetUp();
  install_chapter_scene(*image);
  install_stage_commands(*image);
  guest::write32(game::core::kFrameCount, 0);
  guest::write32(kCamera + game::player::kCameraPlaneDepth, static_cast<uint32_t>(kPlaneDepth));
  guest::write32(game::player::kCurrentCamera, kCamera);
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, kShips[p]);
    put3(kShips[p] + game::player::kPosition, p == 0 ? -50.0f : 50.0f, -80.0f, 0.0f);
  }
  guest::write32(game::draw::kRandomState, 1);
}

void ChapterTest::frame(bool draw) {
  for (int32_t l = 0; l < static_cast<int32_t>(game::core::kTaskListCount); ++l)
    game::taskRunList(l);
  if (draw)
    for (int32_t l = 0; l < static_cast<int32_t>(game::core::kTaskListCount); ++l)
      game::taskDrawList(l);
}

DispatchDouble& ChapterTest::double_at(uint32_t address) {
  auto& d = doubles_[address];
  if (!d)
    d = std::make_unique<DispatchDouble>(address);
  return *d;
}

DispatchDouble& ChapterTest::direct_double(uint32_t address) {
  DispatchDouble& d = double_at(address);
  d.direct();
  return d;
}

std::vector<float> ChapterTest::current_matrix() {
  constexpr uint32_t kCopy = 0x8C33FF00; // 64 bytes no test uses
  game::njGetMatrix(gptr<float>(kCopy));
  std::vector<float> out;
  for (uint32_t i = 0; i < 64; i += 4)
    out.push_back(guest::read_float(kCopy + i));
  return out;
}

std::vector<std::vector<float>>& ChapterTest::matrices_at(uint32_t address) {
  auto& seen = matrices_[address];
  // Drops a double made earlier, and its recorded calls with it. The reference to seen stays valid
  // because std::map does not move its elements, but a second call for the same address appends to
  // the matrices already there.
  release(address);
  direct_double(address).answers([&seen](const CallArgs&) {
    seen.push_back(current_matrix());
    return CallResult{};
  });
  return seen;
}

std::vector<uint32_t> ChapterTest::tasks(int32_t list) const {
  std::vector<uint32_t> out;
  uint32_t steps = 0;
  // Each list head takes 8 bytes. The walk ends at a null link, at an address outside main RAM or
  // at the step limit, so a damaged or circular list still ends the loop.
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8u * static_cast<uint32_t>(list));
       t != 0 && guest::in_main_ram(t) && steps < game::core::kTaskWalkLimit;
       t = guest::read32(t + game::core::kTaskNext), ++steps)
    out.push_back(t + game::core::kTaskHeader);
  return out;
}

} // namespace testkit
