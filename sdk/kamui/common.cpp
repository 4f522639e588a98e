#include <cstdio>

#include "bridge/call.h"
#include "diagnostics/diff.h"
#include "runtime/wait.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game::kamui {

uint32_t call_mixed(uint32_t address, std::initializer_list<uint32_t> ints, std::initializer_list<float> floats) {
  ArgWord placed[12] = {};
  int n = 0;
  for (uint32_t w : ints)
    if (n < 4)
      placed[n++] = {w, 0, 0};
  for (float f : floats)
    if (n < 12)
      placed[n++] = {std::bit_cast<uint32_t>(f), 1, 0};
  CallArgs args{};
  guest::place(address, placed, n, args);
  return guest::call(address, args).r0();
}

namespace {
// Rounds of a wait before the driver takes the awaited event as having come:
// far more than any wait of the console lasts (a round is one event of the
// virtual clock), few enough that a wait nothing can end does not hang.
constexpr uint32_t kMaxRounds = 200000;
} // namespace

bool wait_for(const char* what, bool (*done)(void*), void* context) {
  if (done(context))
    return true;
  if (diff::g_shadow != 0)
    throw diff::Abort("waits for the hardware");
  uint32_t rounds = 0;
  bool met = true;
  hw::wait_until("kamui", what, [&] {
    if (done(context))
      return true;
    if (++rounds < kMaxRounds)
      return false;
    met = false;
    return true;
  });
  if (!met) {
    static bool reported = false;
    if (!reported) {
      reported = true;
      std::fprintf(stderr, "kamui: gave up waiting for %s; going on as if it had come\n", what);
    }
  }
  return met;
}

} // namespace game::kamui
