// Carried core functions against machine code built from C at their guest
// addresses: the differential tester runs both and compares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "diagnostics/diff.h"
#include "game/core/globals.h"
#include "game/core/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_swap32, sh4_bits_reverse16, sh4_save_calc_sum, sh4_sound_slot_find, sh4_sound_level,
    sh4_sound_level_entry;
}

namespace {

using namespace coretest;
using namespace game::core;

class Differential : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    CoreTest::TearDown();
  }
  static std::string report() {
    return testkit::printed([](std::FILE* f) { diff::report(f); });
  }
};

TEST_F(Differential, WordsSumsAndSlotSearchesMatchTheirMachineCode) {
  testkit::blobs::sh4_swap32.load();
  testkit::blobs::sh4_bits_reverse16.load();
  testkit::blobs::sh4_save_calc_sum.load();
  testkit::blobs::sh4_sound_slot_find.load();
  for (uint32_t w : {0x4E4A434Du, 0u, 0xFFFFFFFFu, 0x12345678u})
    game::swap32(w);
  for (uint16_t w : {uint16_t{0x8001}, uint16_t{0x1234}, uint16_t{0xF0F0}})
    game::bitsReverse16(w);
  for (uint32_t i = 0; i < kSaveBlockSize; ++i)
    guest::write8(kSaveBlock + i, static_cast<uint8_t>(i * 13));
  game::saveCalcSum();
  // Eight sequence slots: playing, of mixed priority, age, sound and pause.
  const uint8_t priority[8] = {3, 5, 0, 5, 9, 3, 0, 5};
  const uint16_t age[8] = {10, 40, 7, 40, 2, 12, 0, 1};
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t s = kSequenceSlots + 14 * i;
    guest::write8(s + kSlotState, 1);
    guest::write8(s + kSlotPause, i == 4 ? 1 : 0);
    guest::write8(s + kSlotPriority, priority[i]);
    guest::write16(s + kSlotAge, age[i]);
    guest::write16(s + kSlotNumber, static_cast<uint16_t>(0x100 + i));
  }
  for (uint8_t p : {uint8_t{0}, uint8_t{1}, uint8_t{4}, uint8_t{5}, uint8_t{9}, uint8_t{20}})
    game::soundSlotFind(kSequenceSlots, 0, 7, 0x104, p);
  game::soundSlotFind(kSequenceSlots, 4, 4, 0x199, 1); // only the paused slot
  guest::write8(kSequenceSlots + 14 * 6 + kSlotState, 0);
  game::soundSlotFind(kSequenceSlots, 0, 7, 0x104, 5); // a free slot
  EXPECT_EQ(report().rfind("diff: 4 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

// The level factor is the last word of the function's own 72 bytes, and the
// next function follows it: at the address there is only a jump to the body,
// which lies apart, so the factor stays the image's.
TEST_F(Differential, TheDistanceLevelMatchesItsMachineCodeWithItsFactorInPlace) {
  constexpr uint32_t kPosition = 0x8C300000;
  const testkit::Blob& entry = testkit::blobs::sh4_sound_level_entry;
  ASSERT_EQ(entry.base, 0x8C06C6ACu);
  ASSERT_LE(entry.base + entry.size, game::core::kLevelFactor);
  image->f32(game::core::kLevelFactor, 0.5f, "level factor");
  entry.load();
  testkit::blobs::sh4_sound_level.load();
  for (uint8_t stereo : {uint8_t{1}, uint8_t{0}})
    for (float x : {70.0f, -10.0f, 0.0f, -0.0f, 1e30f, -1e30f, std::nanf(""), 300.0f})
      for (int8_t level : {int8_t{10}, int8_t{127}, int8_t{-128}, int8_t{0}}) {
        guest::write8(kStereoOutput, stereo);
        guest::write_float(kPosition, x);
        game::soundLevel(kPosition, level);
      }
  EXPECT_EQ(report().rfind("diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n", 0), 0u)
      << report();
}

} // namespace
