// The output limiter at and around its 32,000 threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "hardware/aica/limiter.h"
#include "hardware/rounding.h"

namespace {

using orvel::aica::Limiter;

TEST(Limiter, QuietInputComesOutUnchanged64SamplesLate) {
  Limiter limiter;
  std::vector<int32_t> in;
  for (int i = 0; i < 300; ++i)
    in.push_back(((i * 7919) % 64001) - 32000); // spans -32000..32000
  for (size_t i = 0; i < in.size(); ++i) {
    int32_t l = in[i], r = -in[i];
    limiter.process(l, r);
    const int32_t expected = i < 64 ? 0 : in[i - 64];
    ASSERT_EQ(l, expected) << i;
    ASSERT_EQ(r, -expected) << i;
  }
  EXPECT_EQ(limiter.gain, 1.0f);
  EXPECT_EQ(limiter.count, 0);
}

TEST(Limiter, SinglePeakIsBroughtNearTheThresholdAndReleasedSlowly) {
  Limiter limiter;
  int32_t l = 64000, r = 64000;
  limiter.process(l, r);
  EXPECT_EQ(limiter.count, 1);
  // The gain falls by 10% of the gap to 0.5 on each of the 64 calls.
  EXPECT_NEAR(limiter.gain, 0.95f, 1e-6);
  int32_t out = 0;
  for (int i = 1; i <= 64; ++i) {
    l = r = 0;
    limiter.process(l, r);
    if (i == 64)
      out = l;
  }
  const double gain_when_leaving = 0.5 + 0.5 * std::pow(0.9, 65);
  EXPECT_NEAR(limiter.gain, gain_when_leaving, 1e-5);
  EXPECT_EQ(out, 32034); // not exactly 32,000: the gain has not fully reached 0.5
  EXPECT_EQ(r, out);
  EXPECT_EQ(limiter.count, 0); // the slot was uncounted when it was overwritten

  // Back to unit gain after about 1,990 samples (0.045 s) of growth by R.
  int samples = 0;
  while (limiter.gain < 1.0f && samples < 5000) {
    l = r = 0;
    limiter.process(l, r);
    ++samples;
  }
  EXPECT_GE(samples, 1980);
  EXPECT_LE(samples, 2000);
}

TEST(Limiter, ReleaseNeverRaisesTheGainAboveTheWindowMinimum) {
  Limiter limiter;
  int32_t l = -64000, r = 0; // the larger magnitude of either side counts
  limiter.process(l, r);
  for (int i = 1; i < 80; ++i) {
    l = r = (i == 20) ? 35556 : 0; // needs a gain of 0.9 while it is in the window
    limiter.process(l, r);
    if (i > 64) {
      EXPECT_LE(limiter.gain, 32000.0f / 35556.0f) << i;
    }
  }
  EXPECT_EQ(limiter.count, 1);
}

TEST(Limiter, GainDoesNotFollowTheGuestRoundingMode) {
  Limiter nearest, toward_zero;
  std::vector<int32_t> a, b;
  for (int i = 0; i < 400; ++i) {
    const int32_t in = (i % 37 == 0) ? 47000 - 300 * (i % 11) : (i * 2311) % 30000;
    int32_t l = in, r = -in / 3;
    nearest.process(l, r);
    a.push_back(l);
    a.push_back(r);
    orvel::sh4::set_host_rounding(orvel::sh4::kRoundTowardZero);
    l = in, r = -in / 3;
    toward_zero.process(l, r);
    orvel::sh4::reset_host_rounding();
    b.push_back(l);
    b.push_back(r);
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(nearest.gain, toward_zero.gain);
}

} // namespace
