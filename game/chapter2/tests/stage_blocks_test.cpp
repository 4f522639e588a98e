// Chapter 2's blocks: a sinking small block as scenery and target with a gun
// on it, its death a frame after it is shot down, and big block A's emergers.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter2/tests/stage_fixture.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/player.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace {

using namespace ch2test;
using namespace game::chapter2::stage;
using namespace game::enemies;

constexpr uint32_t kTreeUpdate = testkit::callee::kTreeUpdate;

class BlocksTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    // The constants the block and gun code reads from the image. The frame numbers and positions
    // expected by the tests depend on these values, so changing one moves them.
    constants({{0x8C096D78, 50.0f},
               {0x8C09B5CC, 40.0f},
               {0x8C09B62C, -1.0f},
               {0x8C097020, -10.0f},
               {0x8C09702C, 2.0f},
               {0x8C09703C, 0.5f},
               {0x8C09B530, 3.0f},
               {0x8C09B874, 40.0f},
               {0x8C09BB38, -1.0f},
               {0x8C09BA90, 50.0f},
               {0x8C09BB3C, 0.5f},
               {0x8C09B9E0, -2.0f},
               {0x8C09B7F0, 1.5f},
               {0x8C09B7F4, 2.5f},
               {0x8C09B7F8, 4.0f}});
    // Four x, y corners of a square reaching 4 each way from its centre; the big block's outline
    // is the same square at twice the size.
    const float square[8] = {-4, -4, 4, -4, 4, 4, -4, 4};
    for (uint32_t i = 0; i < 8; ++i) {
      constant(kCh2SmallOutline + 4 * i, square[i]);
      constant(kCh2BigOutline + 4 * i, 2 * square[i]);
    }
    // A gun slot is four words, three for the place and one for the angle. Only slot 0 is filled
    // here; a test that uses another slot must add it.
    for (uint32_t i = 0; i < 4; ++i)
      image->u32(kCh2GunSlots + 4 * i, 0, "gun slot 0: at the block, angle 0");
    for (uint32_t i = 0; i < 3; ++i)
      constant(kCh2GunMuzzle + 4 * i, i == 1 ? 1.0f : 0.0f);
  }
  // One frame as the game runs it: this frame's scenery and filings start
  // empty, then the updates and the draws.
  void step() {
    // Scenery and hit lists must be emptied before the updates run, otherwise the filings of
    // earlier frames would still be counted in this one.
    game::sceneryClear();
    game::hitListsClear();
    frame(true);
  }
  // Follows the linked list whose head is entry 3 of the hit lists, each head 8 bytes apart, until
  // a zero link. An empty list has a zero head and gives false.
  bool filed(uint32_t record) {
    for (uint32_t e = guest::read32(kHitLists + 8 * 3); e != 0; e = guest::read32(e + kFiledNext))
      if (guest::read32(e + kFiledRecord) == record)
        return true;
    return false;
  }
};

TEST_F(BlocksTest, BigBlockAFillsItsEmergersBlockFromItsOwnBytes) {
  // Byte 56 is copied, byte 57 turns the emergers, byte 58 starts the timer.
  const struct {
    uint8_t turned; // byte 57
    uint32_t angle;
    float speed;
  } cases[] = {{0x79, 0x4000, 0.5f}, {0, 0xFFFFC000u, 1.0f}};
  for (const auto& c : cases) {
    // These parameters carry a different value in each of the bytes checked (0x78, 0x79 and 0x7A
    // at 56 to 58), so a byte copied from the wrong place shows up.
    const uint32_t p = distinct_params(0, 0.0f, 100.0f);
    guest::write8(p + 57, c.turned);
    const uint32_t b = game::ch2BigBlockA(p);
    ASSERT_NE(b, 0u);
    // The extra record opens with the 16-bit timer, and the parameter block handed to the emergers
    // begins 4 bytes in.
    const uint32_t x = guest::read32(b + kBigExtra), e = x + 4;
    EXPECT_EQ(guest::read16(x), 0x7A) << "the timer: byte 58";
    EXPECT_EQ(guest::read8(e + 56), 0x78);
    EXPECT_EQ(guest::read32(e + 12), 0u);
    // Any nonzero byte 57 gives a quarter turn and speed 0.5; zero gives the opposite quarter
    // turn, 0xFFFFC000 being -0x4000 in 32 bits, and speed 1.0.
    EXPECT_EQ(guest::read32(e + 16), c.angle);
    EXPECT_EQ(guest::read32(e + 20), 0u);
    EXPECT_EQ(guest::read_float(e + 24), c.speed);
    EXPECT_EQ(guest::read_float(b + kEnemyVelocity + 4), -1.0f);
  }
}

