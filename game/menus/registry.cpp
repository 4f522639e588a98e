// The title and menus' rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/menus/menus.h"

namespace {

using bridge::carried;
// Each row ties a guest address to the native function that stands for it. The same address and
// name appear in that function's CARRIED_ENTRY (configMenu has 0x8C085678 in both), so a change to
// one needs the other. The rows are not sorted by address: rankingMenu at 0x8C0860D0 comes after
// sceneTitleStart at 0x8C087D00, so nothing may search them as an ordered list. The function is a
// template argument, so its parameter types come from the declaration and are not repeated here.
const bridge::DispatchRow kRows[] = {
    carried<0x8C0837BC, &game::gameDemoSet>("gameDemoSet"),
    carried<0x8C0837E4, &game::rankPlacesClear>("rankPlacesClear"),
    carried<0x8C083800, &game::playerJoin>("playerJoin"),
    carried<0x8C083880, &game::titleMenuReset>("titleMenuReset"),
    carried<0x8C0838B8, &game::menuHelpFree>("menuHelpFree"),
    carried<0x8C083910, &game::menuHelpSet>("menuHelpSet"),
    carried<0x8C083990, &game::menuHelpDraw>("menuHelpDraw"),
    carried<0x8C083A7C, &game::titleOptionsDraw>("titleOptionsDraw"),
    carried<0x8C083BF0, &game::titleDraw>("titleDraw"),
    carried<0x8C083D48, &game::menuPush>("menuPush"),
    carried<0x8C083D7C, &game::menuPop>("menuPop"),
    carried<0x8C083DB0, &game::menuCursorDraw>("menuCursorDraw"),
    carried<0x8C083FA8, &game::menuUpDown>("menuUpDown"),
    carried<0x8C08403C, &game::gameNewInit>("gameNewInit"),
    carried<0x8C0840D0, &game::titlePressStart>("titlePressStart"),
    carried<0x8C0841C8, &game::playerScoresClear>("playerScoresClear"),
    carried<0x8C08422C, &game::playerStart>("playerStart"),
    carried<0x8C08432C, &game::mainMenu>("mainMenu"),
    carried<0x8C084764, &game::practiceMenu>("practiceMenu"),
    carried<0x8C084AB4, &game::configHelpLoad>("configHelpLoad"),
    carried<0x8C084AF4, &game::configHelpFree>("configHelpFree"),
    carried<0x8C084B38, &game::configHelpDraw>("configHelpDraw"),
    carried<0x8C084C24, &game::buttonChoiceStep>("buttonChoiceStep"),
    carried<0x8C084C94, &game::configButtonsInput>("configButtonsInput"),
    carried<0x8C084DA4, &game::configButtons>("configButtons"),
    carried<0x8C085678, &game::configMenu>("configMenu"),
    carried<0x8C0879C4, &game::titleTask>("titleTask"),
    carried<0x8C087CD8, &game::titleDestroy>("titleDestroy"),
    carried<0x8C087D00, &game::sceneTitleStart>("sceneTitleStart"),
    carried<0x8C0860D0, &game::rankingMenu>("rankingMenu"),
    carried<0x8C086298, &game::rankingResetScreen>("rankingResetScreen"),
    carried<0x8C0864F8, &game::overwriteConfirm>("overwriteConfirm"),
    carried<0x8C0866E8, &game::backupMenu>("backupMenu"),
    carried<0x8C086E68, &game::appendixMenu>("appendixMenu"),
    carried<0x8C0874D4, &game::appendixViewer>("appendixViewer"),
    carried<0x8C087E48, &game::bootCardTextFree>("bootCardTextFree"),
    carried<0x8C087E98, &game::bootCardText>("bootCardText"),
    carried<0x8C087F48, &game::bootCardDraw>("bootCardDraw"),
    carried<0x8C087FF8, &game::bootCardUpdate>("bootCardUpdate"),
    carried<0x8C0883B4, &game::bootCardTextFreeJump>("bootCardTextFreeJump"),
    carried<0x8C0883C0, &game::bootCardCreate>("bootCardCreate"),
    carried<0x8C088458, &game::bootTextDraw>("bootTextDraw"),
    carried<0x8C0884F0, &game::sceneBootStart>("sceneBootStart"),
    carried<0x8C08858C, &game::logosDraw>("logosDraw"),
    carried<0x8C08881C, &game::digitsSpriteDraw>("digitsSpriteDraw"),
    carried<0x8C0888B4, &game::modeSelectDraw>("modeSelectDraw"),
    carried<0x8C088E08, &game::modeSelectDifficulty>("modeSelectDifficulty"),
    carried<0x8C088E2C, &game::modeSelectCursor>("modeSelectCursor"),
    carried<0x8C088EB8, &game::modeSelectUpdate>("modeSelectUpdate"),
    carried<0x8C088648, &game::logosUpdate>("logosUpdate"),
    carried<0x8C088798, &game::logosDestroy>("logosDestroy"),
    carried<0x8C0887B0, &game::sceneLogosStart>("sceneLogosStart"),
    carried<0x8C089688, &game::modeSelectBankLoad>("modeSelectBankLoad"),
    carried<0x8C0896A0, &game::sceneModeSelectStart>("sceneModeSelectStart"),
    carried<0x8C089798, &game::modeSelectBgDraw>("modeSelectBgDraw"),
    carried<0x8C089874, &game::modeSelectBgUpdate>("modeSelectBgUpdate"),
    carried<0x8C0898B4, &game::modeSelectLightFog>("modeSelectLightFog"),
    carried<0x8C0899AC, &game::modeSelectBgDestroy>("modeSelectBgDestroy"),
    carried<0x8C0899B8, &game::modeSelectBgCreate>("modeSelectBgCreate"),
};
// Constructed during static initialization, with the table as its argument. It has to stay below
// kRows: objects of one translation unit are initialized in the order of their definitions, so the
// rows are complete by the time the registrar receives them.
const bridge::Registrar kRegistrar("game/menus", kRows);

} // namespace

namespace game::menus {
// Everything else here has internal linkage, so this function is the one symbol other code can
// refer to. A reference to it makes the linker keep this object file when it comes from a static
// library, and with it the registrar, which nothing else names. The plain pointer spares the
// caller the registrar's type.
const void* registry() { return &kRegistrar; }
} // namespace game::menus
