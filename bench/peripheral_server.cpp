// The game's once-a-frame peripheral server, called by its guest address as the
// game's main loop calls it, with both controllers present: ns per call.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "bridge/call.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/peripheral/globals.h"
#include "sdk/peripheral/peripheral.h"

namespace {

void ServerTwoPads(benchmark::State& state) {
  hw::memory();
  guest::sp = 0x8C00F000;
  guest::write32(game::peripheral::kPdServerSwitch, 1);
  game::pdInitPeripheral(0, gptr<void>(0), gptr<void>(0));
  *hw::second_pad() = 1;
  uint32_t frame = 0;
  for (auto _ : state) {
    // Buttons, a trigger and a stick that change every frame.
    hw::pad(0)->buttons = static_cast<uint16_t>(~(frame & 0x6));
    hw::pad(0)->right_trigger = static_cast<uint8_t>(frame * 37);
    hw::pad(1)->stick_x = static_cast<uint8_t>(frame);
    CallArgs args{};
    benchmark::DoNotOptimize(guest::call(0x8C041EC8, args));
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ServerTwoPads);

} // namespace
