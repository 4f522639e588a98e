// The functions of other subsystems that the stage flow calls, typed as the
// stage calls them, with their guest addresses (which the tests double). All
// are carried now and called directly.
#pragma once

#include "game/core/callees.h"
#include <cstdint>

namespace game::stage::callee {

// Game core: sound requests (carried: called directly).
inline constexpr uint32_t kSoundPlay = core::callee::kSoundPlay;
inline constexpr uint32_t kSoundEffect = core::callee::kSoundEffect;
inline constexpr uint32_t kSoundStopAll = core::callee::kSoundStopAll;
// Enemy framework, collisions and bosses (carried: called directly).
inline constexpr uint32_t kHitStart = 0x8C079824;
inline constexpr uint32_t kBossStateSet = 0x8C07A718;
inline constexpr uint32_t kBossTimeClear = 0x8C07A724;
inline constexpr uint32_t kHpGaugeCreate = 0x8C07B934;
inline constexpr uint32_t kScriptGroupsInit = 0x8C07C1B0;
// The stage flow's own.
// Title and menus (carried: called directly).
inline constexpr uint32_t kGameDemoSet = 0x8C0837BC;
inline constexpr uint32_t kRankPlacesClear = 0x8C0837E4;
inline constexpr uint32_t kPlayerJoin = 0x8C083800;

uint32_t soundPlay(uint32_t place, uint32_t n);
void soundEffect(uint32_t place, uint32_t n);
void soundStopAll();
void hitStart();
void bossStateSet(int8_t state);
void bossTimeClear();
void hpGaugeCreate();
void scriptGroupsInit();
void playerJoin(uint32_t p);
void gameDemoSet();
void rankPlacesClear();

} // namespace game::stage::callee
