// Stage programs for tests: the stage-program interpreter's command table
// invented in the image (the opcodes of the landed handlers in their order)
// with the constants its handlers read, and a writer of program words.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "testkit/game_test.h"

namespace testkit {

// The opcodes and constants, in a namespace of their own for tests that use
// them bare.
inline namespace stage_ops {

// The opcodes of the invented command table, in the order of the handlers.
enum StageOp : uint32_t {
  Stop, Path, Lock, NextPhase, WaitLock, WaitScroll, NextPart, End, Call, Call1, Call2, Call3, Call4, CallAt,
  Call1At, Call2At, Call3At, Call4At, SetFloat, SetFloatAt, EaseFloat, EaseFloatAt, SetWord, SetWordAt, EaseWord,
  EaseWordAt, StopScroll, kOpCount
};

// Each handler's K as the image holds it.
inline constexpr float kWaitScrollK = 0.5f, kCallAtK = 2.0f, kSetFloatK = 0.25f, kEaseFloatK = 0.125f,
                       kStopScrollK = 0.5f, kAtK = 4.0f;

} // namespace stage_ops

// The command table at the stage flow's table address, the handlers' K
// words, and the two ease weights.
void install_stage_commands(ImageData& image);

// The program's words at an address of the image, one entry each.
void stage_program(ImageData& image, uint32_t at, std::initializer_list<uint32_t> words);

// A float argument of a command whose handler multiplies it by K.
inline uint32_t stage_float(float value, float k) { return static_cast<uint32_t>(static_cast<int32_t>(value / k)); }

} // namespace testkit
