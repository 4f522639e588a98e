// The game addresses of chapter 5's functions, as the stage program, the spawn
// script, task records and stored routines name them.
#pragma once

#include <cstdint>

namespace game::chapter5::entry {

inline constexpr uint32_t kScreenSpriteFade = 0x8C0C5150;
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
inline constexpr uint32_t kCh5CruiserUpdate = 0x8C0B99DC;
inline constexpr uint32_t kCh5CruiserDraw = 0x8C0B9734;
inline constexpr uint32_t kCh5CruiserDestroy = 0x8C0BA1C0;
inline constexpr uint32_t kCh5CruiserReturnUpdate = 0x8C0B9804;
inline constexpr uint32_t kCh5ShardMove = 0x8C0BA384;
inline constexpr uint32_t kCh5BossMissileUpdate = 0x8C0BEDF0;
inline constexpr uint32_t kCh5BossMissileDraw = 0x8C0BECAC;
inline constexpr uint32_t kCh5BossMineUpdate = 0x8C0BF3C4;
inline constexpr uint32_t kCh5BossMineDraw = 0x8C0BF31C;

} // namespace game::chapter5::entry
