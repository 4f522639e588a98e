/*
 * Gives each stage test a fresh world and the helpers to drive it. SetUp lays down the heap, the
 * cleared globals, the task lists and the image data first, then puts recording doubles over
 * callees and scripts those whose side effects the stage relies on. The doubles live in doubles_,
 * keyed by guest address, which callee, calls and release share. A test then scripts the pads and
 * the command program, runs frames through the task lists and reads the results from guest memory
 * or from the recorded calls.
 */
#include "game/stage/tests/fixture.h"
#include "testkit/chapter_test.h"

#include <cstring>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace stagetest {

namespace {

using namespace game::stage::callee;

// SetUp doubles these in two passes, the second turning on direct calls from a list of its own. An
// address added only to that second list would find a null entry in doubles_, so keep both lists
// in step.
constexpr uint32_t kByAddress[] = {
    kSoundEffect,      kSoundStopAll, kHitStart,   kBossStateSet, kBossTimeClear,   kHpGaugeCreate,
    kScriptGroupsInit, kSoundPlay,    kPlayerJoin, kGameDemoSet,  kRankPlacesClear,
};
// The player code the stage start calls directly: cameraCreate, playerCreate,
// shipsPushStart, playerClearInput; and the fades.
constexpr uint32_t kDirect[] = {0x8C078CCC,      0x8C076E64,   0x8C076BB0,   0x8C075C20,         0x8C068280,
                                0x8C068658,      kTextDraw,    kPlayTimeAdd, kPlayerJoinedClear, kScreenPlace,
                                kSpriteDraw,     0x8C068208,   0x8C068230,   0x8C0686EC,         kPadRepeatsUpdate,
                                kPadRepeatReset, kStageUnlock, kPlayersKeep, kPlayersRestore,    kPlayerContinueAdd,
                                kChainReset,     kHudCreate};

} // namespace

void StageTest::SetUp() {
  GameTest::SetUp();
  guest::sp = 0x8C00F000;
  // The heap record and the word after it must stand before syMallocInit runs over the heap's
  // 0x100000 bytes.
  testkit::install_heap_record(*image);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
  // The game's globals start cleared, as the start-up leaves them.
  testkit::clear_game_globals();
  // Runs after the globals are cleared, so the list heads it writes are the ones the test sees.
  game::taskInitLists();
  testkit::install_stage_commands(*image);
  // Three points along x: 0, 100, 200; the last one's flag byte negative.
  for (uint32_t i = 0; i < 3; ++i) {
    // A point is 32 bytes: the flag at 0, then seven floats from 4 to 28, of which x is the first.
    // Point 2 starts at kPoints + 64 with x = 200, and its flag 0x80 reads as -128 when signed.
    const uint32_t p = kPoints + 32 * i;
    image->u8(p, i == 2 ? 0x80 : 0, "path point flag");
    image->f32(p + 4, 100.0f * static_cast<float>(i), "path point x");
    for (uint32_t c = 1; c < 7; ++c)
      image->f32(p + 4 + 4 * c, 0.0f, "path point channel");
  }
  for (const uint32_t a : kByAddress)
    doubles_[a] = std::make_unique<testkit::DispatchDouble>(a);
  for (const uint32_t a : {kSoundPlay, kSoundEffect, kSoundStopAll, kPlayerJoin, kGameDemoSet, kRankPlacesClear,
                           kHitStart, kBossStateSet, kBossTimeClear, kHpGaugeCreate, kScriptGroupsInit})
    doubles_[a]->direct();
  for (const uint32_t a : kDirect) {
    doubles_[a] = std::make_unique<testkit::DispatchDouble>(a);
    doubles_[a]->direct();
  }
  // Left without direct(), as the call commands reach this function by its address.
  doubles_[kTarget] = std::make_unique<testkit::DispatchDouble>(kTarget);
  // The camera start hands the stage the test's camera record.
  callee(0x8C078CCC).answers([](const CallArgs&) {
    guest::write32(game::player::kCurrentCamera, kCamera);
    return CallResult{};
  });
  // The join sets the player's bit.
  callee(kPlayerJoin).answers([](const CallArgs& a) {
    // The old mask is kept: with player 0 in (1), a join of player 1 gives 1 | 2 = 3.
    guest::write8(game::stage::kJoinedPlayers, guest::read8(game::stage::kJoinedPlayers) | (1u << a.int_words[0]));
    return CallResult{};
  });
  for (uint32_t p = 0; p < 2; ++p)
    guest::write32(game::core::kPadCopies + 4 * p, kPads + 0x40 * p);
  // The unlock lowers the lock counter.
  callee(kStageUnlock).answers([](const CallArgs&) {
    guest::write8(game::stage::kStageFlags, guest::read8(game::stage::kStageFlags) - 1);
    return CallResult{};
  });
}

// Destroys the double along with its recorded calls. After this, callee and calls throw for the
// address, because they look it up with at().
void StageTest::release(uint32_t address) { doubles_.erase(address); }

// Pressed is not worked out from held, so a test gives both. The words stay as written until
// something writes them again, so a press repeats on each later frame.
void StageTest::pad(uint32_t p, uint32_t held, uint32_t pressed) {
  guest::write32(kPads + 0x40 * p + game::core::kPadHeld, held);
  guest::write32(kPads + 0x40 * p + game::core::kPadPressed, pressed);
}

void StageTest::program(std::initializer_list<uint32_t> words) { testkit::stage_program(*image, kProgram, words); }

// Takes the head of list 0 and skips its header; an empty list gives 0 instead of a bare header
// offset.
uint32_t StageTest::stage() const {
  const uint32_t first = guest::read32(game::core::kTaskLists);
  return first == 0 ? 0 : first + game::core::kTaskHeader;
}

void StageTest::frame() {
  for (int32_t l = 0; l < 6; ++l)
    game::taskRunList(l);
}

} // namespace stagetest
