// What the primitives share with the lines.
#pragma once

#include <cstdint>

namespace game::ninja {

// The four rows of (x, y, z, 1) times the current matrix, each a sum of
// products as FTRV forms it.
void project(float x, float y, float z, float (&row)[4]);
// Words 0-6 of a textured vertex at the store-queue address a from a work
// record: the control word, screen x, screen y, 1/w, u, v, colour.
void put_work_vertex(uint32_t a, uint32_t record, uint32_t control);

} // namespace game::ninja
