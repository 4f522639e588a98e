// The render-mode setters on the current context, and the texture words it
// takes from a texture list.
#include <gtest/gtest.h>

#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;

// Starts each test with two initialised contexts, 96 bytes apart; the first is current because the
// base SetUp points the current-context word at it.
class ContextTest : public NinjaTest {
protected:
  void SetUp() override {
    NinjaTest::SetUp();
    game::njInitContext(gptr<uint32_t>(kContexts));
    game::njInitContext(gptr<uint32_t>(kContexts + 96));
    // Entries 1 to 7 hold their own index, so a mode shows unchanged in its three-bit field:
    // source mode 2 turns the leading 0x94 into 0x54.
    put_words(kBlendTable, {0xDEAD, 1, 2, 3, 4, 5, 6, 7});
  }
  static uint32_t tsp() { return guest::read32(guest::read32(kCurrentContext) + 8); }
};

TEST_F(ContextTest, ModeSettersChangeTheirFieldsOfTheTspWord) {
  const struct {
    void (*set)();
    uint32_t tsp;
  } cases[] = {
      {[] { game::njTextureFilterMode(0x2000); }, 0x949024C0},
      {[] { game::njTextureFilterMode(0); }, 0x949004C0},
      {[] { game::njTextureClampMode(0x18000); }, 0x949184C0},
      {[] { game::njFogEnable(); }, 0x941004C0},
      {[] { game::njFadeDisable(); }, 0x949004C0},
      {[] { game::njFogMode(0xC00000); }, 0x94D004C0},
      {[] { game::njColorBlendingMode(1, 0); }, 0xB09004C0}, // both instructions and selects
      {[] { game::njColorBlendingMode(0, 2); }, 0x549004C0},
      {[] { game::njColorBlendingMode(1, 7); }, 0x9C9004C0},
      {[] { game::njSetkmCnkBlendMode(0x1F00); }, 0x7C9004C0}, // source 3, destination 7, selects 0
      {[] { game::njSetkmCnkBlendMode(0xC000); }, 0x039004C0}, // both selects
  };
  for (const auto& c : cases) {
    // Without this reset to 0x949004C0, one case's bits would carry into the next.
    game::njInitContext(gptr<uint32_t>(kContexts));
    c.set();
    EXPECT_EQ(tsp(), c.tsp) << std::hex << c.tsp;
  }
  // With bit 15 of the 3-D control word the chunk blend word comes from the global.
  game::njInitContext(gptr<uint32_t>(kContexts));
  guest::write32(kControl3D, 0x8000);
  guest::write32(kCnkBlendWord, 0x1F00);
  // An argument of 0 would clear the top byte, so 0x7C can only come from the global's 0x1F00.
  game::njSetkmCnkBlendMode(0);
  EXPECT_EQ(tsp(), 0x7C9004C0u);
}

TEST_F(ContextTest, SettersActOnTheCurrentContextOnly) {
  // Context numbers count from 1, so 2 selects the one at kContexts + 96.
  game::njSetCurrentContext(2);
  EXPECT_EQ(guest::read32(kCurrentContext), 0x8C10B034u);
  game::njFogEnable();
  EXPECT_EQ(guest::read32(kContexts + 96 + 8), 0x941004C0u);
  EXPECT_EQ(guest::read32(kContexts + 8), 0x949004C0u);
}

TEST_F(ContextTest, TextureNumberTakesTheManageEntrysWords) {
  const uint32_t list = kData, names = kData + 0x10, entry = kData + 0x100;
  put_words(list, {names, 3});
  // A name record takes 12 bytes and keeps its entry's address at offset 8; number 2 is the third.
  put_words(names + 12 * 2 + 8, {entry});
  // Only the low six bits of the first word may reach the TSP word, giving 0x949004C9.
  put_words(entry, {0xFFFFFF09, 0x8765432});
  EXPECT_EQ(game::njSetTexture(gptr<uint32_t>(list)), 1);
  EXPECT_EQ(guest::read32(kContexts + 40), list);
  EXPECT_EQ(game::njSetTextureNum(2), 1);
  EXPECT_EQ(tsp(), (0x949004C0u & ~0x3Fu) | 0x09u);
  EXPECT_EQ(guest::read32(kContexts + 12), 0x8765432u);
  EXPECT_EQ(guest::read32(kContexts + 28), 0xFFFFFFFFu);
  put_floats(kData + 0x200, {1.0f, 0.5f, 0.25f, 0.125f});
  game::njSetConstantMaterial(gptr<float>(kData + 0x200));
  EXPECT_EQ(words(kConstMaterial, 4), words(kData + 0x200, 4));
  game::njSetConstantAttr(0xFF00FF00, 0x00FF0000);
  EXPECT_EQ(words(kConstAttrAnd, 2), (std::vector<uint32_t>{0xFF00FF00, 0x00FF0000}));
  // The bank fills bits 21 to 26, so 0x41 acts as 1 and 0x08765432 becomes 0x08365432.
  game::njSetPaletteBank(0x41);
  EXPECT_EQ(guest::read32(kContexts + 12), (0x8765432u & 0xF81FFFFF) | (1u << 21));
}

} // namespace
