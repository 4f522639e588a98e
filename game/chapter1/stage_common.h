// What the stage half's files share: guest word helpers, the literals of the
// program image, the calls through guest function words, and the tests of a
// kept task.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bridge/call.h"
#include "game/bullets/bullets.h"
#include "game/bullets/effects.h"
#include "game/chapter1/stage.h"
#include "game/chapter1/stage_globals.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/enemies/enemies.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/ninja/ninja.h"

namespace game::chapter1::stage {

inline uint8_t u8(uint32_t a) { return guest::read8(a); }
inline uint16_t u16(uint32_t a) { return guest::read16(a); }
inline uint32_t u32(uint32_t a) { return guest::read32(a); }
inline int32_t s32(uint32_t a) { return static_cast<int32_t>(guest::read32(a)); }
inline float f32(uint32_t a) { return guest::read_float(a); }
inline void w8(uint32_t a, uint32_t v) { guest::write8(a, static_cast<uint8_t>(v)); }
inline void w16(uint32_t a, uint32_t v) { guest::write16(a, static_cast<uint16_t>(v)); }
inline void w32(uint32_t a, uint32_t v) { guest::write32(a, v); }
inline void wf(uint32_t a, float v) { guest::write_float(a, v); }
inline void copy32(uint32_t to, uint32_t from) { w32(to, u32(from)); }
inline uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }

// The game's float to integer conversion (the SH-4's saturating ftrc).
inline int32_t trunc(float v) { return cpu::ftrc(v); }
// One fused multiply-add, where the game's code forms a * b + c from the exact
// product.
inline float fused(float a, float b, float c) { return std::fma(a, b, c); }
// A float word with a zero exponent (0.0, -0.0 or a denormal).
inline bool zero_exponent(uint32_t word) { return (word & 0x7F800000) == 0; }

inline constexpr gptr<float> kCurrent{0};

// The enemy head (bytes 0 to 103) that the chapter's enemies share.
inline constexpr uint32_t kClip = 0; // u8: the last draw's view result
inline constexpr uint32_t kX = 4, kY = 8, kZ = 12;
inline constexpr uint32_t kVX = 16, kVY = 20, kVZ = 24;
inline constexpr uint32_t kAX = 28, kAY = 32, kAZ = 36;
inline constexpr uint32_t kHitAt = 40;    // HitRecord
inline constexpr uint32_t kKindAt = 42;   // u8: hit kind
inline constexpr uint32_t kPointsAt = 48; // u16: hit points
// The generic kinds' words.
inline constexpr uint32_t kKindFlags = 105;
inline constexpr uint32_t kBehaviour = 116;
inline constexpr uint32_t kExtra = 120;

// The shot kind and the follow-effect flags of a hit kind.
inline uint8_t shot_kind(uint32_t kind) { return (kind & 1) != 0 ? 17 : 34; }
inline uint32_t effect_flags(uint32_t kind) { return (kind & 1) != 0 ? 7 : 4; }

// The kill countdown of a task, by its data address.
inline bool ending(uint32_t data) { return u8(data - core::kTaskHeader + core::kTaskCountdown) != 0; }
inline void set_destructor(uint32_t data, uint32_t fn) { w32(data - core::kTaskHeader + core::kTaskDestructor, fn); }

// Says once, per kind of task, that the heap had no block for one; the task
// is then not made and nothing of it is written.
void say_no_task(const char* what);

// The camera's plane depth (0 without a camera).
inline float camera_depth() { return player::planeDepth(); }

} // namespace game::chapter1::stage
