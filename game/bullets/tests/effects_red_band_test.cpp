// The red screen band: its sounds and vibrations, its whole run with eight
// copies, a band short of copies, the pulse colours, the closing, the copy's
// flight and the draws.
#include <gtest/gtest.h>

#include "game/bullets/effects.h"
#include "game/bullets/tests/effects_fixture.h"
#include "game/core/callees.h"
#include "game/player/callees.h"
#include "game/stage/globals.h"
#include "testkit/callees.h"

namespace {

using namespace effectstest;
using Word = raw_word<unsigned int, float>;

constexpr uint32_t kSoundPlay = game::core::callee::kSoundPlay, kVibrationStart = game::player::callee::kVibrationStart,
                   kSpriteDraw = testkit::callee::kSpriteDraw;
constexpr uint32_t kPolygonStart = testkit::callee::kPolygonStart, kPolygonData = testkit::callee::kPolygonData,
                   kPolygonEnd = testkit::callee::kPolygonEnd;
constexpr uint32_t kSpriteMode = game::player::callee::kSpriteMode;
constexpr uint32_t kCopyUpdate = game::bullets::entry::kCopyUpdate;
// Free guest memory: kBlock holds the start values handed to a copy, and kFakeBand takes the place
// of a band whose opacity byte the copy raises.
constexpr uint32_t kBlock = 0x8C310600, kFakeBand = 0x8C310700;

// One sprite draw, with its values read at the moment of the call. The block it came from may lie
// on the guest stack or be changed later, so keeping its address would not do.
struct Drawn {
  uint32_t mode, sprite;
  float x, y, z, sx, sy;
  uint8_t alpha;
};

class RedBandTest : public EffectTest {
protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Values that can be told apart in the results. The last three are the copy's goal (100, 60)
    // and its z of 3; 200 and 50 place the band's sprites, and 320 is the middle of the bar.
    const std::pair<uint32_t, float> words[] = {
        {0x8C0824E4, 320.0f}, {0x8C0824EC, 100.0f}, {0x8C0824F0, 7.0f},  {0x8C0824F4, 2.0f}, {0x8C0824FC, 0.5f},
        {0x8C082504, 2.0f},   {0x8C082508, 40.0f},  {0x8C08250C, 40.0f}, {0x8C082510, 6.0f}, {0x8C082628, 0.25f},
        {0x8C08262C, 300.0f}, {0x8C082630, 200.0f}, {0x8C082634, 50.0f}, {0x8C082638, 0.5f}, {0x8C0821CC, 100.0f},
        {0x8C0821D0, 60.0f},  {0x8C0821D4, 3.0f}};
    for (const auto& [a, v] : words)
      image->f32(a, v, "red band word");
    // No joined player and no vertical screen by default, so that only the tests that set these
    // bytes see vibrations or turned corners.
    guest::write8(game::stage::kJoinedPlayers, 0);
    guest::write8(game::core::kVerticalScreen, 0);
    sound.direct().returns(0);
    // The pattern lies on the guest stack below the caller's stack pointer and is gone after the
    // call, so its bytes are copied out while the call runs.
    vibration.direct().answers([this](const CallArgs& a) {
      patterns.emplace_back();
      for (uint32_t i = 0; i < 8; ++i)
        patterns.back().push_back(guest::read8(a.int_words[1] + i));
      CallResult r{};
      r.int_word = static_cast<uint32_t>(-2);
      return r;
    });
    // The third argument points to x, y, z and the two scales. The opacity is not in that block
    // but in a global byte, which the next draw may overwrite, so it is read here as well.
    sprite_draws.direct().answers([this](const CallArgs& a) {
      const uint32_t p = a.int_words[2];
      shown.push_back({a.int_words[0], a.int_words[1], guest::read_float(p), guest::read_float(p + 4),
                       guest::read_float(p + 8), guest::read_float(p + 12), guest::read_float(p + 16),
                       guest::read8(game::draw::kSpriteAlpha)});
      return CallResult{};
    });
    for (testkit::DispatchDouble* d : {&mode, &poly_start, &poly_data, &poly_end})
      d->direct().returns(0);
  }
  // Takes the first task of list 5. The copies join the same list, so the tests call this straight
  // after the creation and keep the address.
  uint32_t band() const { return guest::read32(game::core::kTaskLists + 8 * 5) + 24; }
  // Counts the tasks in list 5, the band as well as its copies.
  uint32_t list5() const {
    uint32_t n = 0;
    for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * 5); t != 0; t = guest::read32(t + 20))
      ++n;
    return n;
  }

  testkit::DispatchDouble sound{kSoundPlay}, vibration{kVibrationStart}, sprite_draws{kSpriteDraw};
  testkit::DispatchDouble mode{kSpriteMode}, poly_start{kPolygonStart}, poly_data{kPolygonData}, poly_end{kPolygonEnd};
  std::vector<std::vector<uint8_t>> patterns;
  std::vector<Drawn> shown;
};

