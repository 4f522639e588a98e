// Laser frames: their path lengths, the snap and pause at a point, the
// emitters' lasers and sound, the outline's window and the behaviours' timing.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter3/tests/stage_fixture.h"
#include "game/enemies/enemies.h"

namespace {

using namespace ch3test;
using namespace ch3test::callee;

// Makes laser frames from placement blocks in guest memory, runs their updates by hand and reads
// the results from the frame's record and from recorded calls. A frame follows its kind's table of
// path points, while its behaviour function sets the speed, moves the step on and says when to
// end. Update and watch work in turn: the watch marks the emitters whose probes are clear, and the
// next update fires from those marks. The tables are filled first, because making a frame already
// uses them.
constexpr uint32_t kPaths[4] = {0x8C0E1DF4, 0x8C0E1E14, 0x8C0E1E74, 0x8C0E1EE4};
// Points per kind, 16 bytes each. The tables lie end to end: 0x8C0E1DF4 + 2 x 16 is 0x8C0E1E14,
// and kind 3's 12 points stop at 0x8C0E1FA4, where the outline begins, so a count too large would
// overwrite what follows.
constexpr uint32_t kCounts[4] = {2, 6, 7, 12};

class LaserFrameTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    lit(0x8C0A4E08, 0.5f, "frame acceleration");
    lit(0x8C0A4E14, 3.0f, "frame laser width");
    lit(0x8C0A4E24, 50.0f, "outline window, top");
    lit(0x8C0A4E28, -50.0f, "outline window, bottom");
    const float outline[16] = {-1, -1, 0, -1, 1, -1, 1, 0, 1, 1, 0, 1, -1, 1, -1, 0};
    for (uint32_t i = 0; i < 16; ++i)
      lit(0x8C0E1FA4 + 4 * i, outline[i], "frame outline");
    for (uint32_t i = 0; i < 3; ++i) {
      lit(0x8C0E1DDC + 4 * i, i == 1 ? 2.0f : 0.0f, "emitter origin");
      lit(0x8C0E1DE8 + 4 * i, i == 1 ? 4.0f : 0.0f, "emitter probe");
    }
    const float speeds[4] = {1.0f, 1.5f, 1.25f, 0.75f};
    const uint32_t speed_at[4] = {0x8C0A4ED8, 0x8C0A4F8C, 0x8C0A50BC, 0x8C0A51BC};
    for (int k = 0; k < 4; ++k)
      lit(speed_at[k], speeds[k], "behaviour speed");
    const uint32_t marks[] = {0x8C0A4EDC, 0x8C0A4EE0, 0x8C0A4F90, 0x8C0A4F94, 0x8C0A50C0, 0x8C0A50C4,
                              0x8C0A50C8, 0x8C0A50CC, 0x8C0A51C0, 0x8C0A51C4, 0x8C0A51C8};
    for (const uint32_t m : marks)
      lit(m, 2.0f, "behaviour mark");
    // Kind 0 runs (0, 0) to (3, 4); the others straight up in steps of 2.
    for (int k = 0; k < 4; ++k) {
      for (uint32_t i = 0; i < kCounts[k]; ++i) {
        const uint32_t p = kPaths[k] + 16 * i;
        // Only the first point's distance is given. The lengths and later distances are worked out
        // when a frame is made, so a test must call make before it reads them.
        if (i == 0)
          lit(p, 0.0f, "path start");
        lit(p + 8, k == 0 && i == 1 ? 3.0f : 0.0f, "path x");
        lit(p + 12, k == 0 ? 4.0f * static_cast<float>(i) : 2.0f * static_cast<float>(i), "path y");
      }
    }
  }
  // Returns the new frame's address, or 0 when list 1 has not grown, which is how a refused kind
  // shows. The kind is byte 56 of the block.
  uint32_t make(uint8_t kind, float y = 0.0f) {
    const uint32_t b = block(0, 0.0f, y);
    guest::write8(b + 56, kind);
    const size_t before = tasks(1).size();
    game::ch3LaserFrame(b);
    return tasks(1).size() == before ? 0 : tasks(1).back();
  }
  void update(uint32_t fr) { game::ch3LaserFrameUpdate(fr, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f); }
  // The base moves with the scroll and the position adds the path to it, so the difference is the
  // path's own y with the scroll taken out.
  float offset_y(uint32_t fr) const { return f(fr + kFramePosition + 4) - f(fr + kFrameBase + 4); }
};