// The blocks' and a gun's records by their offsets as their creators leave
// them.
TEST_F(BlocksTest, BlocksAndGunsStartTheirRecordsAsStated) {
  const auto read = [](uint32_t a, uint32_t width) {
    return width == 1 ? guest::read8(a) : width == 2 ? guest::read16(a) : guest::read32(a);
  };
  struct Field {
    uint32_t offset, width, value;
  };
  const uint32_t small = game::ch2SmallBlock(params(0, 0.0f, 60.0f));
  const uint32_t big = game::ch2BigBlockCreate(params(1, 0.0f, 60.0f), 0);
  ASSERT_NE(small, 0u);
  ASSERT_NE(big, 0u);
  // Floats are compared as raw words: 0x3F800000 is 1.0, 0xBF800000 is -1.0 and 0x42200000 is
  // 40.0. The word at 124 is a pointer to the bytes that follow it at 128.
  const Field small_fields[] = {{104, 1, 0},          {105, 1, 0},          {108, 4, 0},
                                {112, 4, 0x3F800000}, {116, 4, kCh2SmallBlockSinkMove}, {120, 4, 0x42200000},
                                {124, 4, small + 128}, {16, 4, 0},          {20, 4, 0xBF800000},
                                {24, 4, 0}};
  for (const Field& f : small_fields)
    EXPECT_EQ(read(small + f.offset, f.width), f.value) << "small block offset " << f.offset;
  const Field big_fields[] = {{104, 1, 0}, {105, 1, 0}, {108, 4, 0x42200000}, {116, 4, big + 120}};
  for (const Field& f : big_fields)
    EXPECT_EQ(read(big + f.offset, f.width), f.value) << "big block offset " << f.offset;
  // Slot 1 of the mounting table, a word of its own each.
  const uint32_t slot[4] = {0x3F800000, 0x40000000, 0x40400000, 0x1000};
  for (uint32_t i = 0; i < 4; ++i)
    image->u32(kCh2GunSlots + 16 + 4 * i, slot[i], "gun slot 1");
  // The block's own angle must show up in the gun's: 0x200 plus the slot's 0x1000 gives the 0x1200
  // expected at offset 32.
  guest::write32(small + kEnemyAngle + 4, 0x200);
  // Slot 1, polarity 1 and a fire mask that appears unchanged at offset 4. Polarity 1 also sets
  // the upper bit in the draw flags at offset 8, 0x10001 against 1 for polarity 0.
  game::ch2GunCreate(small, 1, 1, 0x1234);
  const uint32_t g = tasks(4).back();
  const Field gun[] = {{0, 1, 1},          {2, 2, 0},          {4, 2, 0x1234},     {8, 4, 0x10001},
                       {12, 4, small},     {16, 4, slot[0]},   {20, 4, slot[1]},   {24, 4, slot[2]},
                       {28, 4, slot[3]},   {32, 4, 0x1200}};
  for (const Field& f : gun)
    EXPECT_EQ(read(g + f.offset, f.width), f.value) << "gun offset " << f.offset;
  game::ch2GunCreate(small, 1, 0, 0);
  EXPECT_EQ(guest::read32(tasks(4).back() + 8), 1u) << "the first polarity's draw flags";
}

class GunTest : public BlocksTest, public testing::WithParamInterface<int8_t> {};

