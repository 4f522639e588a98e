// Guest addresses of the functions the game core calls that are not carried
// yet (later subsystems, and its own loaders, save and sound code): called by
// address until they are.
#pragma once

#include <cstdint>

namespace game::core::callee {

// Drawing and utilities.
inline constexpr uint32_t fadeDraw = 0x8C0682A8;
inline constexpr uint32_t fadeReset = 0x8C06871C;
inline constexpr uint32_t fadeSet = 0x8C068280;
inline constexpr uint32_t viewPlayArea = 0x8C068230;
inline constexpr uint32_t fogReset = 0x8C068188;
inline constexpr uint32_t lightsApply = 0x8C06B460;
inline constexpr uint32_t lightsExtraClear = 0x8C06B658;
inline constexpr uint32_t lightsReset = 0x8C06B5F8;
inline constexpr uint32_t screenDarken = 0x8C06B2EC;
inline constexpr uint32_t randomSeed = 0x8C06D36C;
inline constexpr uint32_t vibrationRequestsClear = 0x8C06F700;
inline constexpr uint32_t vibrationStopAll = 0x8C06F714;
// Stage flow and menus.
inline constexpr uint32_t creditsDraw = 0x8C06F030;
inline constexpr uint32_t hudPressStart = 0x8C06F1D4;
inline constexpr uint32_t demoSkipCheck = 0x8C06F44C;
inline constexpr uint32_t gameDemoSet = 0x8C0837BC;
inline constexpr uint32_t titleMenuReset = 0x8C083880;
inline constexpr uint32_t clipOff = 0x8C068208;
// The front end's text-line hook, and the text lines beneath it.
inline constexpr uint32_t textLineTexture = 0x8C06AB78;
inline constexpr uint32_t textLineFree = 0x8C06AEBC;
inline constexpr uint32_t textLineDraw = 0x8C06AEE4;
inline constexpr uint32_t textDraw = 0x8C06A7A4;
// The game core's own: called as C++ through core::direct once carried (so a
// test double still answers them), by address until then.
inline constexpr uint32_t textureListLoad = 0x8C064E5C;
inline constexpr uint32_t textureListFromPvm = 0x8C065250;
inline constexpr uint32_t textureListLoadStep = 0x8C065428;
inline constexpr uint32_t textureLoadStop = 0x8C065D44;
inline constexpr uint32_t textureBufferSet = 0x8C06486C;
inline constexpr uint32_t paletteFileLoad = 0x8C0648B4;
inline constexpr uint32_t fileLoad = 0x8C0670F4;
inline constexpr uint32_t banksInit = 0x8C067274;
inline constexpr uint32_t loadsAbort = 0x8C067B8C;
inline constexpr uint32_t bankLoad = 0x8C067EE8;
inline constexpr uint32_t bankFree = 0x8C067F64;
inline constexpr uint32_t soundSetStereo = 0x8C06BBBC;
inline constexpr uint32_t soundSetMono = 0x8C06BC3C;
inline constexpr uint32_t soundInit = 0x8C06BCC4;
inline constexpr uint32_t soundClose = 0x8C06BE2C;
inline constexpr uint32_t soundBankFree = 0x8C06BE84;
inline constexpr uint32_t soundPauseSequences = 0x8C06C584;
inline constexpr uint32_t soundResumeSequences = 0x8C06C5B8;
inline constexpr uint32_t soundPauseEffects = 0x8C06C95C;
inline constexpr uint32_t soundResumeEffects = 0x8C06C990;
inline constexpr uint32_t soundStopAll = 0x8C06CAE4;
// The front end's sound-server hook.
inline constexpr uint32_t soundServer = 0x8C06CB10;
inline constexpr uint32_t vmuScreensInit = 0x8C06D0A8;
inline constexpr uint32_t vmuScreensUpdate = 0x8C06D2D0;
inline constexpr uint32_t vmuScreenEvent = 0x8C06D2E8;
inline constexpr uint32_t saveWriteDone = 0x8C06E6AC;
inline constexpr uint32_t saveWrite = 0x8C06E6F8;
inline constexpr uint32_t cardInit = 0x8C06E8CC;
inline constexpr uint32_t autosaveDraw = 0x8C06EAF0;
inline constexpr uint32_t autosaveFailedDraw = 0x8C06EB48;
inline constexpr uint32_t discErrorScreen = 0x8C06F738;

} // namespace game::core::callee
