// The in-play screens as the tile accelerator gets them: each screen drawn
// for real into the capture windows and its lists decoded, for both players
// and both screen orientations.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"
#include "testkit/draw_capture.h"

namespace stagetest {
using namespace testkit::capture;
namespace {

using namespace game::stage;

// The smaller corner comes first: x0 and y0 are the least coordinates, x1 and y1 the greatest,
// however the strip's vertices are ordered.
struct Box {
  float x0, y0, x1, y1;
};

// The bounding box of one strip's vertices.
Box box_of(const render::DisplayList& list, const render::Strip& s) {
  // The box starts inside out, so the first vertex sets all four sides. A strip without vertices
  // would leave the infinities in place.
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (uint32_t i = s.first; i < s.first + s.count; ++i) {
    const render::Vertex& v = list.vertices[i];
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

// The four sides are compared one by one within float rounding, so a failure names the side that
// moved and the others are still checked.
void expect_box(const Box& got, const Box& want) {
  EXPECT_FLOAT_EQ(got.x0, want.x0);
  EXPECT_FLOAT_EQ(got.y0, want.y0);
  EXPECT_FLOAT_EQ(got.x1, want.x1);
  EXPECT_FLOAT_EQ(got.y1, want.y1);
}

// Base of the screen tests. Text and sprite drawing are released from the fixture's doubles on top
// of the stage fixture's own set-up, which has to run first because image is used here.
class ScreenTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    release(kTextDraw);
    release(kSpriteDraw);
    draw_for_real(*image);
    // Display offsets: +34 = 3, +35 = -2.
    guest::write8(game::core::kSaveBlock + 34, 3);
    // The byte holds a signed value, so -2 is stored as 0xFE. The two offsets differ in size and
    // sign, which makes a swapped axis or a lost sign show up in the expected positions below.
    guest::write8(game::core::kSaveBlock + 35, static_cast<uint8_t>(-2));
  }
  // The box of a one-character text at (x, y) for the player's alignment: the
  // character cell is kGlyph along and kGlyph (horizontal) or 16 (vertical)
  // across; player 1's texts end at their point.
  static Box glyph_at(uint32_t p, uint32_t v, float x, float y) {
    // On the horizontal screen the text runs along x, on the vertical one along y. Player 0's cell
    // starts at the point and player 1's ends there, so for player 1 the running axis is the one
    // that goes backwards.
    if (v == 0)
      return p == 0 ? Box{x, y, x + kGlyph, y + kGlyph} : Box{x - kGlyph, y, x, y + kGlyph};
    return p == 0 ? Box{x, y, x + 16.0f, y + kGlyph} : Box{x, y - kGlyph, x + 16.0f, y};
  }
};

TEST_F(ScreenTest, TheContinueDigitStandsAtEachPlayersPlaceMovedByTheDisplayOffsets) {
  image->text(0x8C0D104B, "%d", "digit format");
  image->text(0x8C0D1064, "CREDIT", "credit prompt");
  image->text(0x8C0D1070, "NO CREDIT", "no-credit prompt");
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      // The place table steps 16 bytes per player and 8 per orientation. The four places all
      // differ: player 1 on the vertical screen stands at x = 100 + 200 + 20 = 320 and y = 250, so
      // a wrong entry cannot pass for the right one.
      image->f32(0x8C0D0DD0 + 16 * p + 8 * v, 100.0f + 200.0f * p + 20.0f * v, "continue text x");
      image->f32(0x8C0D0DD4 + 16 * p + 8 * v, 300.0f - 50.0f * v, "continue text y");
    }
  // The two depths differ so that the z check below can tell which one was used; this offer must
  // take 0.25.
  image->f32(0x8C071628, 0.25f, "continue text depth");
  image->f32(0x8C071764, 0.75f, "continue text depth, both out");
  guest::write8(game::core::kSceneId, 6);
  guest::write8(kContinueCount, 7);
  const uint32_t W = 0x8C336000;
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      SCOPED_TRACE(testing::Message() << "player " << p << " vertical " << v);
      guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
      // Byte 0 of the work block says whose offer is drawn; the loop changes it together with the
      // orientation.
      guest::write8(W, static_cast<uint8_t>(p));
      // Hidden in the first 128 frames of every 256 and in 32 of the rest.
      guest::write32(game::core::kFrameCount, 0x20);
      game::continueScreen(W, 0);
      EXPECT_TRUE(all_strips(captured()).empty());
      guest::write32(game::core::kFrameCount, 0x80);
      game::continueScreen(W, 0);
      const render::DisplayList list = captured();
      const auto strips = all_strips(list);
      ASSERT_EQ(strips.size(), 1u); // "7"
      ASSERT_EQ(list.strips[render::list_translucent].size(), 1u);
      EXPECT_EQ(strips[0].count, 4u);
      EXPECT_NE(strips[0].control & 0x8u, 0u); // textured
      const float x = 100.0f + 200.0f * p + 20.0f * v, y = 300.0f - 50.0f * v;
      // Offset +34 is mirrored for player 1, offset +35 is not. For player 0 on the horizontal
      // screen (100, 300) becomes (102, 303), since -2 is subtracted from x; on the vertical
      // screen (120, 300 - 50) becomes (123, 248).
      const float o = p == 0 ? 3.0f : -3.0f;
      expect_box(box_of(list, strips[0]), v == 0 ? glyph_at(p, v, x + 2.0f, y + o) : glyph_at(p, v, x + o, y - 2.0f));
      EXPECT_FLOAT_EQ(list.vertices[strips[0].first].z, 0.25f);
    }
  // While a player enters a name the offer shows the waiting text instead,
  // in the 32 frames of every 64 whose bit 5 is clear, and stands.
  image->text(0x8C0D1058, "W", "waiting text");
  // The mask is 2 while the offer drawn belongs to player 0, so the entry that changes the offer
  // is not tied to the offer's own player.
  guest::write8(kNameEntryMask, 2);
  guest::write8(game::core::kVerticalScreen, 0);
  guest::write8(W, 0);
  // Frames 0x00 and 0x40 have bit 7 clear and must still show the text, while 0xA0 has it set and
  // must not: the digit's 256-frame pattern does not apply to the waiting text.
  for (const uint32_t frame : {0x20u, 0x60u, 0xA0u, 0x40u, 0x80u, 0x00u}) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    guest::write32(game::core::kFrameCount, frame);
    EXPECT_EQ(game::continueScreen(W, 0), 0u);
    EXPECT_EQ(all_strips(captured()).size(), (frame & 0x20) == 0 ? 1u : 0u); // "W"
  }
}

} // namespace
} // namespace stagetest

