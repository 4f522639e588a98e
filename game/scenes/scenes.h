// Scenes 11, 3 and 12: the tutorial, the rankings screen and the ending.
// Carried functions over guest memory (globals.h).
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

// The tutorial scene and its stage commands (tutorial.cpp).
uint32_t sceneTutorialStart(float f4, float f5, float f6, float f7);
int32_t tutBanks();
int32_t tutBankLoadBg00(uint32_t mode);
int32_t tutBankLoadObj00(uint32_t mode);
int32_t tutBankLoadObj01(uint32_t mode);
void tutLightFog();
void tutBgJump();
void tutBg(); // native: no trace scope
void tutBgUpdate(gptr<uint8_t> task);
void tutBgDraw(gptr<uint8_t> task);
void tutScript();
void tutDifficultyShow();
void tutDifficulty(uint8_t kind);
void tutDifficultyDraw(gptr<uint8_t> banner);
void tutUnlockAfter(int32_t frames);
void tutUnlockAfterUpdate(gptr<uint8_t> task);
void tutFadeOut();
void tutEnd();

// Captions, pauses, prompts and the pad diagram (tutorial_screen.cpp).
void tutCaption(uint32_t sprite, uint16_t duration);
void tutCaptionUpdate(gptr<uint8_t> caption);
void tutCaptionDraw(gptr<uint8_t> caption);
void tutWait(uint32_t mode, int32_t frames);
void tutPauseDraw(gptr<uint8_t> task);
void tutPromptUpdate(gptr<uint8_t> task);
void tutPromptDraw(gptr<uint8_t> task);
void tutPad();
void tutPadUpdate(gptr<uint8_t> pad);
void tutPadDraw(gptr<uint8_t> pad);
void tutPadBlink(uint32_t value);

// The tutorial's enemies, small and large (tutorial_enemies.cpp).
void tutDropper(gptr<uint8_t> params);
uint32_t tutDropperMove(gptr<uint8_t> enemy, float f0, float f1);
void tutSlider(gptr<uint8_t> params);
uint32_t tutSliderMove(gptr<uint8_t> enemy);
void tutStopper(gptr<uint8_t> params);
uint32_t tutStopperMove(gptr<uint8_t> enemy, float f0, float f1);
void tutSwooper(gptr<uint8_t> params);
uint32_t tutSwooperMove(gptr<uint8_t> enemy, float f0, float f1);
uint32_t tutBigCreate(uint32_t params, uint32_t n);
void tutBigUpdate(gptr<uint8_t> work, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6, float f7);
void tutBigDraw(gptr<uint8_t> work, float f4, float f5, float f6, float f7);
void tutBigGunner(gptr<uint8_t> params);
uint32_t tutBigGunnerMove(gptr<uint8_t> work, float f0, float f1);
void tutBigAimer(gptr<uint8_t> params);
uint32_t tutBigAimerMove(gptr<uint8_t> work, float f0, float f1);
void tutBigStopper(gptr<uint8_t> params);
uint32_t tutBigStopperMove(gptr<uint8_t> work);

// The rankings screen (rankings.cpp), its tables (ranking_draw.cpp) and the
// play-data page (ranking_playdata.cpp).
uint32_t sceneRankingStart();
int32_t rankingBankLoad(uint32_t mode);
void rankingBg();
void rankingLightFog();
// Steps the model's motion by 1.0 a call, looping. The motion's frame is the float at work + 4,
// which rankingBg() starts at 0.
void rankingBgUpdate(gptr<uint8_t> work);
void rankingBgDraw(gptr<uint8_t> work, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3);
// Runs the screen by a state in its work: 0 settles the entry, 1 waits behind the play-data page,
// 2 brings in the first table, 3 sweeps the rows, 4 reads the pads for browsing, and 5 waits for
// the attract loop's fade before the game mode changes.
void rankingUpdate(gptr<uint8_t> work);
// Raises the blink counter before testing it, so a stored 16 counts as 17 in the same call. A
// table index of -1 marks an empty row set.
void rankingDraw(gptr<uint8_t> work);
void rankingTextDraw(uint32_t mode, gptr<float> position, gptr<uint8_t> text);
// Takes the guest address of 21 records of 12 bytes. A row under the bar goes from state 0 to 1
// (coming in) or from 3 to 4 (going out).
void rankingRowsSweep(float position, float width, uint32_t rows);
// One frame of the fades: 1 becomes 2 at full opacity, 2 becomes 3 once the flash is out, and 4
// becomes 0 when the row is gone.
void rankingRowsFade(uint32_t rows);
void rankingRowsSettle(uint32_t rows);
void rankingPlayData();
void rankingPlayDataUpdate(gptr<uint8_t> work);
void rankingPlayDataDraw(gptr<uint8_t> work);

// The ending scene, its end page and the credits roll (ending.cpp).
uint32_t sceneEndingStart();
int32_t endingBankLoad(uint32_t mode);
void endingBg();
void endingLight();
void endingBgUpdate(gptr<uint8_t> work);
void endingBgDraw(gptr<uint8_t> work, uint32_t w1, uint32_t w2, uint32_t w3, float f0, float f1, float f2, float f3);
void endingTrialUpdate(gptr<uint8_t> work);
void endingTrialDraw(gptr<uint8_t> work);
// State 0 sets the top entry and its y, 1 scrolls, 2 holds the roll still at the list's end and 3
// keeps it moving after a skip.
void endingRollUpdate(gptr<uint8_t> work);
void endingRollDraw(gptr<uint8_t> work);
void endingTextDraw(uint32_t mode, gptr<float> position, gptr<uint8_t> text);
void endingFinish();

} // namespace game

namespace game::scenes {
const void* registry();
}
CARRIED_LINK_REGISTRY(game::scenes::registry);
