#include <cstdio>

#include "bridge/call.h"
#include "services/bios.h"

namespace bios {

bool call(uint32_t address, const CallArgs& args, CallResult& result) {
  if (!in_vector_range(address))
    return false;
  // The boot ROM itself is not here: a game that calls a vector directly gets
  // 0, and the call is shown every time.
  std::fprintf(stderr, "boot ROM vector 0x%08x called directly (r4 %08x r5 %08x r6 %08x r7 %08x)\n", address,
               args.int_words[0], args.int_words[1], args.int_words[2], args.int_words[3]);
  result.int_word &= ~uint64_t{0xFFFFFFFF};
  return true;
}

} // namespace bios