namespace stagetest {
namespace {

// The HUD of one player in play: score, ships, the energy gauge's outlines
// and cells, the chain marks with the newest one highlighted.
class HudScreenTest : public ScreenTest {
protected:
  // Plants the tables and constants that the HUD reads from the image, with places that differ by
  // player and orientation so the test can work out the expected positions.
  void SetUp() override {
    ScreenTest::SetUp();
    release(kHudCreate);
    // The 32 bytes hold eight floats, which get the values 0 to 7 in turn.
    for (uint32_t a = 0x8C0D0F90; a < 0x8C0D0FB0; a += 4)
      image->f32(a, static_cast<float>((a - 0x8C0D0F90) / 4), "cell corner");
    for (uint32_t p = 0; p < 2; ++p)
      for (uint32_t v = 0; v < 2; ++v) {
        const uint32_t i = 16 * p + 8 * v;
        image->f32(0x8C0D0FB0 + i, 200.0f + 100.0f * p + 10.0f * v, "score x");
        image->f32(0x8C0D0FB4 + i, 20.0f + 5.0f * v, "score y");
        image->f32(0x8C0D0FE0 + i, 220.0f + 100.0f * p + 10.0f * v, "ships x");
        image->f32(0x8C0D0FE4 + i, 40.0f, "ships y");
        image->f32(0x8C0D1000 + i, 0.0f, "energy number x");
        image->f32(0x8C0D1004 + i, 0.0f, "energy number y");
        // This table is laid out the other way round from those above: 8 bytes per player and 16
        // per orientation. Using the common index i here would swap player 1's horizontal entry
        // with player 0's vertical one.
        image->f32(0x8C0D1028 + 8 * p + 16 * v, 400.0f + 50.0f * p + 20.0f * v, "chain display x");
        image->f32(0x8C0D102C + 8 * p + 16 * v, 60.0f + 10.0f * v, "chain display y");
      }
    for (const uint32_t a : {0x8C075300u, 0x8C074BC8u, 0x8C074BD0u, 0x8C074E6Cu, 0x8C074E70u, 0x8C074FD8u,
                             0x8C074FDCu, 0x8C074FE0u, 0x8C074DD0u, 0x8C074DD4u, 0x8C074DD8u, 0x8C0745ECu,
                             0x8C0745F4u, 0x8C074994u, 0x8C0749A0u})
      image->f32(a, 2.0f, "hud constant");
    image->f32(0x8C0749A4, 1.0f, "highlight scale base");
    for (const uint32_t a : {0x8C074178u, 0x8C0748BCu, 0x8C074998u})
      image->f32(a, 0.5f, "hud depth");
    image->f32(0x8C0748C4, 10.0f, "marks x");
    image->f32(0x8C0748C8, 4.0f, "marks y");
    image->f32(0x8C074A0C, 16.0f, "mark step");
    for (uint32_t p = 0; p < 2; ++p)
      image->u32(0x8C0D1020 + 4 * p, p + 1, "score label word");
    image->text(0x8C0D11F8, "%d%07d", "score format");
    image->text(0x8C0D1203, "x%d", "ships format");
    guest::write8(game::enemies::kBossState, 0xFF);
  }
  testkit::DispatchDouble clip_play_area{0x8C0681C8};
};

TEST_F(HudScreenTest, EachPlayersHudInBothOrientations) {
  clip_play_area.direct();
  const uint32_t ship = 0x8C338000;
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      SCOPED_TRACE(testing::Message() << "player " << p << " vertical " << v);
      // The lists are started afresh for each of the four runs. H is then taken from the head of
      // list 5, past the task header, so hudCreate has to come between the two steps.
      game::taskInitLists();
      guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
      guest::write32(game::player::kPlayers + 4 * p, ship);
      guest::write8(ship + 3, 1);
      guest::write8(ship + 6, static_cast<uint8_t>(p)); // the ship's colour
      // An energy of 35 fills three cells and part of a fourth, which gives both kinds of cell to
      // check.
      guest::write16(game::player::kEnergy + 2 * p, 35);
      guest::write8(game::player::kLives + p, 3);
      guest::write32(kPlayerScore + 4 * p, 1234567);
      guest::write8(kChainState + p, 0x12); // two marks of the second colour
      game::hudCreate(static_cast<uint8_t>(p));
      const uint32_t H = guest::read32(game::core::kTaskLists + 8 * 5) + game::core::kTaskHeader;
      game::hudUpdate(H);
      aim();
      game::hudDraw(H);
      const render::DisplayList list = captured();
      // Strips are sorted by kind: textured ones first, whatever else they are, then untextured
      // sprites, then the rest. Order within a kind is kept, so texts[0] opens the score, texts[8]
      // and texts[9] are "x3" and texts[10] opens the chain display.
      std::vector<render::Strip> texts, lines, cells;
      for (const auto& s : all_strips(list))
        ((s.control & 0x8u) != 0 ? texts : s.sprite != 0 ? lines : cells).push_back(s);
      // "11234567" and "x3"; the chain display's two sprites, two marks and
      // the newest mark's highlight.
      ASSERT_EQ(texts.size(), 8u + 2u + 5u);
      EXPECT_EQ(lines.size(), 12u * 4u); // twelve outlines of four segments
      ASSERT_EQ(cells.size(), 4u);       // three full cells and the partly filled one
      // Offset +34 pushes both players' displays by the same amount in opposite directions: 3 for
      // player 0 and -3 for player 1.
      const float dx = 3.0f, dy = -2.0f, side = p == 0 ? dx : -dx;
      const float sx = 200.0f + 100.0f * p + 10.0f * v, sy = 20.0f + 5.0f * v;
      // The score starts at its point for both players, hence glyph_at with player 0. On the
      // horizontal screen player 0's (200, 20) becomes (202, 23); on the vertical one player 1's
      // (310, 25) becomes (307, 23).
      expect_box(box_of(list, texts[0]), v == 0 ? glyph_at(0, v, sx - dy, sy + side) : glyph_at(0, v, sx + side, sy + dy));
      const float hx = 220.0f + 100.0f * p + 10.0f * v, hy = 40.0f;
      const Box last = box_of(list, texts[9]);
      // The ships take offset +35 with the opposite sign from the score: on the horizontal screen
      // player 0's x goes from 220 to 218, where the score's goes from 200 to 202.
      const Box ships = v == 0 ? glyph_at(p, v, hx + dy, hy + side) : glyph_at(p, v, hx + side, hy - dy);
      // Player 1's ships text ends at its point: its last glyph touches it.
      if (p == 0)
        EXPECT_FLOAT_EQ(box_of(list, texts[8]).x0, ships.x0);
      else if (v == 0)
        EXPECT_FLOAT_EQ(last.x1, ships.x1);
      else
        EXPECT_FLOAT_EQ(last.y1, ships.y1);
      // The chain display's first sprite, 16 pixels square around its point.
      const float cx = 400.0f + 50.0f * p + 20.0f * v + side, cy = 60.0f + 10.0f * v + dy;
      expect_box(box_of(list, texts[10]), v == 0 ? Box{cx - 8, cy - 8, cx + 8, cy + 8}
                                                 : Box{320 - (cy - 240) - 8, cx - 320 + 240 - 8,
                                                       320 - (cy - 240) + 8, cx - 320 + 240 + 8});
      // The first full cell's near corner and its colours.
      const float a = v == 0 ? dy + 64.0f : (p == 0 ? dx + 48.0f : 606.0f - dx);
      const float b = v == 0 ? (p == 0 ? dx + 32.0f : 432.0f - dx) : 412.0f - dy;
      const render::Vertex& v0 = list.vertices[cells[0].first];
      EXPECT_FLOAT_EQ(v0.x, a - 1.0f - 1.0f);
      // Player 0's horizontal gauge starts at b itself; the other three layouts start 8 before it.
      // So the first vertex is at (60, 35) for player 0 and (60, 421) for player 1 on the
      // horizontal screen.
      EXPECT_FLOAT_EQ(v0.y, v == 0 && p == 0 ? b : 2.0f - 10.0f + b);
      // The first two vertices of the strip share one colour and the last two the other, so a full
      // cell is shaded from edge to edge. Alpha is 0xC0 throughout.
      const uint32_t A = p == 0 ? 0xC0007FFF : 0xC0FF7F00, B = p == 0 ? 0xC00000FF : 0xC0FF0000;
      for (uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(list.vertices[cells[0].first + k].base, k < 2 ? A : B) << k;
      // The partly filled cell at pulse 1: c1 = 32.
      EXPECT_EQ(list.vertices[cells[3].first].base, p == 0 ? 32u * 0x280u | 0xA00000FF : 0xA0FF5000u);
      // The ship is taken out again so that the next run does not find player 0's ship still in
      // play beside player 1's.
      guest::write32(game::player::kPlayers + 4 * p, 0);
    }
}

} // namespace
} // namespace stagetest

