// The renderer's GPU programs: one GLSL 4.30 source text holding every entry
// point. A stage is compiled from it by naming its entry (see shader_stage_text).
#pragma once

#include <cstddef>
#include <string>

namespace render::shaders {

extern const char* const geometry_glsl;
extern const size_t geometry_glsl_size;

// The text that compiles one entry point of the source as its stage's main.
// An entry named with kUntextured after it is the stage for strips without a
// texture, which leaves the texture out.
constexpr const char* kUntextured = "_untextured";
std::string stage_text(const char* entry, bool vertex);

} // namespace render::shaders
