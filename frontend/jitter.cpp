#include "frontend/jitter.h"

#include <cstdlib>

#include "runtime/variables.h"

namespace render {

namespace {

uint32_t next_random() {
  // One xorshift generator per thread, each from its own seed, so that the
  // audio thread and the main thread do not share state.
  static std::atomic<uint32_t> seeds{0x9E3779B9u};
  thread_local uint32_t x = seeds.fetch_add(0x6D2B79F5u) | 1u;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

} // namespace

std::atomic<uint64_t> Jitter::presents_delayed{0}, Jitter::pulls_late{0}, Jitter::pulls_early{0};

double Jitter::most() {
  static const double seconds = [] {
    const char* v = std::getenv(variables::kHostJitter);
    if (v == nullptr)
      return 0.0;
    char* end = nullptr;
    const double ms = std::strtod(v, &end);
    return end != v && *end == '\0' && ms > 0 && ms <= 1000 ? ms / 1000 : 0.0;
  }();
  return seconds;
}

double Jitter::delay() { return most() * static_cast<double>(next_random() % 1000) / 1000; }

bool Jitter::one_in(uint32_t in) { return in != 0 && next_random() % in == 0; }

void Jitter::report(std::FILE* out) {
  if (most() <= 0)
    return;
  std::fprintf(out, "host jitter: %llu presents delayed, %llu audio pulls late, %llu early\n",
               static_cast<unsigned long long>(presents_delayed.load()),
               static_cast<unsigned long long>(pulls_late.load()),
               static_cast<unsigned long long>(pulls_early.load()));
}

} // namespace render
