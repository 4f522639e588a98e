// Gates, walls and pillar groups: when they are solid, drawn and ended.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "sdk/ninja/ninja.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;

// Each test writes a block in guest memory, hands it to a creator, takes the newest task of list 1
// as the new piece of scenery and runs frames. It then looks at three things: the scenery list for
// what is solid, the recorded model draws for what is seen, and the task's own words for where it
// stands.
class SceneryTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    lit(0x8C0A39CC, -10.0f, "gate end line");
    lit(0x8C0A3AA8, 100.0f, "gate scroll limit");
    lit(0x8C0A3960, 1.0f, "gate model y offset");
    // Selectors count from 1 here: selector 3 draws 0x80012 and selector 4 draws 0x80013, so a
    // selector's word is at index selector - 1.
    for (uint32_t i = 0; i < 4; ++i)
      word(kCh3GateModels + 4 * i, 0x80010 + i, "gate model");
    square(0x8C0E1C6C, 1.0f);
    square(0x8C0E1C8C, 1.0f);
    lit(0x8C0A3BCC, 100.0f, "wall scroll limit");
    lit(0x8C0A3BD4, -10.0f, "wall end line");
    lit(0x8C0A3BDC, 20.0f, "wall top line");
    square(0x8C0E1D0C, 1.0f);
    lit(0x8C0A3D94, -10.0f, "pillar end line");
    lit(0x8C0A3EE8, 2.0f, "pillar model above its polygons");
    // The two pairs are the x offsets of pillar polygons: kind 4 is expected at -3 and 3, kind 0
    // at -6 and 6.
    lit(0x8C0A3EEC, -3.0f);
    lit(0x8C0A3EF0, 3.0f);
    lit(0x8C0A3EF4, -6.0f);
    lit(0x8C0A3EF8, 6.0f);
    square(0x8C0E1D9C, 1.0f);
    square(0x8C0E1DBC, 1.0f);
  }
  // The x of each scenery entry of this frame.
  std::vector<float> solid_x() const {
    // An entry starts with its x, and the list order is kept, so comparing with {-4, 4} also
    // checks that the left half is entered first.
    std::vector<float> out;
    for (uint32_t i = 0; i < scenery_count(); ++i)
      out.push_back(f(game::enemies::kSceneryList + game::enemies::kSceneryEntrySize * i));
    return out;
  }
  // Recorded draws add up over the frames of a test, unlike the scenery list, so a model drawn in
  // two frames counts twice.
  size_t draws_of(uint32_t model) {
    size_t n = 0;
    for (const auto& c : calls(kModelDraw))
      n += c.words[1] == model;
    return n;
  }
  // Every gate is built from block slot 0, which the next call overwrites. Tests keep several
  // gates alive at once, so a gate must take its selector and offsets when it is created.
  uint32_t gate(uint8_t selector, float y, bool until = false) {
    const uint32_t b = block(0, 0.0f, y);
    guest::write_float(b + 24, -4.0f);
    guest::write_float(b + 28, 4.0f);
    guest::write8(b + 56, selector);
    until ? game::ch3GateUntil(b) : game::ch3Gate(b);
    return tasks(1).back();
  }
};

TEST_F(SceneryTest, GatesAreSolidAndDrawnByTheirSelector) {
  const uint32_t g = gate(0, 30.0f);
  frame();
  EXPECT_EQ(solid_x(), (std::vector<float>{-4.0f, 4.0f}));
  // Both halves at the block's y, moved on by the scroll step together.
  const float halves[6] = {-4.0f, 29.5f, 0.0f, 4.0f, 29.5f, 0.0f};
  // The task holds two x, y, z triples from offset 4, so the first half's y is at 8 and the
  // second's at 20. One frame takes y from 30 to 29.5.
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(f(g + 4 + 4 * i), halves[i]) << i;
  // The entries carry the y after the step, so a gate must move before it enters its halves.
  for (uint32_t i = 0; i < 2; ++i)
    EXPECT_EQ(f(game::enemies::kSceneryList + game::enemies::kSceneryEntrySize * i + 4), 29.5f) << i;
  EXPECT_TRUE(calls(kModelDraw).empty()) << "selector 0 is never drawn";

  frame(); // the first gate still stands
  gate(3, 30.0f);
  frame();
  EXPECT_EQ(solid_x().size(), 4u);
  EXPECT_EQ(draws_of(0x80012), 1u);

  gate(9, 30.0f);
  frame();
  EXPECT_EQ(solid_x().size(), 6u) << "a selector past the table is solid";
  // Both recorded draws belong to the selector 3 gate, one from this frame and one from the frame
  // before.
  EXPECT_EQ(calls(kModelDraw).size(), 2u) << "and undrawn";
  gate(5, 30.0f);
  frame();
  // The difference is zero when each draw recorded so far is of 0x80012, however many frames have
  // added to the total.
  EXPECT_EQ(calls(kModelDraw).size() - draws_of(0x80012), 0u) << "so is selector 5, the first past the table";
}