namespace stagetest {
namespace {

TEST_F(ScreenTest, TheGameOverSpritesFadeInAtTheScreensCentreInBothOrientations) {
  image->f32(0x8C071310, 0.75f, "game-over depth");
  // The double ignores the place asked for and writes (320, 240) through its second integer
  // argument, x first and y four bytes on. This is why both orientations expect the same box, 8
  // pixels to each side of the centre.
  callee(kScreenPlace).answers([](const CallArgs& a) {
    guest::write_float(a.int_words[1], 320.0f);
    guest::write_float(a.int_words[1] + 4, 240.0f);
    return CallResult{};
  });
  for (uint32_t v = 0; v < 2; ++v) {
    SCOPED_TRACE(testing::Message() << "vertical " << v);
    guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
    game::taskInitLists();
    guest::write8(kScoringOff, 0);
    game::gameOverCheck();
    // The task is read from the head of list 0, so the lists have to be started afresh and
    // gameOverCheck called before this line.
    const uint32_t W = guest::read32(game::core::kTaskLists) + game::core::kTaskHeader;
    aim();
    std::vector<uint32_t> alphas;
    for (int i = 0; i < 3; ++i) {
      game::gameOverTask(W);
      const render::DisplayList list = captured();
      const auto strips = all_strips(list);
      ASSERT_EQ(strips.size(), 2u); // the two sprites, one over the other
      for (const auto& s : strips) {
        EXPECT_NE(s.control & 0x8u, 0u);
        expect_box(box_of(list, s), Box{312, 232, 328, 248});
        EXPECT_FLOAT_EQ(list.vertices[s.first].z, 0.75f);
      }
      // The top byte of the vertex colour is alpha. It has to grow by 5 with each call of the
      // task, starting at 5 and not at 0, and to start over for the second orientation.
      alphas.push_back(list.vertices[strips[0].first].base >> 24);
    }
    EXPECT_EQ(alphas, (std::vector<uint32_t>{5, 10, 15}));
  }
}

TEST_F(ScreenTest, TheCreditsLineFadesAndThePromptsStandOnTheirPlayersSides) {
  image->text(0x8C0D0C4E, "CREDIT %d", "credits line");
  image->text(0x8C0D0C44, "FREE", "free-play line");
  image->text(0x8C0D0BDC, "PRESS", "player prompt");
  image->text(0x8C0D0BE8, "WAIT", "held prompt");
  image->text(0x8C0D0BF4, "NONE", "no-credit prompt");
  image->text(0x8C0D0BC8, "START", "centre prompt");
  image->text(0x8C0D0C00, "SKIP", "tutorial prompt");
  for (uint32_t v = 0; v < 2; ++v) {
    // The credits line and the centre prompt have one place per orientation, 8 bytes apart. The
    // players' prompts below add 16 bytes per player, which puts player 1's at x = 500.
    image->f32(0x8C0D0BB8 + 8 * v, 320.0f, "credits line x");
    image->f32(0x8C0D0BBC + 8 * v, 450.0f - 10.0f * v, "credits line y");
    image->f32(0x8C0D0C34 + 8 * v, 300.0f, "centre prompt x");
    image->f32(0x8C0D0C38 + 8 * v, 200.0f, "centre prompt y");
    for (uint32_t p = 0; p < 2; ++p) {
      image->f32(0x8C0D0C14 + 16 * p + 8 * v, 100.0f + 400.0f * p, "prompt x");
      image->f32(0x8C0D0C18 + 16 * p + 8 * v, 80.0f + 20.0f * v, "prompt y");
    }
  }
  image->f32(0x8C06F1B0, 0.5f, "credits line depth");
  image->f32(0x8C06F408, 0.5f, "prompt depth");
  guest::write8(game::core::kSceneId, 6);
  // With two credits in hand the players' prompt must be "PRESS"; the other prompts are planted
  // with different texts or lengths so that a wrong choice can be told.
  guest::write8(kCredits, 2);
  for (uint32_t v = 0; v < 2; ++v) {
    SCOPED_TRACE(testing::Message() << "vertical " << v);
    guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
    // The credits line, centred on its point: full colour, then fading.
    const float x = v == 0 ? 320.0f - 2.0f : 320.0f, y = v == 0 ? 450.0f : 440.0f + 2.0f;
    // At 100 the line is opaque white. At 21 its alpha is one less than the timer times 8, so 20 *
    // 8 = 160, or 0xA0.
    for (const uint8_t timer : {100, 21}) {
      guest::write8(kCreditsShowTimer, timer);
      aim();
      game::creditsDraw(0, 0);
      const render::DisplayList list = captured();
      const auto strips = all_strips(list);
      ASSERT_EQ(strips.size(), 7u); // "CREDIT 2" less its space
      const Box first = box_of(list, strips[0]);
      // The space gives no strip but still takes up a cell, so half of the text is four cells of
      // eight and not three and a half.
      if (v == 0)
        EXPECT_FLOAT_EQ(first.x0, x - 4.0f * kGlyph);
      else
        EXPECT_FLOAT_EQ(first.y0, y - 4.0f * kGlyph);
      EXPECT_EQ(list.vertices[strips[0].first].base, timer == 100 ? 0xFFFFFFFFu : 0x00FFFFFFu | (20u * 8) << 24);
    }
    // The prompts: each player's on its side, moved by the offsets (+34
    // away from the middle for player 1); the centre one without them.
    guest::write32(game::core::kFrameCount, 0);
    for (uint32_t p = 0; p < 2; ++p) {
      aim();
      game::hudPressStart(static_cast<int32_t>(p));
      const render::DisplayList list = captured();
      const auto strips = all_strips(list);
      ASSERT_EQ(strips.size(), 5u); // "PRESS"
      // The address kept for the prompt text is checked as well as the glyph count.
      EXPECT_EQ(guest::read32(kPressStartText), 0x8C0D0BDCu);
      const float h = p == 0 ? 3.0f : -3.0f;
      const float px = 100.0f + 400.0f * p, py = 80.0f + 20.0f * v;
      // For player 0 on the horizontal screen (100, 80) becomes (102, 83); for player 1 on the
      // vertical screen (500, 100) becomes (497, 98).
      const float ax = v == 0 ? px + 2.0f : px + h, ay = v == 0 ? py + h : py - 2.0f;
      // Player 1's text ends at its point, so its last glyph is measured: by its right side on the
      // horizontal screen and by its greatest y on the vertical one.
      const Box got = box_of(list, strips[p == 0 ? 0 : 4]);
      if (p == 0) {
        EXPECT_FLOAT_EQ(got.x0, ax);
        EXPECT_FLOAT_EQ(got.y0, ay);
      } else if (v == 0) {
        EXPECT_FLOAT_EQ(got.x1, ax);
        EXPECT_FLOAT_EQ(got.y0, ay);
      } else {
        EXPECT_FLOAT_EQ(got.x0, ax);
        EXPECT_FLOAT_EQ(got.y1, ay);
      }
    }
    aim();
    game::hudPressStart(2);
    const render::DisplayList centre = captured();
    ASSERT_EQ(all_strips(centre).size(), 5u); // "START"
    const Box c = box_of(centre, all_strips(centre)[0]);
    // Five characters centred on the point start two and a half cells before it, along x on the
    // horizontal screen and along y on the vertical one.
    EXPECT_FLOAT_EQ(v == 0 ? c.x0 : c.y0, (v == 0 ? 300.0f : 200.0f) - 2.5f * kGlyph);
    // In the blink's off phase nothing is drawn.
    guest::write32(game::core::kFrameCount, 0x20);
    game::hudPressStart(0);
    EXPECT_TRUE(all_strips(captured()).empty());
  }
}

} // namespace
} // namespace stagetest

