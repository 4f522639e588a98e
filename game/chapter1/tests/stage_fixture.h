// What the stage half's tests share: the chapter fixture with the drawing,
// sound, bullet and effect callees doubled, literal words of the image, and
// parameter blocks in free RAM.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "testkit/chapter_test.h"

namespace ch1test {

// Callees the enemies reach, doubled by default.
namespace fn {
inline constexpr uint32_t kModelDraw = 0x8C06899C, kModelDrawMotion = 0x8C068DA0, kModelDrawNodes = 0x8C068CF8,
                          kModelNodeTreeCreate = 0x8C068AE4, kModelMotionStep = 0x8C06B1A8,
                          kModelMotionFrames = 0x8C06B164, kSpriteDraw3D = 0x8C068F6C,
                          kSpriteAtMatrixOffset = 0x8C0690DC, kEnemyModelDraw = 0x8C07BB64,
                          kEnemyModelDrawMotion = 0x8C07BB88, kEnemyModelDrawEach = 0x8C07BBE8, kHitFile = 0x8C079248,
                          kPointToPlane = 0x8C06D488, kSoundEffect = 0x8C06C844, kSoundPlay = 0x8C06C3D0,
                          kSequencePlay = 0x8C06C5E4, kEffectFlash = 0x8C083690, kEffectExplosion = 0x8C080578,
                          kEffectFollowScaled = 0x8C081470, kBulletFire = 0x8C07D1B8, kBulletFireAt10308 = 0x8C07D1D4,
                          kBulletFireAt1030c = 0x8C07D1F0, kBulletSpriteCreate10508 = 0x8C07CE2C,
                          kBulletSpriteFireAt10508 = 0x8C07CE54, kEnemyDestroyed = 0x8C07BF40, kEnemyKill = 0x8C07BFD8,
                          kEnemyLaserFire = 0x8C07F5D0, kSyFreeTree = 0x8C068B5C, kScriptStart = 0x8C07C36C,
                          kBankLoadMode = 0x8C067F30, kBankFree = 0x8C067F64, kSoundLoadBanks = 0x8C06BEB0,
                          kFadeSet = 0x8C068280, kFadeTo = 0x8C068658, kStageStart = 0x8C071000,
                          kDemoStart = 0x8C075310, kFogTableSet = 0x8C06B258, kFogColorSet = 0x8C06B268,
                          kLeftBandCreate = 0x8C081F4C, kEffectSetPosition = 0x8C06C8B4, kEffectStop = 0x8C06C9BC,
                          kSequenceStop = 0x8C06C4A8, kEffectFadeOut = 0x8C06CA48, kSequencePlaying = 0x8C06CDA4,
                          kAimAtPlayer = 0x8C07FFC0, kAngleTurnTowardPlayer = 0x8C0800E4,
                          kHitInitRegistered = 0x8C07904C;
} // namespace fn

// Generic kinds' update and draw entries.
inline constexpr uint32_t kTreeUpdate = 0x8C07F87C, kModel3Update = 0x8C07FB38;

class StageTest : public testkit::ChapterTest {
protected:
  // Free RAM for parameter blocks and node trees, above the chapter fixture's.
  static constexpr uint32_t kBlocks = 0x8C320000;
  static constexpr uint32_t kTrees = 0x8C330000;

  void SetUp() override;
  // A literal word of the image.
  void lit(uint32_t address, float value) { image->f32(address, value, "literal"); }
  void word(uint32_t address, uint32_t value) { image->u32(address, value, "literal"); }
  // A 64-byte parameter block in free RAM, cleared.
  uint32_t block(uint32_t i = 0);
  // The model draws report a view result: 0 drawn, 63 outside.
  void view(uint32_t clip);
  // The calls a double took, by address.
  size_t count(uint32_t address) { return calls(address).size(); }
  static float f(uint32_t w) { return std::bit_cast<float>(w); }
  static uint32_t w(float v) { return std::bit_cast<uint32_t>(v); }
  // The float argument n (fr4 + n) of a recorded call.
  static float farg(const testkit::DispatchDouble::Call& c, int n);
  // The kill countdown of a task.
  static uint8_t countdown(uint32_t data);
};

} // namespace ch1test
