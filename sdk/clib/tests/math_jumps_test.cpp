// Mathematics (native host functions under nearest rounding, the carried
// polynomial, classification and two-argument arctangent) and the non-local
// jump and start-up and exit support.
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "runtime/cpu.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/clib/globals.h"
#include "sdk/clib/tests/fixture.h"

namespace {

using namespace clibtest;
namespace clib = game::clib;

float word(uint32_t w) { return std::bit_cast<float>(w); }
int32_t err() { return static_cast<int32_t>(guest::read32(clib::kErrno)); }

TEST_F(ClibTest, NativeMathematics) {
  // A nonzero start value shows that frexp really stores the exponent: 8 = 0.5 * 2^4.
  guest::write32(kData, 0x55);
  EXPECT_EQ(game::frexp(8.0f, gptr<int>(kData)), 0.5f);
  EXPECT_EQ(guest::read32(kData), 4u);
  EXPECT_EQ(game::frexp(-3.0f, gptr<int>(0)), -0.75f); // no pointer: nothing stored
  EXPECT_EQ(game::_in_ldexps(1.5f, 3), 12.0f);
  // The quotient -3.5 is truncated to -3, so the remainder is -7 + 6 = -1, with the dividend's
  // sign.
  EXPECT_EQ(game::_in_fmods(-7.0f, 2.0f), -1.0f);
  EXPECT_EQ(game::log10(1000.0f), 3.0f);
  EXPECT_EQ(game::_in_log10s(0.01f), -2.0f);
  EXPECT_TRUE(std::isinf(game::_in_logs(0.0f)));
  // Under the guest's rounding toward zero the host functions still round to
  // nearest: atan(1) rounds up to 0x3F490FDB.
  cpu::set_fpscr(0x00040001);
  EXPECT_EQ(std::bit_cast<uint32_t>(game::_in_atans(1.0f)), 0x3F490FDBu);
  EXPECT_EQ(std::bit_cast<uint32_t>(game::_in_atan2s(1.0f, 1.0f)), 0x3F490FDBu);
}

TEST_F(ClibTest, DoubleClassification) {
  // The two floats only carry the bits of a double, high word first. With all exponent bits set, a
  // zero mantissa gives 2 (infinity, either sign) and a set mantissa bit in either word gives 1
  // (not a number). The finite 1.0 gives 0.
  const struct {
    uint32_t high, low;
    int32_t kind;
  } cases[] = {{0x7FF00000, 0, 2}, {0x7FF00000, 1, 1}, {0xFFF00001, 0, 1}, {0x3FF00000, 0, 0}, {0xFFF00000, 0, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(game::_duchek(word(c.high), word(c.low)), c.kind) << std::hex << c.high << ' ' << c.low;
}

TEST_F(ClibTest, ArctangentPolynomialAndErrors) {
  // Arbitrary coefficients replace whatever the table holds, so the expected value is a plain
  // polynomial and not an arctangent. This tests the order of the coefficients and the rounding.
  const float c[6] = {0.5f, -0.25f, 0.125f, 1.0f, -2.0f, 3.0f};
  for (uint32_t k = 0; k < 6; ++k)
    guest::write_float(clib::kAtanCoefficients + 4 * k, c[k]);
  EXPECT_EQ(game::_app_atans(0.0f), 0.0f);
  // Horner's rule with one rounding per step, worked in the host's fmaf.
  const float x = 0.3f, s = x * x;
  // c[0] belongs to the highest power: the result is x * (c[0] * s^5 + ... + c[5]). A separate
  // multiplication and addition would round twice per step and could differ in the last bit.
  float b = c[0];
  for (int k = 1; k < 6; ++k)
    b = std::fmaf(s, b, c[k]);
  EXPECT_EQ(game::_app_atans(x), x * b);

  // 77 is a marker: a successful call must leave the error word alone, and only the NaN operand
  // replaces it.
  guest::write32(clib::kErrno, 77);
  EXPECT_NEAR(game::mathAtan2(1.0f, 1.0f), 0.7853982f, 1e-7f);
  EXPECT_EQ(err(), 77);
  EXPECT_TRUE(std::isnan(game::mathAtan2(NAN, 1.0f)));
  EXPECT_EQ(err(), clib::kErrNotANumber);
}

// Destructors that the guest would call by address, recorded.
std::vector<std::string> g_calls;
void destructor_a(uint32_t object, int32_t flag) {
  g_calls.push_back("A " + std::to_string(object) + " " + std::to_string(flag));
}
void destructor_b(uint32_t object, int32_t flag) {
  g_calls.push_back("B " + std::to_string(object) + " " + std::to_string(flag));
}
// Records the offset from kData, so the order of destruction can be read directly from the log.
void element(uint32_t object, int32_t flag) {
  g_calls.push_back(std::to_string(object - kData) + " " + std::to_string(flag));
}
void heap_free(uint32_t pointer) { g_calls.push_back("free " + std::to_string(pointer)); }
constexpr uint32_t kDestructorA = 0x8C0F1000, kDestructorB = 0x8C0F1010, kElement = 0x8C0F1020;
// Ties guest addresses to the recorders above, so a guest call to one of them lands in host code.
// The row for kFree means that a release is only logged and needs no heap.
const bridge::DispatchRow kRows[] = {
    bridge::carried<clib::kFree, &heap_free>("free"),
    bridge::carried<kDestructorA, &destructor_a>("destructor_a"),
    bridge::carried<kDestructorB, &destructor_b>("destructor_b"),
    bridge::carried<kElement, &element>("element"),
};
const bridge::Registrar kRegistrar("clib jump tests", kRows);

class Support : public ClibTest {
protected:
  void SetUp() override {
    ClibTest::SetUp();
    // The log is a global that outlives a test, so it is emptied before each one.
    g_calls.clear();
  }
};

TEST_F(Support, SetjmpStoresTheRegistersAndLongjmpRestoresGbrAndFpscr) {
  const uint32_t b = kData + 0x100;
  cpu::set_gbr(0x8C123450);
  cpu::set_fpscr(0x000C0003); // denormal mode, rounding mode 3 and the precision bit
  const uint32_t fpscr = cpu::fpscr;
  // The integer arguments mostly equal the number of the register they stand for, which makes the
  // layout readable below: 11 at offset 20 down to 8 at 32, then 7 at 36 and the buffer's own
  // address at 48. Float n lies at 80 + 4 * n, so 4.0 is at 96.
  EXPECT_EQ(game::setjmp(b, 5, 6, 7, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 8, 9, 10, 11, 13, 14), 0);
  EXPECT_EQ(guest::read32(b + 0), kFbrMainSysTbl);
  EXPECT_EQ(guest::read32(b + 4), 14u);
  EXPECT_EQ(guest::read32(b + 12), 13u);
  EXPECT_EQ(guest::read32(b + 16), clib::kJoinedPlayers);
  EXPECT_EQ(guest::read32(b + 20), 11u);
  EXPECT_EQ(guest::read32(b + 32), 8u);
  EXPECT_EQ(guest::read32(b + 36), 7u);
  EXPECT_EQ(guest::read32(b + 48), b);
  EXPECT_EQ(guest::read32(b + 76), 0x8C123450u);
  EXPECT_EQ(guest::read_float(b + 80 + 16), 4.0f);
  EXPECT_EQ(guest::read_float(b + 80 + 44), 11.0f);
  // The mask keeps bits 0 to 18: 0x000C0003 would become 0x00040003, with the rounding and
  // denormal modes kept.
  EXPECT_EQ(guest::read32(b + 148), fpscr & 0x0007FFFFu); // precision, size and bank bits 0

  // Both registers are changed first; otherwise the checks after longjmp would pass even if it
  // restored nothing.
  cpu::set_gbr(0x8C000000);
  cpu::set_fpscr(0x00040001);
  // Here longjmp returns to its caller with the value setjmp would give. A value of 0 is returned
  // as 1, while the guest word keeps the 0 that was passed.
  EXPECT_EQ(game::longjmp(static_cast<int32_t>(b), 0), 1);
  EXPECT_EQ(guest::read32(clib::kLongjmpValue), 0u);
  EXPECT_EQ(cpu::gbr, 0x8C123450u);
  EXPECT_EQ(cpu::fpscr, fpscr & 0x0007FFFFu);
  EXPECT_EQ(game::longjmp(static_cast<int32_t>(b), 5), 5);
  EXPECT_EQ(guest::read32(clib::kLongjmpValue), 5u);
}

TEST_F(Support, StaticDestructorsRunInListOrderAndEmptyTheList) {
  game::staticDestructorsRun(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(g_calls.empty());
  // A node holds the next node at +0, the destructor at +4 and the object at +8; a zero link ends
  // the list. Each destructor receives the object and the flag -1.
  const uint32_t a = kData, b = kData + 16;
  guest::write32(a, b);
  guest::write32(a + 4, kDestructorA);
  guest::write32(a + 8, 111);
  guest::write32(b, 0);
  guest::write32(b + 4, kDestructorB);
  guest::write32(b + 8, 222);
  guest::write32(clib::kStaticDestructors, a);
  game::staticDestructorsRun(1, 2, 3, 4, 0, 0, 0, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A 111 -1", "B 222 -1"}));
  EXPECT_EQ(guest::read32(clib::kStaticDestructors), 0u);
}

TEST_F(Support, PartialArrayDestroyRunsTheConstructedElementsLastFirst) {
  const uint32_t r = kData + 0x200;
  // The record holds the array's base, the element size, the total count, the destructor and the
  // number constructed so far. With 3 of 5 built, the elements at offsets 32, 16 and 0 are
  // destroyed, and the second argument, 1, then has the record itself freed.
  const uint32_t record[5] = {kData, 16, 5, kElement, 3};
  for (uint32_t i = 0; i < 5; ++i)
    guest::write32(r + 4 * i, record[i]);
  EXPECT_EQ(game::partialArrayDestroy(gptr<int>(r), 1, 0, 0, 0, 0, 0, 0), r);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"32 -1", "16 -1", "0 -1", "free " + std::to_string(r)}));
  EXPECT_EQ(guest::read32(r + 16), 0u);
  // All constructed: nothing destroyed; no delete flag: not freed; no record: 0.
  g_calls.clear();
  // The count was cleared by the call above, so it is set again, this time equal to the total.
  guest::write32(r + 16, 5);
  EXPECT_EQ(game::partialArrayDestroy(gptr<int>(r), 0, 0, 0, 0, 0, 0, 0), r);
  EXPECT_EQ(game::partialArrayDestroy(gptr<int>(0), 1, 0, 0, 0, 0, 0, 0), 0u);
  game::__dl__FPv(0);
  game::startupEmpty();
  EXPECT_TRUE(g_calls.empty());
}

} // namespace
