// The ship side effect: its record by side and chapter, the charge with its
// sound, narrowing spread and two particle calls, the fade-ins, the release
// with its vibration, the quads' opening, hold, closing and end, the end with
// the followed task, and the draw.
#include <gtest/gtest.h>

#include "game/bullets/effects.h"
#include "game/bullets/tests/effects_fixture.h"
#include "game/core/callees.h"
#include "game/player/callees.h"
#include "sdk/shinobi/globals.h"
#include "testkit/callees.h"

namespace {

using namespace effectstest;
using Word = raw_word<unsigned int, float>;

// Guest addresses of callees that the fixture replaces with doubles, so that a test can count the
// calls and read their argument words.
constexpr uint32_t kSoundPlay = game::core::callee::kSoundPlay, kVibrationStart = game::player::callee::kVibrationStart,
                   kChargePlayer = 0x8C082918;
constexpr uint32_t kSpriteAtMatrixDepth = game::player::callee::kSpriteAtMatrixDepth,
                   kSpriteDraw3D = testkit::callee::kSpriteDraw3D, kPointOffScreen = 0x8C06D63C;
constexpr uint32_t kMathAtan2 = testkit::callee::kMathAtan2;
constexpr uint32_t kShip = 0x8C310800, kRecord = 0x8C310900;

// Runs the effect on a record that the tests read and write by byte offset: E + 34 is the timer, E
// + 39 the phase, E + 42 and E + 43 the opacities of the first and second sprite, E + 44 the third
// sprite's size, E + 20 and E + 24 the quads' scales and E + 41 their opacity. A test reaches a
// late stage by writing the timer or the phase instead of running the updates before it.
class ShipSideTest : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    // These values are exact in binary, so the sums and products in the expectations come out
    // exact and EXPECT_EQ can compare floats. The update counts in the tests follow from them too:
    // another scale step or bound for the quads would change how many updates the opening takes.
    const std::pair<uint32_t, float> words[] = {// creation
                                                {0x8C083578, 5.0f},
                                                {0x8C08357C, 6.0f},
                                                {0x8C083580, 7.0f},
                                                {0x8C083584, -8.0f},
                                                {0x8C083588, 9.0f},
                                                {0x8C08358C, -5.0f},
                                                {0x8C083590, 3.0f},
                                                {0x8C083594, 0.5f},
                                                {0x8C083598, 0.125f},
                                                // the charge
                                                {0x8C082FD8, 1.0f},
                                                {0x8C082FDC, 0.25f},
                                                {0x8C082FE0, 8.0f},
                                                {0x8C082FE4, 2.0f},
                                                {0x8C082FE8, 1.0f},
                                                {0x8C082FEC, 0.5f},
                                                {0x8C082FF0, 0.0625f},
                                                {0x8C0831D0, 2.0f},
                                                {0x8C0831D8, 1.0f},
                                                {0x8C0831DC, 0.5f},
                                                {0x8C0831E0, 1.0f},
                                                {0x8C0831E4, 0.25f},
                                                {0x8C0831E8, 1.0f},
                                                {0x8C0831EC, 0.25f},
                                                // the quads
                                                {0x8C0832D8, 1.0f},
                                                {0x8C0832DC, 1.0f},
                                                {0x8C0832E0, 4.0f},
                                                {0x8C0832E4, 0.5f},
                                                {0x8C08336C, 0.5f},
                                                {0x8C083370, 0.25f},
                                                {0x8C083374, 0.5f},
                                                {0x8C083378, 0.5f},
                                                // the draw
                                                {0x8C082A48, 2.0f},
                                                {0x8C082A5C, 0.5f},
                                                {0x8C082A64, 0.75f},
                                                {0x8C082B08, 1.5f},
                                                {0x8C082B18, 320.0f},
                                                {0x8C082B20, 240.0f},
                                                {0x8C082B64, 2.0f},
                                                {0x8C082B28, 4.0f},
                                                {0x8C082B70, 4096.0f},
                                                {0x8C082BA8, 2048.0f},
                                                {0x8C082BF8, 0.5f},
                                                {0x8C082BF4, 0.25f},
                                                {0x8C082C8C, 0.5f},
                                                {0x8C082C90, 1.0f},
                                                {0x8C082CA0, 0.875f},
                                                {0x8C082D3C, 2.5f},
                                                {0x8C082D50, 3.0f},
                                                {0x8C082D54, 4.0f},
                                                {0x8C082D5C, 0.625f},
                                                {0x8C082E38, 5.0f},
                                                {0x8C082E3C, 6.0f},
                                                {0x8C082E4C, 0.5f},
                                                {0x8C082E50, 1.0f},
                                                {0x8C0D18AC, 1.0f},
                                                {0x8C0D18B0, 2.0f},
                                                {0x8C0D18B4, 3.0f}};
    for (const auto& [a, v] : words)
      image->f32(a, v, "side effect word");
    // A unit matrix for the ship (elements 0, 5, 10 and 15 are 1), so the translation that the
    // draw leaves in the effect's own matrix is the bare offset.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write_float(kShip + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    // Two player records that differ in byte 6, the polarity. E + 40 picks the record, so the draw
    // test switches polarity by writing that one byte of the effect.
    guest::write32(game::player::kPlayers, kRecord);
    guest::write32(game::player::kPlayers + 4, kRecord + 0x100);
    guest::write8(kRecord + 6, 0);
    guest::write8(kRecord + 0x100 + 6, 1);
    // Scene 6 is chapter 1 here; tests write 7 to 10 to reach the later chapters.
    guest::write8(game::core::kSceneId, 6);
    guest::write8(game::core::kVerticalScreen, 0);
    sound.direct().returns(0);
    // Copies the five pattern bytes while the call runs, so the check does not depend on memory
    // that may be reused once the caller returns.
    vibration.direct().answers([this](const CallArgs& a) {
      pattern.clear();
      for (uint32_t i = 0; i < 5; ++i)
        pattern.push_back(guest::read8(a.int_words[1] + i));
      return CallResult{};
    });
    charge.direct().returns(0);
    // The sprite opacity is one shared global that changes between sprites, so it is sampled at
    // each call; read after the draw, it would show the last value alone.
    depth_sprites.direct().answers([this](const CallArgs&) {
      depth_alpha.push_back(guest::read8(game::draw::kSpriteAlpha));
      return CallResult{};
    });
    quads.direct().answers([this](const CallArgs&) {
      quad_alpha.push_back(guest::read8(game::draw::kSpriteAlpha));
      return CallResult{};
    });
    // Answers by writing x and y through the second integer word. The default 330, 236 against the
    // centre 320, 240 gives dx 10 and dy -4.
    screen.direct().answers([this](const CallArgs& a) {
      guest::write_float(a.int_words[1], screen_x);
      guest::write_float(a.int_words[1] + 4, screen_y);
      return CallResult{};
    });
    // A fixed result leaves the turn to depend on its scale: 0.25 x 2048 is 512 and 0.25 x 4096 is
    // 1024.
    atan.direct().answers([](const CallArgs&) {
      CallResult r{};
      r.float_word = std::bit_cast<uint32_t>(0.25f);
      return r;
    });
    followed = game::taskCreate(0, 0, 16, 0);
  }
  // A hold of 0 lets phase 4 end at its first update; a test that has to stay in it passes a long
  // one.
  uint32_t create(uint8_t flags, uint16_t hold = 0) {
    return game::shipSideEffectCreate(Word(followed), Word(kShip), flags, hold, 0.125f);
  }
  void update(uint32_t E) { game::shipSideEffectUpdate(gptr<int32_t>(E)); }

  testkit::DispatchDouble sound{kSoundPlay}, vibration{kVibrationStart}, charge{kChargePlayer};
  testkit::DispatchDouble depth_sprites{kSpriteAtMatrixDepth}, quads{kSpriteDraw3D}, screen{kPointOffScreen};
  testkit::DispatchDouble atan{kMathAtan2};
  std::vector<uint8_t> pattern, quad_alpha, depth_alpha;
  float screen_x = 330.0f, screen_y = 236.0f;
  uint32_t followed = 0;
};