TEST_P(GunTest, ASmallBlockIsSceneryThenATargetAndItsGunFiresOnItsMask) {
  {
    const int8_t polarity = GetParam();
    std::vector<std::vector<float>> velocities;
    // The velocity is passed by address, so its three floats are copied while the call is running.
    direct_double(svc::kBulletSpinCreate).answers([&](const CallArgs& a) {
      std::vector<float> v;
      for (uint32_t i = 0; i < 3; ++i)
        v.push_back(guest::read_float(a.int_words[2] + 4 * i));
      velocities.push_back(v);
      return CallResult{};
    });
    const uint32_t b = game::ch2SmallBlock(params(0, 0.0f, 60.0f));
    ASSERT_NE(b, 0u);
    // The mask 0x1F lets the gun fire on frames whose low five bits are zero: 0, 32, 64 and 96.
    game::ch2GunCreate(b, 0, polarity, 0x1F);
    std::vector<int> scenery_frames, filed_frames, shot_frames;
    for (int k = 0; k < 100; ++k) {
      const size_t shots = velocities.size();
      step();
      if (guest::read8(kSceneryCount) != 0)
        scenery_frames.push_back(k);
      if (filed(b + kEnemyHit))
        filed_frames.push_back(k);
      if (velocities.size() != shots)
        shot_frames.push_back(k);
    }
    // The polygon sees the block at 60 - k before it sinks; the draw at 59 - k.
    ASSERT_FALSE(scenery_frames.empty());
    ASSERT_FALSE(filed_frames.empty());
    // Frame 96 passes the mask too, but the muzzle is then at 60 - 96 = -36, far below the -10
    // limit, so only three shots come.
    ASSERT_EQ(velocities.size(), 3u);
    // The polygon sees 49 on frame 11, the first height below 50, and the block stays scenery for
    // the remaining 89 of the 100 frames.
    EXPECT_EQ(scenery_frames.front(), 11);
    EXPECT_EQ(scenery_frames.size(), 89u);
    // By the end of frame 20 the block has sunk to 39, the first height below 40; from there it is
    // filed on each of the last 80 frames.
    EXPECT_EQ(filed_frames.front(), 20);
    EXPECT_EQ(filed_frames.size(), 80u);
    // The muzzle is one above the block: 60 - k, above -10 until frame 69.
    EXPECT_EQ(shot_frames, (std::vector<int>{0, 32, 64}));
    EXPECT_EQ(velocities[0], (std::vector<float>{0.0f, 1.0f, 0.0f})); // its own 2 up, the block's 1 down
    // Kind and flash both follow the gun's polarity: 34 with flash 4 for polarity 1, 17 with flash
    // 7 for polarity 0.
    const uint32_t kind = polarity != 0 ? 34 : 17, flash = polarity != 0 ? 4 : 7;
    EXPECT_EQ(firsts(svc::kBulletSpinCreate), std::vector<uint32_t>(3, kind));
    EXPECT_EQ(firsts(svc::kEffectFollowScaled), std::vector<uint32_t>(3, flash));
  }
}

INSTANTIATE_TEST_SUITE_P(Polarities, GunTest, testing::Values(int8_t{0}, int8_t{1}));

