// The logo scene: two logo pictures one after the other, each with its
// fades, on fixed frame counts, then the title.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/menus/globals.h"
#include "game/menus/menus.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game {

namespace {

using namespace menus;

constexpr uint32_t kBlack = 0xFF000000;

// Returns the count before the increment, so a test for more than 180 on a timer cleared to 0
// first passes on the 182nd call, when 181 comes back.
uint16_t timer_step(uint32_t W) {
  const uint16_t before = guest::read16(W + kLogoTimer);
  guest::write16(W + kLogoTimer, static_cast<uint16_t>(before + 1));
  return before;
}

void next_state(uint32_t W) { guest::write8(W + kLogoState, static_cast<uint8_t>(guest::read8(W + kLogoState) + 1)); }

} // namespace

int32_t sceneLogosStart() {
  CARRIED_ENTRY("sceneLogosStart", 0x8C0887B0);
  const uint32_t W = game::taskCreate(kLogosUpdate, kLogosDraw, kLogoWorkSize, 0);
  if (W != 0) {
    // The task header sits directly before the work area, so the destructor slot is reached by
    // stepping back from W.
    guest::write32(W - core::kTaskHeader + core::kTaskDestructor, kLogosDestroy);
    for (const uint32_t field : {kLogoState, kLogoReady, kLogoSecondLevel, kLogoFirstLevel})
      guest::write8(W + field, 0);
    guest::write16(W + kLogoTimer, 0);
  }
  game::bankLoadAsync(kLogoBankName, 2, kLogoBankList);
  game::fadeSet(255, 0, 0, 0);
  return 0;
}

void logosUpdate(gptr<uint16_t> work) {
  CARRIED_ENTRY("logosUpdate", 0x8C088648, work);
  const uint32_t W = work.addr;
  switch (guest::read8(W + kLogoState)) {
  case 0:
    // Slot 2 is the one sceneLogosStart loads into; until its state reads 0 the scene waits here
    // and logosDraw draws nothing.
    guest::write8(W + kLogoReady, game::bankLoadState(2) == 0 ? 1 : 0);
    if (guest::read8(W + kLogoReady) == 1) {
      game::fadeTo(0, 0, 0, 0, 50);
      guest::write8(W + kLogoFirstLevel, 255);
      guest::write16(W + kLogoTimer, 0);
      next_state(W);
    }
    break;
  case 1:
    if (timer_step(W) > 180)
      next_state(W);
    break;
  case 2: {
    const uint8_t level = guest::read8(W + kLogoFirstLevel);
    if (level != 0) {
      // 255 is a multiple of 5, so 51 steps land exactly on 0; a step that missed 0 would wrap
      // round to a high alpha.
      guest::write8(W + kLogoFirstLevel, static_cast<uint8_t>(level - 5));
    } else {
      // The black cover goes up before the second level becomes 255, so the background's jump to
      // white is hidden and then revealed over 90 frames.
      game::fadeSet(255, 0, 0, 0);
      game::fadeTo(0, 0, 0, 0, 90);
      guest::write16(W + kLogoTimer, 0);
      guest::write8(W + kLogoSecondLevel, 255);
      next_state(W);
    }
    break;
  }
  case 3:
    if (timer_step(W) > 180) {
      game::fadeTo(kBlack, kBlack, kBlack, kBlack, 50);
      guest::write16(W + kLogoTimer, 0);
      next_state(W);
    }
    break;
  case 4:
    // The wait outlasts the 50-frame fade begun on leaving state 3, so the mode changes only under
    // full black.
    if (timer_step(W) > 50) {
      game::njSetBackColor(kBlack, kBlack, kBlack);
      guest::write8(core::kGameMode, 4);
    }
    break;
  default:
    break;
  }
}

void logosDraw(int32_t work) {
  CARRIED_ENTRY("logosDraw", 0x8C08858C, work);
  const uint32_t W = static_cast<uint32_t>(work);
  if (guest::read8(W + kLogoReady) == 0)
    return;
  carried::StackFrame frame(12);
  const uint32_t place = frame.top() - 12;
  game::screenPlace(1, gptr<float>(place), 0.0f, 0.0f);
  guest::write_float(place + 8, guest::read_float(kLogoFirstDepth));
  const uint8_t first = guest::read8(W + kLogoFirstLevel);
  if (first != 0) {
    guest::write8(draw::kSpriteAlpha, first);
    game::spriteDraw(0x2000000C, 0x00020000, gptr<float>(place), 0);
  }
  const uint8_t second = guest::read8(W + kLogoSecondLevel);
  if (second == 0)
    return;
  // The multiplication copies the level into all three colour bytes: 255 gives 0x00FFFFFF, and
  // with the alpha 0xFFFFFFFF, white.
  const uint32_t grey = kBlack | second * 0x010101u;
  game::njSetBackColor(grey, grey, grey);
  guest::write_float(place + 8, guest::read_float(kLogoSecondDepth));
  guest::write8(draw::kSpriteAlpha, second);
  game::spriteDraw(0x2000000C, 0x00020100, gptr<float>(place), 0);
}

void logosDestroy() {
  CARRIED_ENTRY("logosDestroy", 0x8C088798);
  // logosDraw sets the background again on every frame while the second level is nonzero, undoing
  // the black from state 4, so it is restored here once drawing has ended.
  game::njSetBackColor(kBlack, kBlack, kBlack);
}

} // namespace game
