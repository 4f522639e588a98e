// Nanoseconds per vertical-blank server pass of the sound library with 8 MIDI
// and 20 one-shot ports open, half of them fading; and per host command, from
// sdHostCmdSet until the batch that carries it has raised the driver's flag.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/sound/globals.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/tests/support.h"

namespace {

using namespace game::sound;

constexpr uint32_t kImage = 0x8C200000, kPorts = 0x8C300000;

struct Running {
  Running() {
    hw::memory();
    guest::sp = 0x8C00F000;
    cpu::sr = 0x40000000;
    hw::write(0x00702C00, 1, 4);
    soundtest::start_system_library();
    const uint32_t total = soundtest::put_image(kImage, testkit::blobs::arm_driver);
    game::sdLibInit();
    game::sdMemBlkCreate(gptr<uint32_t>(kPorts));
    const uint32_t block = guest::read32(kPorts);
    game::sdMemBlkSetPrm(block, kImage, static_cast<int32_t>(total), 0xFFFFFFFF, 0);
    game::sdDrvInit(block);
    game::sdSysSetSlotNum(44, 20, 0);
  }
  ~Running() {
    game::sdSysFinish();
    hw::write(0x00702C00, 1, 4);
  }
  // Lets the driver take what was sent.
  static void drain() {
    for (int i = 0; i < 64 && guest::read32(kWorkArea + wk::kWaiting) != 0; ++i) {
      game::sdSysServer();
      hw::sleep();
    }
  }
};

void start_fades(const std::vector<game::SoundPort>& ports) {
  for (size_t i = 0; i < ports.size(); i += 2) {
    const bool midi = i < 8;
    // Slow fades: a step of a few units, a command every few dozen passes.
    if (midi)
      game::sdMidiSetVol_game(ports[i], 127, 16 * 4000);
    else
      game::sdShotSetPan(ports[i], -120, 16 * 4000);
  }
}

void VsyncServerPass(benchmark::State& state) {
  Running sound;
  std::vector<game::SoundPort> ports;
  for (int i = 0; i < 28; ++i) {
    const uint32_t out = kPorts + 4 + 4 * static_cast<uint32_t>(i);
    if (i < 8)
      game::sdMidiOpen(gptr<uint32_t>(out));
    else
      game::sdShotOpen(gptr<uint32_t>(out));
    ports.push_back(game::SoundPort(guest::read32(out)));
  }
  start_fades(ports);
  Running::drain();
  int64_t passes = 0;
  for (auto _ : state) {
    game::sdSysVsyncServer();
    if (++passes % 2000 == 0) {
      state.PauseTiming();
      Running::drain();
      start_fades(ports);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(VsyncServerPass);

void HostCommandToDriverFlag(benchmark::State& state) {
  Running sound;
  guest::write32(cmd::kClearFxPrg, 133);
  for (auto _ : state) {
    const uint32_t ended = guest::read32(kWorkArea + wk::kPrimaryEnded);
    game::sdHostCmdSet(cmd::kClearFxPrg);
    while (guest::read32(kWorkArea + wk::kPrimaryEnded) == ended)
      game::sdSysServer();
    state.PauseTiming();
    // The driver takes the batch and clears its flag.
    while (guest::aram()[guest::read32(kWorkArea + wk::kHandshake)] != 0)
      hw::sleep();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HostCommandToDriverFlag);

} // namespace
