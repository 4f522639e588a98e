/*
 * Lets host code borrow guest stack space for the length of a scope, and call a guest routine by
 * address with up to eight word arguments, returning its r0.
 */
#include "bridge/call.h"
#include "runtime/guest.h"
#include "sdk/clib/carried.h"

namespace game::clib {

StackFrame::StackFrame(uint32_t size) : top_(guest::sp) { guest::sp = top_ - size; }
StackFrame::~StackFrame() { guest::sp = top_; }

uint32_t call(uint32_t address, std::initializer_list<uint32_t> words) {
  ArgWord placed[8] = {};
  int n = 0;
  for (uint32_t w : words)
    if (n < 8)
      placed[n++] = {w, 0, 0};
  CallArgs args{};
  guest::place(address, placed, n, args);
  return guest::call(address, args).r0();
}

} // namespace game::clib
