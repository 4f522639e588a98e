// The interpreter self-test with routines of our own at the addresses it runs:
// faithful natives give no difference; a native with a fault is counted and
// shown as the self-test's lines say.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "diagnostics/self_test.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "testkit/blob.h"
#include "testkit/guest_fixture.h"

namespace testkit::blobs {
// The guest code of the routines, each with the base address and size that the neighbour test
// below relies on.
extern const Blob sh4_divls, sh4_divlu, sh4_modls, sh4_calc_point, sh4_calc_vector, sh4_unit_matrix, sh4_set_data,
    sh4_cos_stand_in, sh4_collision_stand_in;
}

namespace {

// Names the one native that misbehaves; none leaves all of them faithful.
enum class Fault { none, divlu, point, unit, flush, cos, collision };
// The natives read this on each call, so a test can change the fault without registering them
// again.
Fault g_fault = Fault::none;

// Host versions of the same routines: the divisor in r0, the dividend in r1.
uint32_t divls(uint32_t r0, uint32_t r1) {
  const auto d = static_cast<int32_t>(r0), n = static_cast<int32_t>(r1);
  // Division by -1 is done as an unsigned negation, because 0x80000000 / -1 overflows int32_t,
  // which is undefined on the host. Here it gives 0x80000000, the same as the guest routine. The
  // divisor must not be 0.
  return d == -1 ? 0u - r1 : static_cast<uint32_t>(n / d);
}
uint32_t divlu(uint32_t r0, uint32_t r1) { return r1 / r0 + (g_fault == Fault::divlu ? 1 : 0); }
uint32_t modls(uint32_t r0, uint32_t r1) {
  const auto d = static_cast<int32_t>(r0), n = static_cast<int32_t>(r1);
  // A remainder by -1 is 0 for every dividend, and answering it apart avoids the same overflow.
  // Otherwise the sign follows the dividend: -7 by 3 gives -1.
  return d == -1 ? 0 : static_cast<uint32_t>(n % d);
}

// Multiplies the point at p by the row-major matrix at m. Rows are 16 bytes apart, so component i
// uses the words at m + 4i, m + 16 + 4i and m + 32 + 4i, with the translation at m + 48 + 4i. Each
// component is written before the next is computed, so an out that overlaps p would change later
// results.
void transform(uint32_t m, uint32_t p, uint32_t out, bool translate) {
  for (uint32_t i = 0; i < 3; ++i) {
    // The products are added in the order calc_vector.c uses, since float rounding depends on the
    // order.
    float v = guest::read_float(p) * guest::read_float(m + 4 * i) +
              guest::read_float(p + 4) * guest::read_float(m + 16 + 4 * i) +
              guest::read_float(p + 8) * guest::read_float(m + 32 + 4 * i);
    if (translate)
      v = v + guest::read_float(m + 48 + 4 * i);
    // The fault touches only the third component of a point, so it shows as njCalcPoint[2] with 28
    // for 27 and leaves calc_vector alone.
    if (translate && i == 2 && g_fault == Fault::point)
      v = v + 1;
    guest::write_float(out + 4 * i, v);
  }
}
void calc_point(uint32_t m, uint32_t p, uint32_t out) { transform(m, p, out, true); }
void calc_vector(uint32_t m, uint32_t p, uint32_t out) { transform(m, p, out, false); }

// An m of 0 selects the XF bank, as in the guest routine.
void unit_matrix(uint32_t m) {
  for (int i = 0; i < 16; ++i) {
    // Elements 0, 5, 10 and 15 form the diagonal of a 4 by 4 matrix.
    float v = i % 5 == 0 ? 1.0f : 0.0f;
    if (i == 0 && g_fault == Fault::unit)
      v = 2.0f;
    // The host array holds each pair of XF registers swapped, so register 0 is element 1 and
    // register 5 is element 4, hence i ^ 1.
    if (m != 0)
      guest::write_float(m + 4 * i, v);
    else
      cpu::xf[i ^ 1] = v;
  }
}

// Sends n vertices of 24 bytes as blocks of 32: six words of data, a zero and the vertex's index.
void set_data(uint32_t v, int32_t n) {
  // The queue address is read from guest memory and written back at the end, so the next call goes
  // on where this one stopped.
  uint32_t q = guest::read32(0x8C10B360);
  for (int32_t i = 0; i < n; ++i) {
    for (uint32_t w = 0; w < 6; ++w)
      guest::write32(q + 4 * w, guest::read32(v + 24 * i + 4 * w));
    guest::write32(q + 24, 0);
    // With the fault on, the last word of each block is one too high, which makes every block
    // differ.
    guest::write32(q + 28, static_cast<uint32_t>(i) + (g_fault == Fault::flush ? 1 : 0));
    // The prefetch sends the block, so all eight words have to be in the queue first.
    hw::prefetch(q);
    // Moves on by one block and stays in the window: from 0xE3FFFFE0 the sum is 0xE4000000, which
    // the mask brings back to 0xE0000000.
    q = 0xE0000000u | ((q + 32) & 0x03FFFFE0u);
  }
  guest::write32(0x8C10B360, q);
}

// Stand-ins in the rows of a float and an integer result.
float cos_stand_in(int32_t angle) { return static_cast<float>(angle & 0xFF) + (g_fault == Fault::cos ? 0.5f : 0.0f); }
int32_t collision_stand_in(uint32_t a, uint32_t b) {
  return static_cast<int32_t>((guest::read32(a) ^ guest::read32(b + 4)) + (g_fault == Fault::collision ? 1 : 0));
}

class SelfTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    // The guest has to exist before the routines are loaded into it.
    GuestTest::SetUp();
    for (const testkit::Blob* b :
         {&testkit::blobs::sh4_divls, &testkit::blobs::sh4_divlu, &testkit::blobs::sh4_modls,
          &testkit::blobs::sh4_calc_point, &testkit::blobs::sh4_calc_vector, &testkit::blobs::sh4_unit_matrix,
          &testkit::blobs::sh4_set_data, &testkit::blobs::sh4_cos_stand_in, &testkit::blobs::sh4_collision_stand_in})
      b->load();
    // Tests leave their fault set, so each one starts by clearing it.
    g_fault = Fault::none;
    // The record is shared by the whole program, so assigning through the reference is what makes
    // the self-test use these natives.
    sh4::SelfTestNatives& n = sh4::self_test_natives();
    n.divls = divls;
    n.divlu = divlu;
    n.modls = modls;
    n.njCalcPoint = calc_point;
    n.njCalcVector = calc_vector;
    n.njUnitMatrix = unit_matrix;
    n.njDrawTexture2DExSetData = set_data;
    n.njCos = cos_stand_in;
    n.njCollisionCheckSS = collision_stand_in;
  }
  void TearDown() override {
    // Emptied so that later tests in the same program do not run these natives.
    sh4::self_test_natives() = {};
    GuestTest::TearDown();
  }
};

