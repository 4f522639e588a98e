// Every screen of this group for 60 frames over a save block whose options
// are all 0xFF, with presses of every kind but back: nothing outside guest
// memory is touched and every call finds its function.
#include <gtest/gtest.h>

#include "game/core/globals.h"
#include "game/menus/tests/card_screens.h"

namespace {

using namespace menustest;
using namespace menustest::cards;
using namespace game::menus;
namespace core = game::core;

TEST_F(ScreensTest, EveryScreenRunsCleanOverOptionsAll0xFF) {
  testkit::DispatchDouble save_write(0x8C06E6F8), save_done(0x8C06E6AC), read(0x8C06E83C), read_done(0x8C06E798),
      apply(0x8C06E8E4), defaults(0x8C06E288);
  for (testkit::DispatchDouble* d : {&save_write, &save_done, &read, &read_done, &apply, &defaults})
    d->direct();
  for (uint32_t o = 16; o < 52; ++o)
    guest::write8(core::kSaveBlock + o, 0xFF);
  guest::write32(kWork + kCardReady, 1);
  guest::write32(kWork + kFileResult, 0);
  guest::write32(kWork + kFreeBlocks, 200);
  const uint32_t presses[] = {0x10, 0x20, 0x40, 0x80, 0x400, 0x200, 0, 0x04, 0x01, 0x08};
  for (const uint8_t s : {3, 4, 7, 8, 9, 11}) {
    SCOPED_TRACE(int(s));
    for (uint32_t f = 0; f < 60; ++f) {
      if (screen() != s || f == 0) {
        open(s, 0);
        guest::write8(kWork + kBackupState, 0);
        guest::write8(kWork + kViewerSet, 0xFF);
        guest::write8(kWork + kViewerState, f == 0 ? 0 : 0xFF);
        guest::write8(kWork + kFade, 0xFF);
      }
      press_frame(f & 1, presses[f % 10]);
    }
  }
}

} // namespace
