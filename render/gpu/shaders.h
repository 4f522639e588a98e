// The renderer's GPU programs: one GLSL 4.30 source text holding every entry
// point. A stage is compiled from it by naming its entry (see shader_stage_text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace render::shaders {

extern const char* const geometry_glsl;
extern const size_t geometry_glsl_size;

// The state a strip is shaded with, from its record's flags, shading and fog,
// with the parts that change nothing for it left out.
uint32_t shade_key(int flags, int shading, int fog);
// The key's bit that tells a translucent stage to keep the pixels' farthest
// and nearest depths, for a frame with added layers.
constexpr uint32_t kKeepsDepths = 1u << 9;

// The text that compiles one entry point of the source as its stage's main;
// with a shade key, the stage of a strip shaded in that state only.
std::string stage_text(const char* entry, bool vertex, std::optional<uint32_t> shade = std::nullopt);

} // namespace render::shaders
