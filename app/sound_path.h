// What happens to each stereo sample of the sound chip: a limiter on the mixed
// signal, then the running hash, the audio output and the WAV recording.
#pragma once

#include <cstdint>

namespace startup {

struct Run;

// Wires the mixer's output shift, the limiter and the sample sink for the run.
void install_sound_path(Run& run);
// One final sample: folded into the hash, pushed to the audio output, appended
// to the recording.
void sound_sample(Run& run, int16_t left, int16_t right);
// The samples the sound chip has produced.
uint64_t sound_samples();

} // namespace startup
