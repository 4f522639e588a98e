// The scenes' rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/scenes/scenes.h"

namespace {

using bridge::carried;

// Each row ties a guest address to the C++ function that carries out the routine there, with a
// name to go with it. Address and function are template arguments, so they are fixed when the
// program is built. The table matters to the task code: sceneRankingStart, for one, hands
// taskCreate constants for its update and draw routines and no C++ pointers. The rows stand in
// ascending order of address, and a new one is easiest to check when it keeps to that.
const bridge::DispatchRow kRows[] = {
    carried<0x8C0C5A84, &game::tutBankLoadBg00>("tutBankLoadBg00"),
    carried<0x8C0C5A9C, &game::tutBankLoadObj00>("tutBankLoadObj00"),
    carried<0x8C0C5AB4, &game::tutBankLoadObj01>("tutBankLoadObj01"),
    carried<0x8C0C5ACC, &game::tutBanks>("tutBanks"),
    carried<0x8C0C5AF4, &game::tutFadeOut>("tutFadeOut"),
    carried<0x8C0C5B34, &game::tutLightFog>("tutLightFog"),
    carried<0x8C0C5C80, &game::tutDifficultyDraw>("tutDifficultyDraw"),
    carried<0x8C0C5D64, &game::tutDifficulty>("tutDifficulty"),
    carried<0x8C0C5DDC, &game::tutDifficultyShow>("tutDifficultyShow"),
    carried<0x8C0C5E2C, &game::tutEnd>("tutEnd"),
    carried<0x8C0C5E68, &game::sceneTutorialStart>("sceneTutorialStart"),
    carried<0x8C0C5F28, &game::tutBigDraw>("tutBigDraw"),
    carried<0x8C0C6008, &game::tutBigUpdate>("tutBigUpdate"),
    carried<0x8C0C6308, &game::tutBigCreate>("tutBigCreate"),
    carried<0x8C0C6394, &game::tutDropperMove>("tutDropperMove"),
    carried<0x8C0C6454, &game::tutDropper>("tutDropper"),
    carried<0x8C0C649C, &game::tutSliderMove>("tutSliderMove"),
    carried<0x8C0C64B0, &game::tutSlider>("tutSlider"),
    carried<0x8C0C64F8, &game::tutStopperMove>("tutStopperMove"),
    carried<0x8C0C65F4, &game::tutStopper>("tutStopper"),
    carried<0x8C0C663C, &game::tutSwooperMove>("tutSwooperMove"),
    carried<0x8C0C6734, &game::tutSwooper>("tutSwooper"),
    carried<0x8C0C679C, &game::tutBigGunnerMove>("tutBigGunnerMove"),
    carried<0x8C0C685C, &game::tutBigGunner>("tutBigGunner"),
    carried<0x8C0C68A8, &game::tutBigAimerMove>("tutBigAimerMove"),
    carried<0x8C0C6A24, &game::tutBigAimer>("tutBigAimer"),
    carried<0x8C0C6A70, &game::tutBigStopperMove>("tutBigStopperMove"),
    carried<0x8C0C6AC8, &game::tutBigStopper>("tutBigStopper"),
    carried<0x8C0C6B14, &game::tutScript>("tutScript"),
    carried<0x8C0C6B24, &game::tutBgDraw>("tutBgDraw"),
    carried<0x8C0C6B9C, &game::tutBgUpdate>("tutBgUpdate"),
    carried<0x8C0C6BBC, &game::tutBg>("tutBg"),
    carried<0x8C0C6BE4, &game::tutBgJump>("tutBgJump"),
    carried<0x8C0C6BF0, &game::tutUnlockAfterUpdate>("tutUnlockAfterUpdate"),
    carried<0x8C0C6C1C, &game::tutUnlockAfter>("tutUnlockAfter"),
    carried<0x8C0C6C44, &game::tutCaptionDraw>("tutCaptionDraw"),
    carried<0x8C0C6CF0, &game::tutCaptionUpdate>("tutCaptionUpdate"),
    carried<0x8C0C6D14, &game::tutCaption>("tutCaption"),
    carried<0x8C0C6DFC, &game::tutPauseDraw>("tutPauseDraw"),
    carried<0x8C0C6E24, &game::tutPromptDraw>("tutPromptDraw"),
    carried<0x8C0C6F98, &game::tutPromptUpdate>("tutPromptUpdate"),
    carried<0x8C0C6FB4, &game::tutWait>("tutWait"),
    carried<0x8C0C7010, &game::tutPadDraw>("tutPadDraw"),
    carried<0x8C0C71C8, &game::tutPadUpdate>("tutPadUpdate"),
    carried<0x8C0C7290, &game::tutPad>("tutPad"),
    carried<0x8C0C72BC, &game::tutPadBlink>("tutPadBlink"),
    carried<0x8C0C72C8, &game::rankingTextDraw>("rankingTextDraw"),
    carried<0x8C0C73B0, &game::rankingRowsSettle>("rankingRowsSettle"),
    carried<0x8C0C73F0, &game::rankingRowsSweep>("rankingRowsSweep"),
    carried<0x8C0C7448, &game::rankingRowsFade>("rankingRowsFade"),
    carried<0x8C0C74F0, &game::rankingDraw>("rankingDraw"),
    carried<0x8C0C83F0, &game::rankingPlayDataDraw>("rankingPlayDataDraw"),
    carried<0x8C0C8AF4, &game::rankingPlayDataUpdate>("rankingPlayDataUpdate"),
    carried<0x8C0C8B54, &game::rankingPlayData>("rankingPlayData"),
    carried<0x8C0C8B88, &game::rankingUpdate>("rankingUpdate"),
    carried<0x8C0C94F0, &game::rankingBankLoad>("rankingBankLoad"),
    carried<0x8C0C9510, &game::sceneRankingStart>("sceneRankingStart"),
    carried<0x8C0C9738, &game::rankingBgDraw>("rankingBgDraw"),
    carried<0x8C0C97F0, &game::rankingBgUpdate>("rankingBgUpdate"),
    carried<0x8C0C9808, &game::rankingLightFog>("rankingLightFog"),
    carried<0x8C0C9938, &game::rankingBg>("rankingBg"),
    carried<0x8C0C9970, &game::endingTextDraw>("endingTextDraw"),
    carried<0x8C0C9A58, &game::endingTrialDraw>("endingTrialDraw"),
    carried<0x8C0C9A7C, &game::endingTrialUpdate>("endingTrialUpdate"),
    carried<0x8C0C9C10, &game::endingRollDraw>("endingRollDraw"),
    carried<0x8C0C9D60, &game::endingFinish>("endingFinish"),
    carried<0x8C0C9DC8, &game::endingRollUpdate>("endingRollUpdate"),
    carried<0x8C0C9F78, &game::endingBankLoad>("endingBankLoad"),
    carried<0x8C0C9F98, &game::sceneEndingStart>("sceneEndingStart"),
    carried<0x8C0CA138, &game::endingBgDraw>("endingBgDraw"),
    carried<0x8C0CA1E0, &game::endingBgUpdate>("endingBgUpdate"),
    carried<0x8C0CA250, &game::endingLight>("endingLight"),
    carried<0x8C0CA2B4, &game::endingBg>("endingBg"),
};

// Built during static initialisation, with the group's name and the rows above. It has to stay
// below kRows, since objects in one source file are initialised in the order of their definitions.
// No function in this file needs to be called for the construction to happen, as long as the file
// is linked into the program.
const bridge::Registrar kRegistrar("game/scenes", kRows);

} // namespace

namespace game::scenes {
// The registrar has internal linkage, so this function is how code elsewhere can refer to it. Such
// a reference also matters to the linker: an object file in a static library is normally taken in
// only when something in it is needed, and if it were left out the registrar's constructor would
// not run. The plain pointer type spares callers from knowing the registrar's class.
const void* registry() { return &kRegistrar; }
} // namespace game::scenes
