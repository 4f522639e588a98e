// The stage flow's test fixture: the game-test harness with a real heap and
// task lists, the command table and the handlers' constants invented in the
// image, a camera record the test owns, and recording doubles on every callee
// not carried yet and on the player code the stage start calls.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "game/player/callees.h"
#include "game/stage/globals.h"
#include "game/stage/stage.h"
#include "runtime/guest.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"
#include "testkit/game_test.h"
#include "testkit/stage_program.h"

namespace stagetest {

// The continue offer's image data: the digits' sounds 0x100 + d, the digit
// format, the two prompts, the texts' places and the screens' depth words.
inline void continue_screen_data(testkit::ImageData& image) {
  for (uint32_t d = 0; d < 10; ++d)
    image.u16(game::stage::kContinueSounds + 2 * d, static_cast<uint16_t>(0x100 + d), "continue digit sound");
  image.text(0x8C0D104B, "%d", "digit format");
  image.text(0x8C0D1064, "CREDIT", "credit prompt");
  image.text(0x8C0D1070, "NO CREDIT", "no-credit prompt");
  for (uint32_t a = 0x8C0D0DD0; a < 0x8C0D0DF0; a += 4)
    image.f32(a, 64.0f, "continue text position");
  for (const uint32_t a : {0x8C071310u, 0x8C071628u, 0x8C071764u})
    image.f32(a, 0.5f, "depth word");
}

inline constexpr uint32_t kHeap = 0x8C200000;
inline constexpr uint32_t kHeapBytes = 0x100000;
inline constexpr uint32_t kCamera = 0x8C320000; // the test's camera record
inline constexpr uint32_t kProgram = 0x8C0F0000;
inline constexpr uint32_t kPoints = 0x8C0F8000; // three path points, length 200
inline constexpr uint32_t kTarget = 0x8C0FC000; // a function the call commands call
inline constexpr uint32_t kPads = 0x8C340000;   // the two pad copies, 0x40 apart
inline constexpr uint32_t kTextDraw = game::clib::kTextDraw;
inline constexpr uint32_t kPlayTimeAdd = testkit::callee::kPlayTimeAdd;
inline constexpr uint32_t kPlayerJoinedClear = testkit::callee::kPlayerJoinedClear; // playerJoinedClear
inline constexpr uint32_t kScreenPlace = testkit::callee::kScreenPlace;
inline constexpr uint32_t kSpriteDraw = testkit::callee::kSpriteDraw;
inline constexpr uint32_t kRankingAdd = 0x8C071A8C;
inline constexpr uint32_t kStageUnlock = testkit::callee::kStageUnlock;
inline constexpr uint32_t kChainReset = game::player::callee::kChainReset;
inline constexpr uint32_t kHudCreate = 0x8C0751C0;
inline constexpr uint32_t kPlayersKeep = 0x8C06FA48;
inline constexpr uint32_t kPlayersRestore = 0x8C06FA7C;
inline constexpr uint32_t kPlayerContinueAdd = 0x8C06F940;
inline constexpr uint32_t kNameEntryDraw = 0x8C07235C;
inline constexpr uint32_t kPadRepeatsUpdate = 0x8C06ED3C;
inline constexpr uint32_t kPadRepeatReset = 0x8C06ED54;

// The invented command table's opcodes and constants.
using namespace testkit::stage_ops;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class StageTest : public testkit::GameTest {
protected:
  void SetUp() override;
  // Lets the real function at the address answer again.
  void release(uint32_t address);
  // The buttons of player p's pad copy this frame: held, and newly pressed.
  void pad(uint32_t p, uint32_t held, uint32_t pressed);
  // Writes the program at kProgram.
  void program(std::initializer_list<uint32_t> words);
  // The stage task's data address after stageStart (the only task of list 0).
  uint32_t stage() const;
  // One play frame: lists 0 to 5.
  void frame();
  testkit::DispatchDouble& callee(uint32_t address) { return *doubles_.at(address); }
  std::vector<testkit::DispatchDouble::Call> calls(uint32_t address) { return callee(address).calls(); }

private:
  std::map<uint32_t, std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

} // namespace stagetest
