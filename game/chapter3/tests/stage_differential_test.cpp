// The differential tester runs twins of the laser frame's path set-up and
// path step, the gunship's movement and the splitter's movement, built for
// the SH-4 at the functions' guest addresses, from the same snapshot as the
// carried functions, on every call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "diagnostics/diff.h"
#include "game/chapter3/tests/stage_fixture.h"
#include "game/enemies/globals.h"
#include "game/stage/globals.h"
#include "testkit/blob.h"
#include "testkit/printed.h"

namespace testkit::blobs {
// SH-4 code of the twins, linked in as data. Where there is a separate body, the blob without that
// suffix is the stub at the function's address that jumps to it, so a test has to load both.
extern const Blob sh4_ch3_laser_frame_path, sh4_ch3_laser_frame_follow, sh4_ch3_gunship_move, sh4_ch3_gunship_move_body,
    sh4_ch3_splitter_move, sh4_ch3_splitter_move_body;
}

namespace {

using namespace ch3test;

// Scratch places in guest memory. The table has room for 64 points of 16 bytes before the record
// begins.
constexpr uint32_t kFrame = 0x8C360000, kTable = 0x8C360400, kRecord = 0x8C360800, kExtra = 0x8C360A00,
                   kOwner = 0x8C360C00;

// Runs a carried function and its machine code on the same guest state and requires equal results.
// A test prepares memory, then hands expect_match the call and the blobs that call needs.
class Differential : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    // Comparing is switched on outside the fixture object, so it has to be switched off here or it
    // would carry over into later tests.
    testkit::stop_comparing();
    StageTest::TearDown();
  }
  void expect_match(const std::function<void()>& call, std::initializer_list<const testkit::Blob*> code) {
    // Started afresh for every case, and before the blobs are loaded and the call is made, so that
    // the report read below belongs to this call.
    diff::init();
    for (const testkit::Blob* b : code)
      b->load();
    call();
    const std::string report = testkit::printed([](std::FILE* f) { diff::report(f); });
    EXPECT_NE(report.find("functions match the machine code, 0 differ, 0 only inconclusive"), std::string::npos)
        << report;
    // The check above would also accept a report of 0 matches, 0 differences and 0 inconclusive,
    // which is what a call that was never compared would give. This one makes sure that something
    // was compared.
    EXPECT_EQ(report.find("diff: 0 functions match"), std::string::npos) << report;
  }
  void put(uint32_t at, std::initializer_list<float> values) {
    for (const float v : values) {
      guest::write_float(at, v);
      at += 4;
    }
  }
};

TEST_F(Differential, TheLaserFramePathMatchesItsMachineCode) {
  // The second case has segments of 3, 7 and 0, so its accumulated lengths are 3, 10 and 10. With
  // a count of 1 or 0 the loop does not run, and the table pointer and count are all that is
  // stored. The last case subtracts zeros of opposite sign.
  const struct {
    uint8_t count;
    std::initializer_list<float> xy;
  } cases[] = {
      {2, {0, 0, 3, 4}},
      {4, {0, 0, -2, 1, 1, -3, 1, -3}},
      {1, {5, 5}},
      {0, {}},
      {3, {-0.0f, 0.0f, 0.0f, -0.0f, 1.5f, 2.25f}},
  };
  for (const auto& c : cases) {
    for (uint32_t i = 0; i < 64; i += 4)
      guest::write32(kTable + i * 4, 0);
    uint32_t k = 0;
    // The coordinates go 8 bytes into a point, behind the two lengths that the function fills in.
    // Values are taken in pairs, so each list needs an even number of them.
    for (auto it = c.xy.begin(); it != c.xy.end(); it += 2, ++k)
      put(kTable + 16 * k + 8, {*it, *(it + 1)});
    expect_match([&] { game::ch3LaserFramePath(kFrame, kTable, c.count); },
                 {&testkit::blobs::sh4_ch3_laser_frame_path});
  }
}

TEST_F(Differential, TheLaserFrameStepMatchesItsMachineCode) {
  // Points (0, 0), (0, 2), (3, 6), (3, 8): accumulated 0, 2, 9, 11.
  put(kTable, {0, 2, 0, 0, 2, 7, 0, 2, 9, 2, 3, 6, 11, 0, 3, 8});
  // The distances lie at the start, inside a segment, exactly on a point (2), at the end (11),
  // past it (20) and before the path (-1).
  const struct {
    float distance, speed;
  } cases[] = {{0, 1.5f}, {1.5f, 1.5f}, {2, 0.25f}, {8.5f, 3}, {11, 1}, {20, 0}, {0, 0}, {-1, 0.5f}};
  for (const auto& c : cases) {
    // The whole frame record is written again for each case, so that no case starts from what the
    // previous step left behind.
    guest::write32(kFrame + kFramePath, kTable);
    guest::write8(kFrame + kFramePoints, 4);
    put(kFrame + kFrameDistance, {c.distance});
    put(kFrame + kFrameSpeed, {c.speed});
    put(kFrame + kFrameBase, {10, -20, 0});
    guest::write8(kFrame + kFramePause, 3);
    expect_match([&] { game::ch3LaserFrameFollow(kFrame); }, {&testkit::blobs::sh4_ch3_laser_frame_follow});
  }
}