TEST_F(SelfTest, BlobsFitBetweenTheirNeighbours) {
  // Each routine must end before the next one's address.
  EXPECT_LE(testkit::blobs::sh4_divls.base + testkit::blobs::sh4_divls.size, testkit::blobs::sh4_divlu.base);
  EXPECT_LE(testkit::blobs::sh4_divlu.base + testkit::blobs::sh4_divlu.size, testkit::blobs::sh4_modls.base);
  EXPECT_LE(testkit::blobs::sh4_calc_point.base + testkit::blobs::sh4_calc_point.size,
            testkit::blobs::sh4_calc_vector.base);
  EXPECT_LE(testkit::blobs::sh4_unit_matrix.base + testkit::blobs::sh4_unit_matrix.size,
            testkit::blobs::sh4_cos_stand_in.base);
}

TEST_F(SelfTest, AgreeingRoutinesPrintOnlyTheTotal) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(sh4::self_test(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "sh4 self-test: 0 differences\n");
}

// Counts overlapping matches too, as the search resumes one character after each hit: "aa" occurs
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

// The total mixes two units. A division adds one for each differing round, 2000 in all, while a
// routine row adds one however many rounds differ: the cosine fails 4000 rounds under each of two
// FPSCR values and adds 2. Three rounds are printed for each such row, hence six lines for two
// FPSCR values and three for one.
TEST_F(SelfTest, FaultsAreCountedAndShown) {
  struct Case {
    Fault fault;
    int total;
    const char* shown;    // a line that must appear
    const char* repeated; // the start of lines that appear `times` times
    std::size_t times;
  };
  const Case cases[] = {
      // Every division round differs; the first four are shown.
      {Fault::divlu, 2000, "sh4 self-test: 2000 differences\n", "  _divlu(", 4},
      {Fault::point, 1, "  njCalcPoint[2]: interpreted 27, decompiled 28, expected 27\n", "  njCalcPoint[", 1},
      // Two matrix rows, and the routine row under both FPSCR values.
      {Fault::unit, 4,
       "  njUnitMatrix (current) [0]: xf interpreted 1 decompiled 2, memory interpreted 0.8 decompiled 0.8\n",
       "  njUnitMatrix: 4000 of 4000 rounds differ (FPSCR ", 2},
      // A result that differs in every round, under both FPSCR values.
      {Fault::cos, 2, "  njCos: 4000 of 4000 rounds differ (FPSCR 00040000)\n", "  njCos, round ", 6},
      {Fault::collision, 2, "  njCollisionCheckSS: 4000 of 4000 rounds differ (FPSCR 00000000)\n",
       "  njCollisionCheckSS, round ", 6},
      {Fault::flush, 1, "  njDrawTexture2DExSetData: 2000 of 2000 rounds differ\n",
       "  njDrawTexture2DExSetData, round ", 3},
  };
  for (const Case& c : cases) {
    g_fault = c.fault;
    testing::internal::CaptureStdout();
    EXPECT_EQ(sh4::self_test(), c.total);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_EQ(occurrences(out, c.repeated), c.times) << out;
    EXPECT_NE(out.find("sh4 self-test: " + std::to_string(c.total) + " differences\n"), std::string::npos);
  }
}

TEST_F(SelfTest, RoutineRowShowsRegistersWordsAndArguments) {
  g_fault = Fault::unit;
  testing::internal::CaptureStdout();
  EXPECT_EQ(sh4::test_row(0), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(cpu::fpscr, 0u); // left as set
  // Round 0 is even: the current matrix in the XF bank.
  EXPECT_EQ(
      out.rfind("  njUnitMatrix (current), round 0: differs from the machine code\n    xf0: machine code 3f800000, "
                "native 40000000, before ",
                0),
      0u)
      << out;
  // Round 1 builds the matrix in memory, so the word is named by its guest address. 3f800000 is
  // 1.0 and 40000000 is the 2.0 of the fault.
  EXPECT_NE(out.find("  njUnitMatrix, round 1: differs from the machine code\n    8cf00100: machine code 3f800000, "
                     "native 40000000, before "),
            std::string::npos);
  // Each of the three rounds shown has one line of arguments.
  EXPECT_EQ(occurrences(out, "    arguments "), 3u);
}

} // namespace