// Bit 0 of the joined byte stands for player 0 and bit 1 for player 1, so 3 vibrates both, in that
// order. The two sounds go out in every case: the first with the caller's number, the second with
// 15.
TEST_F(RedBandTest, SoundsAndVibrationsByTheJoinedPlayers) {
  const struct {
    uint8_t joined;
    std::vector<uint32_t> players;
  } cases[] = {{0, {}}, {1, {0}}, {2, {1}}, {3, {0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.joined));
    game::taskInitLists();
    const size_t sounds = sound.calls().size(), vibrations = vibration.calls().size();
    patterns.clear();
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    const testkit::StackCanary canary;
    game::redBandCreate(9);
    EXPECT_TRUE(canary.intact());
    ASSERT_EQ(sound.calls().size(), sounds + 2);
    EXPECT_EQ(sound.calls()[sounds].args.int_words[0], 0u);
    EXPECT_EQ(sound.calls()[sounds].args.int_words[1], 9u);
    EXPECT_EQ(sound.calls()[sounds + 1].args.int_words[1], 15u);
    ASSERT_EQ(vibration.calls().size(), vibrations + c.players.size());
    for (size_t i = 0; i < c.players.size(); ++i) {
      const auto& v = vibration.calls()[vibrations + i];
      EXPECT_EQ(v.args.int_words[0], c.players[i]);
      EXPECT_EQ(v.args.int_words[1], 0x8C00F000u - 12) << "12 bytes below the caller's stack pointer";
      EXPECT_EQ(v.args.int_words[2], 23u);
      EXPECT_EQ(std::vector<uint8_t>(patterns[i].begin(), patterns[i].begin() + 5),
                (std::vector<uint8_t>{1, 0x81, 7, 26, 2}));
    }
  }
  // No task: the sounds and vibrations still go.
  game::taskInitLists();
  testkit::AllocationSwitch allocation;
  allocation.fail_after(0);
  const size_t sounds = sound.calls().size();
  guest::write8(game::stage::kJoinedPlayers, 0);
  {
    // Records changes to guest memory around both creations. Without a free task neither may write
    // anything, the fake band's opacity included.
    const testkit::WriteSet writes;
    game::redBandCreate(4);
    game::redBandCopyCreate(Word(kFakeBand), gptr<Word>(kBlock));
    EXPECT_TRUE(writes.changes().empty()) << testkit::to_string(writes.changes());
  }
  EXPECT_EQ(sound.calls().size(), sounds + 2);
  EXPECT_EQ(guest::read32(game::core::kTaskLists + 8 * 5), 0u);
}

