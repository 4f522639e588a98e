// The boss's draw: the body's turns, the hit light, the records it files,
// the glow's phase and ring, the parts in their order and states; the node
// callbacks and the parts' hit callbacks.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/draw/globals.h"
#include "game/enemies/globals.h"
#include "sdk/ninja/ninja.h"

namespace bosstest {
namespace {

namespace en = game::enemies;
using Matrix = std::array<float, 16>;
using BossDraw = BossTest;

// Guest memory that current() overwrites on every call, so a test must not keep its own data
// there.
constexpr uint32_t kScratch = 0x8C340000;

// Has the library write the current matrix into guest memory, then reads it back as sixteen
// floats. The result is a copy, so it stays valid when the matrix stack moves on. Each call writes
// 64 bytes at kScratch, which counts as a guest write wherever writes are being tracked.
Matrix current() {
  game::njGetMatrix(gptr<float>(kScratch));
  Matrix m;
  for (uint32_t i = 0; i < 16; ++i)
    m[i] = guest::read_float(kScratch + 4 * i);
  return m;
}
// Reads a matrix stored in guest memory in the same element order as current(), so the two can be
// compared element by element with exact equality.
Matrix at(uint32_t a) {
  Matrix m;
  for (uint32_t i = 0; i < 16; ++i)
    m[i] = guest::read_float(a + 4 * i);
  return m;
}

// The draws the doubles saw, with the current matrix of each.
struct Seen {
  // The first four integer argument words. A pointer among them is kept as an address, so a test
  // that follows it reads what lies there after the draw has returned.
  uint32_t address, w0, w1, w2, w3;
  // The matrix and the sprite alpha are shared state that changes between draws, so both are
  // sampled while the call is running.
  Matrix m;
  uint8_t alpha;
  float f0, f1;
};

// Gives each address a double that records the call and returns zero. Calls to different addresses
// go into one vector in call order, which lets a test check the order across callees. The vector
// is held by reference and must outlive the draws.
void watch(Callees& callees, std::vector<Seen>& seen, std::initializer_list<uint32_t> addresses) {
  for (const uint32_t a : addresses)
    callees[a].answers([&seen, a](const CallArgs& args) {
      seen.push_back({a, args.int_words[0], args.int_words[1], args.int_words[2], args.int_words[3], current(),
                      guest::read8(game::draw::kSpriteAlpha), std::bit_cast<float>(args.float_words[0]),
                      std::bit_cast<float>(args.float_words[1])});
      return CallResult{0, 0};
    });
}

std::vector<Seen> only(const std::vector<Seen>& seen, uint32_t address) {
  std::vector<Seen> out;
  for (const Seen& s : seen)
    if (s.address == address)
      out.push_back(s);
  return out;
}

void draw(uint32_t r) { game::ch2BossDraw(r, 0.0f, 0.0f, 0.0f, 0.0f); }

TEST_F(BossDraw, TheBodyTurnsXThenYXZAndKeepsItsMatrix) {
  Callees callees;
  std::vector<Seen> seen;
  watch(callees, seen, {at::kModelDrawNodes});
  const uint32_t r = create();
  guest::write_float(r + kPosition, 1.0f);
  guest::write_float(r + kPosition + 4, 2.0f);
  guest::write_float(r + kPosition + 8, 3.0f);
  guest::write32(r + kAngles, 0x1000);
  guest::write32(r + kAngles + 4, 0x2000);
  guest::write32(r + kAngles + 8, 0x3000);
  const testkit::StackCanary canary;
  draw(r);
  EXPECT_TRUE(canary.intact());
  // The expected matrix is built inside its own push and pop, so the check for the unit matrix at
  // the end still measures what the draw itself left on the stack.
  game::njPushMatrixEx();
  game::njUnitMatrix(gptr<float>(0));
  // The draw subtracts kDepth from the boss's z, so a position of 3 stands at 3 - kDepth.
  game::njTranslate(gptr<float>(0), 1.0f, 2.0f, 3.0f - static_cast<float>(kDepth));
  // A fixed quarter turn about X comes before the boss's own angles, which follow as Y, X, Z.
  // Turns about different axes do not commute and the comparison is exact, so this sequence must
  // match the draw's.
  game::njRotateX(gptr<float>(0), 0x4000);
  game::njRotateY(gptr<float>(0), 0x2000);
  game::njRotateX(gptr<float>(0), 0x1000);
  game::njRotateZ(gptr<float>(0), 0x3000);
  const Matrix expected = current();
  game::njPopMatrixEx();
  EXPECT_EQ(at(r + kBodyMatrix), expected);
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0].m, expected);
  EXPECT_EQ(seen[0].w0, 1u); // no hit light
  EXPECT_EQ(seen[0].w1, 0x40000u);
  EXPECT_EQ(seen[0].w2, guest::read32(r + kBodyTree));
  EXPECT_EQ(seen[0].w3, r);
  EXPECT_TRUE(callees[at::kLightOn].calls().empty());
  EXPECT_EQ(current(), (Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})); // both pushes popped
}

