// The death sequence: its explosions, the part falls it starts and the
// boss-death task; the falls themselves and a destroyed core's debris.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/chapter2/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/draw/globals.h"
#include "sdk/ninja/ninja.h"

namespace bosstest {
namespace {

using BossDeath = BossTest;

struct Draws {
  uint32_t s;
  // The product wraps at 32 bits before the shift, and the new state is also the result: 0 gives
  // 1, 1 gives 10, 10 gives 451.
  uint32_t next() { return s = ((4 * s + 2) * (4 * s + 3)) >> 2; }
  // The low 16 bits map to -1 up to just under 1: 0 gives -1 and 0x8000 gives 0.
  float unit() { return (1.0f / 32768.0f) * static_cast<float>(next() & 0xFFFF) - 1.0f; }
};

// This copies the state without advancing the guest's generator, so take it just before the calls
// to be predicted.
Draws draws_now() { return Draws{guest::read32(game::draw::kRandomState)}; }

// A body matrix that only moves by (1, 2, 3).
void put_body_matrix(uint32_t r) {
  // Indices 0, 5, 10 and 15 are the diagonal, which makes an identity; the translation then goes
  // into elements 12 to 14.
  for (uint32_t i = 0; i < 16; ++i)
    guest::write_float(r + kBodyMatrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  guest::write_float(r + kBodyMatrix + 48, 1.0f);
  guest::write_float(r + kBodyMatrix + 52, 2.0f);
  guest::write_float(r + kBodyMatrix + 56, 3.0f);
}

TEST_F(BossDeath, ExplodesEveryUpdateDropsPartsInTurnAndHandsOver) {
  Callees callees;
  const uint32_t r = create();
  put_body_matrix(r);
  guest::write8(r + kState, 23);
  Draws draws = draws_now();
  std::vector<uint32_t> fell_at[4], handed_over_at;
  // This order fixes the meaning of fell_at: indices 0 and 1 are the two 45 parts, 2 and 3 the two
  // 67 parts.
  const uint32_t falls[4] = {kFall45, kFall45 + 1, kFall67, kFall67 + 1};
  for (uint32_t t = 0; t < 240; ++t) {
    const size_t deaths = callees[at::kBossDeathCreate].calls().size();
    // The flags are kept from before the update so that a change from 0 marks the frame a fall
    // starts. A second start would add a second entry and fail the comparison below.
    uint8_t before[4];
    for (uint32_t k = 0; k < 4; ++k)
      before[k] = guest::read8(r + falls[k]);
    const float z = guest::read_float(r + kPosition + 8);
    const size_t explosions = callees[at::kEffectExplosion].calls().size();
    game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f);
    for (uint32_t k = 0; k < 4; ++k)
      if (before[k] == 0 && guest::read8(r + falls[k]) != 0)
        fell_at[k].push_back(t);
    // The first of this update's explosions is the death sequence's.
    const auto& x = callees[at::kEffectExplosion].calls().at(explosions);
    // The kind switches every four updates: 162 for t 0 to 3, 34 for 4 to 7, then 162 again.
    EXPECT_EQ(x.words[0], (t & 4) != 0 ? 34u : 162u) << t;
    EXPECT_EQ(fl(x, 0), 0.0f);
    EXPECT_EQ(fl(x, 1), 3.0f);
    EXPECT_EQ(fl(x, 2), 1.0f);
    if (t < 30) { // no part falls yet: the draws are the sequence's alone
      // The first two draws go to the drift, which the other explosion test checks. Once a part
      // falls it draws from the same generator, so this prediction stops at 30.
      draws.next();
      draws.next();
      EXPECT_EQ(x.words[3], draws.next());
      EXPECT_EQ(static_cast<int32_t>(x.args.stack_words[0]), static_cast<int32_t>(draws.next() & 0x1FF) - 256);
    }
    // 0.0625 is a power of two, so the repeated subtraction can be compared exactly.
    EXPECT_EQ(guest::read_float(r + kPosition + 8), z - 0.0625f);
    if (callees[at::kBossDeathCreate].calls().size() != deaths)
      handed_over_at.push_back(t);
  }
  EXPECT_EQ(handed_over_at, (std::vector<uint32_t>{180})) << "the death's own task, on the sequence's frame 180";
  // The falls start 60 updates apart, in the order 45 first, 67 second, 67 first, 45 second.
  EXPECT_EQ(fell_at[0], (std::vector<uint32_t>{30}));
  EXPECT_EQ(fell_at[1], (std::vector<uint32_t>{210}));
  EXPECT_EQ(fell_at[2], (std::vector<uint32_t>{150}));
  EXPECT_EQ(fell_at[3], (std::vector<uint32_t>{90}));
  ASSERT_EQ(callees[at::kBossDeathCreate].calls().size(), 1u);
  const auto& d = callees[at::kBossDeathCreate].calls()[0];
  EXPECT_EQ(d.words[0], r);
  EXPECT_EQ(d.words[1], r + kBodyMatrix);
  EXPECT_EQ(fl(d, 0), 1.0f);
  EXPECT_EQ(guest::read32(r + kAngles + 8), 16u * 240);
  // The angle is stored as an unsigned word, so the negative total of -1920 is compared in its
  // wrapped form.
  EXPECT_EQ(guest::read32(r + kAngles), static_cast<uint32_t>(-8 * 240));
}

TEST_F(BossDeath, TheExplosionsAreThrownAboutTheDeathPointsWithARandomDrift) {
  Callees callees;
  std::vector<float> seen; // point x, y, z and drift x, y, z at each call
  // The arguments are pointers, so the floats are read during the call, before later code can
  // reuse that memory.
  callees[at::kEffectExplosion].answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 12; i += 4)
      seen.push_back(guest::read_float(a.int_words[1] + i));
    for (uint32_t i = 0; i < 12; i += 4)
      seen.push_back(guest::read_float(a.int_words[2] + i));
    return CallResult{0, 0};
  });
  const uint32_t r = create();
  put_body_matrix(r);
  guest::write8(r + kState, 23);
  Draws draws = draws_now();
  const float death[2][3] = {{-1.0f, 2.0f, 0.0f}, {1.0f, -2.0f, 0.5f}};
  for (uint32_t t = 0; t < 4; ++t) {
    game::ch2BossUpdate(r, 0.0f, 0.0f, 0.0f, 0.0f);
    const float dx = 2.0f * draws.unit();
    const float dy = 1.0f * draws.unit() + 0.5f;
    // These two draws set the explosion's other arguments; skipping them here would put the next
    // update's drift out of step.
    draws.next();
    draws.next();
    // Even updates use the first point and odd ones the second. At t = 0, (-1, 2, 0) becomes (0,
    // 4, 3 + kDepth).
    const float* p = death[t & 1];
    // The body matrix moves by (1, 2, 3); the stage adds the plane depth to z.
    const std::vector<float> expected = {p[0] + 1.0f, p[1] + 2.0f, p[2] + 3.0f + static_cast<float>(kDepth),
                                         dx,          dy,          0.0f};
    // Six floats are stored per explosion, and there is one explosion per update this early, so
    // update t starts at 6 * t.
    EXPECT_EQ(std::vector<float>(seen.begin() + 6 * t, seen.begin() + 6 * t + 6), expected) << t;
  }
}

