// Motion keys: the searches' edge frames, the interpolators and the element
// getters of the current motion slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "bridge/dispatch.h"
#include "runtime/cpu.h"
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
  // No keys: every index is key 0 and the span the image's fallback (2 here),
  // so at frame 3 (t = 1.5) the weights -0.1875, 0.4375, 0.1875, 0.5625 sum
  // key 0's values back exactly.
  guest::write_float(game::ninja::kOverhauserSpan, 2.0f);
  f3_keys({{0, 4, 8, 16}});
  game::njMotionIntOverhauserF3(kData, 0, out, 3, 0);
  EXPECT_EQ(words(out, 3), (std::vector<uint32_t>{fbits(4), fbits(8), fbits(16)}));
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

// The natives whose entry names no address, as the library's sources have
// them: each awaits its address, and none has a row.
TEST(ChunkRegistry, EveryNativeIsARowOrAwaitsItsAddress) {
  std::set<std::string> in_sources;
  const std::regex entry(R"re(NINJA_ENTRY\("([A-Za-z0-9_]+)", kNoAddress)re");
  for (const auto& file : std::filesystem::directory_iterator(NINJA_SOURCE_DIR)) {
    if (file.path().extension() != ".cpp")
      continue;
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), entry), end; m != end; ++m)
      in_sources.insert((*m)[1]);
  }
  ASSERT_FALSE(in_sources.empty());
  std::set<std::string> awaiting;
  for (const char* a : awaiting_address())
    awaiting.insert(a);
  EXPECT_EQ(awaiting, in_sources);
  for (const std::string& name : in_sources)
    EXPECT_EQ(bridge::find_dispatch_by_name(name.c_str()), nullptr) << name;
  for (const auto& n : kChunkNatives)
    EXPECT_EQ(awaiting.count(n.name), 0u) << n.name;
}

} // namespace

namespace {

class PlayTest : public ninjatest::ChunkTest {
protected:
  void SetUp() override {
    ChunkTest::SetUp();
    game::njInitMatrix(gptr<float>(ninjatest::kData + 0x8000), 64);
    // The rotation getter of a motion without rotation keys, as machine code: answers 0.
    ninjatest::put_code(0x8C0173E0, {0x000B, 0xE000});
    guest::write32(game::ninja::kDrawerRecord, ninjatest::kData + 0x900);
    guest::write32(game::ninja::kMotionInterpolators, kInterpolator);
    interpolator.answers([](const CallArgs& a) {
      // x = the key list's first word: one key per node.
      guest::write_float(a.int_words[2], static_cast<float>(guest::read32(a.int_words[0])));
      guest::write_float(a.int_words[2] + 4, 0);
      guest::write_float(a.int_words[2] + 8, 0);
      return CallResult{};
    });
    drawer.answers([this](const CallArgs& a) {
      drawn.push_back({a.int_words[0], cpu::xf[12 ^ 1]});
      return CallResult{};
    });
  }
  static constexpr uint32_t kInterpolator = 0x8C0E5000, kDrawer = 0x8C0E6000;
  testkit::DispatchDouble interpolator{kInterpolator}, drawer{kDrawer};
  std::vector<std::pair<uint32_t, float>> drawn;
};

TEST_F(PlayTest, EachNodeIsPosedFromItsRecordAndDrawnInWalkOrder) {
  using namespace ninjatest;
  const uint32_t m = kData, records = kData + 0x100, k0 = kData + 0x200, k1 = kData + 0x210, tree = kData + 0x400;
  // Position and scale (E = 2); node records {lists, counts} for two posed nodes.
  put_words(m, {records, 10, 0x00020005});
  put_words(records, {k0, 0, 1, 0, k1, 0, 1, 0});
  put_words(k0, {100});
  put_words(k1, {200});
  // Root (posed), its child without a record (flag 6, own x 7), and that
  // child's sibling (posed from the second record).
  auto node = [&](uint32_t a, uint32_t flags, uint32_t model, float x, uint32_t child, uint32_t sibling) {
    put_words(a, {flags, model});
    put_floats(a + 8, {x, 0, 0});
    put_words(a + 20, {0, 0, 0});
    put_floats(a + 32, {1, 1, 1});
    put_words(a + 44, {child, sibling, 0});
  };
  node(tree, 0, 1, -1, tree + 64, 0);
  node(tree + 64, 0x40, 2, 7, 0, tree + 128);
  node(tree + 128, 0, 3, -1, 0, 0);
  const uint32_t top = guest::read32(cpu::gbr + 388);
  game::njDrawMotionLink(tree, m, 0.0f, kDrawer);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], std::make_pair(1u, 100.0f));
  EXPECT_EQ(drawn[1], std::make_pair(2u, 107.0f));
  EXPECT_EQ(drawn[2], std::make_pair(3u, 300.0f));
  EXPECT_EQ(guest::read32(cpu::gbr + 388), top);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
  EXPECT_EQ(guest::read32(kData + 0x900 + 12), kDrawer);
  // The slot moved on by exactly the two posed nodes.
  EXPECT_EQ(guest::read32(guest::read32(kCurrentMotion)), records + 32);
}

} // namespace