namespace stagetest {
namespace {

// The name entry of player p: the seconds, a row per placed table (score,
// place, label), the name's slots with the cursor's key and the marks.
TEST_F(ScreenTest, TheNameEntryShowsItsSecondsRowsAndSlotsOnThePlayersSide) {
  testkit::DispatchDouble clip_play_area{0x8C0681C8};
  clip_play_area.direct();
  // This double hands the place back unturned, copying the raw words of its two float arguments,
  // so the expected positions below are the ones nameEntryDraw itself works out.
  callee(kScreenPlace).answers([](const CallArgs& a) {
    guest::write32(a.int_words[1], a.float_words[0]);
    guest::write32(a.int_words[1] + 4, a.float_words[1]);
    return CallResult{};
  });
  // The values the checks rest on are 30 from the seconds to the first row, 20 from row to row,
  // and the slots' places: x 150 for player 0, 460 or 450 for player 1, and y 300.
  const std::pair<uint32_t, float> literals[] = {
      {0x8C072448, 0.5f},  {0x8C072538, 30.0f}, {0x8C072554, 30.0f}, {0x8C072918, 20.0f}, {0x8C072948, 20.0f},
      {0x8C072954, 150.0f}, {0x8C07296C, 450.0f}, {0x8C072988, 460.0f}, {0x8C07298C, 300.0f}, {0x8C072A60, 0.5f},
      {0x8C072A6C, 8.0f},  {0x8C072B30, 32.0f}, {0x8C07223C, 0.5f},  {0x8C0722C0, 0.5f},  {0x8C072344, 0.5f},
      {0x8C072240, 4.0f},  {0x8C0722C4, 4.0f},  {0x8C072348, 4.0f},  {0x8C072250, 6.0f},  {0x8C0722D4, 6.0f},
      {0x8C072358, 6.0f}};
  for (const auto& [a, value] : literals)
    image->f32(a, value, "name entry literal");
  // Column offsets: score 10, place 40, label 70, for either player.
  for (const uint32_t a : {0x8C07265Cu, 0x8C07269Cu, 0x8C0725F4u, 0x8C072620u})
    image->f32(a, 10.0f, "score column");
  for (const uint32_t a : {0x8C0727BCu, 0x8C0727ECu, 0x8C072754u, 0x8C072780u})
    image->f32(a, 40.0f, "place column");
  for (const uint32_t a : {0x8C0728D4u, 0x8C07290Cu, 0x8C07286Cu, 0x8C072898u})
    image->f32(a, 70.0f, "label column");
  const std::pair<uint32_t, const char*> texts[] = {
      {0x8C0D10A4, "%d"},  {0x8C0D10B3, "%d"},  {0x8C0D10B7, "1ST"}, {0x8C0D10BB, "2ND"}, {0x8C0D10BF, "3RD"},
      {0x8C0D10C3, "%dTH"}, {0x8C0D10C9, "ALL"}, {0x8C0D10CF, "CH%d"}, {0x8C0D0DF0, "_"},  {0x8C0D109A, "S"},
      {0x8C0D109C, "P"},   {0x8C0D109E, "B"},   {0x8C0D10A0, "E"},   {0x8C0D10A2, "D"}};
  for (const auto& [a, t] : texts)
    image->text(a, t, "name entry text");
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      image->f32(0x8C0D0DF4 + 16 * p + 8 * v, 200.0f + 200.0f * p + 10.0f * v, "seconds x");
      image->f32(0x8C0D0DF8 + 16 * p + 8 * v, 100.0f + 20.0f * v, "seconds y");
    }
  // 255 marks a table without a place and gives no row. Places count from zero: entry 0 holds 0
  // and reads "1ST" with "ALL", entry 3 holds 5 and reads "6TH" with "CH3".
  for (uint32_t i = 0; i < 6; ++i)
    guest::write8(kRankPlaces + i, i == 0 ? 0 : i == 3 ? 5 : 255);
  const uint32_t W = 0x8C336000;
  for (uint32_t p = 0; p < 2; ++p)
    for (uint32_t v = 0; v < 2; ++v) {
      SCOPED_TRACE(testing::Message() << "player " << p << " vertical " << v);
      guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
      const uint32_t R = kChapterScores + kChapterScoreRecord * p;
      guest::write32(R, 12345);
      // Score entries are 8 bytes apart, so offset 24 is entry 3, the same table that was given a
      // place above.
      guest::write32(R + 24, 678);
      guest::write8(W + 2, static_cast<uint8_t>(p));
      // The timer counts 30 to the second, so 600 must show as "20".
      guest::write16(W + 6, 600); // 20 seconds left
      guest::write8(W + 8, 109);  // the cursor on the back key
      guest::write8(W + 10, 1);   // one character entered
      guest::write8(W + 11, 'A');
      guest::write8(W + 12, ' ');
      guest::write8(W + 13, ' ');
      guest::write32(game::core::kFrameCount, 0);
      // The calls pile up over the runs, so the count before the draw is kept. The play area is
      // clipped once on the vertical screen and not at all on the horizontal one, which is just
      // the value of v.
      const size_t clips = clip_play_area.calls().size();
      aim();
      game::nameEntryDraw(W, 0);
      EXPECT_EQ(clip_play_area.calls().size() - clips, v);
      const render::DisplayList list = captured();
      const auto strips = all_strips(list);
      // "20"; "12345" "1ST" "ALL"; "678" "6TH" "CH3"; "A"; "B" "P" "_"; "_".
      ASSERT_EQ(strips.size(), 2u + 11u + 9u + 1u + 3u + 1u);
      const float o = p == 0 ? 3.0f : -3.0f;
      // The point shared by the seconds and the rows. For player 0 on the horizontal screen it is
      // (202, 103); for player 1 on the vertical screen (410, 120) becomes (407, 118).
      const float x = 200.0f + 200.0f * p + 10.0f * v + (v == 0 ? 2.0f : o);
      const float y = 100.0f + 20.0f * v + (v == 0 ? o : -2.0f);
      // The seconds: player 1's end at their point.
      const Box first = box_of(list, strips[0]), second = box_of(list, strips[1]);
      if (p == 0)
        EXPECT_EQ(std::make_pair(first.x0, first.y0), std::make_pair(x, y));
      else
        EXPECT_EQ(v == 0 ? std::make_pair(second.x1, second.y0) : std::make_pair(second.x0, second.y1),
                  std::make_pair(x, y));
      // The scores end at their row's point, the second row one step on.
      const float d = p == 0 ? 10.0f : -10.0f;
      // Rows advance towards smaller x on the horizontal screen and greater y on the vertical one,
      // while the column offset of 10 is mirrored for player 1. Player 0's first horizontal row
      // has its score end at (172, 113), the second at (152, 113).
      const float n = v == 0 ? x - 30.0f : x + d, m = v == 0 ? y + d : y + 30.0f;
      // Strip 6 is the last digit of "12345", which follows the two digits of the seconds. The
      // first row has 11 strips, so the second starts at 13 and the last digit of "678" is strip
      // 15.
      const Box row0 = box_of(list, strips[2 + 4]), row1 = box_of(list, strips[2 + 11 + 2]);
      if (v == 0) {
        EXPECT_EQ(std::make_pair(row0.x1, row0.y0), std::make_pair(n, m));
        EXPECT_EQ(std::make_pair(row1.x1, row1.y0), std::make_pair(n - 20.0f, m));
      } else {
        EXPECT_EQ(std::make_pair(row0.x0, row0.y1), std::make_pair(n, m));
        EXPECT_EQ(std::make_pair(row1.x0, row1.y1), std::make_pair(n, m + 20.0f));
      }
      // The first slot's character, centred and scaled by two.
      const float sx = (p == 0 ? 150.0f : v != 0 ? 450.0f : 460.0f) + o, sy = 300.0f - 2.0f;
      // Strip 22 comes after 2 strips of seconds and rows of 11 and 9.
      expect_box(box_of(list, strips[22]), v == 0 ? Box{sx - kGlyph, sy, sx + kGlyph, sy + 2 * kGlyph}
                                                  : Box{sx, sy - kGlyph, sx + 32.0f, sy + kGlyph});
    }
}

} // namespace
} // namespace stagetest

