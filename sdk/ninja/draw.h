// What the primitives share with the lines.
#pragma once

namespace game::ninja {

// The four rows of (x, y, z, 1) times the current matrix, each a sum of
// products as FTRV forms it.
void project(float x, float y, float z, float (&row)[4]);

} // namespace game::ninja