TEST_F(SceneryTest, AGateWithAScrollLimitEndsOnTheScrollAlone) {
  const uint32_t until = gate(1, 30.0f, true);
  const uint32_t plain = gate(1, 30.0f, false);
  guest::write_float(game::stage::kScrollPosition, 100.0f);
  frame();
  EXPECT_FALSE(ending(until)) << "at the limit it still moves";
  EXPECT_EQ(f(until + 8), 29.5f);
  guest::write_float(game::stage::kScrollPosition, 100.5f);
  frame();
  EXPECT_TRUE(ending(until));
  EXPECT_FALSE(ending(plain));
  EXPECT_EQ(solid_x().size(), 2u) << "the ending gate entered nothing";
  // The plain gate ends when its first half passes below the end line.
  guest::write_float(plain + 8, -10.25f);
  frame();
  EXPECT_TRUE(ending(plain));
  EXPECT_EQ(scenery_count(), 0u);
}

TEST_F(SceneryTest, AWallCollidesOnlyWhileItsTopEdgeIsAboveTheLine) {
  struct Case {
    float y;
    bool solid;
  };
  // The square's top edge is y + 1 after the step; the line is 20.
  for (const Case c : {Case{20.0f, true}, Case{19.5f, false}, Case{-9.5f, false}}) {
    SCOPED_TRACE(c.y);
    const uint32_t b = block(0, 0.0f, c.y);
    // Kind 2 uses the vertex list at 0x8C0E1D0C, the one SetUp fills with a square.
    guest::write8(b + 56, 2);
    game::ch3Wall(b);
    const uint32_t w = tasks(1).back();
    frame();
    EXPECT_EQ(scenery_count(), c.solid ? 1u : 0u);
    EXPECT_FALSE(ending(w));
    EXPECT_EQ(f(w + 4), c.y - 0.5f);
    // More steps take this wall out of the next case's count: the one from 20 has its top at 20
    // after the first of them, and so is no longer solid.
    frame();
    frame();
  }
  // It ends below its end line, or when the scroll passes its limit.
  const uint32_t b = block(0, 0.0f, 50.0f);
  guest::write8(b + 56, 2);
  game::ch3Wall(b);
  const uint32_t w = tasks(1).back();
  guest::write_float(game::stage::kScrollPosition, 100.5f);
  frame();
  EXPECT_TRUE(ending(w));
}

TEST_F(SceneryTest, AWallOfAnUnknownKindMovesAndEndsUnseen) {
  const uint32_t b = block(0, 0.0f, 50.0f);
  // Kinds run from 0 to 5, so 6 is the first without a vertex list. At this height a wall of a
  // known kind would be solid.
  guest::write8(b + 56, 6);
  game::ch3Wall(b);
  const uint32_t w = tasks(1).back();
  frame();
  EXPECT_EQ(scenery_count(), 0u);
  EXPECT_EQ(f(w + 4), 49.5f);
  guest::write_float(w + 4, -10.25f);
  frame();
  EXPECT_TRUE(ending(w));
}

