// The HUD's energy gauge and chain marks.
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Runs the real hudCreate over invented constants, so the expected numbers below follow from this
// set-up and not from the game's own data.
class HudTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    // Must come before hudCreate, or the double would answer and list 5 would hold no HUD task.
    release(kHudCreate);
    // Eight floats numbered 0 to 7, so that each corner value can be told apart in the built
    // cells.
    for (uint32_t a = 0x8C0D0F90; a < 0x8C0D0FB0; a += 4)
      image->f32(a, static_cast<float>((a - 0x8C0D0F90) / 4), "cell corner");
    for (uint32_t a = 0x8C0D0FB0; a < 0x8C0D1010; a += 4)
      image->f32(a, 100.0f, "hud position");
    for (const uint32_t a : {0x8C075300u, 0x8C074BC8u, 0x8C074BD0u, 0x8C074E6Cu, 0x8C074E70u, 0x8C074FD8u,
                             0x8C074FDCu, 0x8C074FE0u, 0x8C074DD0u, 0x8C074DD4u, 0x8C074DD8u})
      image->f32(a, 2.0f, "hud constant");
    guest::write16(game::core::kSaveBlock + 34, 0);
    guest::write8(kCredits, 1);
    image->u32(0x8C06F408, 0, "prompt depth");
    for (uint32_t a = 0x8C0D0C14; a < 0x8C0D0C3C; a += 4)
      image->f32(a, 50.0f, "prompt position");
    game::hudCreate(0);
    // The list heads are 8 bytes apart. H is the data address behind the header of list 5's first
    // task.
    H = guest::read32(game::core::kTaskLists + 8 * 5) + game::core::kTaskHeader;
  }
  // Cells of 64 bytes start at H + 56, each with four corners of 16 bytes whose last word is the
  // colour. Cell 3, corner 2 is at 56 + 192 + 32 + 12 = H + 292.
  uint32_t colour(uint32_t cell, uint32_t corner) const { return guest::read32(H + 56 + 64 * cell + 16 * corner + 12); }
  uint32_t H = 0;
};

// A cell stands for ten units: 35 fills three and leaves 5, half of the fourth. H + 2 holds the
// cells shown (4) and H + 3 the full ones (3). The 7.0 at the end is 5 plus the hud constant 2.0.
TEST_F(HudTest, Energy35ShowsThreeFullCellsAndOnePulsing) {
  EXPECT_EQ(guest::read8(H - game::core::kTaskHeader), 200);
  EXPECT_EQ(guest::read8(H + 1), 255);
  guest::write16(game::player::kEnergy, 35);
  game::energyGaugeBuild(H);
  EXPECT_EQ(guest::read8(H + 2), 4);
  EXPECT_EQ(guest::read8(H + 3), 3);
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(colour(i, 0), 0xC0007FFFu) << i;
  // The partly filled cell at pulse 1: c1 = 32, c2 = 94.
  EXPECT_EQ(colour(3, 0), 32u * 0x280u | 0xA00000FF);
  // 94 * 0x280 is 0xEB00, which makes the colour 0xA000EBFF.
  EXPECT_EQ(colour(3, 2), 94u * 0x280u | 0xA00000FF);
  // Half filled: the cell's far corners sit 5 + S above its near ones.
  EXPECT_EQ(guest::read_float(H + 56 + 64 * 3 + 36) - guest::read_float(H + 56 + 64 * 3 + 4), 7.0f);
}

// The first update, which brings the marks up, is not counted, but the one that clears them is.
// The marks therefore read 3 after 62 updates in all.
TEST_F(HudTest, ACompletedTriplesMarksStay62FramesThenClear) {
  guest::write8(kChainState, 0x13);
  int frames = 0;
  game::hudUpdate(H);
  EXPECT_EQ(guest::read8(H + 8), 3);
  // The bound of 100 turns marks that never clear into a failed count instead of an endless loop.
  while (guest::read8(H + 8) == 3 && frames < 100) {
    game::hudUpdate(H);
    ++frames;
  }
  EXPECT_EQ(frames, 62);
}

TEST_F(HudTest, TheDrawShowsThePromptOutOfPlayAndTheShownCellsInPlay) {
  testkit::DispatchDouble sprite_mode{0x8C068E38}, line_start{0x8C02F870}, line_strip{0x8C02F854},
      line_end{0x8C02F8B2}, poly_start{0x8C02FCC0}, poly_end{0x8C02FCEE}, poly_data{0x8C02FD14};
  for (auto* d : {&sprite_mode, &line_start, &line_strip, &line_end, &poly_start, &poly_end, &poly_data})
    d->direct();
  // Text calls made during SetUp are already recorded, so the checks count from here.
  const size_t texts = calls(kTextDraw).size();
  game::hudDraw(H); // no ship record: not in play
  EXPECT_EQ(guest::read32(kPressStartText), 0x8C0D0BDCu);
  EXPECT_EQ(calls(kTextDraw).size(), texts + 1);
  const uint32_t ship = 0x8C338000;
  guest::write32(game::player::kPlayers, ship);
  guest::write16(game::player::kEnergy, 35);
  game::hudDraw(H);
  EXPECT_EQ(line_strip.calls().size(), 12u);
  EXPECT_EQ(poly_data.calls().size(), 4u);
  // The fourth polygon is the partly filled cell, at H + 248.
  EXPECT_EQ(poly_data.calls()[3].words[0], H + 56 + 64 * 3);
  EXPECT_EQ(calls(kTextDraw).size(), texts + 3); // the score and the ships
}

} // namespace
} // namespace stagetest
