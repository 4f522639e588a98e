// Calls by guest address: the records that cross every such call, and the entry
// points that decide who answers one (the boot-ROM stub range, the SH-4
// interpreter, or the host function that carries the guest function).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>

// The arguments of one call, laid out as the SH-4 calling convention passes
// them. A caller zero-fills the whole record before use, every time.
struct CallArgs {
  uint32_t int_words[4];      // r4-r7
  uint32_t float_words[8];    // bit patterns of fr4-fr11
  uint32_t stack_words[16];   // the caller's outgoing argument area, word 0 first
  int32_t int_count;          // integer registers used from r4 (an interpreter stub: up to 11, r14)
  int32_t float_count;        // float registers used from fr4, up to the last one used
  int32_t stack_count;        // valid stack words
  uint8_t all_stack;          // 1: all sixteen stack words are valid
  uint32_t explicit_regs[16]; // r0-r15 given outside the ordinary convention
  uint16_t explicit_mask;     // bit n: explicit_regs[n] holds a value
};

// One argument word before placement.
struct ArgWord {
  uint32_t value;
  uint8_t is_float; // goes to the float registers
  uint8_t wide;     // this word and the next form one 64-bit argument, low word first
};

// The result pair of every call by guest address.
struct CallResult {
  uint64_t int_word;   // r0 in the low half, r1 in the high half
  uint64_t float_word; // fr0 in the low half, fr1 in the high half

  constexpr uint32_t r0() const { return static_cast<uint32_t>(int_word); }
  constexpr uint32_t r1() const { return static_cast<uint32_t>(int_word >> 32); }
  constexpr uint32_t fr0() const { return static_cast<uint32_t>(float_word); }
  constexpr uint32_t fr1() const { return static_cast<uint32_t>(float_word >> 32); }
  constexpr bool operator==(const CallResult&) const = default;
};

namespace guest {

// The cached P1 form in which the tables hold addresses: the P2 alias
// 0xAC01xxxx and the P0 address 0x0C01xxxx reach the same function.
constexpr uint32_t normalise(uint32_t address) { return 0x80000000u | (address & 0x1FFFFFFFu); }

// Calls the guest function at the address. Never throws by itself; what the
// called function throws passes through.
CallResult call(uint32_t address, const CallArgs& args);

// Whether a call to the address is answered on the host without the
// interpreter: the boot-ROM stub range, or a non-interpreted address with a
// host function.
bool native(uint32_t address);

// Places count argument words for a call of the address into a zero-filled
// CallArgs: by the function's argument layout when it has one, else by the
// ordinary convention.
void place(uint32_t address, const ArgWord* words, int count, CallArgs& args);

// One line per address that no function answered, ascending.
void report_missing_calls(std::FILE* out);
// The calls that found no function (by the address as the caller passed it),
// with their counts; a failure in a test of carried code.
const std::map<uint32_t, uint64_t>& missing_calls();

} // namespace guest
