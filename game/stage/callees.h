// The functions of other subsystems, and the stage flow's own not carried
// yet, that the stage flow calls by guest address, typed as the callees take
// their arguments.
#pragma once

#include <cstdint>

namespace game::stage::callee {

// Game core: sound requests.
inline constexpr uint32_t kSoundEffect = 0x8C06C844;
inline constexpr uint32_t kSoundStopAll = 0x8C06CAE4;
// Enemy framework, collisions and bosses.
inline constexpr uint32_t kHitStart = 0x8C079824;
inline constexpr uint32_t kBossStateSet = 0x8C07A718;
inline constexpr uint32_t kBossTimeClear = 0x8C07A724;
inline constexpr uint32_t kHpGaugeCreate = 0x8C07B934;
inline constexpr uint32_t kScriptGroupsInit = 0x8C07C1B0;
// The stage flow's own.
inline constexpr uint32_t kHudPressStart = 0x8C06F1D4;
inline constexpr uint32_t kStageUnlock = 0x8C06FA30;
inline constexpr uint32_t kPlayersKeep = 0x8C06FA48;
inline constexpr uint32_t kPlayersRestore = 0x8C06FA7C;
inline constexpr uint32_t kChainReset = 0x8C07028C;
inline constexpr uint32_t kPlayerJoinCheck = 0x8C070998;
inline constexpr uint32_t kContinueCountSound = 0x8C070AA0;
inline constexpr uint32_t kPauseMenuCreate = 0x8C074088;
inline constexpr uint32_t kHudCreate = 0x8C0751C0;

void soundEffect(uint32_t place, uint32_t n);
void soundStopAll();
void hitStart();
void bossStateSet(int8_t state);
void bossTimeClear();
void hpGaugeCreate();
void scriptGroupsInit();
void hudPressStart(uint8_t p);
void stageUnlock();
void playersKeep();
void playersRestore();
void chainReset(uint8_t p);
uint32_t playerJoinCheck(uint8_t p);
void continueCountSound();
void pauseMenuCreate();
void hudCreate(uint8_t p);

} // namespace game::stage::callee