TEST_F(LaserFrameTest, AFrameIsMadeAtItsBlocksPlaceAndAnglesAtRest) {
  const uint32_t b = block(0, 3.0f, 7.0f, 1.0f);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write32(b + 12 + 4 * i, 0x100 * (i + 1));
  guest::write8(b + 56, 1);
  game::ch3LaserFrame(b);
  const uint32_t fr = tasks(1).back();
  const float place[3] = {3.0f, 7.0f, 1.0f};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f(fr + kFrameBase + 4 * i), place[i]) << i;
    EXPECT_EQ(f(fr + kFramePosition + 4 * i), place[i]) << i;
    EXPECT_EQ(guest::read32(fr + kFrameAngleWords + 4 * i), 0x100 * (i + 1)) << i;
  }
  EXPECT_EQ(guest::read8(fr + kFrameStep), 0);
  EXPECT_EQ(guest::read8(fr + kFrameCulled), 0);
  EXPECT_EQ(guest::read8(fr + kFrameSound), 255);
  EXPECT_EQ(guest::read16(fr + kFrameCounter), 0);
  EXPECT_EQ(guest::read8(fr + kFramePause), 0);
  for (const uint32_t field : {kFrameTopSpeed, kFrameSpeed, kFrameDistance})
    EXPECT_EQ(f(fr + field), 0.0f) << field;
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(guest::read8(fr + kFrameEnable + k), 0) << k;
    EXPECT_EQ(guest::read8(fr + kFrameClear + k), 0) << k;
  }
}

TEST_F(LaserFrameTest, PathLengthsAreSumsOfAbsoluteDifferences) {
  const uint32_t fr = make(0);
  ASSERT_NE(fr, 0u);
  EXPECT_EQ(f(kPaths[0] + 4), 7.0f) << "(0, 0) to (3, 4) is 7";
  EXPECT_EQ(f(kPaths[0] + 16), 7.0f);
  EXPECT_EQ(guest::read8(fr + kFramePoints), 2);
  EXPECT_EQ(guest::read32(fr + kFrameBehaviour), at::kCh3LaserFrameKind0);
  EXPECT_EQ(make(4), 0u) << "a kind past the table makes no frame";
  EXPECT_EQ(tasks(1).size(), 1u);
  EXPECT_EQ(tasks(3).size(), 1u) << "nor a watch";
}

TEST_F(LaserFrameTest, PassingAPointSnapsBackAndPauses15Frames) {
  const uint32_t fr = make(1);
  std::vector<float> ys;
  float snapped = 0.0f;
  for (int i = 0; i < 18; ++i) {
    update(fr);
    ys.push_back(offset_y(fr));
    if (i == 1)
      snapped = f(fr + kFrameDistance);
  }
  EXPECT_EQ(ys[0], 1.5f);
  EXPECT_EQ(ys[1], 3.0f) << "drawn past the point on the frame it passes it";
  EXPECT_EQ(snapped, 2.0f) << "its distance is back on the point";
  for (int i = 2; i < 17; ++i)
    EXPECT_EQ(ys[static_cast<size_t>(i)], 2.0f) << "update " << i + 1;
  EXPECT_EQ(ys[17], 2.5f) << "it accelerates again from 0";
}

// A laser lags its probe by one step, since the update uses the mark the watch left before. Step 1
// marks the emitter clear, step 2 fires and then finds the probe blocked, step 3 stops the laser
// with 128 and marks it clear again, and step 4 fires anew.
TEST_F(LaserFrameTest, AProbeInTheSceneryStopsItsLaserAndAClearOneFiresAgain) {
  const uint32_t fr = make(0);
  const uint32_t watch = tasks(3).back();
  guest::write8(fr + kFrameStep, 3); // enabled by hand, never ending
  guest::write8(fr + kFrameEnable + 0, 1);
  at(kSoundEffect).returns({7, 8});
  // The order matters. The update also files the frame's own outline in the scenery, so the
  // scenery is cleared after it, the square goes on the probe's latest place, and only then does
  // the watch look.
  auto step = [&](bool blocked) {
    update(fr);
    game::sceneryClear();
    if (blocked) // a square on emitter 0's probe point
      solid_square(0, f(fr + kFrameProbes), f(fr + kFrameProbes + 4), 0.5f);
    game::ch3LaserFrameWatchUpdate(watch);
  };
  step(false); // the watch clears emitter 0
  EXPECT_TRUE(calls(kEnemyLaserCreate).empty());
  step(true);
  ASSERT_EQ(calls(kEnemyLaserCreate).size(), 1u);
  const auto& laser = calls(kEnemyLaserCreate)[0];
  EXPECT_EQ(laser.words[1], 17u) << "emitter 0 is even";
  EXPECT_EQ(laser.words[2], fr);
  EXPECT_EQ(laser.args.stack_words[0], fr + kFrameAngles);
  EXPECT_EQ(laser.args.stack_words[1], fr + kFrameLaser);
  EXPECT_EQ(guest::read8(fr + kFrameClear), 0) << "the probe is now in the scenery";
  step(false);
  EXPECT_EQ(guest::read8(fr + kFrameLaser), 128);
  step(false);
  EXPECT_EQ(calls(kEnemyLaserCreate).size(), 2u) << "128 counts as ready";
  // Two sound tasks, each starting sound 256 on its fifth update.
  const auto sounds = tasks(3, at::kCh3LaserFrameSoundUpdate);
  ASSERT_EQ(sounds.size(), 2u);
  for (int i = 0; i < 4; ++i)
    game::ch3LaserFrameSoundUpdate(sounds[0]);
  EXPECT_TRUE(calls(kSoundEffect).empty());
  game::ch3LaserFrameSoundUpdate(sounds[0]);
  ASSERT_EQ(calls(kSoundEffect).size(), 1u);
  EXPECT_EQ(calls(kSoundEffect)[0].words[1], 256u);
  // The slot keeps the sound's handle, which the second task needs in order to stop this sound
  // before storing its own.
  EXPECT_EQ(guest::read8(fr + kFrameSound), 7);
  for (int i = 0; i < 5; ++i)
    game::ch3LaserFrameSoundUpdate(sounds[1]);
  EXPECT_EQ(calls(kEffectStop).at(0).words[0], 7u) << "the new sound replaces the old";
  EXPECT_EQ(guest::read8(fr + kFrameSound), 8);
  // All lasers off: the sound fades and the slot is forgotten at once.
  guest::write8(fr + kFrameEnable + 0, 0);
  update(fr);
  update(fr);
  EXPECT_EQ(calls(kEffectFadeOut).at(0).words[0], 8u);
  EXPECT_EQ(calls(kEffectFadeOut).at(0).words[1], 120u);
  EXPECT_EQ(guest::read8(fr + kFrameSound), 255);
}

