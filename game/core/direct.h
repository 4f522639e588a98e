// A direct call of a carried library function that a test double can answer.
// Game code calls most of its callees as C++; a test that puts a
// testkit::DispatchDouble on the callee's guest address sees those calls only
// when they go through here:
//
//   core::direct<0x8C011344, &game::njStartDraw>();
//
// Without a double in place (always, in a run) it is the plain C++ call; with
// one, the arguments are placed as a call by that address would place them and
// the double's r0 (fr0 for a float result) comes back as the result.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "bridge/call.h"
#include "bridge/dispatch.h"

namespace game::core {

namespace detail {

template <class F> struct Signature;
template <class R, class... P> struct Signature<R (*)(P...)> {
  template <uint32_t Address, auto Fn> static R call(P... params) {
    if (bridge::g_call_overrides != 0) [[unlikely]]
      if (bridge::find_call_override(guest::normalise(Address)) != nullptr)
        return through_double<Address>(params...);
    return Fn(params...);
  }
  template <uint32_t Address> static R through_double(P... params) {
    static constexpr auto slots = bridge::detail::stub_slots<Address, std::remove_cvref_t<P>...>();
    static constexpr auto counts = bridge::detail::counts_of(slots);
    CallArgs args;
    std::memset(&args, 0, sizeof args);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (bridge::detail::write_stub_slot<slots[I]>(args, bridge::detail::to_word(params)), ...);
    }
    (std::index_sequence_for<P...>{});
    args.int_count = counts.int_count;
    args.float_count = counts.float_count;
    args.stack_count = counts.stack_count;
    const CallResult r = guest::call(Address, args);
    if constexpr (std::is_void_v<R>)
      return;
    else if constexpr (std::is_same_v<R, float>)
      return std::bit_cast<float>(r.fr0());
    else if constexpr (bridge::detail::is_gptr<R>::value)
      return R(r.r0());
    else
      return static_cast<R>(r.r0());
  }
};

} // namespace detail

template <uint32_t Address, auto Fn, class... A> auto direct(A&&... arguments) {
  return detail::Signature<decltype(Fn)>::template call<Address, Fn>(std::forward<A>(arguments)...);
}

} // namespace game::core
