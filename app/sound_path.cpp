#include "app/sound_path.h"

#include "app/startup.h"
#include "hardware/aica/limiter.h"

namespace startup {

namespace {

uint64_t g_samples = 0;

} // namespace

void install_sound_path(Run& run) {
  (void)run;
  // The sound chip's mixer hooks are connected here once the chip model has
  // them: output shift 1, post-mix hook orvel::aica::Limiter::process on one
  // limiter for the run, sink sound_sample.
}

void sound_sample(Run& run, int16_t left, int16_t right) {
  ++g_samples;
  run.sound_hash = hash_sample(run.sound_hash, left, right);
  if (run.audio)
    run.audio->push(left, right);
  run.wav.sample(left, right);
}

uint64_t sound_samples() { return g_samples; }

} // namespace startup
