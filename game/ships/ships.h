// The player-ship sequences: each chapter's scripted flight of both ships,
// a list-2 task over a ShipSequence (globals.h) that a stage command makes.
#pragma once

#include <cstdint>

#include "sdk/kit/carried.h"

namespace game {

// Chapter 1 (ch1.cpp).
void ch1ShipsSequence();
// The result of each step stays in the work area that work names, since this call and most of its
// neighbours return nothing.
void ch1ShipsSequenceUpdate(uint32_t work);
void ch1ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
// The ship index comes first here while work comes first in ch1ShipsDraw. Both are uint32_t, so
// swapped arguments still compile.
void ch1ShipsDrawOne(uint32_t i, uint32_t work, uint32_t a, uint32_t b, float f0, float f1, float f2, float f3);
uint32_t ch1ShipsBlend(uint32_t work);
void ch1ShipsBlendOne(uint32_t i, uint32_t work);
void ch1ShipsSlow(uint32_t i, uint32_t work);
uint32_t ch1ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles);
uint32_t ch1ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles);
// The index narrows to 8 bits on the way in, so a caller's 0x100 arrives as 0.
void ch1ShipsStart(uint8_t i, uint32_t work);
void ch1ShipsTurn(uint8_t i, uint32_t work);
void ch1ShipsTargetSet(uint32_t i, uint32_t work);
void ch1ShipsRings(uint32_t i, uint32_t work);

// Chapter 2 (ch2.cpp): a layout and steps of its own.
void ch2ShipsSequence();
// work is a guest address. The camera phase at +0 and the ship state at +1 share the 16-bit
// counter at +2, but phase 5, entered at counter 625, waits for the pitch ease, so the counter
// alone does not fix the sequence's length.
void ch2ShipsSequenceUpdate(uint32_t work);
// Ship state 0 draws nothing. Otherwise each ship's matrix is left at work + 220 + 64 * i, where
// its side effects find it, and b and c go on to the model draw.
void ch2ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
uint32_t ch2ShipsBlend(uint32_t work);
void ch2ShipsBlendOne(uint32_t i, uint32_t work);
// While the player still moves, its speed drops by one step and its position and angles become the
// glide's start. At rest the start stays as it was, so the glide keeps a fixed origin.
void ch2ShipsSlow(uint32_t i, uint32_t work);
void ch2ShipsStart(uint32_t i, uint32_t work);
void ch2ShipsTargetSet(uint32_t i, uint32_t work);
// Ring angles go by slot, not by ship index: X is 0x4000 then 0x3000 for slot 0, and 0x2000 then
// 0x4000 for slot 1.
void ch2ShipsRings(uint32_t i, uint32_t work);
uint32_t ch2ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles);
uint32_t ch2ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles);
void ch2ShipsRelease(uint32_t i, uint32_t work);
// Mixes two constants as (1 - t) * A + t * B and truncates. t is not clamped: with 1024 and -2048,
// 0.5 gives -512 and 7 gives -20480.
int32_t ch2ShipsCameraAngle(float t);

// Chapter 3, sequences A and B (ch3.cpp).
void ch3ShipsA();
void ch3ShipsAUpdate(uint32_t work);
void ch3ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
// Takes b and c where chapters 1 and 4 take a and b; the types agree, so a call copied between
// chapters compiles with the wrong pair.
void ch3ShipsDrawOne(uint32_t i, uint32_t work, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
uint32_t ch3ShipsBlend(uint32_t work);
void ch3ShipsBlendOne(uint32_t i, uint32_t work);
void ch3ShipsSlow(uint32_t i, uint32_t work);
uint32_t ch3ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles);
uint32_t ch3ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles);
void ch3ShipsSideEffects(uint32_t i, uint32_t work);
void ch3ShipsAStart(uint32_t i, uint32_t work);
void ch3ShipsATargetSet(uint32_t i, uint32_t work);
void ch3ShipsARings(uint32_t i, uint32_t work);
void ch3ShipsAFinalSet(uint32_t i, uint32_t work);
void ch3ShipsAPoint(uint32_t i, uint32_t work);
void ch3ShipsB();
void ch3ShipsBUpdate(uint32_t work);
void ch3ShipsBStart(uint32_t i, uint32_t work);
void ch3ShipsBFinalSet(uint32_t i, uint32_t work);

// Chapter 4, sequences A and B (ch4.cpp).
void ch4ShipsA();
void ch4ShipsAUpdate(uint32_t work);
void ch4ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
void ch4ShipsDrawOne(uint32_t i, uint32_t work, uint32_t a, uint32_t b, float f0, float f1, float f2, float f3);
uint32_t ch4ShipsBlend(uint32_t work);
void ch4ShipsBlendOne(uint32_t i, uint32_t work);
void ch4ShipsSlow(uint32_t i, uint32_t work);
uint32_t ch4ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles);
uint32_t ch4ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles);
void ch4ShipsAStart(uint8_t i, uint32_t work);
void ch4ShipsATargetSet(uint32_t i, uint32_t work);
void ch4ShipsARings(uint32_t i, uint32_t work);
void ch4ShipsAFinalSet(uint32_t i, uint32_t work);
void ch4ShipsB();
void ch4ShipsBUpdate(uint32_t work);
void ch4ShipsBStart(uint32_t i, uint32_t work);
void ch4ShipsBFinalSet(uint32_t i, uint32_t work);

// Chapter 5 (ch5.cpp). ch5ShipsBlend and ch5ShipsSlow also serve chapter 5's
// closing sequence on its own work area.
void ch5Ships();
void ch5ShipsUpdate(uint32_t work);
void ch5ShipsDraw(uint32_t work, uint32_t a, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
void ch5ShipsDrawOne(uint32_t i, uint32_t work, uint32_t b, uint32_t c, float f0, float f1, float f2, float f3);
uint32_t ch5ShipsBlend(uint32_t work);
// The differential test holds this to its machine code even for slot 0xFF and a negative glide
// value, so a change has to keep those results too.
void ch5ShipsBlendOne(uint32_t i, uint32_t work);
void ch5ShipsSlow(uint32_t i, uint32_t work);
uint32_t ch5ShipsRing1(uint32_t kind, uint32_t centre, uint32_t angles);
uint32_t ch5ShipsRing2(uint32_t kind, uint32_t centre, uint32_t angles);
void ch5ShipsStart(uint8_t i, uint32_t work);
void ch5ShipsTargetSet(uint32_t i, uint32_t work);
void ch5ShipsRings(uint32_t i, uint32_t work);
void ch5ShipsFinalSet(uint32_t i, uint32_t work);

} // namespace game

namespace game::ships {
// Returned as const void*, so this header needs no registry type.
const void* registry();
} // namespace game::ships
CARRIED_LINK_REGISTRY(game::ships::registry);