// Bit 0 of the flags gives the side and bit 7 the player. In scene 10 side 0 moves from x -5, z 7
// to x -8, z 9, while side 1 keeps x 5, z 7, so the chapter matters to one side.
TEST_F(ShipSideTest, RecordBySideAndChapter) {
  const struct {
    uint8_t flags, scene;
    float x, z;
    uint8_t side, player;
  } cases[] = {{0x00, 6, -5.0f, 7.0f, 0, 0},
               {0x81, 10, 5.0f, 7.0f, 1, 1},
               {0x80, 10, -8.0f, 9.0f, 0, 1},
               {0x01, 7, 5.0f, 7.0f, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    guest::write8(game::core::kSceneId, c.scene);
    const uint32_t E = game::shipSideEffectCreate(Word(followed), Word(kShip), c.flags, 30, 0.375f);
    ASSERT_NE(E, 0u);
    // The task header starts 24 bytes before the block, so this is its second word. The byte that
    // other tests poll to see the task ending, E - 23, lies in the same header.
    EXPECT_EQ(guest::read32(E - 24 + 4), 0x8C082E90u);
    EXPECT_EQ(game::core::taskLinked(E), 2);
    EXPECT_EQ(guest::read32(E + 0), followed);
    EXPECT_EQ(guest::read32(E + 4), kShip);
    EXPECT_EQ(guest::read_float(E + 8), c.x);
    EXPECT_EQ(guest::read_float(E + 12), 6.0f);
    EXPECT_EQ(guest::read_float(E + 16), c.z);
    EXPECT_EQ(guest::read8(E + 38), c.side);
    EXPECT_EQ(guest::read8(E + 40), c.player);
    EXPECT_EQ(guest::read_float(E + 20), 3.0f);
    EXPECT_EQ(guest::read_float(E + 24), 0.5f);
    EXPECT_EQ(guest::read32(E + 28), 0x1050Cu);
    EXPECT_EQ(guest::read16(E + 36), 30);
    EXPECT_EQ(guest::read8(E + 41), 127);
    EXPECT_EQ(guest::read_float(E + 48), 1.0f);
    EXPECT_EQ(guest::read_float(E + 52), 3.0f);
    EXPECT_EQ(guest::read_float(E + 128), 0.125f);
    EXPECT_EQ(guest::read_float(E + 136), 0.125f);
    EXPECT_EQ(guest::read_float(E + 152), 0.375f);
    for (const uint32_t at : {32u, 33u, 39u, 42u, 43u})
      EXPECT_EQ(guest::read8(E + at), 0) << at;
    for (const uint32_t at : {44u, 56u, 124u, 132u, 140u, 144u})
      EXPECT_EQ(guest::read32(E + at), 0u) << at;
  }
  // With the first allocation failing, creation has to return 0 and leave guest memory untouched.
  // The write set starts after the successful creations, so it sees this call alone.
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  const testkit::WriteSet writes;
  EXPECT_EQ(create(0), 0u);
  EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
}

TEST_F(ShipSideTest, ChargesWithItsSoundAndParticlesFromTimer121) {
  for (const uint8_t side : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(side));
    // Each side starts from empty task lists and a new followed task, but the doubles keep their
    // calls, so counts are taken as differences.
    game::taskInitLists();
    followed = game::taskCreate(0, 0, 16, 0);
    const size_t sounds = sound.calls().size(), calls = charge.calls().size();
    const uint32_t E = create(side);
    // The timer starts at 0, so these updates see 0 to 120. Those from 61 to 120 add 1 each to the
    // first opacity, which makes 60.
    for (int i = 0; i < 121; ++i)
      update(E);
    EXPECT_EQ(charge.calls().size(), calls);
    EXPECT_EQ(guest::read8(E + 42), 60) << "the first sprite fades in from timer 61";
    EXPECT_EQ(guest::read8(E + 43), 0);
    update(E); // timer 121
    ASSERT_EQ(charge.calls().size(), calls + 1);
    const auto& c = charge.calls().back().args;
    EXPECT_EQ(c.int_words[0], 0u);
    EXPECT_EQ(c.int_words[1], E);
    EXPECT_EQ(c.int_words[2], E + 32);
    EXPECT_EQ(c.int_words[3], E + 60);
    EXPECT_EQ(guest::read8(E + 43), 4);
    EXPECT_EQ(guest::read_float(E + 140), 0.25f);
    EXPECT_EQ(guest::read_float(E + 124), 2.0f);
    EXPECT_EQ(guest::read_float(E + 56), 0.5f);
    EXPECT_EQ(as_float(c.float_words[0]), 0.5f * 2.0f + 2.0f);
    EXPECT_EQ(as_float(c.float_words[1]), 0.125f + 0.0625f);
    EXPECT_EQ(as_float(c.float_words[2]), 0.25f);
    for (int i = 0; i < 59; ++i) // timers 122-180
      update(E);
    EXPECT_EQ(charge.calls().size(), calls + 60);
    EXPECT_EQ(sound.calls().size() - sounds, side == 0 ? 1u : 0u) << "sound 22 on side 0 only";
    if (side == 0) {
      EXPECT_EQ(sound.calls().back().args.int_words[1], 22u);
    }
    // The value goes 0.25 at timer 121, then 0.5, 0.75 and 1.0, where it is no longer below the
    // bound and stays.
    EXPECT_EQ(guest::read_float(E + 140), 1.0f) << "rose while below its bound, no clamp";
    update(E); // timer 181: the second call with spokes 0
    // The 60 calls so far plus two from this update. back() is therefore the second of the pair,
    // which has its own size, speed and growth constants.
    ASSERT_EQ(charge.calls().size(), calls + 62);
    const auto& d = charge.calls().back().args;
    EXPECT_EQ(d.stack_words[0], 0u);
    EXPECT_EQ(d.stack_words[1], 0u);
    EXPECT_EQ(as_float(d.float_words[0]), 0.5f * 2.0f + 1.0f);
    EXPECT_EQ(as_float(d.float_words[1]), 0.125f + 0.25f);
    EXPECT_EQ(as_float(d.float_words[2]), 0.5f);
  }
}

