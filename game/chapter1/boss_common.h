// What the boss half's files share: the literals of the program image, field
// helpers over guest memory, the task header, and the landed services.
#pragma once

#include <cstdint>

#include "game/chapter1/boss.h"
#include "game/chapter1/boss_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"

namespace game::chapter1::boss {

using namespace boss_entry;

// A float or word literal of the program image.
using draw::lit;
inline uint32_t lit32(uint32_t address) { return guest::read32(address); }

// Record fields.
inline float f32(uint32_t a) { return guest::read_float(a); }
inline void f32(uint32_t a, float v) { guest::write_float(a, v); }
inline uint8_t u8(uint32_t a) { return guest::read8(a); }
inline void u8(uint32_t a, uint32_t v) { guest::write8(a, static_cast<uint8_t>(v)); }
inline uint16_t u16(uint32_t a) { return guest::read16(a); }
inline void u16(uint32_t a, uint32_t v) { guest::write16(a, static_cast<uint16_t>(v)); }
inline uint32_t u32(uint32_t a) { return guest::read32(a); }
inline void u32(uint32_t a, uint32_t v) { guest::write32(a, v); }
inline int32_t s32(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline void put3(uint32_t a, float x, float y, float z) {
  guest::write_float(a, x);
  guest::write_float(a + 4, y);
  guest::write_float(a + 8, z);
}
inline void copy3(uint32_t to, uint32_t from) {
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(to + i, guest::read32(from + i));
}

// The destructor slot of a task's data.
inline void set_destructor(uint32_t data, uint32_t destructor) {
  guest::write32(data - core::kTaskHeader + core::kTaskDestructor, destructor);
}

// The game's frame counter, the difficulty byte (0 to 2), the joined mask.
uint32_t frame_counter();
uint8_t difficulty();

// The camera's plane depth as a float, 0 without a camera.
float plane_depth();
// The camera's position float at byte 32 + 4i, 0 without a camera.
float camera_position(uint32_t i);

// The boss of the fight: the data address and serial noted at its creation.
bool boss_alive(uint32_t boss);

// The boss's motion bookkeeping of a frame (ch1BossMotion's body).
void motion_step(uint32_t boss);

} // namespace game::chapter1::boss