TEST_F(BossDraw, TheHitLightStandsAtTheStruckCore) {
  Callees callees;
  std::vector<Seen> seen;
  watch(callees, seen, {at::kModelDrawNodes});
  std::vector<float> light;
  // The light's point is passed by address, so its three floats are copied during the call.
  callees[at::kLightOn].answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 12; i += 4)
      light.push_back(guest::read_float(a.int_words[1] + i));
    return CallResult{0, 0};
  });
  const uint32_t r = create();
  // X turns of 0x4000 and 0xC000 cancel: the body matrix only moves.
  guest::write32(r + kAngles, 0xC000);
  // The Y turn sits between the two X turns, so they cancel to a full circle only while it is
  // zero.
  guest::write32(r + kAngles + 4, 0);
  guest::write32(r + kAngles + 8, 0);
  const float t[3] = {0.0f, 40.0f, 40.0f - static_cast<float>(kDepth)};
  // Core A's sphere (1, 2, 3), core B's (5, -2, 1); K 0.5, L 1.0.
  const struct {
    // Low hit bits of core A and core B, then the expected point before the move. With both cores
    // struck the light stands midway: (1 + 5) / 2 = 3, (2 - 2) / 2 = 0, (3 + 1) / 2 = 2. The rows
    // use the bits 1, 8, 2 and 4, so each of the four low bits is tried once.
    uint8_t a, b;
    float p[3];
  } cases[] = {{1, 0, {1, 2, 3}}, {0, 8, {5, -2, 1}}, {2, 4, {3, 0, 2}}};
  for (const auto& c : cases) {
    light.clear();
    seen.clear();
    // In the second row core A still holds 0x30, yet the light must stand at core B alone.
    guest::write8(r + kCoreHit + en::kHitBits, c.a | 0x30); // upper bits are not hit bits
    guest::write8(r + kCoreHit + 64 + en::kHitBits, c.b);
    draw(r);
    ASSERT_EQ(light.size(), 3u);
    // The light stands 1 below the point in y and 1 further along z. For the first row that gives
    // x = 1, y = 2 + 40 - 1 = 41 and z = 3 + 40 - kDepth + 1 = 44 - kDepth.
    EXPECT_EQ(light, (std::vector<float>{c.p[0] + t[0], c.p[1] + t[1] - 1.0f, c.p[2] + t[2] + 1.0f}));
    const auto& l = callees[at::kLightOn].calls().back();
    EXPECT_EQ(l.words[0], 1u);
    EXPECT_EQ(l.words[2], kLightColour);
    EXPECT_EQ(fl(l, 0), 10.0f);
    EXPECT_EQ(fl(l, 1), 100.0f);
    // A lit body adds 0x4000 to the draw word, which is 1 without the light.
    EXPECT_EQ(seen[0].w0, 0x4001u);
  }
}

TEST_F(BossDraw, CoresAreFiledOnlyExposedAndNotLeavingTheBodyAlways) {
  Callees callees;
  const uint32_t r = create();
  // The filing order is part of the expectation: core A, core B, then the body. The last row has
  // both cores exposed, so the leaving flag alone keeps them out.
  const struct {
    uint8_t a, b, leaving;
    std::vector<uint32_t> filed;
  } cases[] = {{0, 0, 0, {kBodyHit}},
               {1, 0, 0, {kCoreHit, kBodyHit}},
               {0, 1, 0, {kCoreHit + 64, kBodyHit}},
               {1, 1, 0, {kCoreHit, kCoreHit + 64, kBodyHit}},
               {1, 1, 1, {kBodyHit}}};
  for (const auto& c : cases) {
    guest::write8(r + kExposed, c.a);
    guest::write8(r + kExposed + 1, c.b);
    guest::write8(r + kLeaving, c.leaving);
    // The call log grows across the rows, so each row looks at the calls made after this count.
    const size_t before = callees[at::kHitFile].calls().size();
    draw(r);
    std::vector<uint32_t> filed;
    for (size_t i = before; i < callees[at::kHitFile].calls().size(); ++i) {
      EXPECT_EQ(callees[at::kHitFile].calls()[i].words[0], 3u);
      // Subtracting the boss's address turns the record pointer into an offset that can be
      // compared with the constants.
      filed.push_back(callees[at::kHitFile].calls()[i].words[1] - r);
    }
    EXPECT_EQ(filed, c.filed);
  }
}

