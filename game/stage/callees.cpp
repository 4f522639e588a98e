// Calls by guest address of the callees not carried yet.
#include "game/stage/callees.h"

#include "game/core/core.h"
#include "game/menus/menus.h"
#include "sdk/kit/carried.h"

namespace game::stage::callee {

uint32_t soundPlay(uint32_t place, uint32_t n) { return static_cast<uint32_t>(game::soundPlay(place, n)); }
void soundEffect(uint32_t place, uint32_t n) { game::soundEffect(place, n); }
void soundStopAll() { game::soundStopAll(); }
void hitStart() { carried::call(kHitStart, {}); }
void bossStateSet(int8_t state) { carried::call(kBossStateSet, {static_cast<uint32_t>(static_cast<int32_t>(state))}); }
void bossTimeClear() { carried::call(kBossTimeClear, {}); }
void hpGaugeCreate() { carried::call(kHpGaugeCreate, {}); }
void scriptGroupsInit() { carried::call(kScriptGroupsInit, {}); }
void playerJoin(uint32_t p) { game::playerJoin(p); }
void gameDemoSet() { game::gameDemoSet(); }
void rankPlacesClear() { game::rankPlacesClear(); }

} // namespace game::stage::callee
