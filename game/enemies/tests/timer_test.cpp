// The boss timer over frames: (s + 1) x 60 counting frames until time is up,
// k + 1 bonus seconds for a boss destroyed in time, the end with its owner,
// and where and when the number is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/tests/fixture.h"
#include "game/stage/globals.h"

namespace {

using namespace enemytest;
using namespace game::enemies;

// Steps the boss timer one update at a time in guest memory. The setup writes the formats and
// literals the timer reads, makes an owner task, and clears the two flags and the bonus total.
// Each test creates a timer, drives it through direct calls and the flag bytes, and reads back its
// work, its text or its published value. The draw test records the text and clip calls through
// doubles.
class TimerTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // Different first letters let a test tell from the text alone which branch picked the format.
    image->text(0x8C0D15DD, "L%d", "timer format, 100 and more");
    image->text(0x8C0D15E4, "U%d", "timer format, update");
    image->text(0x8C0D15ED, "C%d", "timer format, creation");
    for (uint32_t a = 0x8C07B4E4; a <= 0x8C07B4F8; a += 4)
      image->f32(a, 1.0f, "slide literal");
    image->f32(0x8C07B5C0, 0.5f, "timer depth");
    owner = game::taskCreate(0, 0, 16, 3);
    guest::write8(kFlags, 0);
    guest::write8(kFlags + 1, 0);
    guest::write16(kBossTime, 0);
  }
  // The timer goes into task list 4. Its header address is read from the second word of that
  // list's 8-byte entry right after creation, and the work starts 24 bytes after the header.
  uint32_t create(uint16_t s) {
    game::bossTimerCreate(raw_word<unsigned int, float>(owner), raw_word<unsigned int, float>(kFlags),
                          raw_word<unsigned int, float>(kFlags + 1), s);
    return guest::read32(game::core::kTaskLists + 8 * 4 + 4) + 24;
  }
  void update(uint32_t t) { game::bossTimerUpdate(gptr<int>(t), gptr<float>(0)); }
  std::string text(uint32_t t) { return reinterpret_cast<const char*>(guest::ram + ((t + kTimerText) & 0xFFFFFF)); }
  static constexpr uint32_t kFlags = 0x8C360000;
  uint32_t owner = 0;
};

TEST_F(TimerTest, TimeRunsOutAfterSPlusOneSeconds) {
  const uint32_t t = create(2);
  EXPECT_EQ(text(t), "C2");
  EXPECT_EQ(guest::read32(kBossTimerValue), 0x20002u);
  for (int i = 0; i < 5; ++i)
    update(t); // waiting: nothing counts
  EXPECT_EQ(guest::read16(t + kTimerSeconds), 2);
  guest::write8(kFlags, 1);
  // This update moves mode 0 to 1 without counting, so the loop below measures counting frames
  // alone.
  update(t); // the start flag is seen
  int frames = 0;
  // The cap makes a timer that never finishes fail the check below instead of hanging. From 2
  // seconds the stop flag rises after 60 frames each for 2, 1 and 0.
  while (guest::read8(kFlags + 1) == 0 && frames < 1000) {
    update(t);
    ++frames;
  }
  EXPECT_EQ(frames, 3 * 60);
  EXPECT_EQ(text(t), "U0");
  EXPECT_EQ(guest::read8(t + kTimerMode), 2);
  EXPECT_EQ(guest::read16(kBossTime), 0);
  for (int i = 0; i < 255; ++i)
    update(t);
  EXPECT_EQ(guest::read8(t - 23), 0);
  update(t);
  EXPECT_NE(guest::read8(t - 23), 0) << "ends 256 frames after finishing";
}

TEST_F(TimerTest, ABossDestroyedInTimeEarnsKPlusOne) {
  const uint32_t t = create(100);
  EXPECT_EQ(text(t), "L100");
  guest::write8(kFlags, 1);
  update(t);
  // Frame 60 ends the second: the text is written from 100 before the count drops to 99. Frame 61
  // is the first of the next second.
  for (int i = 0; i < 61; ++i)
    update(t);
  EXPECT_EQ(guest::read16(t + kTimerSeconds), 99);
  EXPECT_EQ(text(t), "L100") << "renewed with the second that ended";
  guest::write8(kFlags + 1, 1);
  update(t);
  EXPECT_EQ(guest::read16(kBossTime), 100);
  EXPECT_EQ(guest::read32(kBossTimerValue), (99u << 16) | 99u);
}

