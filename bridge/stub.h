// Interpreter stubs: native code calls a guest function that exists only as
// machine code by its name; the stub puts the arguments where the machine code
// expects them and runs it on the interpreter. Every member has the same body:
//
//   CallResult game::njSetYCoefficientEx(float a, float b) {
//     return bridge::run_stub<0x8C01089E>(a, b);
//   }
//
// and a dispatch row bridge::carried<0x8C01089E, &game::njSetYCoefficientEx>,
// so that a call by name and a call by address reach the same machine code.
#pragma once

#include <cstring>
#include <utility>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "bridge/interpreter.h"

namespace bridge {

template <uint32_t Address, class... P> CallResult run_stub(const P&... params) {
  static constexpr auto slots = detail::stub_slots<Address, P...>();
  static constexpr InterpretedArgs counts = detail::counts_of(slots);
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (detail::write_stub_slot<slots[I]>(args, detail::to_word(params)), ...);
  }
  (std::index_sequence_for<P...>{});
  args.int_count = counts.int_count;
  args.float_count = counts.float_count;
  args.stack_count = counts.stack_count;
  return sh4::run(Address, args);
}

} // namespace bridge
