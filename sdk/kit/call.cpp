#include "bridge/call.h"
#include "sdk/kit/carried.h"

namespace carried {

uint32_t call(uint32_t address, std::initializer_list<uint32_t> words) {
  ArgWord placed[20] = {};
  int n = 0;
  for (uint32_t w : words)
    if (n < 20)
      placed[n++] = {w, 0, 0};
  CallArgs args{};
  guest::place(address, placed, n, args);
  return guest::call(address, args).r0();
}

namespace detail {

bool answer_direct_words(CallResult& out, uint32_t address, const ArgWord* words, int count) {
  const bridge::CallHandler* h = bridge::find_direct_override(guest::normalise(address));
  if (h == nullptr)
    return false;
  CallArgs args{};
  guest::place(address, words, count, args);
  out = (*h)(args);
  return true;
}

} // namespace detail

} // namespace carried
