// The differential tester runs twins of the shape step, the columns' update,
// the picture fade's update and the warper's move, built for the SH-4 at the
// functions' guest addresses, from the same snapshot as the carried code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/twins.h"

namespace testkit::blobs {
// Machine code of the four twins. A test hands one of these to expect_match, or loads it first
// when it needs a literal that lies among the code's bytes.
extern const Blob sh4_shape_step, sh4_column_update, sh4_fade_update, sh4_warper_move;
}

namespace ch5test {
namespace {

// Guest address of the scratch record that three of the tests fill by hand; the fade test works on
// a real task instead.
constexpr uint32_t kData = 0x8C360000;

// Keeps comparison switched on for the length of a test. The base fixture is set up before it
// starts and torn down after it stops, so fixture work is not compared.
class Differential : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    Ch5Test::TearDown();
  }
  // Every call of the function is compared, from a fresh tester each time.
  void expect_match(const std::function<void()>& call, const testkit::Blob& code) {
    EXPECT_TRUE(testkit::twins_match({&code}, call));
  }
};

// The function finds its motion through a table of pointers indexed by shape, so shape 2 reads the
// entry at 8 and shape 1 the entry at 4. The counts 30 and 2 put frame plus step on and just past
// the last frame: 28 + 1 = 29, 28.5 + 1 = 29.5, 0 + 1 = 1 and 1 + 0.5 = 1.5.
TEST_F(Differential, ShapeStepMatches) {
  image->u32(0x8C107678 + 8, kData + 0x40, "shape motion 2");
  image->u32(0x8C107678 + 4, kData + 0x80, "shape motion 1");
  guest::write32(kData + 0x40 + 4, 30);
  guest::write32(kData + 0x80 + 4, 2);
  struct Case {
    float frame, step;
    uint8_t loop;
    int shape;
  };
  for (const Case c : {Case{0.0f, 1.0f, 0, 2}, Case{28.0f, 1.0f, 0, 2}, Case{28.5f, 1.0f, 1, 2},
                       Case{10.0f, 0.25f, 3, 2}, Case{0.0f, 1.0f, 0, 1}, Case{1.0f, 0.5f, 1, 1}}) {
    // Written again for every case, since the function gets the frame by address and may leave
    // another value there.
    guest::write_float(kData, c.frame);
    expect_match([&] { game::ch5BossShapeStep(c.step, c.loop, c.shape, kData); }, testkit::blobs::sh4_shape_step);
  }
}

TEST_F(Differential, ColumnUpdateMatches) {
  // The limit's literal lies inside the twin's code: both read its bytes.
  testkit::blobs::sh4_column_update.load();
  const float limit = guest::read_float(0x8C0C5A54);
  // The scroll cases sit one below, at and one above the limit. With a NaN or infinite limit they
  // would no longer fall on different sides of it.
  ASSERT_TRUE(std::isfinite(limit) && std::fabs(limit) < 1e30f);
  struct Case {
    uint8_t state, down;
    int32_t spin;
    uint32_t frames;
    float scroll;
  };
  // State 1 is tried on both sides of the scroll limit, state 2 with spins around 127 and 128 in
  // both directions and with a frame count, 9, that is no multiple of 8. State 7 stands for a
  // value outside 0 to 2.
  for (const Case c : {Case{0, 1, 5, 0, 0.0f}, Case{1, 0, 0, 0, -1.0f}, Case{1, 0, 0, 0, 1.0f},
                       Case{2, 0, 127, 8, 0.0f}, Case{2, 0, 128, 16, 0.0f}, Case{2, 1, -127, 24, 0.0f},
                       Case{2, 1, -128, 32, 0.0f}, Case{2, 0, 3, 9, 0.0f}, Case{7, 0, 3, 0, 0.0f}}) {
    guest::write8(kData, c.state);
    guest::write8(kData + 1, c.down);
    guest::write32(kData + 4, 0x1234);
    guest::write32(kData + 8, static_cast<uint32_t>(c.spin));
    guest::write32(game::core::kPlayFrameCount, c.frames);
    guest::write_float(game::stage::kScrollPosition, limit + c.scroll);
    expect_match([&] { game::ch5ColumnUpdate(kData); }, testkit::blobs::sh4_column_update);
  }
}