TEST_F(BossDraw, TheGlowRingGrowsAndFadesEverySixtyFourFrames) {
  Callees callees;
  std::vector<Seen> seen;
  watch(callees, seen, {at::kSpriteAtMatrixOffset});
  const uint32_t r = create();
  guest::write_float(r + kGlowSize, 4.0f); // s = 4 * 0.75
  guest::write_float(r + kGlowSize + 4, 0.0f);
  for (uint32_t n = 1; n <= 64; ++n) {
    seen.clear();
    draw(r);
    // The phase advances by 256 before it is used and wraps at 0x4000, a quarter turn. Draw 1 uses
    // 256 and draw 64 is back at 0.
    const uint16_t phase = static_cast<uint16_t>((256 * n) & 0x3FFF);
    EXPECT_EQ(guest::read16(r + kGlowPhase), phase);
    ASSERT_EQ(seen.size(), 2u) << "core A only: core B's glow size is 0";
    EXPECT_EQ(seen[0].w0, 0x01870000u);
    EXPECT_EQ(seen[0].w1, 0x10A02u);
    EXPECT_EQ(seen[1].w0, 0x21870000u);
    EXPECT_EQ(seen[1].w1, 0x10901u);
    // The ring fades as the phase rises: 255 - (256 >> 6) = 251 on the first draw, and 255 -
    // (0x3F00 >> 6) = 3 on draw 63.
    EXPECT_EQ(seen[1].alpha, 255 - (phase >> 6));
    EXPECT_EQ(seen[1].f0, -2.0f);
    // Over the quarter turn the sine climbs from 0 towards 1, so the ring grows to almost the full
    // size s = 3. Its height is half its width.
    const float s = 4.0f * 0.75f, k = game::njSin(phase);
    EXPECT_EQ(guest::read_float(seen[1].w2), s * k);
    EXPECT_EQ(guest::read_float(seen[1].w2 + 4), s * k * 0.5f);
  }
  EXPECT_EQ(only(seen, at::kSpriteAtMatrixOffset).back().alpha, 255);
  // The alphas at 0x3F00 and 0: 3 and 255.
  guest::write16(r + kGlowPhase, 0x3E00);
  seen.clear();
  // The stored phase steps from 0x3E00 to 0x3F00 before the alpha is worked out; the next draw
  // wraps it to 0.
  draw(r);
  EXPECT_EQ(seen[1].alpha, 3);
  seen.clear();
  draw(r);
  EXPECT_EQ(seen[1].alpha, 255);
  // No glow at a size of 0 or below, nor once the core is destroyed.
  for (const float e : {0.0f, -1.0f, 4.0f}) {
    guest::write_float(r + kGlowSize, e);
    // The size of 4 would draw a glow, so in that row the destroyed flag is what suppresses it.
    guest::write8(r + kDestroyed, e > 0.0f ? 1 : 0);
    seen.clear();
    draw(r);
    EXPECT_TRUE(seen.empty()) << e;
  }
  // A large glow takes the full size; core B's sprites have their own flags.
  guest::write8(r + kDestroyed, 0);
  guest::write_float(r + kGlowSize, 0.0f);
  // Above 8 the ring's full size is 7, not the scaled 9 * 0.75 = 6.75.
  guest::write_float(r + kGlowSize + 4, 9.0f);
  guest::write16(r + kGlowPhase, 0x0F00); // 0x1000 when drawn: sin 0x1000
  seen.clear();
  draw(r);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].w0, 0x01840000u);
  EXPECT_EQ(seen[1].w0, 0x21840000u);
  EXPECT_EQ(guest::read_float(seen[1].w2), 7.0f * game::njSin(0x1000));
  // At the threshold itself the glow still scales; just above it, full size.
  for (const auto& [e, size] : {std::pair{8.0f, 8.0f * 0.75f}, std::pair{8.125f, 7.0f}}) {
    guest::write_float(r + kGlowSize + 4, e);
    // Each draw moves the phase on, so it is set again to give both sizes the same sine. The size
    // jumps from 8 * 0.75 = 6 at the threshold to 7 just above it.
    guest::write16(r + kGlowPhase, 0x0F00);
    seen.clear();
    draw(r);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(guest::read_float(seen[1].w2), size * game::njSin(0x1000)) << e;
  }
}

