/*
 * Turns host arguments into guest calls: each function has guest::place set its words out in a
 * zeroed CallArgs as the address requires, then either goes through guest::call and returns r0 or
 * runs a direct override itself.
 */
#include <bit>

#include "bridge/call.h"
#include "sdk/kit/carried.h"

namespace carried {

uint32_t call(uint32_t address, std::initializer_list<uint32_t> words) {
  // Only the words given are read: clearing all twenty cost more than the
  // rest of a call.
  ArgWord placed[20];
  int n = 0;
  for (uint32_t w : words)
    if (n < 20)
      placed[n++] = {w, 0, 0};
  CallArgs args{};
  guest::place(address, placed, n, args);
  return guest::call(address, args).r0();
}

uint32_t call8(uint32_t address, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float f4, float f5, float f6,
               float f7) {
  // The 1 marks a float, passed as its raw bits.
  const ArgWord placed[8] = {
      {r4, 0, 0},
      {r5, 0, 0},
      {r6, 0, 0},
      {r7, 0, 0},
      {std::bit_cast<uint32_t>(f4), 1, 0},
      {std::bit_cast<uint32_t>(f5), 1, 0},
      {std::bit_cast<uint32_t>(f6), 1, 0},
      {std::bit_cast<uint32_t>(f7), 1, 0},
  };
  CallArgs args{};
  guest::place(address, placed, 8, args);
  return guest::call(address, args).r0();
}

namespace detail {

bool answer_direct_words(CallResult& out, uint32_t address, const ArgWord* words, int count) {
  const bridge::CallHandler* h = bridge::find_direct_override(guest::normalise(address));
  // On false, CARRIED_DIRECT_DOUBLE falls through to the function's own body.
  if (h == nullptr)
    return false;
  CallArgs args{};
  guest::place(address, words, count, args);
  out = (*h)(args);
  return true;
}

} // namespace detail

} // namespace carried
