// The game addresses of chapter 5's functions, as the stage program, the spawn
// script, task records and stored routines name them.
#pragma once

#include <cstdint>

namespace game::chapter5::entry {

// Gives routines a 32-bit address that can be stored in a task record or other game memory and
// called from there, where a C++ function pointer would not fit the word. The cruiser and drone
// routines repeat their number in their CARRIED_ENTRY line, so a change must be made in both
// places. Helpers called directly by name, such as ch5ShardPlace, need no entry here.
inline constexpr uint32_t kScreenSpriteFade = 0x8C0C5150;
// The cruiser, which the spawn script and the cruiser's return name.
inline constexpr uint32_t kCh5Cruiser = 0x8C0BA1DC;
inline constexpr uint32_t kScreenSpriteFadeUpdate = 0x8C0C50C8;
inline constexpr uint32_t kScreenSpriteFadeDraw = 0x8C0C503C;
inline constexpr uint32_t kCh5WarpFlashUpdate = 0x8C0B7BB8;
inline constexpr uint32_t kCh5WarpFlashDraw = 0x8C0B7ACC;
inline constexpr uint32_t kCh5WarperMove = 0x8C0B7D24;
inline constexpr uint32_t kCh5WarpersUpdate = 0x8C0B7F14;
inline constexpr uint32_t kCh5TunnelUpdate = 0x8C0C52C8;
inline constexpr uint32_t kCh5TunnelDraw = 0x8C0C51D4;
inline constexpr uint32_t kCh5BossRoomUpdate = 0x8C0C5494;
inline constexpr uint32_t kCh5BossRoomDraw = 0x8C0C5304;
inline constexpr uint32_t kCh5ColumnUpdate = 0x8C0C59C8;
inline constexpr uint32_t kCh5ColumnDraw = 0x8C0C58D8;
inline constexpr uint32_t kCh5CraftDraw = 0x8C0B81A0;
inline constexpr uint32_t kCh5CraftUpdate = 0x8C0B8284;
inline constexpr uint32_t kCh5RingCraftMove = 0x8C0B8654;
inline constexpr uint32_t kCh5CraftRingUpdate = 0x8C0B88E0;
inline constexpr uint32_t kCh5DiverMove = 0x8C0B89A8;
inline constexpr uint32_t kCh5GunshipDraw = 0x8C0B8BA8;
inline constexpr uint32_t kCh5GunshipUpdate = 0x8C0B8DFC;
inline constexpr uint32_t kCh5GunshipMove = 0x8C0B94CC;
// Passed to taskCreate together with the draw address below it.
inline constexpr uint32_t kCh5CruiserUpdate = 0x8C0B99DC;
inline constexpr uint32_t kCh5CruiserDraw = 0x8C0B9734;
// Written into the destructor word of the task header, which lies in front of the record that
// taskCreate returns.
inline constexpr uint32_t kCh5CruiserDestroy = 0x8C0BA1C0;
// The waiting task has no draw routine; its creator passes 0 in that place.
inline constexpr uint32_t kCh5CruiserReturnUpdate = 0x8C0B9804;
// Stored at offset 116 of each shard, not passed to taskCreate. A result of 1 from it reports that
// byte 0 of the shard was nonzero.
inline constexpr uint32_t kCh5ShardMove = 0x8C0BA384;
inline constexpr uint32_t kCh5BossMissileUpdate = 0x8C0BEDF0;
inline constexpr uint32_t kCh5BossMissileDraw = 0x8C0BECAC;
inline constexpr uint32_t kCh5BossMineUpdate = 0x8C0BF3C4;
inline constexpr uint32_t kCh5BossMineDraw = 0x8C0BF31C;
inline constexpr uint32_t kCh5BossArrivalUpdate = 0x8C0BD7FC;
inline constexpr uint32_t kCh5BossArrivalDraw = 0x8C0BD6E0;
inline constexpr uint32_t kCh5BossArrivalNode1 = 0x8C0BDCB0;
inline constexpr uint32_t kCh5BossArrivalNode20 = 0x8C0BDCBC;
inline constexpr uint32_t kCh5BossArrivalDestroy = 0x8C0BDCC8;
inline constexpr uint32_t kCh5BossUpdate = 0x8C0BC5B8;
inline constexpr uint32_t kCh5BossDraw = 0x8C0BA7AC;
inline constexpr uint32_t kCh5BossDestroy = 0x8C0BD300;
inline constexpr uint32_t kCh5BossNodeParts = 0x8C0BA600;
inline constexpr uint32_t kCh5BossNodePart2A = 0x8C0BA6CC;
inline constexpr uint32_t kCh5BossNodePart2B = 0x8C0BA6E0;
inline constexpr uint32_t kCh5BossNodeCore = 0x8C0BA6F4;
inline constexpr uint32_t kCh5BossNodeShape = 0x8C0BA708;
inline constexpr uint32_t kCh5BossDroneUpdate = 0x8C0BEA5C;
inline constexpr uint32_t kCh5BossDroneDraw = 0x8C0BE8A8;
// Attached to a node of the drone's model tree, so it runs as part of drawing and not as a task
// step.
inline constexpr uint32_t kCh5BossDroneNode = 0x8C0BEB2C;
inline constexpr uint32_t kCh5BossDroneDestroy = 0x8C0BEB70;
// The three drone behaviours share one signature, because the creator stores whichever it is given
// at offset 224 and calls it through that word.
inline constexpr uint32_t kCh5BossDrone1 = 0x8C0BAFD0;
inline constexpr uint32_t kCh5BossDrone2 = 0x8C0BB8F8;
inline constexpr uint32_t kCh5BossDrone3 = 0x8C0BBD7C;
inline constexpr uint32_t kCh5BossLaserChargeUpdate = 0x8C0BE734;
inline constexpr uint32_t kCh5BossLaserChargeDraw = 0x8C0BE60C;
inline constexpr uint32_t kCh5BossLaserUpdate = 0x8C0BDF6C;
inline constexpr uint32_t kCh5BossLaserDraw = 0x8C0BDD7C;
inline constexpr uint32_t kCh5FinalUpdate = 0x8C0C073C;
inline constexpr uint32_t kCh5FinalDraw = 0x8C0C0448;
inline constexpr uint32_t kCh5FinalOrbUpdate = 0x8C0C1ADC;
inline constexpr uint32_t kCh5FinalOrbDraw = 0x8C0C1998;
inline constexpr uint32_t kCh5FinalSpiralBulletUpdate = 0x8C0C172C;
inline constexpr uint32_t kCh5FinalSpiralBulletDraw = 0x8C0C15D8;
inline constexpr uint32_t kCh5EndUpdate = 0x8C0C4620;
inline constexpr uint32_t kCh5EndDraw = 0x8C0C4238;
inline constexpr uint32_t kStageUnlockAfterUpdate = 0x8C0C1DF8;
inline constexpr uint32_t kCh5EndSparkUpdate = 0x8C0C3340;
inline constexpr uint32_t kCh5EndSparkDraw = 0x8C0C32C4;
inline constexpr uint32_t kCh5EndLaserUpdate = 0x8C0C357C;
inline constexpr uint32_t kCh5EndLaserDraw = 0x8C0C34E8;

} // namespace game::chapter5::entry