TEST_F(BossDraw, PartsDrawFiveFourSevenSixAtTheirMountsAndFalls) {
  Callees callees;
  std::vector<Seen> seen;
  watch(callees, seen, {at::kModelDrawNodes, at::kModelDraw});
  const uint32_t r = create();
  // Mount matrices: unit, moved by 10 * (n + 1) in x.
  for (uint32_t n = 0; n < 4; ++n) {
    // Every fifth element is the diagonal, and byte 48 is element 12, the x move. Parts 4 to 7 get
    // x = 10, 20, 30 and 40, so a recorded matrix tells which mount was used.
    for (uint32_t i = 0; i < 16; ++i)
      guest::write_float(r + kPartMatrices + 64 * n + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    guest::write_float(r + kPartMatrices + 64 * n + 48, 10.0f * static_cast<float>(n + 1));
  }
  guest::write8(r + kFall45, 1);     // part 4 falling: offset and spin
  guest::write8(r + kFall45 + 1, 3); // part 5 gone
  guest::write8(r + kFall67, 4);     // part 6: at its mount
  guest::write_float(r + kFallOffset45, 0.5f);
  guest::write32(r + kFallAngles45 + 4, 0x4000);
  // The offset is not zero, so a part 6 that wrongly followed it in state 4 would miss its mount.
  guest::write_float(r + kFallOffset67, 0.5f);
  // With core B destroyed, model 0x40009 is expected at core B's kept matrix.
  guest::write8(r + kDestroyed + 1, 1);
  draw(r);
  std::vector<uint32_t> models;
  for (const Seen& s : seen)
    models.push_back(s.w1);
  EXPECT_EQ(models, (std::vector<uint32_t>{0x40000, 0x40001, 0x40009, 0x40004, 0x40007, 0x40006}));
  EXPECT_EQ(seen[1].w0, 3u);
  EXPECT_EQ(seen[1].m, at(r + kNode0Matrix));
  EXPECT_EQ(seen[2].w0, 1u);
  EXPECT_EQ(seen[2].m, at(r + kCoreMatrices + 64));
  // Part 4: its mount, moved by its fall offset, turned about Y by 0x4000.
  game::njPushMatrixEx();
  game::njSetMatrix(gptr<float>(0), gptr<float>(r + kPartMatrices));
  // The offset is applied before the spin, so part 4 lands at x = 10 + 0.5 = 10.5 and turns about
  // its own centre.
  game::njTranslate(gptr<float>(0), 0.5f, 0.0f, 0.0f);
  game::njRotateY(gptr<float>(0), 0x4000);
  const Matrix four = current();
  game::njPopMatrixEx();
  EXPECT_EQ(seen[3].m, four);
  EXPECT_EQ(seen[3].w0, 1u);
  EXPECT_EQ(seen[3].w2, guest::read32(r + kPartTrees));
  EXPECT_EQ(seen[3].f0, guest::read_float(r + kPartFrames));
  EXPECT_EQ(seen[4].m, at(r + kPartMatrices + 192));
  EXPECT_EQ(seen[5].m, at(r + kPartMatrices + 128)) << "state 4 draws at the mount";
  // Part 5 is in state 3, so its draw, called directly, returns 0.
  EXPECT_EQ(game::ch2BossPart5Draw(r, 0.0f, 0.0f, 0.0f, 0.0f), 0u);
}

TEST_F(BossDraw, NodeCallbacksKeepTheirMatricesAndFlattenNodesOneAndTwo) {
  Callees callees;
  const uint32_t r = create();
  game::njPushMatrixEx();
  game::njTranslate(gptr<float>(0), 1.0f, 2.0f, 3.0f);
  // Taken before the writes are tracked, because current() itself writes guest memory.
  const Matrix m = current();
  const struct {
    void (*keep)(uint32_t);
    uint32_t at;
  } keepers[] = {{game::ch2BossNodeKeep0, kNode0Matrix},           {game::ch2BossNodeKeepCore0, kCoreMatrices},
                 {game::ch2BossNodeKeepCore1, kCoreMatrices + 64}, {game::ch2BossNodeKeep4, kPartMatrices},
                 {game::ch2BossNodeKeep5, kPartMatrices + 64},     {game::ch2BossNodeKeep6, kPartMatrices + 128},
                 {game::ch2BossNodeKeep7, kPartMatrices + 192}};
  for (const auto& k : keepers) {
    const testkit::WriteSet writes;
    k.keep(r);
    EXPECT_EQ(at(r + k.at), m);
    const std::vector<testkit::ByteRange> changes = writes.changes();
    // The part slots lie 64 bytes apart, so a write past the end of one would spoil its
    // neighbour's matrix.
    for (const auto& c : changes) {
      EXPECT_GE(c.address, r + k.at);
      EXPECT_LE(c.address + c.length, r + k.at + 64);
    }
  }
  game::ch2BossNodeFlat1();
  Matrix flat = m;
  // Clearing the third row removes the depth of the node's shape, while the move in elements 12 to
  // 14 stays.
  flat[8] = flat[9] = flat[10] = flat[11] = 0.0f;
  EXPECT_EQ(current(), flat);
  game::njPopMatrixEx();
}

TEST_F(BossDraw, PartHitCallbacksFileTheirRecordsAndRefreshPointsWhileFalling) {
  Callees callees;
  std::vector<Seen> seen;
  watch(callees, seen, {at::kHitFile});
  const uint32_t r = create();
  const Matrix unit = current();
  Matrix mirrored = unit;
  mirrored[0] = -1.0f;
  const struct {
    void (*hit)(uint32_t);
    uint32_t record, state;
    bool mirror;
    uint32_t small, burst;
    float anchor[2];
  } parts[] = {
      {game::ch2BossPart4Hit, kPartHit, kFall45, false, kSmallPoint45, kBurstPoint45, {0.5f, 2.5f}},
      {game::ch2BossPart5Hit, kPartHit + 64, kFall45 + 1, true, kSmallPoint45 + 12, kBurstPoint45 + 12, {-0.5f, 2.5f}},
      {game::ch2BossPart6Hit, kPartHit + 128, kFall67, false, kSmallPoint67, kBurstPoint67, {1.5f, -1.5f}},
      {game::ch2BossPart7Hit,
       kPartHit + 192,
       kFall67 + 1,
       true,
       kSmallPoint67 + 12,
       kBurstPoint67 + 12,
       {-1.5f, -1.5f}}};
  for (const auto& p : parts) {
    // State 0 must leave the points alone; state 2 must refresh them.
    for (const uint8_t state : {0, 2}) {
      seen.clear();
      guest::write8(r + p.state, state);
      // A marker that shows whether the burst point was written.
      guest::write32(r + p.burst, 0x12345678);
      p.hit(r);
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].w0, 3u);
      EXPECT_EQ(seen[0].w1, r + p.record);
      // Parts 5 and 7 are filed under a matrix with x negated, which has to be undone before the
      // callback returns.
      EXPECT_EQ(seen[0].m, p.mirror ? mirrored : unit);
      EXPECT_EQ(current(), unit);
      if (state == 0) {
        EXPECT_EQ(guest::read32(r + p.burst), 0x12345678u);
        continue;
      }
      // The anchor in stage coordinates: mirrored for parts 5 and 7.
      EXPECT_EQ(guest::read_float(r + p.burst), p.anchor[0]);
      EXPECT_EQ(guest::read_float(r + p.burst + 4), p.anchor[1]);
      EXPECT_EQ(guest::read_float(r + p.burst + 8), static_cast<float>(kDepth));
    }
  }
}

