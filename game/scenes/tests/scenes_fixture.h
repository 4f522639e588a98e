// The scenes' test fixture: a chapter test (real heap and task lists, matrix
// stack, camera, ships) with doubles made on demand at the services the
// scenes call, and a helper that records the sprite alpha at each sprite draw.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/callees.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"
#include "testkit/chapter_test.h"

namespace scenestest {

namespace at {
inline constexpr uint32_t kSpriteDraw = testkit::callee::kSpriteDraw, kFadeSet = testkit::callee::kFadeSet,
                          kFadeTo = testkit::callee::kFadeTo, kStageStart = testkit::callee::kStageStart,
                          kDemoStart = testkit::callee::kDemoStart, kSoundLoadBanks = testkit::callee::kSoundLoadBanks,
                          kFogTableSet = testkit::callee::kFogTableSet, kFogColorSet = testkit::callee::kFogColorSet,
                          kFadeLevelSet = testkit::callee::kFadeLevelSet,
                          kModelListDraw = testkit::callee::kModelListDraw,
                          kScriptStart = testkit::callee::kScriptStart, kEffectStop = testkit::callee::kEffectStop,
                          kSoundStopAll = game::core::callee::kSoundStopAll, kClipOff = game::clib::kClipOff,
                          kViewPlayArea = testkit::callee::kViewPlayArea,
                          kBankLoadMode = testkit::callee::kBankLoadMode, kStageUnlock = testkit::callee::kStageUnlock,
                          kSoundPlay = game::core::callee::kSoundPlay, kModelDraw = testkit::callee::kModelDraw;
} // namespace at

// One sprite draw: its mode, sprite, place and the alpha at the time.
struct SpriteCall {
  uint32_t mode, sprite, place;
  uint8_t alpha;
};

class ScenesTest : public testkit::ChapterTest {
protected:
  void SetUp() override;
  // Checks the canary stack laid at the start.
  void TearDown() override;
  // A double at a service, also answering its direct C++ calls.
  testkit::DispatchDouble& dbl(uint32_t address) { return direct_double(address); }
  // Records every spriteDraw with the alpha it found.
  std::vector<SpriteCall>& record_sprites();
  bool ending(uint32_t data) const;

private:
  std::vector<SpriteCall> sprites_;
  std::unique_ptr<testkit::StackWatch> stack_;
};

} // namespace scenestest
