// The menus' test fixture: the game-test harness with the two pad copies,
// the stack, the cursor bar's literals invented, and recording doubles on the
// sound, text, sprite and polygon calls the menus make directly.
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/core/callees.h"
#include "game/draw/common.h"
#include "game/player/callees.h"
#include "runtime/guest.h"
#include "sdk/clib/globals.h"
#include "sdk/shinobi/globals.h"
#include "testkit/callees.h"
#include "testkit/carried_test.h"
#include "testkit/game_test.h"

namespace menustest {

inline constexpr uint32_t kPads = 0x8C310000; // two 52-byte copies, 0x40 apart
inline constexpr uint32_t kWork = 0x8C320000; // a title work area
inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it

// The callees the menus call directly.
inline constexpr uint32_t kSoundPlay = game::core::callee::kSoundPlay;
inline constexpr uint32_t kScreenPlace = testkit::callee::kScreenPlace;
inline constexpr uint32_t kTextDraw = game::clib::kTextDraw;
inline constexpr uint32_t kTextLineTexture = game::core::callee::kTextLineTexture;
inline constexpr uint32_t kTextLineFree = 0x8C06AEBC;
inline constexpr uint32_t kTextLineDraw = 0x8C06AEE4;
inline constexpr uint32_t kSpriteMode = game::player::callee::kSpriteMode;
inline constexpr uint32_t kPolygonStart = testkit::callee::kPolygonStart;
inline constexpr uint32_t kPolygonEnd = testkit::callee::kPolygonEnd;
inline constexpr uint32_t kPolygonData = testkit::callee::kPolygonData;
inline constexpr uint32_t kTaskCreate = game::draw::callee::kTaskCreate;
inline constexpr uint32_t kBankLoadAsync = 0x8C067F18;
inline constexpr uint32_t kBankLoadState = 0x8C067F50;
inline constexpr uint32_t kFadeSet = testkit::callee::kFadeSet;
inline constexpr uint32_t kFadeTo = testkit::callee::kFadeTo;
inline constexpr uint32_t kSetBackColor = 0x8C010614;
inline constexpr uint32_t kSpriteDraw = testkit::callee::kSpriteDraw;

inline float as_float(uint32_t w) { return std::bit_cast<float>(w); }

// One vertex the polygon calls were given.
struct Vertex {
  float x, y, z;
  uint32_t colour;
};

class MenusTest : public testkit::GameTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Player p's newly pressed buttons this frame.
  void press(uint32_t p, uint32_t buttons) { guest::write32(kPads + 0x40 * p + 16, buttons); }
  testkit::DispatchDouble& at(uint32_t address) { return *doubles_.at(address); }
  // The real function answers again.
  void release(uint32_t address) { doubles_.erase(address); }
  const std::vector<testkit::DispatchDouble::Call>& calls(uint32_t address) { return at(address).calls(); }
  // The sound numbers played, in order.
  std::vector<uint32_t> sounds();

  // The vertices of each polygon set, copied when it was given.
  std::vector<std::vector<Vertex>> polygons;
  // Text-line textures handed out: 0x8C3300n0 for the n-th line built.
  uint32_t lines_built = 0;

private:
  std::map<uint32_t, std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

} // namespace menustest
