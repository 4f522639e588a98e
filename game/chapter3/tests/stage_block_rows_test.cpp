// Block rows: the slide's phase and its once-only sounds, the swing's wrap,
// the blocks' solidity and their burst on the mid-boss, and the row pair's
// parameters.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "sdk/ninja/ninja.h"
#include "testkit/random_draws.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;

// Guest address where the burst test lays out a mid-boss record. Nothing reads it until the test
// stores it in kCh3MidBossPointer, which StageTest::SetUp leaves at 0, so the other tests run
// without a mid-boss.
constexpr uint32_t kMidBoss = 0x8C3E0000;

// Common ground for the block row tests: SetUp writes the literals the row code reads, row() makes
// a row from a parameter block, and update() runs that row alone, without its blocks or the rest
// of the task lists. Tests that need the blocks to follow, draw or turn solid call frame()
// instead.
class BlockRowTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    // First offset and spacing of a row's five blocks, for layout 0 and then for the second
    // layout: -8 + 4i gives -8 to 8, and -6 + 3i gives -6 to 6.
    lit(0x8C0A62AC, -8.0f);
    lit(0x8C0A62B0, 4.0f);
    lit(0x8C0A62B4, -6.0f);
    lit(0x8C0A62B8, 3.0f);
    lit(0x8C0A6164, -30.0f, "row end line");
    lit(0x8C0A5F14, 1.0f, "slide motion speed");
    lit(0x8C0A5F24, 0.25f, "motion speed decay");
    lit(0x8C0A6050, 0.5f, "blend weight");
    // Compared with a squared distance, so a block bursts when the mid-boss is within 2 units of
    // it.
    lit(0x8C0A5D50, 4.0f, "burst distance squared");
    lit(0x8C0A5D5C, 1.5f);
    lit(0x8C0A5D58, 2.5f);
    square(0x8C0E2028, 1.0f, "block vertices");
  }
  // A row of kind k at y with trigger t, first target and phase step.
  uint32_t row(uint8_t kind, float y, float trigger, float target, float step, uint8_t layout = 0, uint8_t impact = 1,
               uint8_t start = 1, uint8_t music = 1) {
    // Each row is described in block 0, which block() clears first, so a field not written here is
    // zero.
    const uint32_t b = block(0, 0.0f, y);
    guest::write_float(b + 24, trigger);
    guest::write_float(b + 28, target);
    guest::write_float(b + 32, step);
    guest::write8(b + 57, layout);
    guest::write8(b + 58, kind);
    guest::write8(b + 59, impact);
    guest::write8(b + 60, start);
    guest::write8(b + 61, music);
    game::ch3BlockRow(gptr<raw_word<unsigned int, float>>(b));
    // The newest row stands last among the tasks with this update, so back() finds it even when
    // rows from earlier calls are still listed.
    return tasks(1, at::kCh3BlockRowUpdate).back();
  }
  void update(uint32_t r) { game::ch3BlockRowUpdate(gptr<void>(r)); }
};

// Each of a sliding row's flags comes from its own byte: the impact from
// byte 59, the start sound from 60, the music's fall from 61.
TEST_F(BlockRowTest, EachSoundFlagComesFromItsOwnByte) {
  struct Case {
    uint8_t impact, start, music;
  };
  // One flag is set per case, so a row that read the wrong byte would raise the count of the wrong
  // sound.
  for (const Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
    // The doubles keep their calls across the cases, so the counts are taken as differences from
    // here.
    const size_t plays = calls(kSoundPlay).size(), effects = calls(kSoundEffect).size(),
                 volumes = calls(kSequenceSetVolume).size();
    const uint32_t r = row(1, 10.25f, 10.0f, 12.0f, 4096.5f, 0, c.impact, c.start, c.music);
    // Ten updates are just enough: two until the slide has started, then eight of 0x800 to reach
    // 0x4000, where the impact sounds.
    for (int i = 0; i < 10; ++i)
      update(r);
    EXPECT_EQ(calls(kSoundEffect).size() - effects, c.impact) << int(c.impact) << int(c.start) << int(c.music);
    EXPECT_EQ(calls(kSoundPlay).size() - plays, c.start) << int(c.impact) << int(c.start) << int(c.music);
    EXPECT_EQ(calls(kSequenceSetVolume).size() - volumes, c.music) << int(c.impact) << int(c.start) << int(c.music);
    game::taskEnd(r);
  }
}

