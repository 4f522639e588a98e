// The scenes' test fixture: a chapter test (real heap and task lists, matrix
// stack, camera, ships) with doubles made on demand at the services the
// scenes call, and a helper that records the sprite alpha at each sprite draw.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/chapter_test.h"

namespace scenestest {

namespace at {
inline constexpr uint32_t kSpriteDraw = 0x8C06A488, kFadeSet = 0x8C068280, kFadeTo = 0x8C068658,
                          kStageStart = 0x8C071000, kDemoStart = 0x8C075310, kSoundLoadBanks = 0x8C06BEB0,
                          kFogTableSet = 0x8C06B258, kFogColorSet = 0x8C06B268, kFadeLevelSet = 0x8C06B2E0,
                          kModelListDraw = 0x8C078DC8, kScriptStart = 0x8C07C36C, kEffectStop = 0x8C06C9BC,
                          kSoundStopAll = 0x8C06CAE4, kClipOff = 0x8C068208, kViewPlayArea = 0x8C068230,
                          kBankLoadMode = 0x8C067F30, kStageUnlock = 0x8C06FA30, kSoundPlay = 0x8C06C3D0,
                          kModelDraw = 0x8C06899C;
} // namespace at

// One sprite draw: its mode, sprite, place and the alpha at the time.
struct SpriteCall {
  uint32_t mode, sprite, place;
  uint8_t alpha;
};

class ScenesTest : public testkit::ChapterTest {
protected:
  void SetUp() override;
  // A double at a service, also answering its direct C++ calls.
  testkit::DispatchDouble& dbl(uint32_t address) { return direct_double(address); }
  // Records every spriteDraw with the alpha it found.
  std::vector<SpriteCall>& record_sprites();
  bool ending(uint32_t data) const;

private:
  std::vector<SpriteCall> sprites_;
};

} // namespace scenestest