namespace stagetest {
namespace {

// The pause menu of the pausing player: the main page (marker, title,
// items, cursor, panel) and the screen-adjust page with its offsets.
TEST_F(ScreenTest, ThePauseMenuMarksThePausingPlayerAndShowsItsPagesInBothOrientations) {
  testkit::DispatchDouble clip_play_area{0x8C0681C8}, cursor{0x8C083DB0}, line_texture{0x8C06AB78};
  clip_play_area.direct();
  cursor.direct();
  const std::pair<uint32_t, const char*> texts[] = {
      {0x8C0D1180, "P1"},     {0x8C0D1183, "P2"},   {0x8C0D1186, "PAUSE"}, {0x8C0D1199, "CONTINUE"},
      {0x8C0D11A7, "RESTART"}, {0x8C0D11AF, "ADJUST"}, {0x8C0D11BE, "QUIT"}, {0x8C0D11C3, "<"},
      {0x8C0D11C5, "OFFSET"}, {0x8C0D11CF, "^"},    {0x8C0D11DD, "%d %d"}, {0x8C0D11E5, "XY"},
      {0x8C0D11EC, "v"}};
  for (const auto& [a, t] : texts)
    image->text(a, t, "pause menu text");
  for (uint32_t i = 0; i < 5; ++i)
    image->u32(0x8C0D0EBC + 4 * i, 0x8C0D1100 + 4 * i, "pause help text");
  image->f32(0x8C0734E8, 480.0f, "pause text turn");
  image->f32(0x8C0734EC, 0.25f, "pause text depth");
  for (const uint32_t a : {0x8C073DACu, 0x8C073C68u, 0x8C073C74u})
    image->f32(a, 1.0f, "pause cursor literal");
  // The panels: main and adjust pages per orientation, and the cover.
  for (uint32_t k = 0; k < 3; ++k)
    for (uint32_t i = 0; i < 4; ++i) {
      // Each panel is four corners of 16 bytes: x, y, z and colour. The colour's low bytes carry
      // the panel and corner numbers and x steps by 100 per panel, so a drawn vertex tells where
      // it was read from.
      const uint32_t at = (k == 2 ? 0x8C0D0ED0 : 0x8C0D0F10 + 64 * k) + 16 * i;
      image->f32(at, 10.0f * i + 100.0f * k, "panel x");
      image->f32(at + 4, 5.0f * i, "panel y");
      image->f32(at + 8, 0.5f, "panel z");
      image->u32(at + 12, 0x80000000u | (k << 8) | i, "panel colour");
    }
  guest::write8(kJoinedPlayers, 3);
  game::pauseMenuCreate();
  // One task from the head of list 6 serves all four runs, so its state carries over from run to
  // run unless it is reset.
  const uint32_t W = guest::read32(game::core::kTaskLists + 8 * 6) + game::core::kTaskHeader;
  for (uint32_t q = 1; q <= 2; ++q)
    for (uint32_t v = 0; v < 2; ++v) {
      SCOPED_TRACE(testing::Message() << "paused by " << q << " vertical " << v);
      guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
      guest::write8(game::core::kPausedBy, static_cast<uint8_t>(q));
      // The run before left the menu on the adjust page; the reset has to bring it back to the
      // main page before the first draw.
      game::pauseMenuReset(W);
      const size_t cursors = cursor.calls().size();
      aim();
      game::pauseMenuDraw(W);
      const render::DisplayList list = captured();
      std::vector<render::Strip> glyphs, polygons;
      for (const auto& s : all_strips(list))
        ((s.control & 0x8u) != 0 ? glyphs : polygons).push_back(s);
      // "P1" or "P2", "PAUSE", "CONTINUE", "ADJUST", "QUIT".
      ASSERT_EQ(glyphs.size(), 2u + 5u + 8u + 6u + 4u);
      ASSERT_EQ(polygons.size(), 1u);
      const render::Vertex& corner = list.vertices[polygons[0].first];
      // The first vertex must be corner 0 of the panel whose number equals v: x = 0 on the
      // horizontal screen and 100 on the vertical one.
      EXPECT_EQ(corner.x, 100.0f * v);
      EXPECT_EQ(corner.base, 0x80000000u | v << 8);
      // The marker: left of the title for player 1, right for player 2,
      // centred across; the horizontal screen turns the layout.
      const float B = 188.0f + 15.0f + (v == 0 ? 80.0f : 0.0f), T = v != 0 ? 176.0f : 96.0f;
      const float X = q == 1 ? T - 48.0f : T + 304.0f;
      // The vertical screen uses the layout as it stands; the horizontal one exchanges the axes
      // and measures from 480. There the glyph starts at 480 - 283 = 197 and reaches 6 to each
      // side of X.
      expect_box(box_of(list, glyphs[0]), v != 0 ? Box{X - 8.0f, B, X + 8.0f, B + kGlyph}
                                                 : Box{480.0f - B, X - 6.0f, 480.0f - B + kGlyph, X + 6.0f});
      ASSERT_EQ(cursor.calls().size(), cursors + 1);
      const auto& c = cursor.calls().back().args;
      // The recorded arguments are raw words, so their bits are read back as floats. The expected
      // points are (184, 235) on the vertical screen and (325, 104) on the horizontal one.
      const float cx = std::bit_cast<float>(c.float_words[0]), cy = std::bit_cast<float>(c.float_words[1]);
      EXPECT_EQ(std::make_pair(cx, cy), v != 0 ? std::make_pair(T + 8.0f, B + 32.0f) : std::make_pair(608.0f - B, T + 8.0f));
      // The adjust page: the offsets in steps of four.
      guest::write8(game::core::kSaveBlock + 34, 8);
      // The page shows the offsets divided by four: 8 gives 2 and -12 gives -3. The space between
      // them makes no strip, which leaves three glyphs for "2 -3".
      guest::write8(game::core::kSaveBlock + 35, static_cast<uint8_t>(-12));
      // Byte 3 of the work block picks the page, and 1 is the adjust page.
      guest::write8(W + 3, 1);
      aim();
      game::pauseMenuDraw(W);
      const render::DisplayList adjust = captured();
      size_t textured_strips = 0;
      for (const auto& s : all_strips(adjust))
        textured_strips += (s.control & 0x8u) != 0 ? 1 : 0;
      EXPECT_EQ(textured_strips, 1u + 6u + 1u + 3u + 2u + 1u); // "<" "OFFSET" "^" "2 -3" "XY" "v"
      // The fixture's offsets are put back so that the next run starts from the same values as the
      // first.
      guest::write8(game::core::kSaveBlock + 34, 3);
      guest::write8(game::core::kSaveBlock + 35, static_cast<uint8_t>(-2));
    }
}

} // namespace
} // namespace stagetest

