// Chapter 5's test fixture: the chapter test base (heap, task lists, matrices,
// camera, two ships) with chosen literals of the program image, doubles for
// the sound, drawing and effect calls a test does not look at, and the
// addresses of the landed functions the tests double.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "game/chapter5/chapter5.h"
#include "game/core/callees.h"
#include "game/player/callees.h"
#include "game/stage/callees.h"
#include "runtime/guest.h"
#include "sdk/clib/globals.h"
#include "testkit/callees.h"
#include "testkit/chapter_test.h"

namespace ch5test {
using Word = raw_word<unsigned int, float>;

// Landed functions by their game addresses.
namespace fn {
// These addresses are keys: quiet() and direct_double() put a double on one, and count() and
// calls() look up what that double took. An alias follows the constant of the module that declares
// it, while an entry written out as a number, such as kEnemyInit, has to be kept right here by
// hand.
inline constexpr uint32_t kSoundPlay = game::core::callee::kSoundPlay;
inline constexpr uint32_t kSoundEffect = game::core::callee::kSoundEffect;
inline constexpr uint32_t kSoundLoadBanks = testkit::callee::kSoundLoadBanks;
inline constexpr uint32_t kSequencePlay = testkit::callee::kSequencePlay;
inline constexpr uint32_t kSequenceStop = testkit::callee::kSequenceStop;
inline constexpr uint32_t kSequenceSetPan = testkit::callee::kSequenceSetPan;
inline constexpr uint32_t kEffectStop = testkit::callee::kEffectStop;
inline constexpr uint32_t kEffectSetPosition = testkit::callee::kEffectSetPosition;
inline constexpr uint32_t kSoundStopAll = game::core::callee::kSoundStopAll;
inline constexpr uint32_t kFadeSet = testkit::callee::kFadeSet;
inline constexpr uint32_t kFadeTo = testkit::callee::kFadeTo;
inline constexpr uint32_t kFadeStop = testkit::callee::kFadeStop;
inline constexpr uint32_t kBankLoadMode = testkit::callee::kBankLoadMode;
inline constexpr uint32_t kStageStart = testkit::callee::kStageStart;
inline constexpr uint32_t kChapterReached = testkit::callee::kChapterReached;
inline constexpr uint32_t kStageUnlock = testkit::callee::kStageUnlock;
inline constexpr uint32_t kSpriteDraw = testkit::callee::kSpriteDraw;
inline constexpr uint32_t kSpriteAtMatrix = game::player::callee::kSpriteAtMatrix;
inline constexpr uint32_t kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth;
inline constexpr uint32_t kModelDraw = testkit::callee::kModelDraw;
inline constexpr uint32_t kModelDrawNodes = testkit::callee::kModelDrawNodes;
inline constexpr uint32_t kModelDrawMotion = game::player::callee::kModelDrawMotion;
// Quieted, it answers 0 and does nothing else, so the gunship tests that quiet it write the motion
// byte at +106 themselves before the first update.
inline constexpr uint32_t kModelMotionStep = game::player::callee::kModelMotionStep;
inline constexpr uint32_t kModelMotionFrames = game::player::callee::kModelMotionFrames;
inline constexpr uint32_t kModelNodeTreeCreate = testkit::callee::kModelNodeTreeCreate;
inline constexpr uint32_t kEnemyTreeCreate = testkit::callee::kEnemyTreeCreate;
// The draw tests read three words from it: the draw flags, the model and the address of the hit
// record at +40 of the enemy. The gunship's test also compares the matrix that was current when it
// was called.
inline constexpr uint32_t kEnemyModelDrawMotion = testkit::callee::kEnemyModelDrawMotion;
inline constexpr uint32_t kAimAtPlayer = testkit::callee::kAimAtPlayer;
inline constexpr uint32_t kTargetPlayerIndex = testkit::callee::kTargetPlayerIndex;
inline constexpr uint32_t kTargetFartherThan = 0x8C080180;
inline constexpr uint32_t kAngleTurnTowardPlayer = testkit::callee::kAngleTurnTowardPlayer;
inline constexpr uint32_t kRandomNext = game::player::callee::kRandomNext;
inline constexpr uint32_t kRandomFloat = game::player::callee::kRandomFloat;
// The second word is the address of the enemy's hit record, its task data + 40.
inline constexpr uint32_t kHitFile = game::player::callee::kHitFile;
inline constexpr uint32_t kHpGaugeSet = testkit::callee::kHpGaugeSet;
// Called with the task, the parameters, the hit points and two hit lists, the second of them on
// the stack. Quieted, it leaves the enemy without a position or points, so a test that needs them
// writes them itself or gives the double an answer that does.
inline constexpr uint32_t kEnemyInit = 0x8C07F6AC;
inline constexpr uint32_t kEnemyDestroyed = testkit::callee::kEnemyDestroyed;
inline constexpr uint32_t kEnemyExplosion = testkit::callee::kEnemyExplosion;
inline constexpr uint32_t kEnemiesClear = 0x8C07FF08;
inline constexpr uint32_t kBossTimerCreate = testkit::callee::kBossTimerCreate;
inline constexpr uint32_t kBossDeathCreate = testkit::callee::kBossDeathCreate;
inline constexpr uint32_t kBossStateSet = game::stage::callee::kBossStateSet;
inline constexpr uint32_t kBulletSpriteFireAt10508 = testkit::callee::kBulletSpriteFireAt10508;
inline constexpr uint32_t kBulletSpriteCreate10508 = testkit::callee::kBulletSpriteCreate10508;
// Word 1 is the address of the gun's point and word 2 the angle, so a test can tell which gun
// fired and in which direction.
inline constexpr uint32_t kBulletSpriteFireAt10504 = testkit::callee::kBulletSpriteFireAt10504;
inline constexpr uint32_t kBulletSpriteFireAt10404 = 0x8C07CE04;
// The cruiser's spray calls this four times in each update, from the update it starts on.
inline constexpr uint32_t kBulletSpinFireAt = testkit::callee::kBulletSpinFireAt;
inline constexpr uint32_t kBulletFire = testkit::callee::kBulletFire;
inline constexpr uint32_t kBulletFireAt1030c = testkit::callee::kBulletFireAt1030c;
inline constexpr uint32_t kHomingBulletCreate = 0x8C07DA28;
// Word 0 is the polarity, word 1 the address of the launching pod's point and word 2 the heading.
inline constexpr uint32_t kHomingBulletFire = testkit::callee::kHomingBulletFire;
inline constexpr uint32_t kLinkBulletCreate = testkit::callee::kLinkBulletCreate;
// The fourth integer word is the address of the flash's point. The sizes are not passed by value:
// the first stack word is the address of two floats, which a double has to read through.
inline constexpr uint32_t kEffectFlash = game::player::callee::kEffectFlash;
inline constexpr uint32_t kEffectExplosion = testkit::callee::kEffectExplosion;
inline constexpr uint32_t kEffectFollow = testkit::callee::kEffectFollow;
inline constexpr uint32_t kEffectFollowScaled = game::player::callee::kEffectFollowScaled;
inline constexpr uint32_t kEffectParticles = game::player::callee::kEffectParticles;
inline constexpr uint32_t kEffectDriftCreate = testkit::callee::kEffectDriftCreate;
inline constexpr uint32_t kExplosionBurst = game::player::callee::kExplosionBurst;
inline constexpr uint32_t kExplosionRing = 0x8C080A70;
inline constexpr uint32_t kShockRingFire = testkit::callee::kShockRingFire;
inline constexpr uint32_t kShockRingCreate = game::player::callee::kShockRingCreate;
inline constexpr uint32_t kChargeParticleCreate = testkit::callee::kChargeParticleCreate;
inline constexpr uint32_t kChainCount = testkit::callee::kChainCount;
inline constexpr uint32_t kPlayerAbsorb = testkit::callee::kPlayerAbsorb;
inline constexpr uint32_t kEaseWord = testkit::callee::kEaseWord;
inline constexpr uint32_t kEaseFloat = game::player::callee::kEaseFloat;
inline constexpr uint32_t kPointToPlane = testkit::callee::kPointToPlane;
inline constexpr uint32_t kMathAtan2 = testkit::callee::kMathAtan2;
inline constexpr uint32_t kShipModelDraw = testkit::callee::kShipModelDraw;
inline constexpr uint32_t kVibrationStart = game::player::callee::kVibrationStart;
inline constexpr uint32_t kClipOff = game::clib::kClipOff;
inline constexpr uint32_t kViewPlayArea = testkit::callee::kViewPlayArea;
inline constexpr uint32_t kHitInit = game::player::callee::kHitInit;
inline constexpr uint32_t kHitInitRegistered = testkit::callee::kHitInitRegistered;
// Chapter 5's own, doubled where a test looks at one function alone.
inline constexpr uint32_t kCh5BossCreate = 0x8C0BD324;
// No gunship or cruiser address is listed in this group. Their tests take kCh5Cruiser from the
// chapter's entries and define the shard's address themselves.
inline constexpr uint32_t kCh5BossPhase1 = 0x8C0BB29C;
inline constexpr uint32_t kCh5BossPhase2 = 0x8C0BBB6C;
inline constexpr uint32_t kCh5BossPhase3 = 0x8C0BC01C;
inline constexpr uint32_t kCh5BossBurst = 0x8C0BADA0;
inline constexpr uint32_t kCh5BossShapeStep = 0x8C0BA4C8;
inline constexpr uint32_t kCh5BossMissileCreate = 0x8C0BF194;
inline constexpr uint32_t kCh5BossDroneCreate = 0x8C0BEBA0;
inline constexpr uint32_t kCh5BossLaserChargeCreate = 0x8C0BE858;
inline constexpr uint32_t kCh5BossLaserCreate = 0x8C0BE4E4;
inline constexpr uint32_t kCh5BossCoreGlow = 0x8C0BBFB4;
inline constexpr uint32_t kCh5FinalSpirals = 0x8C0BFAE8;
inline constexpr uint32_t kCh5FinalMoveRings = 0x8C0BFD98;
inline constexpr uint32_t kCh5FinalRingWaves = 0x8C0C016C;
inline constexpr uint32_t kCh5FinalRingStart = 0x8C0BFA28;
inline constexpr uint32_t kCh5FinalRingClose = 0x8C0BF964;
inline constexpr uint32_t kCh5FinalRingEnd = 0x8C0BF89C;
inline constexpr uint32_t kCh5FinalOrb = 0x8C0C1CB8;
inline constexpr uint32_t kCh5FinalAim = 0x8C0BF804;
inline constexpr uint32_t kCh5FinalChainBullet = 0x8C0BF7B4;
inline constexpr uint32_t kCh5FinalCharge = 0x8C0C06B4;
inline constexpr uint32_t kCh5EndLaser = 0x8C0C3C24;
inline constexpr uint32_t kCh5EndSpark = 0x8C0C33C8;
inline constexpr uint32_t kCh5EndShipPoint = 0x8C0C441C;
inline constexpr uint32_t kCh5EndOverlay = 0x8C0C1E48;
} // namespace fn

// A test lays down its literals and doubles first, then runs the function under test, then reads
// what the doubles recorded. The records grow through the whole test, so a test that wants the
// calls of one update compares count() before and after it.
class Ch5Test : public testkit::ChapterTest {
protected:
  // A suite with its own SetUp has to call this one first, as Cruisers does, or it loses the base
  // set-up and the three shared literals.
  void SetUp() override;
  // A float literal of the program image.
  void literal(uint32_t address, float value) { image->f32(address, value, "chapter 5 literal"); }
  // Each pair is an address and its value. It can be called again inside a test to add literals to
  // those of the suite's SetUp, as the cruiser tests do.
  void literals(std::initializer_list<std::pair<uint32_t, float>> values) {
    for (const auto& [a, v] : values)
      literal(a, v);
  }
  // The value is stored as raw bits, so a float must go through std::bit_cast first: 3.0f is then
  // stored as 0x40400000, while passing 3.0f directly would convert it to the integer 3.
  void word(uint32_t address, uint32_t value) { image->u32(address, value, "chapter 5 word"); }
  // Direct doubles (answering 0) on each of these landed functions.
  void quiet(std::initializer_list<uint32_t> addresses) {
    // Use this only where an answer of 0 and no effect on memory will do. A test that needs the
    // callee to write something, such as an enemy's position, calls direct_double() itself and
    // gives it an answer.
    for (uint32_t a : addresses)
      direct_double(a);
  }
  // The calls a direct double took.
  size_t count(uint32_t address) { return calls(address).size(); }
  // A task's data address by its update word, among list's tasks.
  std::vector<uint32_t> with_update(int32_t list, uint32_t update) const;
  // A bank with a node tree's worth of objects for a model.
  float f(uint32_t a) const { return guest::read_float(a); }
};

// A float of a call's argument registers.
float fr(const testkit::DispatchDouble::Call& c, int i);

} // namespace ch5test