// Writes the timer directly to test both sides of the limits 160 and 200. The two stack words show
// the top and bottom of the random range: 0x3FFF and -0x4000 below 160, 0x1FFF and -0x2000 up to
// 199, 0x0FFF and -0x1000 at 200.
TEST_F(ShipSideTest, TheSpreadNarrowsWithTheTimer) {
  const uint32_t E = create(0);
  const struct {
    uint16_t timer;
    int32_t r1, r2;
  } cases[] = {{121, 0x7FFF - 0x4000, -0x4000},
               {159, 0x7FFF - 0x4000, -0x4000},
               {160, 0x1FFF, -0x2000},
               {199, 0x1FFF, -0x2000},
               {200, 0x0FFF, -0x1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    guest::write16(E + 34, c.timer);
    next_random = 0xFFFF;
    const size_t calls = charge.calls().size();
    update(E);
    ASSERT_GE(charge.calls().size(), calls + 1);
    // Indexed by the count before the update: from timer 181 an update makes a second call with
    // zero stack words, and back() would read that one at 199 and 200.
    const auto& a = charge.calls()[calls].args;
    EXPECT_EQ(static_cast<int32_t>(a.stack_words[0]), c.r1);
    EXPECT_EQ(static_cast<int32_t>(a.stack_words[1]), c.r2);
  }
}

// The step is 5 in scene 8, 2 in scene 9 and 4 in scenes 6 and 7. The high starting values end one
// short of 255 or exactly on it: 250 + 5, 253 + 2 and 251 + 4 must give 255 without wrapping the
// byte.
TEST_F(ShipSideTest, SecondOpacityStepsByChapter) {
  const uint32_t E = create(0);
  const struct {
    uint8_t scene, before, after;
  } cases[] = {{8, 249, 254}, {8, 250, 255}, {9, 252, 254}, {9, 253, 255}, {6, 250, 254}, {6, 251, 255}, {7, 0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scene));
    guest::write8(game::core::kSceneId, c.scene);
    // Phase, timer and opacity are set again for each case because the update changes them. The
    // third size is left to grow and is compared with its own earlier value.
    guest::write8(E + 39, 1);
    guest::write16(E + 34, 121);
    guest::write8(E + 43, c.before);
    const float third = guest::read_float(E + 44);
    update(E);
    EXPECT_EQ(guest::read8(E + 43), c.after);
    EXPECT_EQ(guest::read_float(E + 44), third + 0.25f) << "the third sprite grows in phase 1";
  }
}