TEST_F(Differential, FadeUpdateMatches) {
  struct Case {
    uint8_t state, level;
    uint16_t hold, delay;
  };
  // Levels 240 and 255 try the upper end of the byte in state 1, and 30 and 15 the lower end in
  // state 3. State 2 runs with a hold of 1 and of 0, and state 9 lies outside the others.
  for (const Case c : {Case{0, 0, 5, 0}, Case{0, 0, 5, 3}, Case{1, 240, 5, 0}, Case{1, 255, 5, 0}, Case{2, 255, 1, 0},
                       Case{2, 255, 0, 0}, Case{3, 30, 0, 0}, Case{3, 15, 0, 0}, Case{9, 15, 0, 0}}) {
    game::screenSpriteFade(0.0f, 0x24000000, 0x50000, c.hold, c.delay);
    // The fade is a task of its own, found by its update's address. Its state and level are then
    // overwritten, so that one call starts in the middle of a fade without running up to it.
    const uint32_t fade = with_update(0, 0x8C0C50C8).back();
    guest::write8(fade, c.state);
    guest::write8(fade + 1, c.level);
    expect_match([&] { game::screenSpriteFadeUpdate(fade); }, testkit::blobs::sh4_fade_update);
    game::taskEnd(fade);
  }
}

TEST_F(Differential, WarperMoveMatches) {
  // The speed literals lie inside the twin's code: both read its bytes.
  testkit::blobs::sh4_warper_move.load();
  const float limit = guest::read_float(0x8C0B7E3C);
  ASSERT_TRUE(std::isfinite(limit) && std::fabs(limit) < 1e30f);
  // The aim function is doubled twice, for direct calls and for calls dispatched by guest address.
  // Both give 0x2400, so the two sides cannot differ through the aim.
  direct_double(fn::kAimAtPlayer).returns(0x2400);
  testkit::DispatchDouble aim(fn::kAimAtPlayer);
  aim.returns(0x2400);
  struct Case {
    uint8_t state, out;
    uint16_t timer;
    float speed;
  };
  for (const Case c :
       {Case{0, 0, 5, 0.0f}, Case{0, 0, 32, 0.0f}, Case{1, 0, 10, 0.0f}, Case{1, 0, 32, 0.0f}, Case{2, 0, 0, -1.0f},
        Case{2, 0, 0, 1.0f}, Case{3, 0, 0, 4.0f}, Case{3, 1, 0, 4.0f}, Case{9, 0, 0, 4.0f}}) {
    for (uint32_t i = 0; i < 0x100; i += 4)
      guest::write32(kData + i, 0);
    // The word at 120 points to the warper's extra data, laid directly behind it: timer at 124,
    // angle at 128, speed at 132.
    guest::write32(kData + 120, kData + 124);
    guest::write8(kData, c.out);
    guest::write8(kData + 104, c.state);
    guest::write16(kData + 124, c.timer);
    guest::write32(kData + 128, 0x2400);
    // In state 2 the speed is relative to the limit, giving limit - 1 and limit + 1; in the other
    // states it is the speed itself.
    guest::write_float(kData + 132, c.state == 2 ? limit + c.speed : c.speed);
    guest::write_float(kData + 4, 3.0f);
    guest::write_float(kData + 8, -2.0f);
    guest::write_float(kData + 16, 0.5f);
    guest::write_float(kData + 20, 0.25f);
    // 0x24 includes bit 4, the flag that a warper carries while it warps in and loses at the end
    // of that.
    guest::write16(kData + 40, 0x24);
    expect_match([&] { game::ch5WarperMove(kData); }, testkit::blobs::sh4_warper_move);
  }
}

} // namespace
} // namespace ch5test
