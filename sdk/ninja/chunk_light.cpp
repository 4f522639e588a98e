// The chunk models' lights: the easy and simple directional lights and the
// two multi-light sets, their setters and the carrying of the multi lights'
// vectors by the current matrix.
#include <cstdio>

#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

void put3(uint32_t a, float x, float y, float z) {
  wrf(a, x);
  wrf(a + 4, y);
  wrf(a + 8, z);
}

// Light n's record in a multi set; lights are numbered from 1.
inline uint32_t light_record(uint32_t set, int32_t n) {
  // Light 1 sits at offset 0. Callers must check the number first, since 0 would wrap to the
  // record before the first.
  return set + cnkmulti::kLights + cnkmulti::kLightSize * static_cast<uint32_t>(n - 1);
}
inline bool is_light(int32_t n) { return n >= 1 && n <= cnkmulti::kCount; }

// The stored vector of light n and its point bit. Numbers outside 1 to 6
// would land in the set's other words (the flags among them) and are passed
// over.
void set_vector(uint32_t set, int32_t n, float x, float y, float z, bool point) {
  if (!is_light(n))
    return;
  // The vector as given is kept apart from the light's record, where carry_lights puts the
  // transformed one, so the lights can be carried again under another matrix without the
  // transforms piling up.
  put3(set + cnkmulti::kVectors + 12 * static_cast<uint32_t>(n - 1), x, y, z);
  // Each light owns three flag bits, and this is the middle one: 2 for light 1, 16 for light 2,
  // 128 for light 3. The other bits are written back as they were.
  const uint32_t bit = 2u << (3 * (n - 1));
  const uint32_t flags = rd(set + cnkmulti::kFlags);
  wr(set + cnkmulti::kFlags, point ? flags | bit : flags & ~bit);
}

void set_colour(uint32_t set, int32_t n, float r, float g, float b) {
  // Light 0 names the ambient colour.
  if (n < 0 || n > cnkmulti::kCount)
    return;
  // The step is n, not n - 1, so 0 lands on the ambient colour itself and light n's colour lies n
  // records further on.
  put3(set + cnkmulti::kAmbient + cnkmulti::kLightSize * static_cast<uint32_t>(n), r, g, b);
}

void set_range(uint32_t set, int32_t n, float near_range, float far_range) {
  if (!is_light(n))
    return;
  // Both ranges are stored squared: a far range of 200 is kept as 40000. Whoever reads these words
  // must work with squared distances.
  wrf(light_record(set, n) + cnkmulti::kFar, far_range * far_range);
  wrf(light_record(set, n) + cnkmulti::kNear, near_range * near_range);
}

// Shared by both sets, so the message below appears once per run of the program, whichever set
// causes it first.
bool unended_said = false;

// Transforms the stored vectors of a set into its light records, following the flag bits: 1
// carries the light, 2 makes it a point, 4 marks the last one. Flags of 43 (3 + 5 * 8) mean that
// light 1 is a point and light 2 a direction that ends the walk.
void carry_lights(uint32_t set) {
  uint32_t flags = rd(set + cnkmulti::kFlags);
  uint32_t source = set + cnkmulti::kVectors, target = set + cnkmulti::kLights;
  for (int n = 1;; ++n, flags >>= 3, source += 12, target += cnkmulti::kLightSize) {
    // A light without this bit is stepped over and its record keeps the vector it had.
    if (flags & 1) {
      // A point takes the matrix's translation as well; a direction must be turned without being
      // moved.
      if (flags & 2)
        njCalcPoint(gptr<float>(0), gptr<float>(source), gptr<float>(target));
      else
        njCalcVector(gptr<float>(0), gptr<float>(source), gptr<float>(target));
    }
    // Tested after the carrying, so the light marked last is itself handled.
    if (flags & 4)
      return;
    // Without a last mark the walk has to stop here, before it reads beyond the set's six lights.
    if (n == cnkmulti::kCount) {
      if (!unended_said) {
        unended_said = true;
        std::fprintf(stderr, "ninja: no light of the set at 0x%08X is marked last; the walk ends after light 6\n", set);
      }
      return;
    }
  }
}

} // namespace

void njCnkSetEasyLight(float x, float y, float z) {
  NINJA_ENTRY("njCnkSetEasyLight", 0x8C019CA4, x, y, z);
  // The vector is stored as given, without normalising, so its length scales the brightness.
  put3(kEasyLight + cnklight::kVector, x, y, z);
}

void njCnkSetEasyLightIntensity(float intensity, float ambient) {
  NINJA_ENTRY("njCnkSetEasyLightIntensity", 0x8C019CB2, intensity, ambient);
  // Stored negated, so that a normal facing against the light's direction gives a positive
  // product: with intensity 1, direction (0, 0, -1) and normal (0, 0, 1) give +1 before ambient is
  // added.
  wrf(kEasyLight + cnklight::kIntensity, -intensity);
  wrf(kEasyLight + cnklight::kAmbient, ambient);
}