TEST_F(ShipSideTest, ReleaseOpensHoldsClosesAndEnds) {
  for (const uint8_t side : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(side));
    const size_t vibrations = vibration.calls().size();
    // Bit 7 selects player 1, which the vibration call then receives as its first argument.
    const uint32_t E = create(static_cast<uint8_t>(0x80 | side));
    guest::write8(E + 42, 90);
    guest::write8(E + 43, 80);
    // Phase 2 is the release. The same update goes on to the quads' first step, so phase 3 is
    // first seen with the scales already moved: x from 3 to 2, y from 0.5 to 1.5.
    guest::write8(E + 39, 2);
    const testkit::StackCanary canary;
    update(E); // release, and the quads' first step
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(guest::read8(E + 39), 3);
    EXPECT_EQ(guest::read8(E + 42), 0);
    EXPECT_EQ(guest::read8(E + 43), 0);
    EXPECT_EQ(guest::read_float(E + 48), 0.0f);
    EXPECT_EQ(guest::read_float(E + 52), 0.0f);
    EXPECT_EQ(guest::read_float(E + 44), 0.5f);
    EXPECT_EQ(guest::read_float(E + 20), 2.0f);
    EXPECT_EQ(guest::read_float(E + 24), 1.5f);
    ASSERT_EQ(vibration.calls().size() - vibrations, side == 0 ? 1u : 0u);
    if (side == 0) {
      const auto& v = vibration.calls().back().args;
      EXPECT_EQ(v.int_words[0], 1u);
      EXPECT_EQ(v.int_words[2], 17u);
      EXPECT_EQ(pattern, (std::vector<uint8_t>{1, 0x81, 7, 29, 10}));
    }
    update(E);
    // From 2 the x scale steps to 1 and then to 0, which is below 1, so this update settles the
    // scales at 1 and 4. A timer of 1 afterwards means that it was set to 0 and still counted in
    // the same update.
    update(E); // the x scale falls below its bound: phase 4, timer from 0
    EXPECT_EQ(guest::read8(E + 39), 4);
    EXPECT_EQ(guest::read_float(E + 20), 1.0f);
    EXPECT_EQ(guest::read_float(E + 24), 4.0f);
    EXPECT_EQ(guest::read16(E + 34), 1);
    EXPECT_EQ(guest::read_float(E + 44), 0.125f) << "shrunk to the lowest size";
    update(E); // a hold of 0 ends at the first phase-4 update
    EXPECT_EQ(guest::read8(E + 39), 5);
    update(E);
    EXPECT_EQ(guest::read_float(E + 44), 0.0f) << "below the bound: gone";
    EXPECT_EQ(guest::read_float(E + 20), 0.75f);
    update(E);
    // Taken once the closing steps are over. From here the updates lower the opacity, and an
    // unchanged timer and counter show that the rest is skipped.
    const uint16_t timer = guest::read16(E + 34);
    const uint8_t counter = guest::read8(E + 33);
    int fades = 0;
    // The limit of 100 keeps a failing test from looping for ever. 127 - 31 x 4 is 3; the 32nd
    // update cannot take off another 4, so it ends the task and leaves the 3.
    while (guest::read8(E - 23) == 0 && fades < 100) {
      update(E);
      ++fades;
    }
    EXPECT_EQ(fades, 32) << "31 fades of 4 from 127, then the end";
    EXPECT_EQ(guest::read8(E + 41), 3);
    EXPECT_EQ(guest::read16(E + 34), timer) << "the fading updates skip the closing steps";
    EXPECT_EQ(guest::read8(E + 33), counter);
  }
}

