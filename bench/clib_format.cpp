// Calls per second of the C runtime's hot paths: format_words on a file-name
// format, and the carried memcpy of 4 KB within main RAM.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>

#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/clib/clib.h"

namespace {

constexpr uint32_t kFormat = 0x8C100000, kName = 0x8C100100, kOut = 0x8C100200;
constexpr uint32_t kSource = 0x8C200000, kDestination = 0x8C300000;

void setup() {
  hw::memory();
  const char format[] = "%s/STG%02d_%c%03d.BIN";
  guest::write_bytes(kFormat, format, sizeof format);
  const char name[] = "DATA";
  guest::write_bytes(kName, name, sizeof name);
}

void FormatWordsFileName(benchmark::State& state) {
  setup();
  const uint32_t words[4] = {kName, 3, 'B', 17};
  for (auto _ : state)
    benchmark::DoNotOptimize(game::format_words(gptr<char>(kOut), kFormat, words, 4));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatWordsFileName);

void Memcpy4K(benchmark::State& state) {
  setup();
  for (auto _ : state)
    benchmark::DoNotOptimize(game::memcpy(gptr<void>(kDestination), gptr<void>(kSource), 4096));
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(Memcpy4K);

} // namespace
