// Guest addresses of the functions the game core calls: the front end's hooks,
// which it calls by address, and its own, which it calls as C++ through
// core::direct (so that a test double on the address still answers them). The
// other subsystems' carried functions are called as plain C++.
#pragma once

#include <cstdint>

namespace game::core::callee {

// The front end's text-line hook (the text-line builder of the drawing layer
// beneath it, in English the front end's own).
inline constexpr uint32_t kTextLineTexture = 0x8C06AB78;
// The game core's own, called as C++ through core::direct.
inline constexpr uint32_t kTextureListLoad = 0x8C064E5C;
// The sound requests, which every part of the game makes.
inline constexpr uint32_t kSoundPlay = 0x8C06C3D0;
inline constexpr uint32_t kSoundEffect = 0x8C06C844;
inline constexpr uint32_t kTextureListFromPvm = 0x8C065250;
inline constexpr uint32_t kTextureListLoadStep = 0x8C065428;
inline constexpr uint32_t kTextureLoadStop = 0x8C065D44;
inline constexpr uint32_t kTextureBufferSet = 0x8C06486C;
inline constexpr uint32_t kPaletteFileLoad = 0x8C0648B4;
inline constexpr uint32_t kFileLoad = 0x8C0670F4;
inline constexpr uint32_t kBanksInit = 0x8C067274;
inline constexpr uint32_t kLoadsAbort = 0x8C067B8C;
inline constexpr uint32_t kBankLoad = 0x8C067EE8;
inline constexpr uint32_t kBankFree = 0x8C067F64;
inline constexpr uint32_t kSoundSetStereo = 0x8C06BBBC;
inline constexpr uint32_t kSoundSetMono = 0x8C06BC3C;
inline constexpr uint32_t kSoundInit = 0x8C06BCC4;
inline constexpr uint32_t kSoundClose = 0x8C06BE2C;
inline constexpr uint32_t kSoundBankFree = 0x8C06BE84;
inline constexpr uint32_t kSoundPauseSequences = 0x8C06C584;
inline constexpr uint32_t kSoundResumeSequences = 0x8C06C5B8;
inline constexpr uint32_t kSoundPauseEffects = 0x8C06C95C;
inline constexpr uint32_t kSoundResumeEffects = 0x8C06C990;
inline constexpr uint32_t kSoundStopAll = 0x8C06CAE4;
// The front end's sound-server hook.
inline constexpr uint32_t kSoundServer = 0x8C06CB10;
inline constexpr uint32_t kVmuScreensInit = 0x8C06D0A8;
inline constexpr uint32_t kVmuScreensUpdate = 0x8C06D2D0;
inline constexpr uint32_t kVmuScreenEvent = 0x8C06D2E8;
inline constexpr uint32_t kSaveWriteDone = 0x8C06E6AC;
inline constexpr uint32_t kSaveWrite = 0x8C06E6F8;
inline constexpr uint32_t kCardInit = 0x8C06E8CC;
inline constexpr uint32_t kAutosaveDraw = 0x8C06EAF0;
inline constexpr uint32_t kAutosaveFailedDraw = 0x8C06EB48;
inline constexpr uint32_t kDiscErrorScreen = 0x8C06F738;

} // namespace game::core::callee
