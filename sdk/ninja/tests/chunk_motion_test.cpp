// Motion keys: the searches' edge frames, the interpolators and the element
// getters of the current motion slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bridge/dispatch.h"
#include "sdk/ninja/chunk.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/tests/chunk_fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace ninjatest;
using namespace game::ninja;
using testkit::DispatchDouble;

class MotionTest : public ChunkTest {};

// Float-3 keys at kData: frame, x, y, z.
void f3_keys(std::initializer_list<std::array<float, 4>> keys) {
  uint32_t a = kData;
  for (const auto& k : keys) {
    guest::write32(a, static_cast<uint32_t>(k[0]));
    put_floats(a + 4, {k[1], k[2], k[3]});
    a += 16;
  }
}

TEST_F(MotionTest, LinearKeysAtAndPastTheEnds) {
  f3_keys({{0, 0, 0, 0}, {10, 10, 20, 30}, {20, 30, 20, 10}});
  const uint32_t out = kData + 0x100;
  const struct {
    float frame, x;
  } cases[] = {
      {5, 5},                                // halfway between the first two keys
      {25, std::fma(5.0f, -30.0f, 30.0f)},   // past the last key: towards the first, undivided
      {-1, std::fma(-21.0f, -30.0f, 30.0f)}, // a negative frame selects the last key
      {20, 30},
  };
  for (const auto& c : cases) {
    game::njMotionIntLinearF3(kData, 3, out, c.frame);
    EXPECT_EQ(guest::read_float(out), c.x) << c.frame;
  }
  // One key: constant; its rate is undivided.
  game::njMotionIntLinearF3(kData + 16, 1, out, 15);
  EXPECT_EQ(guest::read_float(out + 4), 20.0f);
  game::_njGetMotionLinearKeys(kData, 16, 3, kData + 0x200, kData + 0x204, kData + 0x208, 15, 0);
  EXPECT_EQ(words(kData + 0x200, 3), (std::vector<uint32_t>{kData + 16, kData + 32, fbits(0.5f)}));
}

TEST_F(MotionTest, AnglesTakeTheShorterWayRound) {
  const uint32_t out = kData + 0x100;
  const struct {
    uint16_t from, to, half;
  } cases[] = {{0xF000, 0x1000, 0x0000}, {0x7000, 0x9000, 0x8000}, {0x1000, 0x3000, 0x2000}};
  for (const auto& c : cases) {
    put_halves(kData, {0, c.from, 10, c.to});
    game::njMotionIntLinearSA1(kData, 2, out, 5, 0);
    EXPECT_EQ(guest::read16(out), c.half) << std::hex << c.from;
  }
  put_halves(kData, {0, 0, 0x100, 0x200, 4, 0x400, 0x500, 0x600});
  game::njMotionIntLinearSA3(kData, 2, out, 1, 0);
  EXPECT_EQ(guest::read16(out + 2), 0x200u); // 0x100 + (0x500 - 0x100) / 4
  game::_njGetMotionLinearKeys16(kData, 8, 2, kData + 0x200, kData + 0x204, kData + 0x208, 2, 0);
  EXPECT_EQ(guest::read_float(kData + 0x208), 0.5f);
}

TEST_F(MotionTest, SplinePassesThroughItsKeys) {
  f3_keys({{0, 1, 2, 3}, {10, 4, 5, 6}, {20, 7, 8, 9}, {30, -1, -2, -3}});
  const uint32_t out = kData + 0x100;
  game::njMotionIntOverhauserF3(kData, 4, out, 10, 0);
  EXPECT_EQ(words(out, 3), (std::vector<uint32_t>{fbits(4), fbits(5), fbits(6)}));
  game::njMotionIntOverhauserF3(kData, 4, out, 20, 0);
  EXPECT_EQ(guest::read_float(out), 7.0f);
  // No keys: no division by zero.
  game::njMotionIntOverhauserF3(kData, 0, out, 3, 0);
}

TEST_F(MotionTest, GettersTakeTheNextElementOfTheCurrentNode) {
  const uint32_t slot = kMotionSlots + 72, lists = kData + 0x300, counts = kData + 0x320;
  guest::write32(kCurrentMotion, slot);
  put_words(lists, {0, kData});
  put_words(counts, {0, 7});
  put_words(slot + motion::kLists, {lists, counts, fbits(12.5f), 0, 0});
  put_words(slot + motion::kFloat3, {0x8C0E4000});
  DispatchDouble interpolator(0x8C0E4000);
  interpolator.returns(0);
  // The first element has no keys: 0, and its entry is used up.
  EXPECT_EQ(game::_njGetMotionFloat3(kData + 0x400, 0, 0, 9, 0, 1, 2, 3), 0);
  EXPECT_TRUE(interpolator.calls().empty());
  EXPECT_EQ(game::_njGetMotionFloat3(kData + 0x400, 0, 0, 9, 0, 1, 2, 3), 1);
  ASSERT_EQ(interpolator.calls().size(), 1u);
  const CallArgs& a = interpolator.calls()[0].args;
  EXPECT_EQ((std::vector<uint32_t>{a.int_words[0], a.int_words[1], a.int_words[2], a.int_words[3]}),
            (std::vector<uint32_t>{kData, 7, kData + 0x400, 9}));
  EXPECT_EQ(a.float_words[0], fbits(12.5f));
  EXPECT_EQ(a.float_words[1], fbits(1.0f));
  EXPECT_EQ(guest::read32(slot + motion::kElement), 2u);
  EXPECT_EQ(game::FUN_8c0173dc(), 0);
}

TEST(ChunkRegistry, EveryNativeIsARowOrAwaitsItsAddress) {
  const char* const built[] = {"_njGetMotionLinearKeys16", "_njGetMotionLinearKeys", "njMotionIntLinearF3",
                               "njMotionIntOverhauserF3",  "njMotionIntLinearSA3",   "_njGetMotionSangle1"};
  for (const char* name : built) {
    bool listed = false;
    for (const char* a : awaiting_address())
      listed = listed || std::strcmp(a, name) == 0;
    EXPECT_TRUE(listed) << name;
    EXPECT_EQ(bridge::find_dispatch_by_name(name), nullptr) << name;
  }
  for (const auto& n : kChunkNatives)
    for (const char* a : awaiting_address())
      EXPECT_STRNE(a, n.name);
}

} // namespace
