// The game's C runtime: the carried functions and native replacements of its
// C library, each under the game program's own name.
#pragma once

#include <cstdint>

#include "runtime/types.h"
#include "sdk/kit/carried.h"

namespace game {

using Mantissa = raw_word<unsigned int, float>;

// --- formatted text (native) ---
uint32_t format_words(gptr<char> destination, uint32_t format, const uint32_t* words, uint32_t count);
// Copies at most eight argument words to the guest stack and formats into the shared kTextBuffer,
// so each call overwrites the text of the one before. x and y are scaled by kTextScale; when
// kVerticalScreen is zero the axes swap, and y counts back from kTextEdge.
void text_printf(float x, float y, uint32_t format, const uint32_t* words, uint32_t count);
// Call-site adapters: the format as a host pointer into guest memory.
uint32_t format_words_bridge(char* destination, const char* format, const uint32_t* words, uint32_t count);
// Turns the host pointer into a guest address and continues in the overload below, so the format
// has to lie in guest memory.
void text_printf_bridge(float x, float y, const char* format, const uint32_t* words, uint32_t count);
// Announces the call to the diagnostics hook before running text_printf. The hook sees seven
// argument words, padded with zeros; text_printf still gets the caller's own words and count.
void text_printf_bridge(float x, float y, uint32_t format, const uint32_t* words, uint32_t count);

// --- integer division (native: divisor first) ---
int32_t _divls(int32_t divisor, int32_t dividend);
// A zero divisor gives 0 here, while divu32 gives back the dividend. Both parameters have one
// type, so swapped arguments compile: 42 / 10 is _divlu(10, 42) but divu32(42, 10).
uint32_t _divlu(uint32_t divisor, uint32_t dividend);
// The remainder takes the dividend's sign: _modls(3, -7) is -1. Divisors 0 and -1 are answered
// with 0 before the host's % is reached.
int32_t _modls(int32_t divisor, int32_t dividend);
uint32_t _modlu(uint32_t divisor, uint32_t dividend);
// Uses the low 16 bits of each argument, sign-extended, so a divisor of 0x0001FFFF counts as -1.
int32_t _divws(int32_t divisor, int32_t dividend);
// --- integer division (carried: dividend first) ---
uint32_t divs32(uint32_t dividend, uint32_t divisor);
uint32_t divu32(uint32_t dividend, uint32_t divisor);
// Computed as dividend - quotient * divisor. For a zero divisor the result is whatever stands in
// for the incoming r0, so callers must not rely on it.
uint32_t mods32(uint32_t dividend, uint32_t divisor);
uint32_t modu32(uint32_t dividend, uint32_t divisor);

// --- block moves and string copies (native) ---
void _quick_mvn(uint32_t length, gptr<void> destination, gptr<void> source);
void _quick_odd_mvn(uint32_t length, gptr<void> destination, gptr<void> source);
void _quick_evn_mvn(uint32_t length, gptr<void> destination, gptr<void> source);
void _slow_mvn(uint32_t length, gptr<void> destination, gptr<void> source);
gptr<void> _quick_strcpy(gptr<void> destination, gptr<void> source);
gptr<void> quick_strcpy1(gptr<void> destination, gptr<void> source);
gptr<void> _slow_strcpy(gptr<void> destination, gptr<void> source);

// --- strings and memory (carried) ---
gptr<char> strcat(gptr<char> destination, gptr<char> source);
gptr<char> strcpy(gptr<char> destination, gptr<char> source);
uint32_t strlen(gptr<char> s);
int32_t strncmp(gptr<char> a, gptr<char> b, uint32_t limit);
int32_t memcmp(gptr<char> a, gptr<char> b, uint32_t length);
int32_t _umemcmp(gptr<char> a, gptr<char> b, uint32_t length);
gptr<void> memcpy(gptr<void> destination, gptr<void> source, uint32_t length);
gptr<unsigned char> memset(gptr<unsigned char> destination, uint8_t value, uint32_t length);
int32_t _slow_strcmp1(uint32_t a, uint32_t b);
void stringCopy(gptr<char> destination, gptr<char> source);

// --- formatted output engine (carried) ---
int32_t vsprintf(gptr<char> buffer, gptr<char> format, gptr<char> cursor);
// Kind 1 writes to a buffer at destination; kind 0 sends each character through put to a stream
// there. Returns the number of characters sent, without the closing zero, or -1 when the stream is
// refused at the start.
int32_t _fmtout(int32_t kind, uint32_t put, uint32_t destination, gptr<unsigned char> format, uint32_t cursor);
void FUN_8c062886(uint32_t source, uint32_t length, gptr<int> sink, uint32_t passed);
int32_t FUN_8c0628ee(gptr<int> sink);
void FUN_8c0628de(gptr<int> sink);
void FUN_8c06267c(uint32_t value, gptr<char> buffer, int32_t conversion, gptr<unsigned char> record, uint32_t error);
// buffer needs room for n digits and a closing zero.
void _its(gptr<void> value, gptr<char> buffer, int32_t n);
void fmtRoundDigits(gptr<char> s, int32_t n);

// --- mathematics ---
float frexp(float x, gptr<int> exponent);
float log10(float x);
float _in_log10s(float x);
float _in_logs(float x);
float _in_atans(float x);
float _in_atan2s(float y, float x);
float _in_fmods(float a, float b);
float _in_ldexps(float x, int32_t n);
float _app_atans(float x);
int32_t _duchek(float high, float low);
float mathAtan2(float y, float x);

// --- non-local jumps, start-up and exit ---
int32_t setjmp(uint32_t buffer, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6, float fr7,
               float fr8, float fr9, float fr10, float fr11, uint32_t r8, uint32_t r9, uint32_t r10, uint32_t r11,
               uint32_t r13, uint32_t r14);
int32_t longjmp(int32_t buffer, int32_t value);
void __dl__FPv(uint32_t object);
void staticDestructorsRun(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float fr4, float fr5, float fr6,
                          float fr7);
void startupEmpty();
uint32_t partialArrayDestroy(gptr<int> record, short delete_flag, uint32_t r6, uint32_t r7, float fr4, float fr5,
                             float fr6, float fr7);

// --- decimal conversion of floating values (carried) ---
void _xtostr(gptr<unsigned int> cursor, gptr<char> text, int32_t conversion, gptr<unsigned char> record);
// high and low carry the raw bits of a double's two halves, not two float values. Returns 0 with
// the digits in out, or 2 for an infinity or NaN.
int32_t _xti(int32_t n, gptr<Mantissa> out, gptr<int> exponent, gptr<char> sign, float high, float low);
void _add(gptr<unsigned char> dst, int32_t src, int32_t len);
// b is a guest address passed as an integer. _its uses mode 1 to take b from a in place.
int32_t _sub(int32_t mode, gptr<unsigned char> a, int32_t b, int32_t len);
int32_t _allzero(gptr<char> p, int32_t len);
int32_t _lsft(gptr<unsigned char> p, int32_t len);
int32_t _rsft(gptr<unsigned char> p, int32_t len);
// Shifts by bits; power_of_ten moves whole bytes itself and passes 0 to 7 here.
int32_t _lsfts(gptr<unsigned char> p, int32_t len, short n);
void _rsfts(gptr<unsigned char> p, int32_t len, short n);
void _setsbit(int32_t p, int32_t len, uint32_t b);
int32_t _rnd(gptr<unsigned char> p, uint32_t b);
void _mvito4b(gptr<unsigned char> dst, gptr<unsigned int> src);
void _mvsto2b(gptr<char> dst, gptr<unsigned short> src);
void _mult(int32_t a, int32_t b, gptr<unsigned char> out);
void _mult64(gptr<short> exponent, gptr<Mantissa> mantissa, short exponent2, int32_t mantissa2);
void _div64(gptr<short> exponent, gptr<Mantissa> mantissa, short exponent2, gptr<Mantissa> mantissa2);
// n is the power of ten taken out of the value: _xti raises it when out is too large and lowers it
// when out is too small.
void _calcnpw(short exponent, gptr<Mantissa> mantissa, int32_t n, gptr<Mantissa> out);
void _power(int32_t n, gptr<short> exponent, gptr<Mantissa> mantissa);
void _pow10(int32_t n, gptr<short> exponent, gptr<Mantissa> mantissa);
void _pow5(int32_t n, gptr<Mantissa> out);
void _unpack(gptr<unsigned char> sign, gptr<unsigned short> exponent, gptr<unsigned char> mantissa, float high,
             float low);
int32_t _log10(float high, float low);
double FUN_8c062fba(Mantissa high, Mantissa low, gptr<int> exponent);
double FUN_8c063138(Mantissa high, Mantissa low, gptr<double> integral);

} // namespace game

namespace game::clib {
const void* registry();
} // namespace game::clib
CARRIED_LINK_REGISTRY(game::clib::registry);
