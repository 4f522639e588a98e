// Calls by guest address of the callees not carried yet.
#include <bit>
#include <cstring>
#include <initializer_list>

#include "bridge/call.h"
#include "game/bullets/effects_common.h"

namespace game::effects::callee {

namespace {

// Forwards a shock ring request to the function at kShockRingFire: the arguments become words in
// the order that function takes them, and its integer result goes back to the caller.
ArgWord w(uint32_t v) { return {v, 0, 0}; }
// A float travels as its bit pattern with the second field set to 1: 1.0f becomes 0x3F800000.
ArgWord f(float v) { return {std::bit_cast<uint32_t>(v), 1, 0}; }

CallResult at(uint32_t address, std::initializer_list<ArgWord> words) {
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words.begin(), static_cast<int>(words.size()), args);
  return guest::call(address, args);
}

} // namespace

uint32_t shockRingFire(uint32_t flags, uint32_t position, uint32_t rotations, uint8_t segments, float scale,
                       float factor, float radius, float unused) {
  return at(kShockRingFire,
            {w(flags), w(position), w(rotations), w(segments), f(scale), f(factor), f(radius), f(unused)})
      .int_word;
}

} // namespace game::effects::callee
