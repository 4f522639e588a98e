// Whole game frames over the stage flow: the frame loop's body (the
// peripheral server, gameFrame with its pad copies and gameTaskFrame, the wait
// for the vertical blank) through testkit::FrameDriver, with pads scripted as
// press lists held on the two controllers and read by the real peripheral
// server, the drawing done for real into the capture windows, and doubles
// only on what needs started hardware or is not the stage's.
#pragma once

#include <memory>
#include <vector>

#include "game/core/callees.h"
#include "game/core/globals.h"
#include "game/stage/tests/fixture.h"
#include "runtime/options.h"
#include "testkit/draw_capture.h"
#include "testkit/frame_driver.h"

namespace stagetest {

using namespace testkit::capture;

// Buttons of the press lists.
inline constexpr uint16_t kB = 0x02, kA = 0x04, kStart = 0x08, kUp = 0x10, kDown = 0x20, kLeft = 0x40, kRight = 0x80,
                          kY = 0x200, kX = 0x400;

class FramesTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    release(kTextDraw);
    release(kSpriteDraw);
    draw_for_real(*image);
    using namespace game::core::callee;
    // The frame's callees outside the stage flow, and the natives that need
    // started hardware. The stage's own (the credits line, the centre
    // prompt, the demo skip) and the 2-D polygons answer for real.
    for (const uint32_t a :
         {0x8C0682A8u /* fadeDraw */, 0x8C068230u /* viewPlayArea */, 0x8C06B460u /* lightsApply */,
          0x8C06B658u /* lightsExtraClear */, 0x8C06B2ECu /* screenDarken */, 0x8C06F714u /* vibrationStopAll */,
          kSoundServer, kSoundPauseSequences, kSoundResumeSequences, kSoundPauseEffects, kSoundResumeEffects,
          kVmuScreensUpdate, 0x8C083880u /* titleMenuReset */, 0x8C011344u /* njStartDraw */,
          0x8C011484u /* njRender */, 0x8C015658u /* njUnitMatrix */, 0x8C011272u /* kmWaitVBlank */})
      frame_doubles_.push_back(std::make_unique<testkit::DispatchDouble>(a));
    for (auto& d : frame_doubles_)
      d->direct();
    // The peripheral library started; gameReadPad copies its records 0 and 6.
    testkit::start_peripherals(*image);
    guest::write32(game::core::kQuitAllowed, 1);
  }

  // A frame driver of the pads' whole road.
  static testkit::FrameDriver pads(std::vector<startup::Press> presses = {}) {
    return testkit::FrameDriver(std::move(presses), testkit::PadRoad::hardware);
  }

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> frame_doubles_;
};

} // namespace stagetest