TEST_F(ShipSideTest, TheQuadsAnimateTwoUpdatesAFrame) {
  const uint32_t E = create(0, 1000);
  // Phase 4 with a hold of 1000 lasts through all nine updates. The picture is 0x1050C plus half
  // the update count, modulo 4: update 1 gives 0x1050C, 2 and 3 give 0x1050D, and 8 wraps round to
  // 0x1050C.
  guest::write8(E + 39, 4);
  std::vector<uint32_t> ids;
  for (int i = 0; i < 9; ++i) {
    update(E);
    ids.push_back(guest::read32(E + 28));
  }
  EXPECT_EQ(ids,
            (std::vector<uint32_t>{0x1050C, 0x1050D, 0x1050D, 0x1050E, 0x1050E, 0x1050F, 0x1050F, 0x1050C, 0x1050C}));
}

// The effect has to look at the followed task before it counts: the timer must not move in the
// update that ends it.
TEST_F(ShipSideTest, EndsWithTheFollowedTaskEndingOrRemoved) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed);
    game::taskInitLists();
    followed = game::taskCreate(0, 0, 16, 0);
    const uint32_t E = create(0);
    update(E);
    EXPECT_EQ(guest::read8(E - 23), 0);
    game::taskEnd(followed);
    if (removed) {
      game::taskRunList(0);
      // Running list 0 removes the ended task, and this 0 clears the mark that an ending task
      // carries. The effect must then notice the loss by something other than that byte.
      guest::write8(followed - 23, 0); // the freed block reused
    }
    const uint16_t timer = guest::read16(E + 34);
    update(E);
    EXPECT_NE(guest::read8(E - 23), 0);
    EXPECT_EQ(guest::read16(E + 34), timer);
  }
}