namespace stagetest {
namespace {

// While both ships are out the stage's draw shows the shared countdown's
// digit, scaled and centred, over its quad (turned on the vertical screen).
TEST_F(ScreenTest, TheStoppedWorldsCountdownDigitAndItsQuadInBothOrientations) {
  image->text(0x8C0D104B, "%d", "digit format");
  for (uint32_t v = 0; v < 2; ++v) {
    // Each orientation has a record of five floats, 20 bytes: x, y, depth and the two scales. x
    // differs between them, 320 and 330, to show which record was used.
    const uint32_t at = 0x8C0D0DA8 + 20 * v;
    image->f32(at, 320.0f + 10.0f * v, "digit x");
    image->f32(at + 4, 200.0f, "digit y");
    image->f32(at + 8, 0.5f, "digit depth");
    image->f32(at + 12, 3.0f, "digit scale x");
    image->f32(at + 16, 3.0f, "digit scale y");
  }
  // An 80-pixel square around (320, 200), in strip order: the two upper corners, then the two
  // lower ones.
  const float quad[4][2] = {{280, 160}, {360, 160}, {280, 240}, {360, 240}};
  for (uint32_t i = 0; i < 4; ++i) {
    image->f32(0x8C0D0D68 + 16 * i, quad[i][0], "digit quad x");
    image->f32(0x8C0D0D6C + 16 * i, quad[i][1], "digit quad y");
    image->f32(0x8C0D0D70 + 16 * i, 0.25f, "digit quad z");
    image->u32(0x8C0D0D74 + 16 * i, 0x80102030, "digit quad colour");
  }
  guest::write8(game::core::kSceneId, 6);
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, 0x8C338000 + 0x100 * p);
    // State 4 stands for a ship that is out, where the HUD test uses 1 for one in play. Both
    // players need it for the countdown to be shown.
    guest::write8(0x8C338000 + 0x100 * p + 3, 4);
  }
  guest::write8(kContinueMask, 1);
  guest::write8(kContinueCount, 4);
  guest::write8(kContinueTicks, 50);
  for (uint32_t v = 0; v < 2; ++v) {
    SCOPED_TRACE(testing::Message() << "vertical " << v);
    guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
    aim();
    game::stageDraw(0x8C334000, 0);
    const render::DisplayList list = captured();
    const auto strips = all_strips(list);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_NE(strips[0].control & 0x8u, 0u); // "4", scaled by three and centred
    const float x = 320.0f + 10.0f * v, y = 200.0f;
    // The cell of 12 by 12 becomes 36 by 36 and reaches 18 to each side. On the vertical screen it
    // is 16 by 12, so it becomes 48 by 36 and reaches 24 along x.
    expect_box(box_of(list, strips[0]), v == 0 ? Box{x - 18, y - 18, x + 18, y + 18} : Box{x - 24, y - 18, x + 24, y + 18});
    EXPECT_EQ(strips[1].control & 0x8u, 0u);
    ASSERT_EQ(strips[1].count, 4u);
    for (uint32_t i = 0; i < 4; ++i) {
      const render::Vertex& q = list.vertices[strips[1].first + i];
      // On the vertical screen the quad turns about (320, 240), the opposite way from the HUD's
      // chain display: corner (280, 160) goes to (240, 280) and (360, 240) goes to (320, 200).
      const float qx = v == 0 ? quad[i][0] : 320.0f + (quad[i][1] - 240.0f);
      const float qy = v == 0 ? quad[i][1] : 240.0f - (quad[i][0] - 320.0f);
      EXPECT_EQ(std::make_pair(q.x, q.y), std::make_pair(qx, qy)) << i;
      EXPECT_EQ(q.base, 0x80102030u);
    }
  }
  // With a name being entered the digit is not shown.
  guest::write8(kNameEntryMask, 2);
  aim();
  game::stageDraw(0x8C334000, 0);
  EXPECT_TRUE(all_strips(captured()).empty());
}

} // namespace
} // namespace stagetest

