// Chapter 2's backgrounds: each draws only while its slot holds its bank;
// background 00 ends once its slot does not; background 00b's sound plays
// once.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "game/chapter2/tests/stage_fixture.h"
#include "game/core/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;

class BackgroundsTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    image->text(kCh2NameBg00, "BG00", "bank name");
    image->text(kCh2NameBg00b, "BG00B", "bank name");
    image->text(kCh2NameBg01, "BG01", "bank name");
    image->u32(0x8C0A019C, std::bit_cast<uint32_t>(5.0f), "background 01's first scroll");
    for (uint32_t slot = 4; slot <= 6; ++slot)
      guest::write8(bank(slot) + game::core::kBankState, 255);
  }
  static uint32_t bank(uint32_t slot) { return game::core::kBanks + game::core::kBankSize * slot; }
  void load(uint32_t slot, const char* name) {
    for (uint32_t i = 0; i <= std::strlen(name); ++i)
      guest::write8(bank(slot) + game::core::kBankName + i, static_cast<uint8_t>(name[i]));
    guest::write8(bank(slot) + game::core::kBankState, 0);
  }
  std::vector<uint32_t> drawn() {
    std::vector<uint32_t> out;
    for (const auto& c : calls(svc::kModelDraw))
      out.push_back(c.words[1]);
    return out;
  }
};

TEST_F(BackgroundsTest, EachDrawsOnlyWhileItsSlotHoldsItsBank) {
  game::ch2Bg00CreateJump();
  game::ch2Bg00bCreateJump();
  game::ch2Bg01CreateJump();
  load(4, "BG00");
  load(5, "BOSS"); // another bank in 00b's slot
  frame(true);
  EXPECT_EQ(drawn(), std::vector<uint32_t>{0x40000});
  load(5, "BG00B");
  load(6, "BG01");
  frame(true);
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{0x40000, 0x40000, 0x50000, 0x60000}));
  // Background 01 scrolls on from its first value.
  const uint32_t bg01 = tasks(0).back();
  EXPECT_EQ(guest::read_float(bg01 + kBgScroll), 5.0f + 2.0f);
  // Slot 4 freed (and then the boss's): background 00 ends, the others stay.
  guest::write8(bank(4) + game::core::kBankState, 255);
  frame(true);
  load(4, "BOSS");
  frames(2);
  EXPECT_EQ(tasks(0).size(), 2u);
  // Its sound once, on its first frame.
  ASSERT_EQ(calls(svc::kSoundPlay).size(), 1u);
  EXPECT_EQ(calls(svc::kSoundPlay)[0].words[1], 256u);
}

TEST_F(BackgroundsTest, BackgroundZeroLiesAHalfScrollBehindStoodUpAtTheirScale) {
  const auto& at_draw = matrices_at(svc::kModelDraw);
  game::ch2Bg00CreateJump();
  load(4, "BG00");
  guest::write_float(game::stage::kScrollPosition, 41.0f);
  game::ch2Bg00Draw(tasks(0).back());
  ASSERT_EQ(at_draw.size(), 1u);
  const gptr<float> m(0);
  game::njPushMatrixEx();
  game::njTranslate(m, 0.0f, -20.0f, -game::player::planeDepth());
  game::njRotateX(m, 0x4000);
  EXPECT_EQ(at_draw[0], current_matrix());
  game::njPopMatrixEx();
}

} // namespace
