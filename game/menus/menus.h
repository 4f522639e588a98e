// The title and its menus: the menu machinery the screens share and the
// routines that start a run and its players. Carried functions over guest
// memory (globals.h).
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// Menu machinery: the stack of menu states, the cursor, its bar, the help
// lines and the button-assignment choice.
void menuPush(int32_t work);
void menuPop(int32_t work);
int32_t menuUpDown(int32_t work, uint8_t low, uint8_t high, uint32_t pad, uint8_t which);
void menuCursorDraw(float x, float y, float z, int8_t placed, uint32_t step, int8_t second);
void menuHelpSet(gptr<char> work, int32_t text);
void menuHelpFree(int32_t work, uint8_t buffer);
void menuHelpDraw(int32_t work);
void buttonChoiceStep(gptr<uint8_t> choice, uint32_t player);

// Run and player start.
void gameNewInit();
void playerScoresClear(uint32_t record);
void playerStart(uint32_t player);
void playerJoin(uint32_t player);
void gameDemoSet();
void rankPlacesClear();
void titleMenuReset();

// The title scene and its task, which runs every menu screen.
int32_t sceneTitleStart();
void titleTask(gptr<char> work, raw_word<uint32_t, float> w1, raw_word<uint32_t, float> w2,
               raw_word<uint32_t, float> w3, float f0, float f1, float f2, float f3);
void titleDestroy(int32_t work);
void titleDraw(gptr<char> work);
void titleOptionsDraw(raw_word<uint32_t, float> w0, gptr<char> w1);
void titlePressStart(int32_t work);

// The main and practice menus.
void mainMenu(gptr<char> work);
void practiceMenu(gptr<char> work);

// The options and button-configuration screens.
void configMenu(gptr<char> work);
void configButtons(int32_t work);
void configButtonsInput(raw_word<uint32_t, float> work, uint32_t player);
void configHelpLoad(int32_t work);
void configHelpFree(int32_t work);
void configHelpDraw(int32_t work);

// The rankings menu and its reset screen.
void rankingMenu(gptr<char> work);
void rankingResetScreen(gptr<char> work);

// The save menu and its overwrite confirmation.
void backupMenu(gptr<char> work);
void overwriteConfirm(gptr<char> work);

// The appendix and its page viewer.
void appendixMenu(gptr<char> work);
void appendixViewer(gptr<char> work);

// The logo scene.
int32_t sceneLogosStart();
void logosUpdate(gptr<uint16_t> work);
void logosDraw(int32_t work);
void logosDestroy();

// The mode-select background.
void modeSelectBgCreate();
void modeSelectLightFog();
uint32_t modeSelectBgUpdate(int32_t work);
int32_t modeSelectBgDraw(int32_t work, raw_word<uint32_t, float> w1, raw_word<uint32_t, float> w2,
                         raw_word<uint32_t, float> w3, float f0, float f1, float f2, float f3);
void modeSelectBgDestroy(int32_t work);

// The boot scene and its memory-card check.
int32_t sceneBootStart();
void bootTextDraw();
void bootCardCreate();
void bootCardUpdate(gptr<uint8_t> work, raw_word<uint32_t, float> w1, raw_word<uint32_t, float> w2,
                    raw_word<uint32_t, float> w3, float f0, float f1, float f2, float f3);
void bootCardDraw(int32_t work);
void bootCardText(int32_t work, int32_t list, uint8_t count);
void bootCardTextFree(int32_t work);
void bootCardTextFreeJump(int32_t work);

// Mode select.
int32_t sceneModeSelectStart(float f0, float f1, float f2, float f3);
int32_t modeSelectBankLoad(uint32_t mode);
uint32_t modeSelectUpdate(gptr<float> work);
void modeSelectDraw(gptr<raw_word<uint32_t, float>> work);
void modeSelectCursor(int32_t work, uint32_t player);
int32_t modeSelectDifficulty(int32_t work);
void digitsSpriteDraw(uint32_t flags, gptr<float> place, gptr<char> text);

} // namespace game

namespace game::menus {
const void* registry();
}
CARRIED_LINK_REGISTRY(game::menus::registry);