// The run splits into 305 updates of the open band and 16 of closing, as the closing angle grows
// by 1024 each time until it reaches 0x4000.
TEST_F(RedBandTest, RunsWith8CopiesFor321UpdatesAndClosesIn16) {
  game::redBandCreate(9);
  const uint32_t B = band();
  EXPECT_EQ(guest::read_float(B + 8), 200.0f);
  EXPECT_EQ(guest::read_float(B + 20), 1.0f);
  EXPECT_EQ(guest::read_float(B + 80), 300.0f);
  EXPECT_EQ(guest::read_float(B + 100), 0.25f);
  uint32_t most = 0;
  int n = 0, first_shown = -1, opacity_gone = -1;
  uint8_t opacity_at_close = 0;
  while (guest::read8(B - 23) == 0 && n < 1000) {
    game::taskRunList(5);
    ++n;
    most = std::max(most, list5());
    // Six updates widen the bar to 36; the seventh would make it 42 and is held at 40. The edges
    // then lie at 320 - 40 and 320 + 40.
    if (n == 7) {
      EXPECT_EQ(guest::read_float(B + 40), 40.0f) << "widened by 6 a frame, then exactly the full width";
      EXPECT_EQ(guest::read_float(B + 44), 280.0f);
      EXPECT_EQ(guest::read_float(B + 60), 360.0f);
    }
    if (first_shown < 0 && guest::read8(B + 0) != 0)
      first_shown = n;
    if (n == 305)
      opacity_at_close = guest::read8(B + 0);
    // Closing takes 20 off the opacity on each update, so 255 is used up on the 13th, 13 × 20
    // being 260. The band itself lives three updates longer.
    if (n > 305 && opacity_gone < 0 && guest::read8(B + 0) == 0)
      opacity_gone = n - 305;
  }
  EXPECT_EQ(n, 321);
  EXPECT_EQ(most, 9u) << "the band and its eight copies";
  EXPECT_EQ(first_shown, 32) << "the first copy arrives on its 32nd update";
  // The eight copies would add up to 288, which must stop at 255 and not wrap round in the byte.
  EXPECT_EQ(opacity_at_close, 255) << "eight copies of 36 saturate it";
  EXPECT_EQ(opacity_gone, 13);
  EXPECT_EQ(guest::read16(B + 2), 320) << "the ending update does not count";
  EXPECT_LT(guest::read_float(B + 28), 0.0f) << "a zero offset starts out negative";
}

TEST_F(RedBandTest, ABandShortOfCopiesGathersLessOpacity) {
  testkit::AllocationSwitch allocation;
  allocation.fail_after(4); // the band and three copies
  game::redBandCreate(9);
  const uint32_t B = band();
  // 200 updates are enough for the three copies to fly in, fade and end, and still well short of
  // the closing, which would take the opacity away again.
  for (int i = 0; i < 200; ++i)
    game::taskRunList(5);
  EXPECT_EQ(list5(), 1u);
  // 108 stays below the limit of 255, so the share of each copy shows exactly.
  EXPECT_EQ(guest::read8(B + 0), 3 * 36);
}

// Red is 0x4F plus 2 for each phase up to 80, then falls back by 2; green is a quarter of red,
// rounded down. Phase 80 gives 0x4F + 160 = 0xEF and 0xEF / 4 = 0x3B. Phases 1 and 159 therefore
// share a colour, and after 159 the phase returns to 0.
TEST_F(RedBandTest, PulseColoursAndTheirCycle) {
  game::redBandCreate(9);
  const uint32_t B = band();
  const struct {
    uint16_t counter;
    uint8_t phase_before, phase;
    uint32_t colour;
  } cases[] = {
      {16, 40, 40, 0xFF9F2700}, // the pulse waits for the 18th update
      {17, 0, 1, 0xFF511400},      {100, 79, 80, 0xFFEF3B00}, {100, 80, 81, 0xFFED3B00},
      {100, 158, 159, 0xFF511400}, {100, 159, 0, 0xFF4F1300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase_before);
    // Setting the counter and the phase by hand reaches each point of the cycle with a single
    // update.
    guest::write16(B + 2, c.counter);
    guest::write8(B + 1, c.phase_before);
    game::redBandUpdate(gptr<uint8_t>(B));
    EXPECT_EQ(guest::read8(B + 1), c.phase);
    // The bar's four corners start at B + 44 and take 16 bytes each, with the colour in the last
    // four.
    for (uint32_t k = 0; k < 4; ++k)
      EXPECT_EQ(guest::read32(B + 56 + 16 * k), c.colour);
  }
}

