// Guest addresses of the functions the game core calls: the front end's hooks,
// which it calls by address, and its own, which it calls as C++ through
// core::direct (so that a test double on the address still answers them). The
// other subsystems' carried functions are called as plain C++.
#pragma once

#include <cstdint>

namespace game::core::callee {

// The front end's text-line hook (the text-line builder of the drawing layer
// beneath it, in English the front end's own).
inline constexpr uint32_t textLineTexture = 0x8C06AB78;
// The game core's own, called as C++ through core::direct.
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
