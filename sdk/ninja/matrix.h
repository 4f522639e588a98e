// The matrix product that the camera shares with njPostMultiMatrix.
#pragma once

#include <cstdint>

namespace game::ninja {

// m := m x b (m = 0: the current matrix); all four rows are formed before
// anything is stored.
void multiply_matrix(const float (&b)[16], uint32_t m);
// The 16 words of a matrix in guest memory.
void read_matrix(uint32_t m, float (&out)[16]);

} // namespace game::ninja