namespace {

TEST_F(PlayTest, CameraMotionFallsBackToTheCameraPerElement) {
  using namespace ninjatest;
  const uint32_t m = kData, records = kData + 0x100, cam = kData + 0x300, dests = kData + 0x380;
  const uint32_t out = kData + 0x3A0;
  put_floats(cam, {1, 2, 3, 0, 0, -1});
  put_halves(cam + 24, {0x1234, 0x2000});
  put_words(dests, {out, out + 12, out + 24, out + 26});
  // Position only: the vector, roll and view angle stay the camera's.
  put_words(m, {records, 10, 0x00010001});
  put_words(records, {kData + 0x200, 1});
  put_words(kData + 0x200, {50});
  game::njGetCameraMotion(cam, m, dests, 0.0f);
  EXPECT_EQ(guest::read_float(out), 50.0f);
  EXPECT_EQ(words(out + 12, 3), words(cam + 12, 3));
  EXPECT_EQ(guest::read16(out + 24), 0x1234u);
  EXPECT_EQ(guest::read16(out + 26), 0x2000u);
  // A target point without position keys: the vector runs from the camera's position.
  put_words(m, {records, 10, 0x00020041});
  put_words(records, {0, kData + 0x200, 0, 1});
  game::njGetCameraMotion(cam, m, dests, 0.0f);
  EXPECT_EQ(words(out, 3), words(cam, 3));
  EXPECT_EQ(guest::read_float(out + 12), 49.0f);
  EXPECT_EQ(guest::read_float(out + 16), -2.0f);
}

} // namespace

namespace {

TEST_F(PlayTest, ShapesBlendIntoTheModelsVerticesOncePerGroup) {
  using namespace ninjatest;
  const uint32_t list = kData, entries = kData + 0x10, chunk_a = kData + 0x40, chunk_b = kData + 0x60;
  const uint32_t keys = kData + 0x80, record = kData + 0xA0, motion_rec = kData + 0xB0, node_rec = kData + 0xC0;
  const uint32_t work = kData + 0x100, vlist = kData + 0x200, model = kData + 0x280, tree = kData + 0x2C0;
  put_words(list, {entries});
  put_words(entries, {kData + 0x30, 3, kData + 0x34, 3});
  put_words(kData + 0x30, {chunk_a, chunk_b});
  put_words(chunk_a, {0x00060022});
  put_floats(chunk_a + 4, {0, 0, 0, 4, 4, 4});
  put_words(chunk_b, {0x00060022});
  put_floats(chunk_b + 4, {8, 8, 8, 0, 0, 0});
  put_words(kData + 0x34, {chunk_b});
  put_words(keys, {0, 0, 4, 1});
  put_words(record, {keys, 0x00000002});
  put_words(node_rec, {record, 1});
  put_words(motion_rec, {node_rec, 10});
  // The model: one chunk of two normal vertices.
  put_halves(vlist, {41, 13, 0, 2});
  put_floats(vlist + 8, {9, 9, 9, 1, 2, 3, 9, 9, 9, 1, 2, 3});
  guest::write16(vlist + 56, 0x00FF);
  put_words(model, {vlist, 0, 0, 0, 0, 0});
  const testkit::WriteSet before;
  game::njInitShape(work, 8); // too small: nothing written
  EXPECT_EQ(before.changes().size(), 1u);
  game::njInitShape(work, 64);
  put_words(work + 48, {0xFFFFFFFF});
  game::njSetShapeList(list);
  put_words(tree, {0x7, model});
  put_words(tree + 44, {0, 0});
  game::njCnkDrawShapeMotion(tree, 0, motion_rec, 0, 1.0f, kDrawer);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, model);
  // Rate 1/4 between shape 0 and 1; the normals stay.
  EXPECT_EQ(words(vlist + 8, 6), (std::vector<uint32_t>{fbits(2), fbits(2), fbits(2), fbits(1), fbits(2), fbits(3)}));
  EXPECT_EQ(guest::read_float(vlist + 32), 3.0f);
  EXPECT_EQ(words(work + 52, 3), (std::vector<uint32_t>{0, 1, fbits(0.25f)}));
  // The slot moved on by one shape node.
  EXPECT_EQ(guest::read32(guest::read32(kCurrentShape)), node_rec + 8);
  EXPECT_EQ(guest::sp, kFbrMainSysTbl);
}

} // namespace