TEST_F(SceneryTest, PillarKindsThreeAndFiveNeverCollide) {
  struct Case {
    uint8_t kind;
    uint32_t model;
    std::vector<float> solid;
  };
  const Case cases[] = {
      {0, 0x90000, {-6.0f, 6.0f}}, {3, 0x90006, {}}, {4, 0x90007, {-3.0f, 3.0f}}, {5, 0x90008, {}}, {7, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const uint32_t b = block(0, 0.0f, 30.0f);
    guest::write8(b + 56, c.kind);
    game::ch3PillarsCreate(b);
    const uint32_t p = tasks(1).back();
    // Draws from earlier cases are still recorded, so the count is taken before the frame and
    // compared with the count after it.
    const size_t drawn = calls(kModelDraw).size();
    frame();
    EXPECT_EQ(solid_x(), c.solid);
    EXPECT_EQ(calls(kModelDraw).size(), drawn + (c.model != 0 ? 1 : 0));
    // For kind 7 the last recorded draw belongs to an earlier case and says nothing about this
    // one.
    if (c.model != 0) {
      EXPECT_EQ(calls(kModelDraw).back().words[1], c.model);
    }
    // The step takes 30 to 29.5 and the model offset adds 2. This holds for each kind, including
    // those that enter no polygons.
    EXPECT_EQ(f(p + 12), 31.5f) << "the model stands above its polygons";
    // A group left running would enter its polygons in the next case's frame too, and kind 3
    // expects an empty list.
    game::taskEnd(p);
    frame();
  }
}

// A gate draws at its first half's y raised by the model's offset, a pillar
// group at its model's place, each set back by the camera's depth and laid
// flat; selector 4, the table's last entry, is drawn.
TEST_F(SceneryTest, GatesAndPillarsDrawWhereTheyStand) {
  using Matrix = std::array<float, 16>;
  const uint32_t scratch = kBlocks + 0xF00;
  // Copies the current matrix out through guest memory, so a saved result stays as it was when the
  // matrix stack changes later.
  const auto current = [&] {
    game::njGetMatrix(gptr<float>(scratch));
    Matrix m{};
    for (uint32_t i = 0; i < 16; ++i)
      m[i] = f(scratch + 4 * i);
    return m;
  };
  // Builds the expected matrix on top of the current one, and the push and pop leave the stack as
  // it was. The translation comes before the quarter turn (0x4000 of 0x10000), so the turn does
  // not swing the position round.
  const auto placed = [&](float x, float y, float z) {
    game::njPushMatrixEx();
    game::njTranslate(gptr<float>(0), x, y, z - game::player::planeDepth());
    game::njRotateX(gptr<float>(0), 0x4000);
    const Matrix m = current();
    game::njPopMatrixEx();
    return m;
  };
  std::vector<std::pair<uint32_t, Matrix>> drawn;
  // The matrix has to be read during the draw call, since it is no longer current once the frame
  // has finished.
  at(kModelDraw).answers([&](const CallArgs& a) {
    drawn.push_back({a.int_words[1], current()});
    return CallResult{};
  });
  const uint32_t g = gate(4, 30.0f);
  const uint32_t b = block(1, 5.0f, 40.0f, 7.0f);
  guest::write8(b + 56, 0);
  game::ch3PillarsCreate(b);
  const uint32_t p = tasks(1).back();
  frame();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, 0x80013u);
  EXPECT_EQ(drawn[0].second, placed(0.0f, f(g + 8) + 1.0f, 0.0f)) << "the gate";
  EXPECT_EQ(drawn[1].first, 0x90000u);
  EXPECT_EQ(drawn[1].second, placed(f(p + 8), f(p + 12), f(p + 16))) << "the pillars";
  // If x and y were equal, a draw that swapped them would still match the expected matrix.
  EXPECT_NE(f(p + 8), f(p + 12));
}

// Each wall kind collides by its own vertex list: kinds 0 to 5 by the lists
// at 0x8C0E1CAC, 0x8C0E1CDC, 0x8C0E1D0C, 0x8C0E1D2C, 0x8C0E1D4C, 0x8C0E1D74
// of 6, 6, 4, 4, 5 and 5 vertices.
TEST_F(SceneryTest, EachWallKindHasItsOwnVertexList) {
  const uint32_t lists[6] = {0x8C0E1CAC, 0x8C0E1CDC, 0x8C0E1D0C, 0x8C0E1D2C, 0x8C0E1D4C, 0x8C0E1D74};
  // The lists lie back to back at 8 bytes a vertex: 0x8C0E1CAC plus 6 * 8 is 0x8C0E1CDC. A count
  // too large by one would read into the next list.
  const uint16_t counts[6] = {6, 6, 4, 4, 5, 5};
  for (uint8_t kind = 0; kind < 6; ++kind) {
    const uint32_t b = block(0, 0.0f, 50.0f);
    guest::write8(b + 56, kind);
    game::ch3Wall(b);
    // No frame is run, so the polygon at offset 12 must be complete as soon as the creator
    // returns.
    const uint32_t polygon = tasks(1).back() + 12;
    EXPECT_EQ(guest::read32(polygon + game::enemies::kPolygonVertices), lists[kind]) << int(kind);
    EXPECT_EQ(guest::read16(polygon + game::enemies::kPolygonCount), counts[kind]) << int(kind);
    game::taskEnd(tasks(1).back());
  }
}

} // namespace
