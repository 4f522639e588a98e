#include "game/player/tests/fixture.h"

#include <cstring>

#include "sdk/ninja/globals.h"
#include "testkit/game_test.h"

namespace playertest {

namespace {

using namespace game::player::callee;

constexpr uint32_t kAddresses[] = {
    kSoundPlay,
    kSoundEffect,
    kModelDrawMotion,
    kSpriteMode,
    kSpriteTexture,
    kSpriteAtMatrix,
    kSpriteAtMatrixOffset,
    kSpriteAtMatrixDepth,
    kModelMotionFrames,
    kModelMotionStep,
    kLightAim,
    kLightOn,
    kRandomNext,
    kRandomFloat,
    kMatrixTranslation,
    kVectorFromAngle,
    kEaseFloat,
    kVibrationStart,
    kChainReset,
    kPlayerSpendEnergy,
    kPlayerOut,
    kDemoInputRead,
    kAngleDiff,
    kHitInit,
    kHitFile,
    kHitSoundRequest,
    kLaserTarget,
    kHitSlotAim,
    kHitSlotUnaim,
    kHitSlotPosition,
    kHitSlotTargetable,
    kHitSlotUsed,
    kSceneryHit,
    kSceneryClear,
    kExplosionRingKind2,
    kExplosionBurst,
    kEffectParticles,
    kEffectFollowScaled,
    kEffectBurst,
    kShockRingCreate,
    kEffectFlash,
    // The 3-D library's textured 2-D strips need a started renderer.
    kStripStart,
    kDrawTexture2DExSetData,
    kStripEnd,
};

} // namespace

Callees::Callees() {
  for (const uint32_t a : kAddresses) {
    doubles_[a] = std::make_unique<testkit::DispatchDouble>(a);
    doubles_[a]->direct();
  }
  // The last frame of the ship's motion.
  at(kModelMotionFrames).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = bits(9.0f);
    return r;
  });
  // No target slots: every laser search finds none.
  at(kLaserTarget).returns(255);
  // A hit record's fields as initialisation leaves them (its shapes aside).
  at(kHitInit).answers([](const CallArgs& a) {
    const uint32_t r = a.int_words[0];
    guest::write16(r, 0);
    guest::write8(r + 2, static_cast<uint8_t>(a.int_words[1]));
    guest::write8(r + 3, 0);
    guest::write8(r + 4, 0xFF);
    guest::write8(r + 5, 0xFF);
    guest::write16(r + 6, static_cast<uint16_t>(a.int_words[3]));
    guest::write16(r + 8, static_cast<uint16_t>(a.int_words[2]));
    guest::write16(r + 10, static_cast<uint16_t>(a.int_words[2]));
    guest::write8(r + 12, 0xFF);
    guest::write8(r + 13, 0xFF);
    return CallResult{};
  });
  // The signed difference of two angles, as the aiming code gives it.
  at(kAngleDiff).answers([](const CallArgs& a) {
    CallResult r{};
    r.int_word = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(a.int_words[0] - a.int_words[1])));
    return r;
  });
  // Energy is spent as the stage flow spends it.
  at(kPlayerSpendEnergy).answers([](const CallArgs& a) {
    const uint32_t at = game::player::kEnergy + 2 * a.int_words[0];
    const uint16_t e = guest::read16(at);
    const uint16_t n = static_cast<uint16_t>(a.int_words[1] & 0xFF);
    guest::write16(at, e > n ? static_cast<uint16_t>(e - n) : 0);
    return CallResult{};
  });
}

void PlayerTest::SetUp() {
  GameTest::SetUp();
  guest::sp = 0x8C00F000;
  testkit::install_heap_record(*image);
  // Fresh task data keeps whatever the heap held: a pattern here.
  std::memset(guest::ram + (kHeap & 0xFFFFFF), kPattern, kHeapBytes);
  guest::write32(game::shinobi::kHeapBase + game::shinobi::kBlockSize, 0);
  game::syMallocInit(gptr<void>(kHeap), kHeapBytes);
  game::taskInitLists();
  for (uint32_t i = 0; i < 16; ++i)
    image->f32(game::ninja::kUnitMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f, "the 3-D library's unit matrix");
  game::njInitMatrix(gptr<float>(kMatrices), 32);
  game::njUnitMatrix(gptr<float>(0));
  for (uint32_t a = kPoolStart; a < kPoolEnd; a += 4)
    image->f32(a, invented(a), "player literal");
  for (uint32_t i = 0; i < 7; ++i)
    image->u32(game::player::kButtonMasks + 4 * i, kMasks[i], "button mask");
  for (const uint32_t list : kShapeLists) {
    image->u8(list, 0x81, "shape list: one sphere, the last");
    image->u32(list + 4, 0x8C0D1500, "its sphere");
  }
  for (uint32_t a = kTableStart; a < kHitEntryWords; a += 4) {
    bool taken = false;
    for (const auto& e : image->ledger())
      taken = taken || (a >= e.address && a < e.address + e.width);
    if (!taken)
      image->u32(a, 0x3F000000u + (a - kTableStart), "player table word");
  }
  // The globals start cleared, as the stage start leaves them.
  for (const uint32_t a :
       {game::player::kPlayerInput, game::player::kInputPressed, game::player::kPlayerInput + 2,
        game::player::kInputPressed + 2, game::stage::kJoinedPlayers, game::core::kSceneId, game::stage::kStagePart,
        game::stage::kSpecialMode, game::stage::kNoScoreMask, game::stage::kBattleFlags, game::stage::kPlayerOutMask,
        game::stage::kPlayerHoldMask, game::core::kPauseLock, game::core::kDemoFlag, game::stage::kShortGame,
        game::core::kVerticalScreen, game::stage::kStagePhase, game::stage::kContinueMask, game::core::kDifficulty})
    guest::write8(a, 0);
  for (uint32_t p = 0; p < 2; ++p) {
    for (const uint32_t a :
         {game::player::kLives, game::player::kSavedPolarity, game::player::kButtonCombo, game::stage::kBonusRankFlag})
      guest::write8(a + p, 0);
    guest::write8(game::player::kButtonShot + p, 0);
    guest::write8(game::player::kButtonSwitch + p, 1);
    guest::write8(game::player::kButtonRelease + p, 2);
    guest::write16(game::player::kEnergy + 2 * p, 0);
    guest::write32(game::player::kPlayers + 4 * p, 0);
    guest::write32(game::core::kPadCopies + 4 * p, kPads + 0x40 * p);
    pad(p, 0, 0);
  }
  guest::write32(game::stage::kDemoInputPointer, 0);
  guest::write32(game::player::kCurrentCamera, 0);
  guest::write32(game::core::kPlayFrameCount, 0);
  callees = std::make_unique<Callees>();
}

void PlayerTest::pad(uint32_t p, uint32_t held, uint32_t pressed) {
  const uint32_t r = kPads + 0x40 * p;
  guest::write32(r, 1);
  guest::write32(r + 8, held);
  guest::write32(r + 12, ~held);
  guest::write32(r + 16, pressed);
}

uint32_t PlayerTest::create(uint32_t p) {
  guest::write8(game::stage::kJoinedPlayers, guest::read8(game::stage::kJoinedPlayers) | (1u << p));
  game::playerCreate(static_cast<int>(p));
  return guest::read32(game::player::kPlayers + 4 * p);
}

} // namespace playertest
