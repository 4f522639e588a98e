// What the texture functions share.
#pragma once

#include <cstdint>

namespace game::ninja {

// The texture error code.
void set_texture_error(uint32_t code);
// The codebook and index bytes of a small-VQ surface, by its level and
// mipmapping.
void small_vq_parts(uint32_t descriptor, uint32_t& codebook, uint32_t& index);

} // namespace game::ninja
