/*
 * Connects the sound chip's mixer to the run, so that its samples reach the limiter first and
 * sound_sample afterwards.
 */
#include "app/sound_path.h"

#include "app/startup.h"
#include "hardware/aica/aica.h"
#include "hardware/aica/limiter.h"
#include "runtime/hw.h"

namespace startup {

void install_sound_path(Run& run) {
  orvel::aica::Aica& chip = hw::aica();
  chip.bank.output_shift = 1;
  // One limiter for the whole run, ahead of the clamp to 16 bits.
  static orvel::aica::Limiter limiter;
  chip.bank.post_mix_hook = [](int32_t& left, int32_t& right) { limiter.process(left, right); };
  // The sink holds a reference to run, which must therefore outlive the last sample the chip
  // delivers.
  chip.sample_sink = [&run](int16_t left, int16_t right) { sound_sample(run, left, right); };
}

void sound_sample(Run& run, int16_t left, int16_t right) {
  run.sound_hash = hash_sample(run.sound_hash, left, right);
  // Without an audio output the hash and the recording still get the sample.
  if (run.audio)
    run.audio->push(left, right);
  run.wav.sample(left, right);
}

uint64_t sound_samples() { return hw::aica().samples; }

} // namespace startup