TEST_F(BlocksTest, AGunStandsAtItsMountOnTheBlockAndFiresFromItsMuzzle) {
  // Guest memory used for the expected points, because njCalcPoint writes its result to a guest
  // address.
  constexpr uint32_t kScratch = 0x8C3F9000;
  const float mount[3] = {1.0f, 2.0f, 3.0f};
  // Overrides the fixture's slot 0 with a place off the block's centre and an angle, so that a
  // wrong order of move and turn would change the result.
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(kCh2GunSlots + 4 * i, mount[i]);
  guest::write32(kCh2GunSlots + 12, 0x800);
  const uint32_t b = game::ch2SmallBlock(params(0, 5.0f, 30.0f));
  ASSERT_NE(b, 0u);
  guest::write32(b + kEnemyAngle + 4, 0x1400);
  game::ch2GunCreate(b, 0, 1, 0x1F);
  const uint32_t g = tasks(4).at(0);
  // Called directly with no frame run, so the block still stands where it was created and the
  // expected matrix can use its position as it is.
  game::ch2GunPlace(g);
  const gptr<float> m(0);
  // The mount in the block's frame: its place at z 0, stood up and turned by its angle.
  game::njPushMatrixEx();
  game::njTranslate(m, guest::read_float(b + kEnemyPosition), guest::read_float(b + kEnemyPosition + 4), 0.0f);
  game::njRotateX(m, 0x4000);
  game::njRotateY(m, 0x1400);
  game::njCalcPoint(m, gptr<float>(kCh2GunSlots), gptr<float>(kScratch + 0x100));
  game::njPopMatrixEx();
  // Compared as raw words, so the gun's point must match the library's result to the last bit.
  for (uint32_t k = 0; k < 12; k += 4)
    EXPECT_EQ(guest::read32(g + kGunPosition + k), guest::read32(kScratch + 0x100 + k)) << k;
  // The slot's 0x800 added to the block's 0x1400.
  EXPECT_EQ(guest::read32(g + kGunAngle), 0x1C00u);
  game::njPushMatrixEx();
  game::njTranslate(m, guest::read_float(g + kGunPosition), guest::read_float(g + kGunPosition + 4),
                    guest::read_float(g + kGunPosition + 8));
  // The muzzle is turned about Z in the plane of play, while the mount and the model are first
  // stood up by X and then turned about Y.
  game::njRotateZ(m, 0x1C00);
  game::njCalcPoint(m, gptr<float>(kCh2GunMuzzle), gptr<float>(kScratch + 0x100));
  game::njPopMatrixEx();
  for (uint32_t k = 0; k < 12; k += 4)
    EXPECT_EQ(guest::read32(g + kGunMuzzle + k), guest::read32(kScratch + 0x100 + k)) << k;
  // The draw: at the place less the plane depth, stood up and turned by the gun's angle.
  const auto& at_draw = matrices_at(svc::kModelDraw);
  game::ch2GunDraw(g);
  ASSERT_EQ(at_draw.size(), 1u);
  EXPECT_EQ(calls(svc::kModelDraw)[0].words[0], 0x10001u);
  EXPECT_EQ(calls(svc::kModelDraw)[0].words[1], 0x30004u);
  game::njPushMatrixEx();
  game::njTranslate(m, guest::read_float(g + kGunPosition), guest::read_float(g + kGunPosition + 4),
                    guest::read_float(g + kGunPosition + 8) - game::player::planeDepth());
  game::njRotateX(m, 0x4000);
  game::njRotateY(m, 0x1C00);
  EXPECT_EQ(at_draw[0], current_matrix());
  game::njPopMatrixEx();
}

TEST_F(BlocksTest, AStruckBlockDiesTheFrameAfterAndTakesItsPolygonAndGun) {
  const uint32_t b = game::ch2SmallBlock(params(0, 0.0f, 30.0f));
  game::ch2GunCreate(b, 0, 0, 0x1F);
  // One frame has to run first, so that the tasks read next are those of a living block.
  step();
  const uint32_t gun = tasks(4).at(0), polygon = tasks(1).at(0);
  // Zero hit points stand in for being shot down; the block notices on its next update.
  guest::write16(b + kEnemyHit + kHitPoints, 0);
  // The group's size without the block, compared at the end to show that its death took nothing
  // else from group 3.
  const size_t others = tasks(3).size() - 1;
  step(); // dying: it still sinks, its polygon ends
  EXPECT_FALSE(alive(polygon));
  EXPECT_EQ(guest::read8(b + kBlockDying), 1);
  // Created at 30 and sunk by 1 in each of the two frames so far, the dying one included.
  EXPECT_EQ(guest::read_float(b + kEnemyPosition + 4), 28.0f);
  EXPECT_TRUE(calls(svc::kEnemyDestroyed).empty());
  step();
  ASSERT_EQ(calls(svc::kEnemyDestroyed).size(), 1u);
  const auto d = calls(svc::kEnemyDestroyed)[0];
  EXPECT_EQ(d.words[0], 0xC2u);
  EXPECT_EQ(d.words[1], b + kEnemyHit);
  EXPECT_EQ(d.words[2], b + kEnemyPosition);
  EXPECT_EQ(d.args.stack_words[0], 5u);
  EXPECT_EQ(std::bit_cast<float>(d.args.float_words[0]), 3.0f);
  EXPECT_EQ(guest::read_float(b + kEnemyPosition + 8), 3.0f); // pushed back once
  ASSERT_EQ(calls(svc::kSoundEffect).size(), 1u);
  EXPECT_EQ(calls(svc::kSoundEffect)[0].words[1], 6u);
  EXPECT_FALSE(alive(b));
  EXPECT_FALSE(alive(gun));
  // One more frame lets the ended tasks drop out of their lists before these are counted.
  step();
  EXPECT_TRUE(tasks(1).empty());
  EXPECT_EQ(tasks(3).size(), others);
  EXPECT_TRUE(tasks(4).empty());
}