// Three draws of one record: an even frame with polarity 0, an odd frame with polarity 1 on a
// vertical screen, and one with the first sprite hidden. They are not independent: the turn that
// the first draw stores at E + 148 is mixed into the second.
TEST_F(ShipSideTest, DrawsItsSpritesByChapterPhaseAndPolarity) {
  const uint32_t E = create(0);
  guest::write8(E + 42, 100);
  guest::write8(E + 43, 60);
  guest::write_float(E + 48, 2.0f);
  guest::write_float(E + 52, 4.0f);
  guest::write_float(E + 44, 0.5f);
  guest::write32(game::core::kPlayFrameCount, 0);
  const testkit::StackCanary canary;
  game::shipSideEffectDraw(static_cast<int32_t>(E));
  EXPECT_TRUE(canary.intact());
  // The matrix the charge particles follow: the ship's, moved by the offset and z.
  EXPECT_EQ(guest::read_float(E + 60 + 48), -5.0f);
  EXPECT_EQ(guest::read_float(E + 60 + 52), 6.0f);
  EXPECT_EQ(guest::read_float(E + 60 + 56), 7.0f + 2.0f);
  ASSERT_EQ(depth_sprites.calls().size(), 3u) << "chapter 1: first, second and third sprite at a depth";
  // The draw builds its sprite data in its guest stack frame, and the checks read it at fixed
  // distances from the top after the draw has returned. Moving the draw's locals, or running other
  // guest code before the reads, would break them.
  const uint32_t top = game::shinobi::kFbrMainSysTbl; // the stack's top
  const auto& first = depth_sprites.calls()[0].args;
  EXPECT_EQ(first.int_words[0], 0x21870002u) << "polarity 0";
  EXPECT_EQ(first.int_words[1], 0x10A02u);
  EXPECT_EQ(first.int_words[2], top - 36);
  EXPECT_EQ(as_float(first.float_words[0]), 0.75f);
  const auto& second = depth_sprites.calls()[1].args;
  EXPECT_EQ(second.int_words[1], 0x10800u);
  EXPECT_EQ(second.int_words[2], top - 52);
  EXPECT_EQ(static_cast<int32_t>(second.int_words[3]), 512) << "0.25 x 2048 in phase 0";
  EXPECT_EQ(guest::read32(E + 148), 512u);
  EXPECT_EQ(depth_alpha, (std::vector<uint8_t>{100, 30, 30})) << "the second halved for polarity 0";
  // Both sizes are scaled by 0.5 x 0.5 + 1 = 1.25: 4 becomes 5 here, and 2 becomes 2.5 on the next
  // line.
  EXPECT_EQ(guest::read_float(top - 52), 4.0f * (0.5f * 0.5f + 1.0f)) << "even frame: a random size";
  EXPECT_EQ(guest::read_float(top - 36), 2.0f * (0.5f * 0.5f + 1.0f));
  ASSERT_EQ(atan.calls().size(), 1u);
  // dx is 330 - 320 = 10 and dy is 236 - 240 = -4. A level screen passes -dx and dy, a vertical
  // one dy and dx.
  EXPECT_EQ(as_float(atan.calls()[0].args.float_words[0]), -10.0f) << "-dx";
  EXPECT_EQ(as_float(atan.calls()[0].args.float_words[1]), -4.0f) << "dy";
  EXPECT_EQ(guest::read_float(top - 28 + 8), 3.0f) << "the turn point copied";
  const auto& third = depth_sprites.calls()[2].args;
  EXPECT_EQ(third.int_words[0], 0x01870000u);
  EXPECT_EQ(third.int_words[1], 0x10900u);
  EXPECT_EQ(guest::read_float(top - 60), 1.5f);
  EXPECT_EQ(as_float(third.float_words[0]), 0.625f);
  EXPECT_TRUE(quads.calls().empty()) << "no quads before phase 3";

  // Chapter 2, player 1 (polarity 1), a vertical screen, phase 3, an odd frame.
  guest::write8(E + 40, 1);
  guest::write8(game::core::kSceneId, 7);
  guest::write8(game::core::kVerticalScreen, 1);
  guest::write8(E + 39, 3);
  guest::write32(game::core::kPlayFrameCount, 1);
  // The sprites at an offset depth are recorded in drawn, so it is emptied before each draw that
  // is checked through it.
  drawn.clear();
  game::shipSideEffectDraw(static_cast<int32_t>(E));
  ASSERT_EQ(drawn.size(), 2u) << "first and second sprite at an offset depth";
  EXPECT_EQ(drawn[0].offset, 1.5f);
  EXPECT_EQ(drawn[0].mode, 0x21840002u);
  EXPECT_EQ(drawn[1].offset, 2.5f);
  EXPECT_EQ(drawn[1].alpha, 60) << "not halved for polarity 1";
  EXPECT_EQ(drawn[1].sx, 4.0f) << "odd frame: the base size";
  EXPECT_EQ(as_float(atan.calls()[1].args.float_words[0]), -4.0f) << "dy";
  EXPECT_EQ(as_float(atan.calls()[1].args.float_words[1]), 10.0f) << "dx";
  // 0.25 x 4096 = 1024, mixed with the old 512: 1024 x 0.5 + 512 x 0.25.
  EXPECT_EQ(guest::read32(E + 148), 640u);
  ASSERT_EQ(quads.calls().size(), 3u) << "the third sprite, then the two quads";
  EXPECT_EQ(quads.calls()[0].args.int_words[0], 0x01840100u);
  EXPECT_EQ(guest::read_float(top - 60), 2.5f);
  // Starts at 1 because call 0 is the third sprite. Both quads take their scales straight from the
  // record at E + 20, and their opacity is still the 127 set at creation.
  for (int q = 1; q < 3; ++q) {
    EXPECT_EQ(quads.calls()[q].args.int_words[0], 0x21840000u);
    EXPECT_EQ(quads.calls()[q].args.int_words[1], 0x1050Cu);
    EXPECT_EQ(quads.calls()[q].args.int_words[2], E + 20);
    EXPECT_EQ(quad_alpha[q], 127);
  }

  // The first sprite hidden: the second neither drawn nor turned.
  guest::write8(E + 42, 0);
  // The 5 is a marker: it must survive the draw, and atan must stay at the two calls made by the
  // earlier draws.
  guest::write32(E + 148, 5);
  drawn.clear();
  game::shipSideEffectDraw(static_cast<int32_t>(E));
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(guest::read32(E + 148), 5u);
  EXPECT_EQ(atan.calls().size(), 2u);
}

