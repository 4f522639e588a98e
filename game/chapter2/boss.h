// Chapter 2's boss half: its carried functions. The boss is one list-3 task
// over a Ch2Boss record (boss_globals.h) with two cover tasks; its signs and
// volleys are list-4 tasks of their own.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// The record, its creation and teardown (boss_record.cpp).
void ch2BossCreate();
void ch2BossDestroy(uint32_t record);

// The state machine (boss_update.cpp).
void ch2BossUpdate(uint32_t record, float f4, float f5, float f6, float f7);

// The signs (boss_signs.cpp).
void ch2BossSign(uint8_t side, uint32_t block);
void ch2BossSignUpdate(uint32_t sign);
void ch2BossSignDraw(uint32_t sign);

// The entry (boss_entry.cpp).
bool ch2BossEnter(uint32_t record);

// Drawing and the node callbacks (boss_draw.cpp).
void ch2BossDraw(uint32_t record, float f4, float f5, float f6, float f7);
void ch2BossNodeKeep0(uint32_t record);
void ch2BossNodeFlat1();
void ch2BossNodeFlat2();
void ch2BossNodeKeepCore0(uint32_t record);
void ch2BossNodeKeepCore1(uint32_t record);
void ch2BossNodeKeep4(uint32_t record);
void ch2BossNodeKeep5(uint32_t record);
void ch2BossNodeKeep6(uint32_t record);
void ch2BossNodeKeep7(uint32_t record);
uint32_t ch2BossPart4Draw(uint32_t record, float f4, float f5, float f6, float f7);
uint32_t ch2BossPart5Draw(uint32_t record, float f4, float f5, float f6, float f7);
uint32_t ch2BossPart6Draw(uint32_t record, float f4, float f5, float f6, float f7);
uint32_t ch2BossPart7Draw(uint32_t record, float f4, float f5, float f6, float f7);
void ch2BossPart4Hit(uint32_t record);
void ch2BossPart5Hit(uint32_t record);
void ch2BossPart6Hit(uint32_t record);
void ch2BossPart7Hit(uint32_t record);
void ch2BossPoints4(uint32_t record, uint32_t index);
void ch2BossPoints6(uint32_t record, uint32_t index);
void ch2BossCoreGlow(uint32_t record, uint8_t core);

// Weapons and volleys (boss_weapons.cpp).
void ch2BossFirePoints(uint32_t record);
void ch2BossSpinFire(uint32_t record, uint32_t side, float speed, float f5);
uint32_t ch2BossSpriteFire(uint32_t record, uint8_t side, int32_t point, float speed, float f5);
void ch2BossVolley(uint32_t record, uint8_t side, uint8_t point);
void ch2BossVolleyUpdate(uint32_t volley, float f4, float f5);
void ch2BossVolleyDraw(uint32_t volley);

// Part falls and debris (boss_falls.cpp).
void ch2BossPart45Fall(uint32_t record, uint8_t index, float f4, float f5, float f6, float f7);
void ch2BossPart67Fall(uint32_t record, uint8_t index, float f4, float f5, float f6, float f7);
void ch2BossDebris(uint32_t record, uint32_t index);

// The covers (boss_covers.cpp).
void ch2BossCoverCreate(uint32_t record, int32_t side);
void ch2BossCoverUpdate(uint32_t cover);
void ch2BossCoverDraw(uint32_t cover);

} // namespace game

namespace game::chapter2 {
const void* bossRegistry();
} // namespace game::chapter2
CARRIED_LINK_REGISTRY(game::chapter2::bossRegistry);