TEST_F(BossDeath, APartFallsFromItsSecondCallAndBurstsBetween91And154) {
  Callees callees;
  std::vector<uint32_t> small_explosions;
  const uint32_t r = create();
  // Both fall functions follow the same rules with different places and rates, so one row per
  // function lets a single loop check them.
  struct Family {
    void (*fall)(uint32_t, uint8_t, float, float, float, float);
    uint32_t state, timer, velocity, offset, angles, small, burst;
    float ax, ay, az;
    int32_t spin[3];
    float small_floats[3], burst_second;
    uint32_t sound;
  };
  const Family families[2] = {{game::ch2BossPart45Fall,
                               kFall45,
                               kFallTimer45,
                               kFallVelocity45,
                               kFallOffset45,
                               kFallAngles45,
                               kSmallPoint45,
                               kBurstPoint45,
                               0.125f,
                               0.0625f,
                               0.03125f,
                               {128, 64, 32},
                               {0.0f, 2.0f, 1.0f},
                               1.5f,
                               279},
                              {game::ch2BossPart67Fall,
                               kFall67,
                               kFallTimer67,
                               kFallVelocity67,
                               kFallOffset67,
                               kFallAngles67,
                               kSmallPoint67,
                               kBurstPoint67,
                               0.25f,
                               0.125f,
                               0.0625f,
                               {64, 64, 16},
                               {0.0f, 2.5f, 0.75f},
                               1.75f,
                               278}};
  for (const Family& F : families)
    for (uint8_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(F.sound * 10 + k);
      // New doubles for each part start their call lists empty, so index 0 below belongs to this
      // part.
      testkit::DispatchDouble burst(at::kExplosionBurst), sound(at::kSoundEffect), explosion(at::kEffectExplosion);
      burst.direct();
      sound.direct();
      explosion.direct();
      // State 1 is a requested fall. The first call turns it into 2 and moves nothing, which is
      // why offset and timer are still 0.
      guest::write8(r + F.state + k, 1);
      // The 7 and 8 are marker values that can turn up again as the burst's last two floats.
      F.fall(r, k, 9.0f, 9.0f, 7.0f, 8.0f);
      EXPECT_EQ(guest::read8(r + F.state + k), 2);
      EXPECT_EQ(guest::read_float(r + F.offset + 12 * k), 0.0f);
      EXPECT_EQ(guest::read16(r + F.timer + 2 * k), 0);
      Draws draws = draws_now();
      uint32_t burst_at = 0;
      for (uint32_t t = 0; burst_at == 0 && t < 200; ++t) {
        const size_t smalls = explosion.calls().size();
        F.fall(r, k, 9.0f, 9.0f, 7.0f, 8.0f);
        const float n = static_cast<float>(t + 1);
        // Part 0 goes towards negative x and part 1 towards positive x, and each spins with the
        // opposite sign to its x speed.
        const float sign = k == 0 ? -1.0f : 1.0f;
        // Speed grows by a fixed amount per call. For the second 45 part at t = 3, n is 4 and the
        // speed is (0.5, -0.25, 0.125).
        EXPECT_EQ(guest::read_float(r + F.velocity + 12 * k), sign * n * F.ax);
        EXPECT_EQ(guest::read_float(r + F.velocity + 12 * k + 4), -n * F.ay);
        EXPECT_EQ(guest::read_float(r + F.velocity + 12 * k + 8), n * F.az);
        for (uint32_t i = 0; i < 3; ++i)
          EXPECT_EQ(static_cast<int32_t>(guest::read32(r + F.angles + 12 * k + 4 * i)),
                    static_cast<int32_t>(-sign) * F.spin[i] * static_cast<int32_t>(t + 1));
        const bool even = (t & 1) == 0;
        EXPECT_EQ(explosion.calls().size() - smalls, even ? 1u : 0u);
        // The small explosion takes its two draws before the threshold's draw, so the model must
        // take them here, on even timers.
        if (even) {
          const auto& e = explosion.calls().back();
          EXPECT_EQ(e.words[0], 162u);
          EXPECT_EQ(e.words[1], r + F.small + 12 * k);
          EXPECT_EQ(e.words[2], 0u);
          EXPECT_EQ(e.words[3], draws.next());
          EXPECT_EQ(static_cast<int32_t>(e.args.stack_words[0]), static_cast<int32_t>(draws.next() & 0x1FF) - 256);
          for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(fl(e, i), F.small_floats[i]);
        }
        // A new threshold from 90 to 153 is drawn on each call, burst or not. The timer has to
        // exceed it, so 91 is the earliest burst and 154 is certain.
        if (t > (draws.next() & 0x3F) + 90) {
          burst_at = t;
          EXPECT_EQ(guest::read8(r + F.state + k), 3);
        } else {
          EXPECT_EQ(guest::read8(r + F.state + k), 2);
        }
        // The timer still advances on the call that bursts.
        EXPECT_EQ(guest::read16(r + F.timer + 2 * k), t + 1);
      }
      ASSERT_GE(burst_at, 91u);
      ASSERT_LE(burst_at, 154u);
      ASSERT_EQ(burst.calls().size(), 1u);
      const auto& b = burst.calls()[0];
      EXPECT_EQ(b.words[0], r + F.burst + 12 * k);
      EXPECT_EQ(b.words[1], 0u);
      EXPECT_EQ(b.words[2], 8u);
      EXPECT_EQ(fl(b, 0), 2.0f);
      EXPECT_EQ(fl(b, 1), F.burst_second);
      // The third float is the small explosion's when one came this frame.
      EXPECT_EQ(fl(b, 2), (burst_at & 1) == 0 ? F.small_floats[2] : 7.0f);
      EXPECT_EQ(fl(b, 3), 8.0f);
      ASSERT_EQ(sound.calls().size(), 1u);
      EXPECT_EQ(sound.calls()[0].words[0], r + F.burst + 12 * k);
      EXPECT_EQ(sound.calls()[0].words[1], F.sound);
      // Gone: it keeps its last offset and nothing more comes of it.
      const uint32_t offset = guest::read32(r + F.offset + 12 * k);
      F.fall(r, k, 9.0f, 9.0f, 7.0f, 8.0f);
      EXPECT_EQ(guest::read32(r + F.offset + 12 * k), offset);
      EXPECT_EQ(burst.calls().size(), 1u);
    }
}

