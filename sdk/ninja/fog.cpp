// Fog tables, the fog colour and fades (table fog with one level).
#include "sdk/clib/clib.h"
#include "sdk/ninja/native.h"

namespace game {
using namespace ninja;

// n and f are view-space z values, negative in front of the eye, hence the sign changes below.
void njGenerateFogTable3(gptr<float> table, float n, float f) {
  NINJA_ENTRY("njGenerateFogTable3", 0x8C0158BC, table, n, f);
  uint32_t density = 0x8010;
  if (!(n < -65535.0f)) {
    carried::StackFrame frame(264);
    const uint32_t exponent = frame.top() - 4;
    const float m = game::frexp(-f, gptr<int>(exponent));
    // Packs the mantissa in the high byte and the exponent less one in the low byte. For f =
    // -1000, frexp gives 0.9765625 and 10, so the density is 0xFA09.
    density = (static_cast<uint32_t>(cpu::ftrc(m * 65536.0f)) & 0xFF00) |
              static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(rds(exponent) - 1)));
  }
  kmSetFogDensity(density);
  // Chooses the scaled table when far is less than 256 times near: f = -100 with n = -1 gives s =
  // 100, while f = -1000 gives 1 and the plain 1 / z table.
  const float s = f / 256.0f > n ? -f : 1.0f;
  uint32_t above = 0;
  for (uint32_t j = 0; j < 128; ++j) {
    // z covers eight octaves of 16 steps, from 1 at j = 0 through 2 at j = 16 to 248 at j = 127.
    // The entries fall steadily, so those above -n are the first ones.
    const float z = static_cast<float>(16 + j % 16) * static_cast<float>(1u << (j / 16)) / 16.0f;
    const float e = s / z;
    wrf(table.addr + 4 * j, e);
    if (e > -n)
      ++above;
  }
  if (s == 1.0f)
    return;
  if (above == 0) {
    for (uint32_t j = 0; j < 128; ++j)
      wrf(table.addr + 4 * j, 0.0f);
    return;
  }
  // With every entry above -n this reads the word after the table, as the console does.
  const float r = rdf(table.addr + 4 * above) + f;
  // Entry 0 holds -f, so it becomes 1; the values fall from there and are 0 from index above
  // onwards.
  for (uint32_t j = 0; j < 128; ++j)
    wrf(table.addr + 4 * j, j < above ? 1.0f - (rdf(table.addr + 4 * j) + f) / r : 0.0f);
}

uint32_t njSetFogTable(gptr<float> table) {
  NINJA_ENTRY("njSetFogTable", 0x8C01589E, table);
  return carried::result(testing, kmSetFogTable(table.addr));
}

void njSetFogColor(uint32_t colour) {
  NINJA_ENTRY("njSetFogColor", 0x8C015844, colour);
  kmSetFogTableColor(colour, 0, 0, 0, colour);
}

uint32_t njExecuteFade(float level) {
  NINJA_ENTRY("njExecuteFade", 0x8C015876, level);
  carried::StackFrame frame(768);
  const uint32_t table = frame.top() - 512;
  // The same level in all 128 entries makes the fog independent of depth, which turns it into a
  // fade.
  for (uint32_t j = 0; j < 128; ++j)
    wrf(table + 4 * j, level);
  return carried::result(testing, kmSetFogTable(table));
}

} // namespace game