namespace stagetest {
namespace {

// The chapter results of one player, at the frame its rank appears: the
// panel's two sprites and the seven lines, centred on their places, which
// screenPlace turns for the horizontal screen.
TEST_F(ScreenTest, TheResultsPanelAndItsSevenLinesInBothOrientations) {
  release(kScreenPlace);
  testkit::DispatchDouble volume{0x8C06C508}; // sequenceSetVolume
  volume.direct();
  image->f32(game::draw::kScreenPlaceC0, 480.0f, "screen place turn");
  image->f32(game::draw::kScreenPlaceC0 + 4, 320.0f, "screen place centre x");
  image->f32(game::draw::kScreenPlaceC0 + 8, 240.0f, "screen place centre y");
  image->text(0x8C0D155B, "BONUS LINE", "results: before the bonus");
  image->text(0x8C0D156E, "%d", "results: one number");
  image->text(0x8C0D1571, "%d %d", "results: two chains");
  image->text(0x8C0D1583, "%d", "results: one chain");
  image->text(0x8C0D1592, "SCORE LINE", "results: before the score");
  image->text(0x8C0D15AB, "RANK LINE", "results: before the rank");
  constexpr uint32_t kTable = 0x8C0F6000, kRankNames = 0x8C0F6100;
  // The names lie 16 bytes apart, which leaves room for "RANK", the number and the terminator.
  // Each name carries its index, so the drawn text shows which entry was picked.
  for (uint32_t r = 0; r < kRankTextCount; ++r) {
    image->pointer(kRankTexts + 4 * r, kRankNames + 16 * r, "rank text pointer");
    image->text(kRankNames + 16 * r, "RANK " + std::to_string(r), "rank text");
  }
  // The thresholds fall from entry to entry, and the rank is the first one reached. The 520003
  // expected below lies between 500000 and 900000, so it gives entry 1, "RANK 1".
  const uint32_t thresholds[] = {900000, 500000, 100000, 0};
  for (uint32_t i = 0; i < 4; ++i)
    image->u32(kTable + 4 * i, thresholds[i], "rank thresholds");
  image->f32(0x8C07AFE0, 320.0f, "panel x");
  image->f32(0x8C07AFE4, 240.0f, "panel y");
  image->f32(0x8C07AFE8, 0.75f, "panel z");
  image->f32(0x8C07A810, 0.625f, "line depth");
  const uint32_t ys[] = {0x8C07AA6C, 0x8C07AAE4, 0x8C07AC48, 0x8C07AC94, 0x8C07AC9C, 0x8C07ACD4, 0x8C07AD14};
  for (uint32_t n = 0; n < 7; ++n)
    image->f32(ys[n], -60.0f + 20.0f * static_cast<float>(n), "line y");
  const uint32_t records = 0x8C350000;
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, records + 0x200 * p);
    // With the next threshold at the largest 32-bit value, the score reached here gives no extra
    // ship.
    guest::write32(kNextExtend + 4 * p, 0xFFFFFFFF);
  }
  guest::write8(game::enemies::kBossState, 1);
  guest::write8(game::core::kSceneId, 7);
  guest::write8(kJoinedPlayers, 1);
  for (uint32_t v = 0; v < 2; ++v) {
    SCOPED_TRACE(testing::Message() << "vertical " << v);
    guest::write8(game::core::kVerticalScreen, static_cast<uint8_t>(v));
    game::taskInitLists();
    guest::write8(kScoringOff, 0);
    // A boss time of 12 is to give the bonus of 120000 seen in the second line.
    guest::write16(game::enemies::kBossTime, 12);
    // The chapter's part of the score is 1000003 - 600000 = 400003, and the bonus brings it to
    // 520003. Without the bonus it would miss the 500000 threshold. The values are written anew
    // for each orientation so that both runs start alike.
    guest::write32(kPlayerScore, 1000003);
    guest::write32(kChapterScores + 8, 600000);
    guest::write32(kChapterScores + 16, 0);
    guest::write16(kMaxChain, 17);
    game::resultsStart(kTable);
    // The strip count below includes the rank, the last line to appear, so this number has to
    // follow any change in the timing of the lines.
    for (int f = 0; f < 328; ++f)
      frame();
    aim();
    // Both lists are drawn without another frame() in between, so the checks see the state the
    // last frame left.
    game::taskDrawList(0);
    game::taskDrawList(4);
    const render::DisplayList list = captured();
    const auto strips = all_strips(list);
    // The panel; "BONUS LINE" "120000" "SCORE LINE" "520003" "17" "RANK LINE" "RANK 1".
    ASSERT_EQ(strips.size(), 2u + 9u + 6u + 9u + 6u + 2u + 8u + 5u);
    for (uint32_t i = 0; i < 2; ++i)
      expect_box(box_of(list, strips[i]), Box{312, 232, 328, 248});
    // Each line centred on (320, 240 + y) on the vertical screen, turned to
    // (320 - y, 240) on the horizontal one, at full alpha.
    const uint32_t glyphs[] = {9, 6, 9, 6, 2, 8, 5};
    const float widths[] = {10, 6, 10, 6, 2, 9, 6}; // in characters, spaces included
    uint32_t at = 2;
    for (uint32_t n = 0; n < 7; ++n) {
      SCOPED_TRACE(n);
      const float y = -60.0f + 20.0f * static_cast<float>(n);
      const Box first = box_of(list, strips[at]);
      const float half = widths[n] * kGlyph / 2.0f;
      // For the first line y is -60 and half its width is five cells of 12, or 60. It starts at
      // (312, 120) on the vertical screen and at (320, 234) on the horizontal one, where y has
      // become a distance along x.
      if (v != 0)
        EXPECT_EQ(std::make_pair(first.x0, first.y0), std::make_pair(320.0f - 8.0f, 240.0f + y - half));
      else
        EXPECT_EQ(std::make_pair(first.x0, first.y0), std::make_pair(320.0f - y - half, 240.0f - 6.0f));
      EXPECT_EQ(list.vertices[strips[at].first].base, 0xFFFFFFFFu);
      EXPECT_FLOAT_EQ(list.vertices[strips[at].first].z, 0.625f);
      at += glyphs[n];
    }
  }
}

} // namespace
} // namespace stagetest