void njCnkSetEasyLightColor(float r, float g, float b) {
  NINJA_ENTRY("njCnkSetEasyLightColor", 0x8C019CC0, r, g, b);
  // The colour starts one word into its block; the first word is left untouched.
  put3(kEasyLightColour + 4, r, g, b);
}

void njCnkSetSimpleLight(float x, float y, float z) {
  NINJA_ENTRY("njCnkSetSimpleLight", 0x8C01C65C, x, y, z);
  put3(kSimpleLight + cnklight::kVector, x, y, z);
}

void njCnkSetSimpleLightIntensity(float intensity, float ambient) {
  NINJA_ENTRY("njCnkSetSimpleLightIntensity", 0x8C01C66A, intensity, ambient);
  // Negated as for the easy light, but kept in a separate block, so the two families can be lit
  // differently.
  wrf(kSimpleLight + cnklight::kIntensity, -intensity);
  wrf(kSimpleLight + cnklight::kAmbient, ambient);
}

void njCnkSetSimpleLightColor(float r, float g, float b) {
  NINJA_ENTRY("njCnkSetSimpleLightColor", 0x8C01C678, r, g, b);
  put3(kSimpleLightColour + 4, r, g, b);
}

void njCnkSetEasyMultiAmbient(float r, float g, float b) {
  NINJA_ENTRY("njCnkSetEasyMultiAmbient", 0x8C01A322, r, g, b);
  // Writes the same three words as njCnkSetEasyMultiLightColor with n = 0.
  put3(kEasyMultiLights + cnkmulti::kAmbient, r, g, b);
}

void njCnkSetEasyMultiLightColor(int32_t n, float r, float g, float b) {
  NINJA_ENTRY("njCnkSetEasyMultiLightColor", 0x8C01A330, n, r, g, b);
  set_colour(kEasyMultiLights, n, r, g, b);
}

void njCnkSetEasyMultiLightVectorEx(int32_t n, float x, float y, float z) {
  NINJA_ENTRY("njCnkSetEasyMultiLightVectorEx", 0x8C01A348, n, x, y, z);
  // Also clears the light's point bit, so a former point light becomes directional;
  // njCnkSetEasyMultiLightPoint does the reverse.
  set_vector(kEasyMultiLights, n, x, y, z, false);
}

void njCnkSetEasyMultiLightPoint(int32_t n, float x, float y, float z) {
  NINJA_ENTRY("njCnkSetEasyMultiLightPoint", 0x8C01A380, n, x, y, z);
  set_vector(kEasyMultiLights, n, x, y, z, true);
}

void njCnkSetEasyMultiLightRange(int32_t n, float near_range, float far_range) {
  NINJA_ENTRY("njCnkSetEasyMultiLightRange", 0x8C01A3B2, n, near_range, far_range);
  set_range(kEasyMultiLights, n, near_range, far_range);
}

void njCnkSetEasyMultiLightMatrices() {
  NINJA_ENTRY("njCnkSetEasyMultiLightMatrices", 0x8C01A3CA);
  // Uses the matrix current at the time of the call, so it has to run again after a light's vector
  // or the matrix changes.
  carry_lights(kEasyMultiLights);
}

void njCnkSetSimpleMultiAmbient(float r, float g, float b) {
  NINJA_ENTRY("njCnkSetSimpleMultiAmbient", 0x8C029892, r, g, b);
  put3(kSimpleMultiLights + cnkmulti::kAmbient, r, g, b);
}

void njCnkSetSimpleMultiLightColor(int32_t n, float r, float g, float b) {
  NINJA_ENTRY("njCnkSetSimpleMultiLightColor", 0x8C0298A0, n, r, g, b);
  set_colour(kSimpleMultiLights, n, r, g, b);
}

void njCnkSetSimpleMultiLightVectorEx(int32_t n, float x, float y, float z) {
  NINJA_ENTRY("njCnkSetSimpleMultiLightVectorEx", 0x8C0298B8, n, x, y, z);
  set_vector(kSimpleMultiLights, n, x, y, z, false);
}

void njCnkSetSimpleMultiLightPoint(int32_t n, float x, float y, float z) {
  NINJA_ENTRY("njCnkSetSimpleMultiLightPoint", 0x8C0298F0, n, x, y, z);
  // Sets the point bit but not the bit that makes carry_lights process the light, so this call
  // alone doesn't switch it on.
  set_vector(kSimpleMultiLights, n, x, y, z, true);
}

void njCnkSetSimpleMultiLightRange(int32_t n, float near_range, float far_range) {
  NINJA_ENTRY("njCnkSetSimpleMultiLightRange", 0x8C029922, n, near_range, far_range);
  set_range(kSimpleMultiLights, n, near_range, far_range);
}

void njCnkSetSimpleMultiLightMatrices() {
  NINJA_ENTRY("njCnkSetSimpleMultiLightMatrices", 0x8C02993A);
  // Reads and writes the simple set alone; the easy set's records need their own call.
  carry_lights(kSimpleMultiLights);
}

} // namespace game