TEST_F(TimerTest, EndsWithItsOwnerWithoutABonus) {
  const uint32_t t = create(5);
  guest::write8(kFlags, 1);
  guest::write8(kFlags + 1, 1);
  // The update tests the owner before it looks at the mode, so the raised flags change nothing.
  game::taskEnd(owner);
  update(t);
  EXPECT_NE(guest::read8(t - 23), 0);
  EXPECT_EQ(guest::read16(kBossTime), 0);
}

} // namespace

namespace {

TEST_F(TimerTest, TheNumberIsDrawnAtItsPlaceMovedByTheScreenOffsetsAndBlinksWhenDone) {
  struct Drawn {
    uint32_t mode, text;
    float x, y, z;
  };
  std::vector<Drawn> drawn;
  std::vector<std::string> clips;
  testkit::DispatchDouble text_draw(0x8C06A7A4), clip_off(0x8C068208), clip_area(0x8C0681C8);
  text_draw.direct().answers([&drawn](const CallArgs& a) {
    // The place lies in the draw's own stack frame, so its floats are copied during the call.
    const uint32_t p = a.int_words[2];
    drawn.push_back(
        {a.int_words[0], a.int_words[1], guest::read_float(p), guest::read_float(p + 4), guest::read_float(p + 8)});
    return CallResult{};
  });
  clip_off.direct().answers([&clips](const CallArgs&) {
    clips.push_back("off");
    return CallResult{};
  });
  clip_area.direct().answers([&clips](const CallArgs&) {
    clips.push_back("area");
    return CallResult{};
  });
  const uint32_t t = create(30);
  guest::write_float(t + kTimerScreenPos, 100.0f);
  guest::write_float(t + kTimerScreenPos + 4, 50.0f);
  guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset1, 3);
  // Stored as 0xFE; the draw must read it as signed to get -2 rather than 254.
  guest::write8(game::core::kSaveBlock + game::core::kSaveScreenOffset2, static_cast<uint8_t>(-2));
  // Upright gives x 100 - 3 and y 50 + (-2); otherwise x is 100 - (-2) and y is 50 - 3. 0x17 lacks
  // bit 3 and still shows, while 0x18 and 0x38 have bits 3 and 4 set and hide the number. The last
  // two rows return before the clip calls, so even upright they record none.
  const struct {
    uint8_t upright;
    uint16_t finish;
    uint8_t mask, scoring_off;
    bool shown;
    float x, y;
    std::vector<std::string> clipped;
  } cases[] = {
      {1, 0, 0, 0, true, 97.0f, 48.0f, {"off", "area"}},
      {0, 0, 0, 0, true, 102.0f, 47.0f, {}},
      {1, 0x17, 0, 0, true, 97.0f, 48.0f, {"off", "area"}},
      {1, 0x18, 0, 0, false, 0, 0, {"off", "area"}},
      {0, 0x38, 0, 0, false, 0, 0, {}},
      {1, 0, 2, 0, false, 0, 0, {}},
      {1, 0, 0, 1, false, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "upright " << int(c.upright) << " finish " << c.finish);
    drawn.clear();
    clips.clear();
    guest::write8(game::core::kVerticalScreen, c.upright);
    guest::write16(t + kTimerFinishTimer, c.finish);
    guest::write8(game::stage::kNameEntryMask, c.mask);
    guest::write8(game::stage::kScoringOff, c.scoring_off);
    const testkit::StackCanary canary;
    game::bossTimerDraw(static_cast<int>(t));
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(clips, c.clipped);
    ASSERT_EQ(drawn.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(drawn[0].mode, 0x4000200u);
      EXPECT_EQ(drawn[0].text, t + kTimerText);
      EXPECT_EQ(drawn[0].x, c.x);
      EXPECT_EQ(drawn[0].y, c.y);
      EXPECT_EQ(drawn[0].z, 0.5f) << "the timer's depth";
    }
  }
}

} // namespace