// With the smallest threshold ((r3 & 0x3F) = 0, so 90) a part holds on at
// timer 90 and bursts at 91: the timer must pass the threshold.
TEST_F(BossDeath, APartBurstsOnlyOnceItsTimerPassesTheThreshold) {
  Callees callees;
  const uint32_t r = create();
  for (const uint16_t t : {90, 91}) {
    const uint32_t before = (t & 1) == 0 ? 2 : 0; // an even timer's small explosion draws two first
    uint32_t seed = 1;
    // This searches for a seed whose threshold draw ends in six zero bits. For timer 91 the first
    // is 63: 254 * 255 >> 2 is 16192, or 253 * 64.
    for (;; ++seed) {
      Draws d{seed};
      for (uint32_t i = 0; i < before; ++i)
        d.next();
      if ((d.next() & 0x3F) == 0)
        break;
    }
    // Seed, state and timer are set directly, so a single call tests the boundary without running
    // the earlier frames.
    guest::write32(game::draw::kRandomState, seed);
    guest::write8(r + kFall45, 2);
    guest::write16(r + kFallTimer45, t);
    game::ch2BossPart45Fall(r, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(guest::read8(r + kFall45), t > 90 ? 3 : 2) << t;
  }
}

TEST_F(BossDeath, DebrisLeavesTheCoreWithAlternatingBias) {
  Callees callees;
  std::vector<float> velocities, places;
  callees[at::kEffectDriftCreate].answers([&](const CallArgs& a) {
    for (uint32_t i = 0; i < 12; i += 4) {
      velocities.push_back(guest::read_float(a.int_words[2] + i));
      places.push_back(guest::read_float(a.int_words[1] + i));
    }
    return CallResult{0, 0};
  });
  const uint32_t r = create();
  // A position away from the origin shows that the debris is placed relative to the boss.
  guest::write_float(r + kPosition, 10.0f);
  guest::write_float(r + kPosition + 4, 20.0f);
  for (uint32_t core = 0; core < 2; ++core) {
    velocities.clear();
    places.clear();
    const size_t calls = callees[at::kEffectDriftCreate].calls().size();
    Draws draws = draws_now();
    const testkit::StackCanary canary; // what the velocity's frame held before: not 0
    game::ch2BossDebris(r, 0x100 + core); // the low byte counts
    ASSERT_EQ(callees[at::kEffectDriftCreate].calls().size() - calls, 7u);
    for (uint32_t i = 0; i < 7; ++i) {
      // Each piece uses four draws: two for its velocity here, then two for the words checked
      // below.
      const float r1 = draws.unit(), r2 = draws.unit();
      // Even pieces get an x speed from -1.25 to under -0.25, odd ones from 0.25 to under 1.25, so
      // neighbours part to opposite sides.
      const float vx = (i & 1) == 0 ? 0.5f * r1 - 0.75f : 0.5f * r1 + 0.75f;
      // The y speed climbs by 0.25 per piece, from about -1 for the first to about 0.5 for the
      // seventh, with up to 0.125 of scatter.
      const float vy = 0.125f * r2 + static_cast<float>(i) * 0.25f - 1.0f;
      EXPECT_EQ(velocities[3 * i], vx) << i;
      EXPECT_EQ(velocities[3 * i + 1], vy) << i;
      EXPECT_EQ(velocities[3 * i + 2], 0.0f);
      // With the boss at x 10, core 0 throws from 6 and core 1 from 14.
      EXPECT_EQ(places[3 * i], (core == 0 ? -4.0f : 4.0f) + 10.0f);
      EXPECT_EQ(places[3 * i + 1], 1.0f + 20.0f);
      EXPECT_EQ(places[3 * i + 2], 0.0f);
      const auto& c = callees[at::kEffectDriftCreate].calls()[calls + i];
      EXPECT_EQ(c.words[0], 0u);
      EXPECT_EQ(c.words[3], draws.next());
      EXPECT_EQ(static_cast<int32_t>(c.args.stack_words[0]), static_cast<int32_t>(draws.next() & 0xFF) - 128);
      EXPECT_EQ(fl(c, 0), 0.0f);
      EXPECT_EQ(fl(c, 1), 0.9375f);
      EXPECT_EQ(fl(c, 2), 1.5f);
    }
  }
}

} // namespace
} // namespace bosstest