TEST_F(RedBandTest, ClosingStepsAndTheEndingUpdateChangesNothingElse) {
  game::redBandCreate(9);
  const uint32_t B = band();
  // 305 is the first counter value that closes. Opacity and width are set to their full values, as
  // they would be after a normal run.
  guest::write16(B + 2, 305);
  guest::write8(B + 0, 255);
  guest::write_float(B + 40, 40.0f);
  const size_t draws = random_float.calls().size();
  game::redBandUpdate(gptr<uint8_t>(B));
  EXPECT_EQ(guest::read32(B + 4), 1024u);
  EXPECT_EQ(guest::read_float(B + 28), -0.5f);
  EXPECT_EQ(guest::read8(B + 0), 235);
  // 1024 is 1/64 of a full turn of 65536, so the sine is about 0.098: the width falls from 40 to
  // about 36.1, while the scale at B + 20 grows to about 1.2.
  const float s = game::njSin(1024);
  EXPECT_EQ(guest::read_float(B + 24), 1.0f - s);
  EXPECT_EQ(guest::read_float(B + 20), s * 2.0f + 1.0f);
  EXPECT_EQ(guest::read_float(B + 40), (1.0f - s) * 40.0f);
  EXPECT_EQ(random_float.calls().size(), draws) << "odd counter: no jitter";
  game::redBandUpdate(gptr<uint8_t>(B));
  EXPECT_EQ(guest::read_float(B + 28), -0.75f);
  // The counter is now 306, an even value, so the jitter is drawn again, one float for each of its
  // two directions.
  EXPECT_EQ(random_float.calls().size(), draws + 2);
  // The update that ends the band.
  guest::write32(B + 4, 0x3C00);
  std::vector<uint8_t> before(108);
  for (uint32_t i = 0; i < 108; ++i)
    before[i] = guest::read8(B + i);
  game::redBandUpdate(gptr<uint8_t>(B));
  EXPECT_NE(guest::read8(B - 23), 0);
  EXPECT_EQ(guest::read32(B + 4), 0x4000u);
  // Bytes 4 to 7 hold the angle, the one field that the ending update still writes. The counter,
  // the opacity and the corners must keep their values.
  for (uint32_t i = 0; i < 108; ++i)
    if (i < 4 || i >= 8) {
      EXPECT_EQ(guest::read8(B + i), before[i]) << "byte " << i;
    }
}

TEST_F(RedBandTest, ACopyFliesInFadesOutAndRaisesTheBand) {
  // The start values are x, y, z and two scales. The 99 is a z that must not turn up in the copy,
  // whose stored start y is followed by the scales.
  const float block[5] = {10.0f, 20.0f, 99.0f, 4.0f, 5.0f};
  for (uint32_t i = 0; i < 5; ++i)
    guest::write_float(kBlock + 4 * i, block[i]);
  // 250 leaves room for one raise of 3 and makes the second one hit the limit: 253, then 255
  // instead of 256.
  guest::write8(kFakeBand, 250);
  game::redBandCopyCreate(Word(kFakeBand), gptr<Word>(kBlock));
  const uint32_t C = guest::read32(game::core::kTaskLists + 8 * 5) + 24;
  EXPECT_EQ(guest::read32(C - 24 + 4), kCopyUpdate);
  EXPECT_EQ(guest::read_float(C + 36), 20.0f);
  EXPECT_EQ(guest::read_float(C + 44), 5.0f);
  EXPECT_EQ(guest::read_float(C + 60), 1.0f);
  int n = 0;
  while (guest::read8(C - 23) == 0 && n < 100) {
    game::taskRunList(5);
    ++n;
    EXPECT_EQ(guest::read_float(C + 16), 3.0f) << "the start z is dropped";
    // The opacity climbs by 10 an update, which makes 120 after twelve.
    if (n == 12) {
      EXPECT_EQ(guest::read8(C + 0), 120);
    }
    if (n == 31) {
      EXPECT_EQ(guest::read8(kFakeBand), 250) << "still flying";
    }
    // On the 32nd update the copy sits exactly on its goal with scale 1, and that same update
    // already starts the fading and the first raise of the band.
    if (n == 32) {
      EXPECT_EQ(guest::read8(C + 0), 110);
      EXPECT_EQ(guest::read8(kFakeBand), 253);
      EXPECT_EQ(guest::read_float(C + 8), 100.0f);
      EXPECT_EQ(guest::read_float(C + 12), 60.0f);
      EXPECT_EQ(guest::read_float(C + 20), 1.0f);
      EXPECT_EQ(guest::read_float(C + 24), 1.0f);
    }
    if (n == 33) {
      EXPECT_EQ(guest::read8(kFakeBand), 255);
    }
  }
  // The fading takes 10 an update from 120, so the updates 32 to 43 bring it to 0, and the next
  // one ends the copy. Twelve raises of 3 make the 36 that one copy gives to a band.
  EXPECT_EQ(n, 44);
  // Drawn with its own opacity.
  guest::write8(C + 0, 70);
  // The copy has ended by now, so its draw is called directly on the record and not through the
  // list.
  game::redBandCopyDraw(gptr<uint8_t>(C));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].mode, 0x25000002u);
  EXPECT_EQ(shown[0].sprite, 0x11901u);
  EXPECT_EQ(shown[0].alpha, 70);
  EXPECT_EQ(sprite_draws.calls()[0].args.int_words[2], C + 8);
}