// A big block shot down dies on the next frame, pushed toward the middle
// on x (from either side) and back on z, with its explosion of its own size
// and sound 6.
TEST_F(BlocksTest, AStruckBigBlockDiesPushedTowardTheMiddleAndBack) {
  // Starting from both sides shows that the push follows the sign of x: 20 becomes 18.5 and -20
  // becomes -18.5.
  for (const float x : {20.0f, -20.0f}) {
    SCOPED_TRACE(x);
    const uint32_t b = game::ch2BigBlockA(params(0, x, 100.0f));
    step();
    guest::write16(b + kEnemyHit + kHitPoints, 0);
    // The call log runs on over both passes of the loop, so each pass counts from where it stands
    // now.
    const size_t kills = calls(svc::kEnemyKill).size();
    step(); // dying
    EXPECT_EQ(calls(svc::kEnemyKill).size(), kills);
    step();
    ASSERT_EQ(calls(svc::kEnemyKill).size(), kills + 1);
    const auto k = calls(svc::kEnemyKill).back();
    EXPECT_EQ(k.words[0], 0u);
    EXPECT_EQ(k.words[1], b + kEnemyHit);
    EXPECT_EQ(k.words[2], b + kEnemyPosition);
    EXPECT_EQ(std::bit_cast<float>(k.args.float_words[0]), 4.0f);
    EXPECT_EQ(guest::read_float(b + kEnemyPosition), x > 0.0f ? x - 1.5f : x + 1.5f);
    EXPECT_EQ(guest::read_float(b + kEnemyPosition + 8), 2.5f);
    EXPECT_EQ(calls(svc::kSoundEffect).back().words[1], 6u);
    EXPECT_FALSE(alive(b));
  }
}

class EmergerTest : public BlocksTest, public testing::WithParamInterface<uint8_t> {};

TEST_P(EmergerTest, BigBlockALetsEmergersOutEveryNinetyFramesBelowItsHeight) {
  {
    const uint8_t turned = GetParam();
    const uint32_t p = params(0, 0.0f, 60.0f);
    guest::write8(p + 57, turned);
    // Byte 58 is the timer's starting value and so decides when the first emerger comes.
    guest::write8(p + 58, 30);
    guest::write8(p + 56, 1);
    const uint32_t b = game::ch2BigBlockA(p);
    ASSERT_NE(b, 0u);
    std::vector<int> out_frames;
    std::vector<uint32_t> seen;
    for (int k = 0; k < 250; ++k) {
      step();
      for (uint32_t t : tasks(3)) {
        // Group 3 also holds the block itself, so emergers are picked out by the update function
        // in the task header, just before the body.
        if (guest::read32(t - 24 + 4) != kTreeUpdate)
          continue;
        // An emerger stays in the list for many frames; it is recorded once, with the first frame
        // on which its address appears.
        bool known = false;
        for (uint32_t s : seen)
          known |= s == t;
        if (!known) {
          seen.push_back(t);
          out_frames.push_back(k);
        }
      }
    }
    // Phase 1 from frame 11 (49 below 50); the timer starts at 30.
    EXPECT_EQ(out_frames, (std::vector<int>{60, 150, 240}));
    const uint32_t e = seen.at(0);
    EXPECT_EQ(guest::read32(e + kEnemyAngle + 4), turned != 0 ? 0x4000u : 0xFFFFC000u);
    EXPECT_EQ(guest::read8(e + kEnemyHit + kHitKind), 54); // the block's polarity byte
    // The first word of the emerger's tree data leads back to the block that let it out.
    EXPECT_EQ(guest::read32(guest::read32(e + kTreeData)), b);
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, EmergerTest, testing::Values(uint8_t{0}, uint8_t{1}));

} // namespace
