// The scenes' rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/scenes/scenes.h"

namespace {

using bridge::carried;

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
};

const bridge::Registrar kRegistrar("game/scenes", kRows);

} // namespace

namespace game::scenes {
const void* registry() { return &kRegistrar; }
} // namespace game::scenes
