// Calls by guest address of the callees not carried yet.
#include "game/stage/callees.h"

#include "sdk/kit/carried.h"

namespace game::stage::callee {

void soundEffect(uint32_t place, uint32_t n) { carried::call(kSoundEffect, {place, n}); }
void soundStopAll() { carried::call(kSoundStopAll, {}); }
void hitStart() { carried::call(kHitStart, {}); }
void bossStateSet(int8_t state) { carried::call(kBossStateSet, {static_cast<uint32_t>(static_cast<int32_t>(state))}); }
void bossTimeClear() { carried::call(kBossTimeClear, {}); }
void hpGaugeCreate() { carried::call(kHpGaugeCreate, {}); }
void scriptGroupsInit() { carried::call(kScriptGroupsInit, {}); }
void hudPressStart(uint8_t p) { carried::call(kHudPressStart, {p}); }
void stageUnlock() { carried::call(kStageUnlock, {}); }
void playersKeep() { carried::call(kPlayersKeep, {}); }
void playersRestore() { carried::call(kPlayersRestore, {}); }
void chainReset(uint8_t p) { carried::call(kChainReset, {p}); }
uint32_t playerJoinCheck(uint8_t p) { return carried::call(kPlayerJoinCheck, {p}) & 0xFF; }
void continueCountSound() { carried::call(kContinueCountSound, {}); }
void pauseMenuCreate() { carried::call(kPauseMenuCreate, {}); }
void hudCreate(uint8_t p) { carried::call(kHudCreate, {p}); }

} // namespace game::stage::callee