TEST_F(BossDraw, PointsTakeThreeDrawsForTheRandomPoint) {
  Callees callees;
  const uint32_t r = create();
  uint32_t s = guest::read32(game::draw::kRandomState);
  // A second copy of the generator, started from the same state. The product wraps at 32 bits
  // before the shift, and the low 16 bits map to -1 up to just below 1.
  auto unit = [&s] {
    s = ((4 * s + 2) * (4 * s + 3)) >> 2;
    return (1.0f / 32768.0f) * static_cast<float>(s & 0xFFFF) - 1.0f;
  };
  game::ch2BossPoints6(r, 0x101); // the low byte: part 7
  const float r1 = unit(), r2 = unit(), r3 = unit();
  EXPECT_EQ(guest::read_float(r + kSmallPoint67 + 12), 2.0f * r1 - 1.0f);
  EXPECT_EQ(guest::read_float(r + kSmallPoint67 + 16), 0.5f * r2);
  EXPECT_EQ(guest::read_float(r + kSmallPoint67 + 20), 0.5f * r3 + static_cast<float>(kDepth));
  // Continues the same random sequence, so the order of the two calls matters.
  game::ch2BossPoints4(r, 0);
  const float q1 = unit(), q2 = unit(), q3 = unit();
  EXPECT_EQ(guest::read_float(r + kSmallPoint45), 4.0f * q1 - 2.0f);
  EXPECT_EQ(guest::read_float(r + kSmallPoint45 + 4), 0.25f * q2);
  EXPECT_EQ(guest::read_float(r + kSmallPoint45 + 8), 0.25f * q3 + static_cast<float>(kDepth));
  // Equal states prove that the two calls took six numbers together, no more and no fewer.
  EXPECT_EQ(guest::read32(game::draw::kRandomState), s);
}

} // namespace
} // namespace bosstest
