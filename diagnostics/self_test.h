// The interpreter's self-test: runs a fixed set of the game's routines as
// machine code on the interpreter and natively from the same registers and
// memory, and compares results, the XF bank, memory and store-queue flushes.
// SORVANE_SH4_TEST runs it in place of the game.
#pragma once

#include <cstdint>

namespace sh4 {

// The native side of the self-test's routines. Each is filled by the subsystem
// that carries the routine, in these plain forms (guest addresses as words, a
// matrix address of 0 meaning the current matrix in the XF bank); a routine
// whose native is not there yet is left out of the test.
struct SelfTestNatives {
  // The runtime's division: the operands as the machine code receives them in
  // r0 and r1; the r0 result.
  uint32_t (*divls)(uint32_t r0, uint32_t r1) = nullptr;
  uint32_t (*divlu)(uint32_t r0, uint32_t r1) = nullptr;
  uint32_t (*modls)(uint32_t r0, uint32_t r1) = nullptr;

  void (*njCalcPoint)(uint32_t matrix, uint32_t point, uint32_t out) = nullptr;
  void (*njCalcVector)(uint32_t matrix, uint32_t vector, uint32_t out) = nullptr;
  void (*njUnitMatrix)(uint32_t matrix) = nullptr;
  void (*njMultiMatrix)(uint32_t matrix, uint32_t other) = nullptr;
  void (*njTranslate)(uint32_t matrix, float x, float y, float z) = nullptr;
  void (*njRotateX)(uint32_t matrix, int32_t angle) = nullptr;
  void (*njRotateY)(uint32_t matrix, int32_t angle) = nullptr;
  void (*njRotateZ)(uint32_t matrix, int32_t angle) = nullptr;
  void (*njScale)(uint32_t matrix, float x, float y, float z) = nullptr;
  void (*njInvertMatrix)(uint32_t matrix) = nullptr;
  void (*njSetMatrix)(uint32_t matrix, uint32_t source) = nullptr;
  void (*njGetMatrix)(uint32_t matrix) = nullptr;
  float (*njSin)(int32_t angle) = nullptr;
  float (*njCos)(int32_t angle) = nullptr;
  float (*njSqrt)(float value) = nullptr;
  void (*njTranslateEx)(uint32_t vector) = nullptr;
  void (*njRotateEx)(uint32_t angles, int32_t order) = nullptr;
  void (*njScaleEx)(uint32_t vector) = nullptr;
  void (*njCalcPointEx)(uint32_t vector, uint32_t matrix) = nullptr;
  void (*njUnitRotPortion)(uint32_t matrix) = nullptr;
  void (*njGetTranslation)(uint32_t matrix, uint32_t out) = nullptr;
  int32_t (*njCalcScreen)(uint32_t point, uint32_t sx, uint32_t sy) = nullptr;
  int32_t (*njCollisionCheckSS)(uint32_t a, uint32_t b) = nullptr;
  int32_t (*njPushMatrixEx)() = nullptr;
  int32_t (*njPopMatrixEx)() = nullptr;
  void (*njDrawTexture2DExSetData)(uint32_t vertices, int32_t count) = nullptr;
};

SelfTestNatives& self_test_natives();

// Runs every test, prints the total and returns it: the count of
// differences, 0 when the interpreter and the natives agree.
int self_test();
// Every routine row for 4,000 rounds under the FPSCR value; the number of
// rows that differed in at least one round.
int test_row(uint32_t fpscr);

} // namespace sh4
