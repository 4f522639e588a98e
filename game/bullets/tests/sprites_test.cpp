// The follow and burst effect sprites: what their creators write, the
// callbacks they choose, the follow update's end with its task, the draws.
#include <gtest/gtest.h>

#include "game/bullets/tests/fixture.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"

namespace {

using namespace bullettest;
using namespace game::bullets;
using Word = raw_word<unsigned int, float>;

// Runs the real effect code and reads back the records it leaves in guest memory. A creator fills
// a record and chooses a draw callback, running task list 4 steps the effect, and the draw
// functions are called directly with their sprite calls recorded. Effect addresses point at a
// task's data, so the callbacks and countdown are read from the header 24 bytes below. Seeding the
// random generator again between calls shows how many numbers a creator consumed.
class EffectSprites : public BulletTest {
protected:
  void SetUp() override {
    BulletTest::SetUp();
    // effectBurst is itself under test here. Left among the recorded callees, it would write no
    // record to inspect.
    callees->drop(kEffectBurst);
  }
  uint32_t draw_of(uint32_t E) { return guest::read32(E - 24 + game::core::kTaskDraw); }
};

TEST_F(EffectSprites, TheCreatorsWriteTheRecordAndChooseTheDraw) {
  const uint32_t p = point(1.0f, 2.0f, 3.0f), v = point(0.5f, 0.25f, 0.0f);
  // The first seed reveals the number that comes next; the second rewinds the generator so that
  // effectBurst draws that same number for its angle.
  game::randomSeed(7);
  const uint32_t r = game::randomNext();
  game::randomSeed(7);
  const uint32_t B = game::effectBurst(0xC7, gptr<Word>(p), gptr<Word>(v), 4.0f, 6.0f);
  ASSERT_NE(B, 0u);
  EXPECT_EQ(guest::read32(B - 24 + game::core::kTaskUpdate), entry::kBurstUpdate);
  EXPECT_EQ(draw_of(B), entry::kEffectSpriteDrawDepth);
  EXPECT_EQ(guest::read32(B + kEffectMode), 0x21C70002u) << "a burst keeps flag bit 6";
  EXPECT_EQ(f(B + kEffectPosition + 4), 2.0f);
  EXPECT_EQ(f(B + kEffectVelocity), 0.5f);
  EXPECT_EQ(f(B + kEffectScale), 4.0f);
  EXPECT_EQ(f(B + kEffectScale + 4), 4.0f);
  EXPECT_EQ(f(B + kEffectDepth), 6.0f);
  EXPECT_EQ(guest::read32(B + kEffectAngle), r);
  EXPECT_EQ(guest::read8(B + kEffectFade), 255);
  EXPECT_EQ(guest::read32(B + kEffectFollowed), 0u);
  const auto& start = callees->calls(kAnimStart).back();
  EXPECT_EQ(start.args.int_words[0], B);
  EXPECT_EQ(start.args.int_words[1], 0x8C0D187Cu);

  // The two top flag bits choose the draw: 0xC4 has both and gets the plain one, 0x84 has only bit
  // 7 and gets the depth one, 0x07 has neither.
  for (const auto& [flags, draw] : {std::pair<uint32_t, uint32_t>{0xC4, entry::kEffectSpriteDrawPlain},
                                    {0x84, entry::kEffectSpriteDrawDepth},
                                    {0x07, entry::kEffectSpriteDraw}}) {
    const uint32_t sp = guest::sp;
    const uint32_t F = game::effectFollowScaled(flags, gptr<int>(0), gptr<Word>(p), 2.0f, 1.0f);
    EXPECT_EQ(guest::sp, sp);
    EXPECT_EQ(draw_of(F), draw) << flags;
    // The mask 0x3F drops both top bits and 0x2180 puts bit 7 back, so 0xC4 and 0x84 both give
    // 0x21840002, while 0x07 gives 0x21870002.
    EXPECT_EQ(guest::read32(F + kEffectMode), ((0x2180u | (flags & 0x3F)) << 16) | 2u) << "never flag bit 6";
    EXPECT_EQ(f(F + kEffectScale + 4), 2.0f);
    EXPECT_EQ(guest::read32(F + kEffectFollowedPosition), 0u);
  }
}

TEST_F(EffectSprites, WithNoTaskTheBurstDrawsNoRandomNumberAndTheFollowOne) {
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  const uint32_t p = point(0, 0, 0);
  game::randomSeed(3);
  EXPECT_EQ(game::effectBurst(4, gptr<Word>(p), gptr<Word>(p), 1.0f, 1.0f), 0u);
  // A failed burst leaves the generator untouched, so this must be the first number after the
  // seed. The failed follow effect has already used one, which makes the later read the second
  // number.
  const uint32_t first = game::randomNext();
  game::randomSeed(3);
  EXPECT_EQ(game::effectFollowScaled(4, gptr<int>(0), gptr<Word>(p), 1.0f, 1.0f), 0u);
  const uint32_t second = game::randomNext();
  game::randomSeed(3);
  game::randomNext();
  EXPECT_EQ(second, game::randomNext());
  game::randomSeed(3);
  EXPECT_EQ(first, game::randomNext());
  EXPECT_EQ(live(), 0u);
}

TEST_F(EffectSprites, AFollowEffectTracksItsTaskAndEndsWithIt) {
  literal(0x8C08137C, 2.0f);
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed earlier in the frame" : "ending");
    // Each pass starts from empty lists, so the ended tasks of the first pass cannot run in the
    // second.
    game::taskInitLists();
    const uint32_t T = game::taskCreate(0, 0, 32, 3);
    put3(T + 8, 5.0f, 6.0f, 7.0f);
    const uint32_t F = game::effectFollowScaled(4, gptr<int>(T), gptr<Word>(T + 8), 1.0f, 0.0f);
    // The followed task is on list 3 and the effect on list 4. Running list 4 alone moves the
    // effect and leaves the followed task as the test set it.
    game::taskRunList(4);
    EXPECT_EQ(f(F + kEffectPosition + 8), 7.0f);
    EXPECT_EQ(f(F + kEffectScale), 2.0f);
    put3(T + 8, 8.0f, 9.0f, 10.0f);
    game::taskRunList(4);
    EXPECT_EQ(f(F + kEffectPosition), 8.0f);
    const size_t steps = callees->calls(kAnimStep).size();
    game::taskEnd(T);
    // Running list 3 first takes the ended task away before the effect looks at it, and the header
    // byte is then cleared. The effect still has to end on its next run.
    if (removed) {
      game::taskRunList(3); // removes it: its header is freed memory now
      guest::write8(T - 23, 0);
    }
    game::taskRunList(4);
    EXPECT_NE(guest::read8(F - 24 + game::core::kTaskCountdown), 0);
    EXPECT_EQ(callees->calls(kAnimStep).size(), steps) << "no step on the ending frame";
  }
}