// The four lasers point outward, away from the frame's turn: the first half a
// turn from it, each next a quarter turn on.
TEST_F(LaserFrameTest, TheEmittersLasersTurnAQuarterEachFromHalfATurnPastTheFrame) {
  const uint32_t fr = make(0);
  guest::write32(fr + kFrameAngleWords + 4, 0x1000);
  game::ch3LaserFrameEmitters(fr);
  std::vector<uint32_t> angles;
  for (uint32_t k = 0; k < 4; ++k)
    angles.push_back(guest::read32(fr + kFrameAngles + 4 * k));
  // The sums are not wrapped to 16 bits: 0xD000 + 0x4000 stays 0x11000 instead of becoming 0x1000.
  EXPECT_EQ(angles, (std::vector<uint32_t>{0x9000, 0xD000, 0x11000, 0x15000}));
}

TEST_F(LaserFrameTest, TheOutlineIsSolidOnlyStrictlyInsideItsWindow) {
  for (const float y : {50.0f, 49.25f, -49.25f, -50.0f}) {
    SCOPED_TRACE(y);
    const uint32_t fr = make(0, y + 0.5f); // the first update scrolls it by -0.5
    game::sceneryClear();
    // Without speed the path adds nothing, so the scroll alone sets y: 50.5 - 0.5 is exactly 50,
    // on the edge and so not solid.
    guest::write_float(fr + kFrameSpeed, 0.0f);
    guest::write_float(fr + kFrameTopSpeed, 0.0f);
    guest::write8(fr + kFrameStep, 3);
    update(fr);
    EXPECT_EQ(f(fr + kFramePosition + 4), y);
    EXPECT_EQ(scenery_count(), (y == 50.0f || y == -50.0f) ? 0u : 1u);
    game::taskEnd(fr);
    frame();
    frame();
  }
}

TEST_F(LaserFrameTest, BehaviourTimings) {
  // Kind 2 stands for 252 calls; kind 3 moves on its 15th.
  for (const uint8_t kind : {2, 3}) {
    const uint32_t fr = make(kind);
    int calls_ = 0;
    // A top speed of 0 means the behaviour is still waiting. The limit of 400 ends the loop if it
    // never starts the frame.
    while (f(fr + kFrameTopSpeed) == 0.0f && calls_ < 400) {
      kind == 2 ? game::ch3LaserFrameKind2(fr) : game::ch3LaserFrameKind3(fr);
      ++calls_;
    }
    EXPECT_EQ(calls_, kind == 2 ? 253 : 15) << int(kind);
    EXPECT_EQ(f(fr + kFrameTopSpeed), kind == 2 ? 1.25f : 0.75f) << "its own speed, at once";
    EXPECT_EQ(f(fr + kFrameSpeed), f(fr + kFrameTopSpeed));
  }
  // Kind 3's third mark is passed on equality; kind 0's marks need more.
  uint32_t fr = make(3);
  guest::write8(fr + kFrameStep, 3);
  guest::write8(fr + kFrameEnable + 1, 1);
  guest::write_float(fr + kFrameDistance, 2.0f);
  game::ch3LaserFrameKind3(fr);
  EXPECT_EQ(guest::read8(fr + kFrameStep), 4);
  EXPECT_EQ(guest::read8(fr + kFrameEnable + 1), 0);
  fr = make(0);
  guest::write8(fr + kFrameStep, 1);
  guest::write_float(fr + kFrameDistance, 2.0f);
  game::ch3LaserFrameKind0(fr);
  EXPECT_EQ(guest::read8(fr + kFrameStep), 1);
  // The last step ends the frame only while it is culled.
  guest::write8(fr + kFrameStep, 3);
  EXPECT_EQ(game::ch3LaserFrameKind0(fr), 0u);
  guest::write8(fr + kFrameCulled, 63);
  EXPECT_EQ(game::ch3LaserFrameKind0(fr), 1u);
  // The distance is still 2, on the mark and not past it, so the frame stays in step 1, where
  // being culled does not end it.
  guest::write8(fr + kFrameStep, 1);
  EXPECT_EQ(game::ch3LaserFrameKind0(fr), 0u) << "a culled frame in an earlier step goes on";
}

} // namespace
