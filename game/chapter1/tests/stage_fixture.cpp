/*
 * Prepares each stage test by replacing the drawing, sound, bullet and effect callees with
 * doubles, so that game code under test calls these instead. Most only need to exist, while the
 * node tree, motion length and sequence query doubles get fixed or computed answers. The helpers
 * then build parameter blocks in guest RAM, change what the draws report, and decode recorded
 * calls and task state.
 */
#include "game/chapter1/tests/stage_fixture.h"

#include "game/core/globals.h"
#include "runtime/guest.h"

namespace ch1test {

void StageTest::SetUp() {
  ChapterTest::SetUp();
  for (uint32_t a : {fn::kModelDraw,
                     fn::kModelDrawMotion,
                     fn::kModelDrawNodes,
                     fn::kModelMotionStep,
                     fn::kSpriteDraw3D,
                     fn::kSpriteAtMatrixOffset,
                     fn::kEnemyModelDraw,
                     fn::kEnemyModelDrawMotion,
                     fn::kEnemyModelDrawEach,
                     fn::kHitFile,
                     fn::kPointToPlane,
                     fn::kSoundEffect,
                     fn::kSoundPlay,
                     fn::kSequencePlay,
                     fn::kEffectFlash,
                     fn::kEffectExplosion,
                     fn::kEffectFollowScaled,
                     fn::kBulletFire,
                     fn::kBulletFireAt10308,
                     fn::kBulletFireAt1030c,
                     fn::kBulletSpriteCreate10508,
                     fn::kBulletSpriteFireAt10508,
                     fn::kEnemyDestroyed,
                     fn::kEnemyKill,
                     fn::kEnemyLaserFire,
                     fn::kFree,
                     fn::kEffectSetPosition,
                     fn::kEffectStop,
                     fn::kSequenceStop,
                     fn::kEffectFadeOut,
                     fn::kSequencePlaying})
    direct_double(a);
  // Each node tree is a block of free RAM of its own.
  direct_double(fn::kModelNodeTreeCreate).answers([n = 0u](const CallArgs&) mutable {
    CallResult r{};
    // The counter starts at 0 in each SetUp and wraps after 256 trees: the second tree is at
    // 0x8C330100, and the 257th reuses the first one's block.
    r.int_word = kTrees + 0x100 * (n++ % 0x100);
    return r;
  });
  // A motion's last frame: 29.0.
  direct_double(fn::kModelMotionFrames).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(29.0f);
    return r;
  });
  double_at(fn::kSequencePlaying).returns(0xFFFFFFFF);
}

uint32_t StageTest::block(uint32_t i) {
  // Blocks lie 64 bytes apart, so index 1024 would reach kTrees. Asking for the same index again
  // returns the same address and wipes its contents.
  const uint32_t b = kBlocks + 0x40 * i;
  for (uint32_t o = 0; o < 64; o += 4)
    guest::write32(b + o, 0);
  return b;
}

void StageTest::view(uint32_t clip) {
  // These addresses are already doubled by SetUp; the answer holds for later draws until the next
  // call changes it.
  for (uint32_t a : {fn::kModelDrawMotion, fn::kModelDrawNodes, fn::kEnemyModelDraw, fn::kEnemyModelDrawMotion,
                     fn::kEnemyModelDrawEach})
    double_at(a).returns(clip);
}

float StageTest::farg(const testkit::DispatchDouble::Call& c, int n) {
  // The recorded word holds the float's raw bits, so a numeric conversion would give a wrong
  // value.
  return std::bit_cast<float>(c.args.float_words[n]);
}

uint8_t StageTest::countdown(uint32_t data) {
  // The task header lies just before the data pointer, so step back over it first. The tests read
  // 0 while a task lives on and 1 once it has ended.
  return guest::read8(data - game::core::kTaskHeader + game::core::kTaskCountdown);
}

} // namespace ch1test
