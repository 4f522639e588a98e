// Chapter 3's stage half: its words in guest memory, by address, and its
// record fields, by offset. Other names of each word stand in its comment.
#pragma once

#include <array>
#include <cstdint>

#include "game/names.h"

namespace game::chapter3::stage {

// The chapter's scroll step, which the lanes and backgrounds advance by (the
// chapter's speed value).
inline constexpr uint32_t kCh3ScrollStep = 0x8C1EA4C4; // float
// The mid-boss's task data, written by the mid-boss and read by the stage's
// waves.
inline constexpr uint32_t kCh3MidBossPointer = 0x8C1EA4C8; // u32

inline constexpr names::Global kNames[] = {
    {kCh3ScrollStep, 4, "ch3ScrollStep"},
    {kCh3MidBossPointer, 4, "ch3MidBossPointer"},
};
inline constexpr std::array<names::Field, 0> kFields{};

} // namespace game::chapter3::stage
