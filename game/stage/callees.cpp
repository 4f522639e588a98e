// The stage flow's calls of other subsystems.
#include "game/stage/callees.h"

#include "game/core/core.h"
#include "game/enemies/enemies.h"
#include "game/menus/menus.h"
#include "sdk/kit/carried.h"

namespace game::stage::callee {

// Passes the stage flow's requests on to the functions of the same names in game, which play
// sounds, set up enemies and bosses, and handle the menus. Arguments go through unchanged but for
// casts between integer types, and no state is kept here.
uint32_t soundPlay(uint32_t place, uint32_t n) { return static_cast<uint32_t>(game::soundPlay(place, n)); }
void soundEffect(uint32_t place, uint32_t n) { game::soundEffect(place, n); }
void soundStopAll() { game::soundStopAll(); }
void hitStart() { game::hitStart(); }
void bossStateSet(int8_t state) { game::bossStateSet(static_cast<char>(state)); }
void bossTimeClear() { game::bossTimeClear(); }
void hpGaugeCreate() { game::hpGaugeCreate(); }
void scriptGroupsInit() { game::scriptGroupsInit(); }
void playerJoin(uint32_t p) { game::playerJoin(p); }
void gameDemoSet() { game::gameDemoSet(); }
void rankPlacesClear() { game::rankPlacesClear(); }

} // namespace game::stage::callee