TEST_F(Differential, TheGunshipMovementMatchesItsMachineCode) {
  const float k[] = {30.0f, 0.25f, -0.5f, 20.0f, 4.0f, -20.0f, -4.0f, 0.5f, 0.125f, -2.0f};
  for (uint32_t i = 0; i < 10; ++i)
    lit(0x8C0A83D4 + 4 * i, k[i], "gunship movement literal");
  // The cases sit on both sides of the movement's limits: y 31 and 29 around 30, x 10 and 21
  // around the side at 20, and speeds whose sum passes the limit, such as 2 + 3 against 4. State 7
  // lies outside the states 0 to 3.
  const struct {
    uint8_t state, side, clipped;
    float x, y, vx, vy, accel;
  } cases[] = {
      {0, 0, 0, 0, 31, 0, -1, 1},      {0, 0, 0, 0, 29, 0, -1, 1},     {1, 0, 0, 0, 20, 0, -1, 1},
      {1, 0, 0, 0, 20, 0, -0.5f, 1},   {2, 1, 0, 10, 20, 2, 0.75f, 3}, {2, 1, 0, 21, 20, 2, 0.75f, 3},
      {2, 0, 0, -10, 20, -3.5f, 0, 1}, {2, 0, 0, -21, 20, -1, 0, 1},   {3, 0, 0, 0, 20, 0, -1, 0},
      {3, 0, 1, 0, 20, 0, -3, 0},      {7, 0, 0, 1, 2, 3, 4, 0},
  };
  for (const auto& c : cases) {
    guest::write8(kRecord, c.clipped);
    put(kRecord + 4, {c.x, c.y, 0});
    put(kRecord + 16, {c.vx, c.vy, 0});
    guest::write8(kRecord + kGunMoveState, c.state);
    // A value other than zero, so that the clearing of the attack at the end of the sideways run
    // shows up in the comparison.
    guest::write8(kRecord + kGunAttack, 9);
    guest::write32(kRecord + kGunExtra, kExtra);
    guest::write8(kExtra, c.side);
    put(kExtra + 4, {c.accel});
    expect_match([&] { game::ch3GunshipMove(kRecord); },
                 {&testkit::blobs::sh4_ch3_gunship_move, &testkit::blobs::sh4_ch3_gunship_move_body});
  }
}

TEST_F(Differential, TheSplitterMovementMatchesItsMachineCode) {
  // In order: the pull added to the y speed, the floor, the share of speed kept by a bounce, and
  // the right and left walls.
  const float k[] = {-0.25f, -40.0f, 0.5f, 30.0f, -30.0f};
  for (uint32_t i = 0; i < 5; ++i)
    lit(0x8C0A8BA4 + 4 * i, k[i], "splitter movement literal");
  const uint32_t owner = game::taskCreate(at::kCh3SplittersUpdate, 0, 136, 3);
  // In the second case the y speed becomes -2.25 and y -41.25, which the floor at -40 mirrors to
  // -38.75 with a speed of 1.125; its age of 17 is also the first that makes it hittable. With 255
  // bounces the byte wraps to 0, so the splitter bounces without starting to leave.
  const struct {
    bool owned, owner_ended;
    uint8_t part, battle, leaving, bounces, clipped;
    uint16_t age;
    float x, y, vx, vy;
  } cases[] = {
      {false, false, 0, 0, 0, 0, 0, 3, 0, 0, 1, -1},    {false, false, 0, 0, 0, 0, 0, 17, 0, -39, 1, -2},
      {true, false, 0, 0, 0, 0, 0, 20, 29.5f, 0, 1, 0}, {true, false, 0, 0, 0, 0, 0, 20, -29.5f, 0, -1, 0},
      {false, false, 2, 0, 0, 0, 1, 20, 0, 0, 0, 0},    {false, false, 0, 4, 0, 0, 0, 20, 0, -39, 0, -2},
      {false, false, 0, 0, 1, 1, 0, 20, 0, -39, 0, -2}, {false, false, 0, 0, 0, 255, 0, 20, 0, -39, 0, -2},
  };
  for (const auto& c : cases) {
    guest::write8(game::stage::kStagePart, c.part);
    guest::write8(game::stage::kBattleFlags, c.battle);
    const uint32_t b = block(0, c.x, c.y);
    guest::write_float(b + 24, c.vx);
    guest::write_float(b + 28, c.vy);
    game::ch3Splitter(b, c.owned ? owner : 0);
    const uint32_t e = tasks(3, 0x8C07FB38).back();
    const uint32_t x = guest::read32(e + game::enemies::kModel3Data);
    // Written after the spawner has run, which sets up this data itself, so that the case's values
    // are the ones the movement sees.
    guest::write8(x + 2, c.leaving);
    guest::write8(x + 3, c.bounces);
    guest::write16(x, c.age);
    guest::write8(e, c.clipped);
    if (c.owner_ended)
      game::taskEnd(owner);
    expect_match([&] { game::ch3SplitterMove(e); },
                 {&testkit::blobs::sh4_ch3_splitter_move, &testkit::blobs::sh4_ch3_splitter_move_body});
    game::taskEnd(e);
  }
}

} // namespace
