// The chunk models' light setters and the carrying of the multi lights.
#include <gtest/gtest.h>

#include <string>

#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;

class LightTest : public ChunkTest {};

TEST_F(LightTest, DirectionalLightsKeepTheIntensityNegated) {
  game::njCnkSetSimpleLightIntensity(0.8f, 0.25f);
  EXPECT_EQ(guest::read_float(0x8C10B418), -0.8f);
  EXPECT_EQ(guest::read_float(0x8C10B41C), 0.25f);
  game::njCnkSetEasyLightIntensity(0.0f, 1.0f);
  // Compared as bits because -0.0 equals 0.0 as a float, which would hide a missing negation.
  EXPECT_EQ(guest::read32(0x8C10B3F4), 0x80000000u); // -0.0
  // The float ahead of the three components is seeded with 0.5 to show that the colour setter
  // leaves it alone.
  guest::write_float(kEasyLightColour, 0.5f);
  game::njCnkSetEasyLightColor(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(words(kEasyLightColour, 4), (std::vector<uint32_t>{fbits(0.5f), fbits(0.1f), fbits(0.2f), fbits(0.3f)}));
  game::njCnkSetSimpleLight(1, 2, 3);
  EXPECT_EQ(words(kSimpleLight, 3), (std::vector<uint32_t>{fbits(1), fbits(2), fbits(3)}));
}

TEST_F(LightTest, MultiSettersAddressTheirLight) {
  // The range is kept as squares, the far one first: 10 * 10 = 100, then 3 * 3 = 9.
  game::njCnkSetEasyMultiLightRange(2, 3.0f, 10.0f);
  EXPECT_EQ(guest::read_float(0x8C12274C), 100.0f);
  EXPECT_EQ(guest::read_float(0x8C122750), 9.0f);
  game::njCnkSetEasyMultiLightColor(0, 0.1f, 0.2f, 0.3f); // light 0: the ambient colour
  EXPECT_EQ(words(0x8C122714, 3), (std::vector<uint32_t>{fbits(0.1f), fbits(0.2f), fbits(0.3f)}));
  game::njCnkSetSimpleMultiLightColor(6, 1, 2, 3);
  // Colours lie 32 bytes apart by light number, and + 8 is the third component.
  EXPECT_EQ(guest::read_float(0x8C122834 + 32 * 6 + 8), 3.0f);
  // The flag word has three bits per light: on, point, last. 0x80 is bit 7, the point bit of light
  // 3; the point setter must set it and the vector setter clear it, leaving the other 17 as they
  // were.
  guest::write32(0x8C122710, 0x0003FFFF & ~0x80u);
  game::njCnkSetEasyMultiLightPoint(3, 4, 5, 6);
  EXPECT_EQ(guest::read32(0x8C122710), 0x0003FFFFu);
  EXPECT_EQ(words(0x8C1226C0 + 24, 3), (std::vector<uint32_t>{fbits(4), fbits(5), fbits(6)}));
  game::njCnkSetEasyMultiLightVectorEx(3, 7, 8, 9);
  EXPECT_EQ(guest::read32(0x8C122710), 0x0003FFFFu & ~0x80u);
  // Numbers outside the lights change nothing.
  const testkit::WriteSet writes;
  // Light 0 has no range, though it does have a colour, so the colour setter is tried with -1
  // instead.
  game::njCnkSetEasyMultiLightRange(0, 3.0f, 10.0f);
  game::njCnkSetSimpleMultiLightPoint(7, 1, 1, 1);
  game::njCnkSetSimpleMultiLightColor(-1, 1, 1, 1);
  EXPECT_TRUE(writes.changes().empty());
}

TEST_F(LightTest, MatricesCarryTheLightsThatAreOnUpToTheLast) {
  // Vectors multiply as rows, so this turns (x, 0, 0) into (0, x, 0); the last row is the
  // translation.
  set_current_matrix({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
  const uint32_t set = kEasyMultiLights;
  for (uint32_t n = 0; n < 6; ++n)
    put_floats(set + 12 * n, {1.0f + n, 0, 0});
  // Light 1 off, light 2 on and last, light 3 on.
  guest::write32(set + 80, 0x28 | 0x40);
  const testkit::WriteSet writes;
  game::njCnkSetEasyMultiLightMatrices();
  // Light 2's vector (2, 0, 0) is turned but not moved, as its point bit is clear.
  EXPECT_EQ(words(set + 128, 3), (std::vector<uint32_t>{fbits(0), fbits(2), fbits(0)}));
  std::vector<testkit::ByteRange> changes = writes.changes();
  ASSERT_FALSE(changes.empty());
  // The only bytes that may change are the 12 of light 2's result. Light 1, which is off, would
  // write at + 96, and light 3, past the last, at + 160.
  EXPECT_GE(changes.front().address, set + 128);
  EXPECT_LE(changes.back().address + changes.back().length, set + 140);
  // A point light takes the translation.
  guest::write32(set + 80, 0x7);
  game::njCnkSetEasyMultiLightMatrices();
  // Flags 0x7 make light 1 on, point and last: (1, 0, 0) turns into (0, 1, 0), and adding (10, 20,
  // 30) gives (10, 21, 30).
  EXPECT_EQ(words(set + 96, 3), (std::vector<uint32_t>{fbits(10), fbits(21), fbits(30)}));
  EXPECT_EQ(guest::read_float(set), 1.0f); // the stored vector keeps the caller's value
}

TEST_F(LightTest, AWalkWithoutALastLightEndsAfterTheSixth) {
  const uint32_t set = kSimpleMultiLights;
  // 0x9249 sets bits 0, 3, 6, 9, 12 and 15, the on bits of lights 1 to 6. Bit 18 would be a
  // seventh light's, so a walk that ran on would find it on and write past the sixth result.
  guest::write32(set + 80, 0x9249 | (1u << 18)); // lights 1 to 7 on, none last
  const testkit::WriteSet writes;
  testing::internal::CaptureStderr();
  game::njCnkSetSimpleMultiLightMatrices();
  // The second call shows that the message is printed once, not once per walk.
  game::njCnkSetSimpleMultiLightMatrices();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ninja: "), 0u);
  EXPECT_EQ(said.find("ninja: ", 1), std::string::npos);
  for (const testkit::ByteRange& r : writes.changes())
    EXPECT_LE(r.address + r.length, set + 96 + 6 * 32);
}

} // namespace