TEST_F(RedBandTest, DrawsTheBarAndTheSpritesOnceOpaque) {
  // With both factors at 1 the turn only swaps and shifts the coordinates about (320, 240), and
  // the expected corners can be worked out by hand.
  image->f32(0x8C10AF3C, 320.0f, "turn centre x");
  image->f32(0x8C10AF40, 240.0f, "turn centre y");
  image->f32(0x8C10AF54, 1.0f, "turn factor a");
  image->f32(0x8C10AF50, 1.0f, "turn factor b");
  game::redBandCreate(9);
  const uint32_t B = band();
  game::redBandUpdate(gptr<uint8_t>(B));
  game::redBandDraw(gptr<char>(B));
  ASSERT_EQ(poly_data.calls().size(), 1u);
  EXPECT_EQ(poly_data.calls()[0].args.int_words[0], B + 44);
  EXPECT_EQ(poly_data.calls()[0].args.int_words[1], 4u);
  EXPECT_EQ(mode.calls()[0].args.int_words[0], 0x2000000u);
  EXPECT_EQ(poly_start.calls()[0].args.int_words[0], 1u);
  EXPECT_EQ(poly_end.calls().size(), 1u);
  // The opacity is still zero after one update. The bar is drawn regardless, the sprites are not.
  EXPECT_TRUE(shown.empty()) << "no sprite before the first copy arrives";

  guest::write8(game::core::kVerticalScreen, 1);
  guest::write8(B + 0, 90);
  // The offset of 3 moves the two sprites apart: the first goes to 200 + 3, the second to 200 - 3.
  // The jitter of 0.5 and -0.25 is added to the second one only.
  guest::write_float(B + 28, 3.0f);
  guest::write_float(B + 32, 0.5f);
  guest::write_float(B + 36, -0.25f);
  const testkit::StackCanary canary;
  game::redBandDraw(gptr<char>(B));
  EXPECT_TRUE(canary.intact());
  // The turned corners are a copy on the guest stack, so the band's own corners stay as they were.
  // Four corners of 16 bytes fill the space from 92 to 28 bytes below the stack pointer, where the
  // block for the sprites begins.
  const uint32_t turned = 0x8C00F000 - 92;
  EXPECT_EQ(poly_data.calls()[1].args.int_words[0], turned);
  // x' = cx + (y - cy), y' = cy - (x - cx): corner 3 (C + 6, 300) turns to (380, 226).
  EXPECT_EQ(guest::read_float(turned + 48), 380.0f);
  EXPECT_EQ(guest::read_float(turned + 52), 240.0f - 6.0f);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].mode, 0x24000002u);
  EXPECT_EQ(shown[0].sprite, 0x11900u);
  // The vertical screen is still set, yet the sprite positions reach the draw unturned; only the
  // bar's corners are turned here.
  EXPECT_EQ(shown[0].x, 203.0f);
  EXPECT_EQ(shown[0].y, 50.0f);
  EXPECT_EQ(shown[0].sx, 1.0f);
  EXPECT_EQ(shown[0].alpha, 90);
  EXPECT_EQ(shown[1].mode, 0x25000002u);
  EXPECT_EQ(shown[1].sprite, 0x11901u);
  EXPECT_EQ(shown[1].x, 200.0f - 3.0f + 0.5f);
  EXPECT_EQ(shown[1].y, 49.75f);
  EXPECT_EQ(shown[1].alpha, 90);
  EXPECT_EQ(sprite_draws.calls()[0].args.int_words[2], 0x8C00F000u - 28);
}

} // namespace
