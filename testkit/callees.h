// The entries that many areas' tests double or look for, each named once
// after its function: k + the function's name.
#pragma once

#include <cstdint>

namespace testkit::callee {

// Sound requests and banks.
inline constexpr uint32_t kSoundPlay = 0x8C06C3D0, kSoundEffect = 0x8C06C844, kSequencePlay = 0x8C06C5E4,
                          kSequenceStop = 0x8C06C4A8, kSequencePlaying = 0x8C06CDA4, kEffectStop = 0x8C06C9BC,
                          kSoundLoadBanks = 0x8C06BEB0, kBankFree = 0x8C067F64;
// Drawing and the screen's fade.
inline constexpr uint32_t kModelDraw = 0x8C06899C, kModelListDraw = 0x8C078DC8, kSpriteDraw = 0x8C06A488,
                          kFadeTo = 0x8C068658, kFadeSet = 0x8C068280;
// The random generator.
inline constexpr uint32_t kRandomNext = 0x8C06D378, kRandomFloat = 0x8C06D394;
// The stage flow.
inline constexpr uint32_t kStageStart = 0x8C071000, kStageUnlock = 0x8C06FA30, kDemoStart = 0x8C075310,
                          kScriptStart = 0x8C07C36C;
// Collisions, enemies, shots and effects.
inline constexpr uint32_t kHitInit = 0x8C078FF8, kHitInitRegistered = 0x8C07904C, kHitFile = 0x8C079248,
                          kAimAtPlayer = 0x8C07FFC0, kBulletFire = 0x8C07D1B8, kEffectParticles = 0x8C0810E4;

} // namespace testkit::callee