TEST_F(ShipSideTest, Chapter5BendsTheTurnTowardThePoint) {
  const uint32_t E = create(0);
  guest::write8(game::core::kSceneId, 10);
  // The first opacity must not be 0, or the draw would skip the turn and atan would have no new
  // call to check.
  guest::write8(E + 42, 1);
  guest::write8(E + 43, 1);
  // a and b are the two atan arguments. On a level screen they are -dx and dy, so dx -10 gives 10
  // x 4 = 40 and dx 10 stays -10. On a vertical screen they are dy and dx, so dy 10 gives 20 and
  // dy -10 stays.
  const struct {
    uint8_t vertical;
    float sx, sy, a, b;
  } cases[] = {
      {0, 310.0f, 250.0f, 40.0f, 10.0f},  // dx -10 below 0: times 4
      {0, 330.0f, 250.0f, -10.0f, 10.0f}, // dx 10: kept
      {1, 330.0f, 250.0f, 20.0f, 10.0f},  // dy 10 above 0: times 2
      {1, 330.0f, 230.0f, -10.0f, 10.0f}, // dy -10: kept
  };
  for (const auto& c : cases) {
    guest::write8(game::core::kVerticalScreen, c.vertical);
    screen_x = c.sx;
    screen_y = c.sy;
    game::shipSideEffectDraw(static_cast<int32_t>(E));
    const auto& a = atan.calls().back().args;
    EXPECT_EQ(as_float(a.float_words[0]), c.a);
    EXPECT_EQ(as_float(a.float_words[1]), c.b);
  }
}

} // namespace
