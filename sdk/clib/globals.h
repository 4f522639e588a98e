// Guest words and tables of the C runtime, each declared once by its address.
#pragma once

#include <cstdint>

namespace game::clib {

// errno of the C library (also "the error word").
inline constexpr uint32_t kErrno = 0x8C15C488;
inline constexpr int32_t kErrInfinite = 1100;
inline constexpr int32_t kErrNotANumber = 1101;
inline constexpr int32_t kErrNoStream = 1106;
inline constexpr int32_t kErrSplitNotANumber = 1208;
inline constexpr int32_t kErrNotOpen = 1300;
inline constexpr int32_t kErrNotWritable = 1302;
inline constexpr int32_t kErrBadDirective = 1304;

// The value passed to the last longjmp.
inline constexpr uint32_t kLongjmpValue = 0x8C15C484;
// Head of the list of registered static destructors (0 = empty).
inline constexpr uint32_t kStaticDestructors = 0x8C15C48C;
// r12 as setjmp stores it: the library's data base, which is the address of
// the game's joined-players byte (named as its owner, the stage, names it;
// also setjmpR12).
inline constexpr uint32_t kJoinedPlayers = 0x8C15C588;

// Character classes, one byte per character code; bit 0x04 marks a decimal digit.
inline constexpr uint32_t kCharClasses = 0x8C0CC8A8;
inline constexpr uint8_t kClassDigit = 0x04;
// 8-byte powers of ten used to spell 64-bit integers.
inline constexpr uint32_t kPowersOfTen = 0x8C0CC9E4;
// Coefficients c0..c5 of the arctangent polynomial.
inline constexpr uint32_t kAtanCoefficients = 0x8C0CC890;
// 5^n, n = 0..27, 8 bytes big-endian each.
inline constexpr uint32_t kPowersOfFive = 0x8C0CCA74;
// Mantissas of 10^(27*2^i) and 10^(-27*2^i), and their binary exponents.
inline constexpr uint32_t kBigTenMantissas = 0x8C0CCB54;
inline constexpr uint32_t kSmallTenMantissas = 0x8C0CCB94;
inline constexpr uint32_t kBigTenExponents = 0x8C0CCBD4;
inline constexpr uint32_t kSmallTenExponents = 0x8C0CCBE4;
// log10(2) as a double, high word first.
inline constexpr uint32_t kLog10Of2 = 0x8C0630AC;

// The on-screen text routine's words.
inline constexpr uint32_t kTextBuffer = 0x8C1CAF38;
inline constexpr uint32_t kVerticalScreen = 0x8C1CB150; // game::verticalScreen
inline constexpr uint32_t kTextScale = 0x8C06B150;
inline constexpr uint32_t kTextEdge = 0x8C06B154;
inline constexpr uint32_t kTextThirdWord = 0x8C06B158;

// Routines of other subsystems reached by guest address.
inline constexpr uint32_t kTextDraw = 0x8C06A7A4;
inline constexpr uint32_t kClipPlayArea = 0x8C0681C8;
inline constexpr uint32_t kClipOff = 0x8C068208;
inline constexpr uint32_t kFree = 0x8C04408A;

} // namespace game::clib