TEST_F(BlockRowTest, ASlideAdvancesByHalfItsStepAndSoundsOnce) {
  const uint32_t r = row(1, 10.25f, 10.0f, 12.0f, 4096.5f);
  update(r);
  EXPECT_EQ(guest::read8(r + kRowState), 0) << "a row at its trigger waits";
  update(r);
  EXPECT_EQ(guest::read8(r + kRowState), 1);
  EXPECT_EQ(calls(kSoundPlay).size(), 1u);
  EXPECT_EQ(calls(kSoundPlay)[0].words[1], 256u);
  EXPECT_EQ(guest::read32(r + kRowPhaseStep), 4096u) << "truncated";
  std::vector<int32_t> phases;
  std::vector<size_t> music, impact;
  for (int i = 0; i < 8; ++i) {
    // The step 4096 is halved, so the phase grows by 0x800 an update and reaches a quarter turn,
    // 0x4000, after eight. The music falls when the phase is at 0x2000 and the impact sounds at
    // 0x4000.
    update(r);
    phases.push_back(static_cast<int32_t>(guest::read32(r + kRowPhase)));
    if (i == 3) { // halfway the blend follows the sine
      // The start x of 0 has the weight 1 - s and the target 12 the rest, about 8.49 at an eighth
      // of a turn. The comparison is exact, so the blend stays in this long form: 12 * s could
      // round differently.
      const float s = game::njSin(0x2000);
      EXPECT_EQ(f(r + kRowPosition), (1.0f - s) * 0.0f + (1.0f - (1.0f - s)) * 12.0f);
    }
    music.push_back(calls(kSequenceSetVolume).size());
    impact.push_back(calls(kSoundEffect).size());
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{0x800, 0x1000, 0x1800, 0x2000, 0x2800, 0x3000, 0x3800, 0x4000}));
  // These are running totals, so the repeated 1 shows that the later updates of the slide do not
  // sound again.
  EXPECT_EQ(music, (std::vector<size_t>{0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(impact, (std::vector<size_t>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(calls(kSequenceSetVolume)[0].words[0], 4u);
  EXPECT_EQ(static_cast<int32_t>(calls(kSequenceSetVolume)[0].words[1]), -127) << "the music down";
  EXPECT_EQ(calls(kSequenceSetVolume)[0].words[2], 4096u);
  EXPECT_EQ(calls(kSoundEffect)[0].words[1], 257u);
  EXPECT_EQ(f(r + kRowPosition), 12.0f);
  EXPECT_EQ(guest::read8(r + kRowState), 2);
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    update(r);
    speeds.push_back(f(r + kRowMotionSpeed));
  }
  // From 1.0 the speed loses 0.25 an update once the row has landed. The last two updates check
  // that it stays at 0 and does not go negative.
  EXPECT_EQ(speeds, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
}

// Kind 2 slides to its first target, then from there to its second, each
// along the cosine blend of half a turn, and stays.
TEST_F(BlockRowTest, ASlideTwiceGoesToItsFirstThenItsSecondTargetAndStays) {
  // The step is truncated to 0x4000, so each half turn of 0x8000 takes two updates.
  const uint32_t r = row(2, 9.0f, 10.0f, 12.0f, 16384.75f);
  guest::write_float(r + kRowTarget2, -4.0f);
  guest::write_float(r + kRowStep2, 16384.0f);
  update(r);
  EXPECT_EQ(guest::read8(r + kRowState), 1) << "a row past its trigger starts at once";
  EXPECT_EQ(guest::read32(r + kRowPhaseStep), 0x4000u) << "truncated";
  EXPECT_EQ(calls(kSoundPlay).size(), 0u) << "only the plain slide sounds its start";
  // The weight of the start point halfway through a move. The cosine of a quarter turn is about 0,
  // so k is about 0.5 and the halfway places are near 6 on the first move and near 4 on the
  // second.
  const float k = 0.5f + game::njCos(0x4000) * 0.5f;
  struct Step {
    uint8_t state;
    uint32_t phase;
    float x;
  };
  // On reaching 0x8000 the first move goes to state 2 and its phase returns to 0 in the same
  // update. The second move ends in state 3 with the phase held at 0x8000, and the repeated last
  // entry shows that nothing changes after that.
  const Step want[] = {{1, 0x4000, k * 0.0f + (1.0f - k) * 12.0f},
                       {2, 0, 12.0f},
                       {2, 0x4000, k * 12.0f + (1.0f - k) * -4.0f},
                       {3, 0x8000, -4.0f},
                       {3, 0x8000, -4.0f}};
  for (const Step& w : want) {
    update(r);
    EXPECT_EQ(guest::read8(r + kRowState), w.state);
    EXPECT_EQ(guest::read32(r + kRowPhase), w.phase);
    EXPECT_EQ(f(r + kRowPosition), w.x);
  }
  EXPECT_EQ(f(r + kRowFromX), 12.0f) << "the second move starts where the first ended";
}

TEST_F(BlockRowTest, ASwingWrapsOnlyAbove0x8000) {
  // A swing takes its first phase from the trigger field and adds its whole step, not half. 0x7000
  // + 0x1000 lands exactly on 0x8000, which is kept; the next sum, 0x9000, wraps to 0x1000.
  const uint32_t r = row(3, 10.0f, static_cast<float>(0x7000), 5.0f, 4096.0f);
  update(r);
  EXPECT_EQ(guest::read32(r + kRowPhase), 0x8000u);
  update(r);
  EXPECT_EQ(guest::read32(r + kRowPhase), 0x1000u);
  EXPECT_EQ(f(r + kRowPosition), game::njSin(0x1000) * 0.0f + (1.0f - game::njSin(0x1000)) * 5.0f);
}

TEST_F(BlockRowTest, BlocksAreSolidOnlyAfterAnInViewDrawAndEndWithTheirRow) {
  const uint32_t r = row(0, 10.0f, 0.0f, 0.0f, 0.0f);
  const auto blocks = tasks(1, at::kCh3RowBlockUpdate);
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(f(blocks[4] + kBlockOffset), 8.0f);
  // Made at the row's place, each along it by its offset.
  for (const uint32_t b : blocks) {
    EXPECT_EQ(f(b + kBlockPosition), f(r + kRowPosition) + f(b + kBlockOffset));
    EXPECT_EQ(guest::read32(b + kBlockPosition + 4), guest::read32(r + kRowPosition + 4));
    EXPECT_EQ(guest::read32(b + kBlockPosition + 8), guest::read32(r + kRowPosition + 8));
  }
  frame();
  EXPECT_EQ(scenery_count(), 0u) << "never drawn yet";
  frame();
  EXPECT_EQ(scenery_count(), 5u);
  // Two frames at -0.5 bring the row from 10 to 9. A block updated ahead of its row would still
  // stand at 9.5.
  EXPECT_EQ(f(blocks[0] + kBlockPosition + 4), 9.0f) << "it follows its row, which moved first";
  // Updates run before draws within a frame, so a block goes by the result of the frame before.
  // The first frame with clip set still files five blocks, and the second files none.
  clip = 63;
  frame();
  EXPECT_EQ(scenery_count(), 5u) << "the last draw was in view";
  frame();
  EXPECT_EQ(scenery_count(), 0u);
  EXPECT_FALSE(ending(blocks[0]));
  EXPECT_EQ(guest::read8(r + kRowState), 0) << "kind 0 never moves";
  // The blocks are not marked along with the row, so a frame has to run before they are checked.
  game::taskEnd(r);
  frame();
  for (const uint32_t b : blocks)
    EXPECT_TRUE(ending(b));
}

TEST_F(BlockRowTest, ALayoutPastTheSecondTakesTheSecondsOffsets) {
  for (const uint8_t layout : {0, 1, 5}) {
    SCOPED_TRACE(int(layout));
    const uint32_t r = row(0, 10.0f, 0.0f, 0.0f, 0.0f, layout);
    std::vector<float> offsets;
    // Rows of the earlier passes are still alive, so the blocks are picked by the row they point
    // to.
    for (const uint32_t b : tasks(1, at::kCh3RowBlockUpdate))
      if (guest::read32(b + kBlockRow) == r)
        offsets.push_back(f(b + kBlockOffset));
    EXPECT_EQ(offsets, layout == 0 ? (std::vector<float>{-8, -4, 0, 4, 8}) : (std::vector<float>{-6, -3, 0, 3, 6}));
  }
}

TEST_F(BlockRowTest, ABlockTheMidBossTouchesBursts) {
  row(0, 10.0f, 0.0f, 0.0f, 0.0f);
  const uint32_t b = tasks(1, at::kCh3RowBlockUpdate)[2]; // x offset 0
  // The mid-boss stands 1.5 from this block in x and level with it in y: 2.25 is under the limit
  // of 4. The block at offset 8 is 6.5 away, and 42.25 is over it.
  guest::write_float(kMidBoss + 64, 1.5f);
  guest::write_float(kMidBoss + 68, 10.0f);
  guest::write8(kMidBoss + 12, 4);
  guest::write32(kCh3MidBossPointer, kMidBoss);
  const testkit::RandomDraws random;
  bool zeros = false;
  // The third argument points into the stack frame of the block's update, so its three words have
  // to be read during the call; afterwards that memory may hold something else.
  at(kEffectExplosion).answers([&](const CallArgs& a) {
    zeros = guest::read32(a.int_words[2]) == 0 && guest::read32(a.int_words[2] + 4) == 0 &&
            guest::read32(a.int_words[2] + 8) == 0;
    return CallResult{};
  });
  clip = 63; // out of view: it bursts all the same
  const testkit::StackCanary canary;
  game::ch3RowBlockUpdate(gptr<int>(b));
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(random.drawn, "NN");
  ASSERT_EQ(calls(kEffectExplosion).size(), 1u);
  const auto& x = calls(kEffectExplosion)[0];
  EXPECT_EQ(x.words[0], 0xC2u);
  EXPECT_EQ(x.words[1], b + kBlockPosition);
  EXPECT_EQ(x.words[2], guest::sp - 24);
  EXPECT_TRUE(zeros);
  EXPECT_EQ(static_cast<int32_t>(x.args.stack_words[0]), -256);
  EXPECT_EQ(std::bit_cast<float>(x.args.float_words[1]), 1.5f);
  EXPECT_EQ(calls(kSoundEffect).at(0).words[1], 260u);
  EXPECT_EQ(guest::read8(kMidBoss + 12), 5);
  EXPECT_TRUE(ending(b));
  EXPECT_EQ(scenery_count(), 0u);
  // Two blocks away (offset 8): outside the burst distance.
  game::ch3RowBlockUpdate(gptr<int>(tasks(1, at::kCh3RowBlockUpdate)[4]));
  // The burst block is marked as ending but is still in the list, so index 4 above still means the
  // last of the five.
  EXPECT_EQ(calls(kEffectExplosion).size(), 1u);
}

TEST_F(BlockRowTest, ARowPairBuildsItsBlockBelowTheEntryStack) {
  word(0x8C0A63F8, std::bit_cast<uint32_t>(40.0f));
  lit(0x8C0A63FC, 16384.0f);
  word(0x8C0A6400, std::bit_cast<uint32_t>(30.0f));
  lit(0x8C0A6404, 1024.0f);
  lit(0x8C0A6408, 2.0f);
  word(0x8C0A640C, std::bit_cast<uint32_t>(-20.0f));
  word(0x8C0A6414, std::bit_cast<uint32_t>(20.0f));
  const uint32_t rec = kBlocks + 0x800;
  guest::write_float(rec + 4, 3.0f);
  guest::write_float(rec + 8, 4.0f);
  std::vector<std::vector<uint8_t>> seen;
  std::vector<uint32_t> at_;
  // The double stands in for the row's creation, so no row is made. Both parameter blocks lie on
  // the guest stack and are gone after the call, so their 64 bytes are copied here.
  at(at::kCh3BlockRow).answers([&](const CallArgs& a) {
    std::vector<uint8_t> bytes(64);
    guest::read_bytes(a.int_words[0], bytes.data(), 64);
    seen.push_back(bytes);
    at_.push_back(a.int_words[0]);
    return CallResult{};
  });
  const uint32_t sp = guest::sp;
  game::ch3BlockRowPair(0.0f, static_cast<int>(rec), 0, 1, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(at_[0], sp - 80);
  EXPECT_EQ(guest::sp, sp);
  auto fl = [](const std::vector<uint8_t>& b, size_t o) {
    float v;
    std::memcpy(&v, b.data() + o, 4);
    return v;
  };
  EXPECT_EQ(fl(seen[0], 0), 3.0f) << "start mode 0 starts on the centre";
  EXPECT_EQ(fl(seen[0], 24), 30.0f);
  EXPECT_EQ(fl(seen[0], 32), 1024.0f);
  // The record's speed at +8 is 4 and the literal at 0x8C0A6408 is 2, which gives a second step of
  // 2048.
  EXPECT_EQ(fl(seen[0], 40), 16384.0f / (4.0f * 2.0f));
  EXPECT_EQ((std::vector<int>{seen[0][57], seen[0][58], seen[0][59], seen[0][60], seen[0][61]}),
            (std::vector<int>{0, 1, 1, 1, 1}))
      << "a zero offset sounds the impact";
  // The second row takes the other layout and has its three sound bytes clear, so the pair sounds
  // once and not twice.
  EXPECT_EQ((std::vector<int>{seen[1][57], seen[1][58], seen[1][59], seen[1][60], seen[1][61]}),
            (std::vector<int>{1, 1, 0, 0, 0}));
  // With start mode 1 the rows come in from -20 and 20, and stop at the centre 3 less and plus the
  // offset 2, at 1 and 5. An offset other than zero leaves the impact byte clear.
  game::ch3BlockRowPair(2.0f, static_cast<int>(rec), 1, 0, 0);
  EXPECT_EQ(fl(seen[2], 0), -20.0f);
  EXPECT_EQ(fl(seen[3], 0), 20.0f);
  EXPECT_EQ(fl(seen[2], 28), 1.0f);
  EXPECT_EQ(fl(seen[3], 28), 5.0f);
  EXPECT_EQ(seen[2][59], 0);
}

TEST_F(BlockRowTest, AZeroSpeedSaturatesTheSlideStepAndLandsAtOnce) {
  word(0x8C0A63F8, std::bit_cast<uint32_t>(40.0f));
  lit(0x8C0A63FC, 16384.0f);
  lit(0x8C0A6408, 2.0f);
  word(0x8C0A640C, std::bit_cast<uint32_t>(-20.0f));
  word(0x8C0A6414, std::bit_cast<uint32_t>(20.0f));
  const uint32_t rec = kBlocks + 0x800;
  guest::write_float(rec + 4, 3.0f);
  // A speed of 0 makes the divisor 0, so the step is infinite and its conversion saturates at
  // 0x7FFFFFFF. Even half of that passes the quarter turn in one update, so the first row lands at
  // once on 3 - 1 = 2.
  guest::write_float(rec + 8, 0.0f);
  game::ch3BlockRowPair(1.0f, static_cast<int>(rec), 1, 0, 0);
  const uint32_t r = tasks(1, at::kCh3BlockRowUpdate)[0];
  update(r);
  update(r);
  EXPECT_EQ(guest::read32(r + kRowPhaseStep), 0x7FFFFFFFu);
  update(r);
  EXPECT_EQ(f(r + kRowPosition), 2.0f);
  EXPECT_EQ(guest::read8(r + kRowState), 2);
}

} // namespace
