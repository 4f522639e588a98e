// The stage flow: the stage task and its program's interpreter and commands,
// the scroll stop. Carried functions over guest memory (globals.h).
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// The stage task and its program.
void stageStart(uint32_t program);
void stageProgramRun(uint32_t stage);
void stageUpdate(uint32_t stage);
void stageDraw(uint32_t stage, uint32_t w1);
void stageEnd(uint32_t stage);

// The commands. Each takes the stage record and the words its caller left in
// the other argument registers (zero from the interpreter; an At form hands
// its plain command the scroll position's address as the second), and
// returns the words its command occupies, 0 to stay on it.
#define STAGE_COMMAND(name)                                                                                           \
  uint32_t name(uint32_t stage, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3)
STAGE_COMMAND(stageCmdStop);
STAGE_COMMAND(stageCmdPath);
STAGE_COMMAND(stageCmdLock);
STAGE_COMMAND(stageCmdNextPhase);
STAGE_COMMAND(stageCmdWaitLock);
STAGE_COMMAND(stageCmdWaitScroll);
STAGE_COMMAND(stageCmdNextPart);
STAGE_COMMAND(stageCmdEnd);
STAGE_COMMAND(stageCmdCall);
STAGE_COMMAND(stageCmdCall1);
STAGE_COMMAND(stageCmdCall2);
STAGE_COMMAND(stageCmdCall3);
STAGE_COMMAND(stageCmdCall4);
STAGE_COMMAND(stageCmdCallAt);
STAGE_COMMAND(stageCmdCall1At);
STAGE_COMMAND(stageCmdCall2At);
STAGE_COMMAND(stageCmdCall3At);
STAGE_COMMAND(stageCmdCall4At);
STAGE_COMMAND(stageCmdSetFloat);
STAGE_COMMAND(stageCmdSetFloatAt);
STAGE_COMMAND(stageCmdEaseFloat);
STAGE_COMMAND(stageCmdEaseFloatAt);
STAGE_COMMAND(stageCmdSetWord);
STAGE_COMMAND(stageCmdSetWordAt);
STAGE_COMMAND(stageCmdEaseWord);
STAGE_COMMAND(stageCmdEaseWordAt);
STAGE_COMMAND(stageCmdStopScroll);
#undef STAGE_COMMAND

// The scroll stop.
uint32_t scrollStopAt(float stop, float deceleration);
void scrollStopTask(uint32_t data);

// Joins, credits and the press-start prompts.
uint32_t creditUse();
uint32_t playerJoinCheck(int32_t p);
uint32_t playersJoinCheck();
void creditsDraw(uint32_t w0, uint32_t w1);
void hudPressStart(int32_t prompt);
uint32_t continueCountSound();

// Game over and continue.
void playerOut(int32_t p);
void continueStart(int32_t p);
void continueTask(uint32_t work, uint32_t w1);
uint32_t continueScreen(uint32_t work, uint32_t w1);
void continueEnd(uint32_t work);
uint32_t gameOverCheck();
uint32_t gameOverTask(uint32_t work);

// Rankings and chapter scores.
uint32_t scoreTotal(uint32_t a, uint32_t b);
void chapterScoresStore(uint32_t p);
void chapterScoresTotal();
uint32_t rankingFindPlaces(int32_t p);
void rankingAdd(uint32_t p, uint32_t name);

// Name entry.
void nameEntryStart(int32_t p);
void nameEntryTask(uint32_t w);
void nameEntryInput(uint32_t w);
void nameEntryConfirm(uint32_t w);
void nameEntryBack(uint32_t w);
void nameEntryEnd(uint32_t w);
void nameEntryFinish(uint32_t p, uint32_t w);
void nameEntryFilter(uint32_t w);
uint8_t nameEntryChar(uint8_t c);
uint8_t nameEntryIndex(uint8_t ch);
void nameEntryDraw(uint32_t w, uint32_t extra);
void nameEntrySpaceDraw(uint32_t mode, float x, float y);
void nameEntryBackDraw(uint32_t mode, float x, float y);
void nameEntryEndDraw(uint32_t mode, float x, float y);

// The pause menu.
void pauseMenuCreate();
void pauseMenuDraw(uint32_t w);
void pauseMenuReset(uint32_t w);
void pauseStartCheck(uint32_t w, uint32_t p);
void pauseCursorMove(uint32_t w, uint32_t last, uint32_t p);
void pauseMenuStep(uint32_t w);
void pauseRestart(uint32_t w);
void pauseQuit(uint32_t w);
void pauseMenuText(uint8_t flag, uint32_t text, float x, float y);
void pauseHelpSet(uint32_t w, uint32_t ref);
void pauseHelpDraw(uint32_t w);
void pauseHelpFree(uint32_t w, uint32_t slot);
void pauseHelpFreeBoth(uint32_t w);

// Score, extends and progress.
void scoreAdd(int32_t player, int32_t points);
void playerContinueAdd(uint32_t player);
void chapterReachedRaise();
void chapterReachedUpdate();
void stageUnlock();
void playersKeep();
void playersRestore();

// Chains and energy.
void chainCount(int32_t player, int32_t colour, uint32_t position);
void chainReset(uint8_t p);
void chainBonus(int32_t player, uint32_t position);
void chainBonusLabelDraw(uint32_t label);
void chainBonusLabelUpdate(uint32_t label);
void playerAbsorb(int32_t player, uint32_t units);
void playerSpendEnergy(int32_t player, uint8_t amount);

// The HUD.
void hudDraw(uint32_t hud);
void hudCreate(uint8_t p);
void hudPlace(uint32_t hud);
void energyGaugeBuild(uint32_t hud);
void hudUpdate(uint32_t hud);

// The chapter results and the remaining-ships bonus.
void resultsStart(uint32_t table);
void resultsUpdate(uint32_t screen);
uint32_t resultsStep(uint32_t screen);
void resultsDraw(uint32_t screen);
void resultsPlayRank(uint32_t screen, uint32_t score);
void resultsTextCreate(uint32_t owner, uint32_t text, float x, float y, float scale);
void resultsTextUpdate(uint32_t line);
void resultsTextDraw(uint32_t line);
void remainBonusStart();
void remainBonusTask(uint32_t task);

// Demo playback.
void demoStart(uint32_t record);
void demoInputRead(uint32_t p);
uint32_t demoSkipCheck();

} // namespace game

namespace game::stage {

const void* registry();

// The most commands one program run takes before it leaves the rest for the
// next frame.
inline constexpr uint32_t kCommandsPerRun = 65536;

} // namespace game::stage

CARRIED_LINK_REGISTRY(game::stage::registry);
