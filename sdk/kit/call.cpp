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

} // namespace carried
