// What the player code's files share: field access of the records by guest
// address, the float literals of the program image, and the task entries.
#pragma once

#include <cstdint>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game::player {

// A float literal of the program image.
using draw::lit;
// The control bits the tests of 0x01 to 0x20 see.
inline uint8_t control(uint32_t P) { return guest::read8(P + kLockFlags) | guest::read8(P + kFlags); }
inline float x_of(uint32_t at) { return guest::read_float(at); }
inline float y_of(uint32_t at) { return guest::read_float(at + 4); }
inline float z_of(uint32_t at) { return guest::read_float(at + 8); }
inline void put3(uint32_t at, float x, float y, float z) {
  guest::write_float(at, x);
  guest::write_float(at + 4, y);
  guest::write_float(at + 8, z);
}
// The task level byte of a task's data, raised to 200 for tasks that survive
// the level kills.
inline void survive(uint32_t data) { guest::write8(data - core::kTaskHeader + core::kTaskLevel, 200); }
// The ship colour of shots and lasers: 1 for polarity 0, 2 for polarity 1.
uint8_t shot_colour(uint32_t P);
// Pushes the matrix, translates it to the play-plane point (x, y, z - the
// plane depth), and pops it when it ends.
class AtPlane {
public:
  AtPlane(float x, float y, float z);
  ~AtPlane() { njPopMatrixEx(); }
  AtPlane(const AtPlane&) = delete;
  AtPlane& operator=(const AtPlane&) = delete;
};

// Entries of the functions that the task system calls by address.
namespace entry {
inline constexpr uint32_t kPlayerUpdate = 0x8C0765AC;
inline constexpr uint32_t kPlayerDraw = 0x8C075B24;
inline constexpr uint32_t kDeathSparkUpdate = 0x8C076C6C;
inline constexpr uint32_t kDeathSparkDraw = 0x8C076BD8;
inline constexpr uint32_t kShotUpdate = 0x8C077478;
inline constexpr uint32_t kShotDraw = 0x8C07722C;
inline constexpr uint32_t kShotSparkUpdate = 0x8C0770E8;
inline constexpr uint32_t kShotSparkDraw = 0x8C077088;
inline constexpr uint32_t kShipsPushApart = 0x8C076AAC;
inline constexpr uint32_t kLaserUpdate = 0x8C077990;
inline constexpr uint32_t kLaserDraw = 0x8C077794;
inline constexpr uint32_t kFlareUpdate = 0x8C0783B8;
inline constexpr uint32_t kFlareDraw = 0x8C0782F4;
inline constexpr uint32_t kTurnEffectUpdate = 0x8C078604;
inline constexpr uint32_t kTurnEffectDraw = 0x8C078534;
inline constexpr uint32_t kGlowUpdate = 0x8C078824;
inline constexpr uint32_t kGlowDraw = 0x8C078778;
inline constexpr uint32_t kCameraUpdate = 0x8C078B3C;
inline constexpr uint32_t kCameraDraw = 0x8C078A68;
inline constexpr uint32_t kCameraFlat = 0x8C078C6C;
inline constexpr uint32_t kCameraEnd = 0x8C078CC0;
} // namespace entry

} // namespace game::player
