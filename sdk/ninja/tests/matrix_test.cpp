// The current matrix, its stack, the transforms and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "hardware/fsca.h"
#include "runtime/cpu.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/ninja/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;

constexpr uint32_t kBuffer = 0x8C180000; // 32-byte aligned
constexpr uint32_t kMatrix = 0x8C201000;
constexpr uint32_t kPoint = 0x8C202000;

class MatrixTest : public NinjaTest {};

const std::vector<float> kUnit = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(MatrixTest, StackTakesThirtyOnePushesAndPopsBackToTheFirstMatrix) {
  game::njInitMatrix(gptr<float>(kBuffer), 32);
  EXPECT_EQ(current_matrix(), kUnit);
  EXPECT_EQ(game::njPopMatrixEx(), 0); // a fresh stack has nothing to pop
  EXPECT_EQ(current_matrix(), kUnit);
  set_current_matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1});
  const std::vector<float> before = current_matrix();
  for (int i = 0; i < 31; ++i) {
    ASSERT_EQ(game::njPushMatrixEx(), 1) << i;
    game::njTranslate(gptr<float>(0), 1.0f, 0.0f, 0.0f);
  }
  EXPECT_EQ(game::njPushMatrixEx(), 0);
  // A full stack loads nothing.
  put_floats(kMatrix, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  const std::vector<float> top = current_matrix();
  EXPECT_EQ(game::njPushMatrix(gptr<float>(kMatrix)), 0);
  EXPECT_EQ(current_matrix(), top);
  for (int i = 0; i < 31; ++i)
    ASSERT_EQ(game::njPopMatrixEx(), 1) << i;
  EXPECT_EQ(game::njPopMatrixEx(), 0);
  EXPECT_EQ(current_matrix(), before);
}

TEST_F(MatrixTest, PushMatrixLoadsTheGivenMatrix) {
  game::njInitMatrix(gptr<float>(kBuffer + 8), 4); // rounded up to the next 32 bytes
  EXPECT_EQ(guest::read32(0x8C000180), kBuffer + 32);
  // The limit: the buffer's end from the base, rounded down to 32 bytes, less a slot.
  EXPECT_EQ(guest::read32(0x8C000188), kBuffer + 32 + 160);
  put_floats(kMatrix, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(game::njPushMatrix(gptr<float>(kMatrix)), 1);
  EXPECT_EQ(current_matrix()[15], 16.0f);
  EXPECT_EQ(game::njPopMatrixEx(), 1);
  EXPECT_EQ(current_matrix(), kUnit);
}

TEST_F(MatrixTest, PostMultiplyByTheUnitMatrixKeepsEveryBit) {
  const std::initializer_list<float> m = {1e-30f, 3.14159274f, -2.5e30f, 7.0f, 1.0f / 3.0f, -0.1f, 1e30f, 2.0f,
                                          0.0f,   5e-29f,      6.0f,     8.0f, -9.75f,      1e-7f, 12.0f, 1.0f};
  for (uint32_t fpscr : {0x00040000u, 0x00040001u}) {
    cpu::set_fpscr(fpscr);
    set_current_matrix(m);
    const std::vector<float> before = current_matrix();
    game::njPostMultiMatrix(gptr<float>(0), gptr<float>(kUnitMatrix));
    const std::vector<float> after = current_matrix();
    EXPECT_EQ(std::memcmp(before.data(), after.data(), 64), 0) << std::hex << fpscr;
  }
}

TEST_F(MatrixTest, ProductOfTwoMemoryMatricesIntoTheFirst) {
  put_floats(kMatrix, {1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1});
  // The second is the first: m := m x m.
  game::njPostMultiMatrix(gptr<float>(kMatrix), gptr<float>(kMatrix));
  const std::vector<uint32_t> expected = {fbits(1), fbits(4), 0,        0, 0,        fbits(1), 0, 0,
                                          0,        0,        fbits(1), 0, fbits(6), fbits(6), 0, fbits(1)};
  EXPECT_EQ(words(kMatrix, 16), expected);
}

TEST_F(MatrixTest, TranslateScaleAndRotationPortion) {
  game::njTranslate(gptr<float>(0), 1.5f, -2.0f, 3.25f);
  EXPECT_EQ(current_matrix(), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5f, -2.0f, 3.25f, 1}));
  game::njScale(gptr<float>(0), 2.0f, 3.0f, 4.0f);
  EXPECT_EQ(current_matrix(), (std::vector<float>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1.5f, -2.0f, 3.25f, 1}));
  game::njUnitRotPortion(gptr<float>(0));
  EXPECT_EQ(current_matrix(), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5f, -2.0f, 3.25f, 1}));
  // In memory: the translation row only.
  put_floats(kMatrix, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1});
  game::njTranslate(gptr<float>(kMatrix), 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(words(kMatrix + 48, 4), (std::vector<uint32_t>{fbits(3), fbits(5), fbits(7), fbits(1)}));
  game::njGetTranslation(gptr<float>(kMatrix), gptr<float>(kPoint));
  EXPECT_EQ(words(kPoint, 3), (std::vector<uint32_t>{fbits(3), fbits(5), fbits(7)}));
}

