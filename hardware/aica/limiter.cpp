#include "hardware/aica/limiter.h"

#include <algorithm>
#include <cmath>

#include "hardware/rounding.h"

namespace orvel::aica {

namespace {

// The factor by which the gain may grow per sample: tenfold in 0.15 s at 44.1 kHz.
float release_factor() {
  static const float r = [] {
    sh4::NearestRounding nearest;
    return static_cast<float>(std::pow(10.0, 1.0 / (0.15 * 44100.0)));
  }();
  return r;
}

int32_t scaled(int32_t sample, float gain) {
  const long r = std::lround(static_cast<float>(sample) * gain);
  return static_cast<int32_t>(std::clamp<long>(r, INT32_MIN, INT32_MAX));
}

} // namespace

void Limiter::process(int32_t& left, int32_t& right) {
  // The gain must not follow the rounding mode the guest's FPU has set.
  const sh4::NearestRounding nearest;
  const float release = release_factor();
  const float peak = std::max(std::fabs(static_cast<float>(left)), std::fabs(static_cast<float>(right)));

  const int32_t i = index;
  const int32_t out_left = delay[i][0];
  const int32_t out_right = delay[i][1];
  const float leaving = gains[i];
  float minimum = leaving > 0.0f ? leaving : 1.0f;
  if (leaving > 0.0f && leaving < 1.0f)
    --count;

  delay[i][0] = left;
  delay[i][1] = right;
  const float needed = peak > 32000.0f ? 32000.0f / peak : 1.0f;
  gains[i] = needed;
  if (needed < 1.0f)
    ++count;
  index = (i + 1) % kWindow;

  if (count >= 1)
    for (float g : gains)
      if (g > 0.0f && g < minimum)
        minimum = g;

  if (minimum < gain)
    gain = gain + (minimum - gain) * 0.1f;
  else
    gain = std::min(gain * release, minimum);

  left = scaled(out_left, gain);
  right = scaled(out_right, gain);
}

} // namespace orvel::aica
