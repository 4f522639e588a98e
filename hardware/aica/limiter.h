// A look-ahead limiter for the mixed sound output: the signal is delayed by
// 64 samples, and a smoothed gain follows the smallest gain the samples in
// that window need to stay within 32,000, quickly down and slowly up.
#pragma once

#include <cstdint>

namespace orvel::aica {

class Limiter {
public:
  // Takes the newest mixed sample and replaces it with the limited sample from
  // 64 samples earlier.
  void process(int32_t& left, int32_t& right);

  static constexpr int kWindow = 64;
  int32_t delay[kWindow][2] = {};
  float gains[kWindow] = {}; // 0 marks a slot not yet filled
  int32_t index = 0;
  int32_t count = 0; // slots whose required gain is below 1
  float gain = 1.0f;
};

} // namespace orvel::aica