TEST_F(MatrixTest, RotateExOrderAndZeroAngles) {
  put_words(kPoint, {0x100, 0x200, 0x300});
  const struct {
    int32_t flag;
    const char* order;
  } cases[] = {{1, "YXZ"}, {0, "ZYX"}, {-3, "ZYX"}};
  for (const auto& c : cases) {
    set_current_matrix({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 1, 1});
    for (const char* a = c.order; *a != 0; ++a) {
      const int32_t angle = *a == 'X' ? 0x100 : *a == 'Y' ? 0x200 : 0x300;
      if (*a == 'X')
        game::njRotateX(gptr<float>(0), angle);
      else if (*a == 'Y')
        game::njRotateY(gptr<float>(0), angle);
      else
        game::njRotateZ(gptr<float>(0), angle);
    }
    const std::vector<float> expected = current_matrix();
    set_current_matrix({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 1, 1});
    game::njRotateEx(gptr<int32_t>(kPoint), c.flag);
    EXPECT_EQ(current_matrix(), expected) << c.flag;
  }
  // A zero angle is skipped, 0x10000 is not: with an infinite row the
  // rotation's products by 0 give NaNs.
  const float inf = INFINITY;
  put_words(kPoint, {0, 0, 0});
  set_current_matrix({inf, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  game::njRotateEx(gptr<int32_t>(kPoint), 1);
  EXPECT_EQ(current_matrix()[4], 0.0f);
  put_words(kPoint, {0x10000, 0, 0});
  game::njRotateEx(gptr<int32_t>(kPoint), 1);
  EXPECT_TRUE(std::isnan(current_matrix()[4])); // row 1 := c row1 + s row2, with 0 x inf from row 0
}

TEST_F(MatrixTest, RotationOfAMemoryMatrixTakesItsRowsAndTheCurrentOthers) {
  const orvel::sh4::FscaEntry e = orvel::sh4::fsca_table()[0x4000];
  ASSERT_EQ(e.sine, 1.0f);
  ASSERT_EQ(e.cosine, 0.0f);
  put_floats(kMatrix, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  game::njRotateZ(gptr<float>(kMatrix), 0x4000);
  // Rows 0 and 1 become (0,1,0,0) x M = row 1 and (-1,0,0,0) x M = -row 0.
  EXPECT_EQ(words(kMatrix, 8), (std::vector<uint32_t>{fbits(5), fbits(6), fbits(7), fbits(8), fbits(-1), fbits(-2),
                                                      fbits(-3), fbits(-4)}));
  EXPECT_EQ(guest::read_float(kMatrix + 32), 9.0f);
  EXPECT_EQ(current_matrix(), kUnit);
}

TEST_F(MatrixTest, CalcPointReadsTheThirdColumnAfterStoringTwoResults) {
  // The destination overlaps the matrix: d.x lands on m(0,2) before column 2 is read.
  put_floats(kMatrix, {1, 0, 10, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  put_floats(kPoint, {2, 3, 4});
  game::njCalcPoint(gptr<float>(kMatrix), gptr<float>(kPoint), gptr<float>(kMatrix + 8));
  // d.x = 2, d.y = 3, then d.z = x m(0,2) + z m(2,2) = 2 x 2 + 4 with m(0,2) now 2.
  EXPECT_EQ(words(kMatrix + 8, 3), (std::vector<uint32_t>{fbits(2), fbits(3), fbits(8)}));
  // On the current matrix, source and destination may be the same point.
  set_current_matrix({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
  game::njCalcPoint(gptr<float>(0), gptr<float>(kPoint), gptr<float>(kPoint));
  EXPECT_EQ(words(kPoint, 3), (std::vector<uint32_t>{fbits(7), fbits(22), fbits(34)}));
  game::njCalcPointEx(gptr<float>(kPoint), gptr<float>(kPoint));
  EXPECT_EQ(words(kPoint, 3), (std::vector<uint32_t>{fbits(-12), fbits(27), fbits(64)}));
  // A vector ignores the translation.
  game::njCalcVector(gptr<float>(0), gptr<float>(kPoint), gptr<float>(kPoint));
  EXPECT_EQ(words(kPoint, 3), (std::vector<uint32_t>{fbits(-27), fbits(-12), fbits(64)}));
}

TEST_F(MatrixTest, TrigonometryAndSquareRoot) {
  const orvel::sh4::FscaEntry* t = orvel::sh4::fsca_table();
  EXPECT_EQ(game::njSin(0x14000), t[0x4000].sine);
  EXPECT_EQ(game::njSin(-0x4000), t[0xC000].sine);
  EXPECT_EQ(game::njCos(0x1234), t[0x1234].cosine);
  EXPECT_EQ(game::njTan(0x1000), t[0x1000].sine / t[0x1000].cosine);
  EXPECT_EQ(game::njSqrt(-4.0f), -2.0f);
  EXPECT_TRUE(std::signbit(game::njSqrt(-0.0f)));
  EXPECT_TRUE(std::isnan(game::njSqrt(NAN)));
}

TEST_F(MatrixTest, SpheresTouchingAtTheirRadiiCollide) {
  const struct {
    float a[4], b[4];
    int32_t hit;
  } cases[] = {{{0, 0, 0, 1}, {3, 4, 0, 4}, 1}, // distance 5 = 1 + 4
               {{0, 0, 0, 1}, {3, 4, 0, 3.9f}, 0},
               {{2, 2, 2, 0}, {2, 2, 2, 0}, 1},
               {{NAN, 0, 0, 1}, {0, 0, 0, 1}, 0}};
  for (const auto& c : cases) {
    put_floats(kPoint, {c.a[0], c.a[1], c.a[2], c.a[3]});
    put_floats(kPoint + 16, {c.b[0], c.b[1], c.b[2], c.b[3]});
    EXPECT_EQ(game::njCollisionCheckSS(gptr<float>(kPoint), gptr<float>(kPoint + 16)), c.hit) << c.b[3];
  }
}

TEST_F(MatrixTest, ScreenProjectionWithTheDefaultFactors) {
  put_floats(kScaleX, {500.0f, -500.0f, 320.0f, 240.0f});
  put_floats(kPoint, {0.25f, -0.5f, -1.0f});
  game::njCalcScreen(gptr<float>(kPoint), gptr<float>(kPoint + 16), gptr<float>(kPoint + 20));
  EXPECT_EQ(guest::read_float(kPoint + 16), 320.0f + 500.0f * 0.25f);
  EXPECT_EQ(guest::read_float(kPoint + 20), 240.0f + 500.0f * 0.5f);
}

TEST_F(MatrixTest, LookAtFromTenAlongZIsATranslation) {
  put_floats(kPoint, {0, 0, 10, 0, 0, 0, 0, 1, 0});
  game::njCameraExLookAt(gptr<float>(kPoint), gptr<float>(kPoint + 12), gptr<float>(kPoint + 24));
  EXPECT_EQ(current_matrix(), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1}));
}

TEST_F(MatrixTest, RollOnAnEmptyStackPushesTheMatrixItRolls) {
  game::njInitMatrix(gptr<float>(kBuffer), 4);
  set_current_matrix({1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1});
  const testkit::StackCanary canary;
  game::njRotateZCameraEx(0x4000); // s = 1, c = 0: columns (x, y) become (y, -x)
  EXPECT_TRUE(canary.intact());
  EXPECT_EQ(guest::read32(0x8C000184), kBuffer + 64); // the stack grew by one
  EXPECT_EQ(words(kBuffer + 64, 4), (std::vector<uint32_t>{fbits(1), fbits(2), 0, 0}));
  EXPECT_EQ(current_matrix(), (std::vector<float>{2, -1, 0, 0, 4, -3, 0, 0, 0, 0, 1, 0, 6, -5, 0, 1}));
  // With a matrix on the stack the stack stays as it is.
  game::njRotateZCameraEx(0x4000);
  EXPECT_EQ(guest::read32(0x8C000184), kBuffer + 64);
}

TEST_F(MatrixTest, PerspectiveAndAspect) {
  const orvel::sh4::FscaEntry* t = orvel::sh4::fsca_table();
  put_floats(kAspectX, {1.0f, 1.0f});
  guest::write_float(kWidthF, 640.0f);
  const float tan45 = t[0x2000].sine / t[0x2000].cosine;
  game::njSetPerspective(0x4000);
  EXPECT_EQ(guest::read_float(kDistance), 640.0f / (tan45 + tan45));
  EXPECT_NEAR(guest::read_float(kDistance), 320.0f, 0.01f);
  EXPECT_EQ(guest::read_float(kScaleY), -guest::read_float(kDistance));
  game::njSetPerspective(0x4001); // halves towards zero
  EXPECT_EQ(guest::read_float(kDistance), 640.0f / (tan45 + tan45));
  game::njSetPerspective(-0x4000);
  EXPECT_LT(guest::read_float(kDistance), 0.0f);
  game::njSetPerspective(0x4000);
  game::njSetAspect(1.0f, 2.0f);
  EXPECT_EQ(guest::read_float(kScaleY), -2.0f * guest::read_float(kDistance));
  EXPECT_EQ(guest::read_float(kAspectRatio), 2.0f);
  EXPECT_EQ(guest::read_float(kInvScaleY), 1.0f / guest::read_float(kScaleY));
}

TEST_F(MatrixTest, CameraWithATargetPointAndWithADirection) {
  const uint32_t cam = kPoint + 64;
  put_floats(kCameraUp, {0, 1, 0});
  put_floats(kAspectX, {1.0f, 1.0f});
  guest::write_float(kWidthF, 640.0f);
  for (uint32_t mode : {2u, 0u}) {
    set_current_unit();
    // From (0, 0, 10): mode 2 looks at the origin, mode 0 along (0, 0, -1).
    put_floats(cam, {0, 0, 10, 0, 0, mode == 2 ? 0.0f : -1.0f});
    guest::write16(cam + 24, 0);
    guest::write16(cam + 26, 0x4000);
    guest::write32(cam + 28, mode);
    const testkit::StackCanary canary;
    game::njSetCamera(gptr<uint32_t>(cam));
    EXPECT_TRUE(canary.intact());
    EXPECT_EQ(current_matrix(), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1})) << mode;
    EXPECT_NEAR(guest::read_float(kDistance), 320.0f, 0.01f);
  }
}

} // namespace