TEST_F(EffectSprites, TheDrawsSetTheAlphaAndPlaceTheSprite) {
  const uint32_t p = point(1.0f, 2.0f, 30.0f);
  const uint32_t E = game::effectBurst(4, gptr<Word>(p), gptr<Word>(p), 1.0f, 0.75f);
  guest::write8(E + kEffectFade, 127);
  guest::write32(E + kEffectAnimation + 4, 0x10A00);
  game::effectSpriteDraw(gptr<game::EffectSprite>(E));
  EXPECT_EQ(guest::read8(game::draw::kSpriteAlpha), 127);
  const auto& o = callees->calls(kSpriteAtMatrixOffset).back();
  EXPECT_EQ(as_float(o.args.float_words[0]), 0.75f);
  EXPECT_EQ(o.args.int_words[0], guest::read32(E + kEffectMode));
  EXPECT_EQ(o.args.int_words[1], 0x10A00u);
  // The scale goes by address, not by value: the sprite call gets a pointer into the effect's own
  // record.
  EXPECT_EQ(o.args.int_words[2], E + kEffectScale);
  game::effectSpriteDrawDepth(gptr<game::EffectSprite>(E));
  EXPECT_EQ(as_float(callees->calls(kSpriteAtMatrixDepth).back().args.float_words[0]), 0.75f);
  game::effectSpriteDrawPlain(gptr<game::EffectSprite>(E));
  EXPECT_EQ(callees->calls(kSpriteAtMatrix).back().args.int_words[1], 0x10A00u);
}

} // namespace
