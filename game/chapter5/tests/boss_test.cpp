// The chapter 5 boss on scripted hit points: its arrival, its three phases
// and its death, up to the final battle that its removal starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "game/chapter5/boss_fields.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"
#include "sdk/ninja/ninja.h"
#include "testkit/callees.h"

namespace ch5test {
namespace {

class Boss : public Ch5Test {
protected:
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kSoundPlay,           fn::kSoundEffect,
           fn::kSoundLoadBanks,      fn::kEffectDriftCreate,
           fn::kModelNodeTreeCreate, fn::kHitInit,
           fn::kHitInitRegistered,   fn::kHpGaugeSet,
           fn::kBossTimerCreate,     fn::kExplosionBurst,
           fn::kEffectExplosion,     fn::kBossDeathCreate,
           fn::kBossStateSet,        fn::kSequencePlay,
           fn::kSequenceStop,        fn::kEffectStop,
           fn::kCh5BossPhase1,       fn::kCh5BossPhase2,
           fn::kCh5BossPhase3,       fn::kCh5BossBurst,
           fn::kCh5BossShapeStep,    fn::kCh5BossMissileCreate,
           fn::kStageUnlock});
  }
  // The boss just made (earlier ones may still be in the list, ended).
  uint32_t boss() {
    const auto before = with_update(3, 0x8C0BC5B8);
    game::ch5BossCreate(7);
    for (uint32_t t : with_update(3, 0x8C0BC5B8))
      if (std::find(before.begin(), before.end(), t) == before.end())
        return t;
    return 0;
  }
  void update(uint32_t b, int n = 1) {
    for (int i = 0; i < n; ++i)
      game::ch5BossUpdate(b, 0, 0, 0, 0);
  }
  static uint8_t state(uint32_t b) { return guest::read8(b); }
};

TEST_F(Boss, ArrivalWaits401RisesFor357TiltsFor213AndWaitsForTheSequenceHold) {
  quiet({fn::kCh5BossCreate});
  game::ch5BossArrivalCreate();
  const uint32_t w = with_update(0, 0x8C0BD7FC).at(0);
  EXPECT_EQ(guest::read32(w - 24 + 12), 0x8C0BDCC8u);
  int n = 0;
  const auto run_until = [&](uint8_t s) {
    int k = 0;
    while (guest::read8(w + 29) != s && k < 1000) {
      game::ch5BossArrivalUpdate(w);
      ++k;
    }
    n += k;
    return k;
  };
  EXPECT_EQ(run_until(1), 401);
  ASSERT_EQ(count(fn::kSoundPlay), 1u);
  EXPECT_EQ(calls(fn::kSoundPlay)[0].words[1], 260u) << "as the wait ends";
  EXPECT_EQ(count(fn::kSoundEffect), 0u);
  EXPECT_EQ(run_until(2), 357);
  ASSERT_EQ(count(fn::kSoundEffect), 1u);
  EXPECT_EQ(calls(fn::kSoundEffect)[0].words[1], 259u) << "as the rise ends";
  guest::write8(game::stage::kStageFlags + 12, 1);
  for (int k = 0; k < 300; ++k)
    game::ch5BossArrivalUpdate(w);
  EXPECT_EQ(count(fn::kCh5BossCreate), 0u);
  const int32_t tilt = static_cast<int32_t>(guest::read32(w + 24));
  guest::write8(game::stage::kStageFlags + 12, 0);
  game::ch5BossArrivalUpdate(w);
  EXPECT_EQ(count(fn::kCh5BossCreate), 1u);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(w + 24)), tilt);
  EXPECT_EQ(calls(fn::kCh5BossCreate)[0].words[0], guest::read8(w + 28));
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
  EXPECT_NE(guest::read8(w - 23), 0);
  EXPECT_EQ(guest::read8(kCamera), 1);
}

// The arrival's place: made at its two start literals, it rises on a sine
// between two literals, its depth eases in past angle 0x2000, it lands on two
// more and then tilts on a cosine; each update keeps the move it made.
TEST_F(Boss, ArrivalMovesBetweenItsLiterals) {
  quiet({fn::kCh5BossCreate});
  direct_double(fn::kSoundEffect).returns(7);
  literals({{0x8C0BDD74, -300.0f},
            {0x8C0BDD78, 50.0f},
            {0x8C0BD8F0, 10.0f},
            {0x8C0BD8F4, -200.0f},
            {0x8C0BD8FC, 0.25f},
            {0x8C0BD900, 40.0f},
            {0x8C0BD904, 60.0f},
            {0x8C0BD93C, 12.0f},
            {0x8C0BD944, 100.0f},
            {0x8C0BD980, 0.5f},
            {0x8C0BD984, 4096.0f}});
  game::ch5BossArrivalCreate();
  const uint32_t w = with_update(0, 0x8C0BD7FC).at(0);
  const auto place = [&] { return std::vector<float>{f(w), f(w + 4), f(w + 8)}; };
  EXPECT_EQ(place(), (std::vector<float>{0.0f, -300.0f, 50.0f}));
  EXPECT_EQ(guest::read32(w + 24), 4096u);
  EXPECT_EQ(guest::read8(w + 28), 255);
  EXPECT_EQ(guest::read8(w + 29), 0);
  EXPECT_EQ(guest::read16(w + 30), 0);
  EXPECT_EQ(guest::read32(w + 32), 0u);
  for (int k = 0; k < 401; ++k)
    game::ch5BossArrivalUpdate(w);
  ASSERT_EQ(guest::read8(w + 29), 1);
  EXPECT_EQ(place(), (std::vector<float>{0.0f, -300.0f, 50.0f}));
  const auto rise = [&](int n) {
    for (int k = 0; k < n; ++k)
      game::ch5BossArrivalUpdate(w);
  };
  rise(100); // angle 4600
  const float s1 = game::njSin(4600);
  EXPECT_EQ(place(), (std::vector<float>{0.0f, s1 * 10.0f + (1.0f - s1) * -200.0f, 50.0f}));
  rise(99);
  const std::vector<float> before = place();
  rise(1); // angle 9200
  const float s2 = game::njSin(9200);
  const float depth =
      60.0f + 40.0f * (1.0f - (0.25f + 0.25f * game::njCos(static_cast<int32_t>(4u * 9200u - 0x8000u))));
  EXPECT_EQ(place(), (std::vector<float>{0.0f, s2 * 10.0f + (1.0f - s2) * -200.0f, depth}));
  EXPECT_EQ(f(w + 12), 0.0f);
  EXPECT_EQ(f(w + 16), f(w + 4) - before[1]);
  EXPECT_EQ(f(w + 20), f(w + 8) - before[2]);
  EXPECT_EQ(guest::read32(w + 32), 9200u);
  rise(157); // angle 16422: landed
  EXPECT_EQ(place(), (std::vector<float>{0.0f, 12.0f, 100.0f}));
  EXPECT_EQ(guest::read8(w + 28), 7) << "the landing's sound";
  EXPECT_EQ(guest::read8(w + 29), 2);
  EXPECT_EQ(guest::read32(w + 32), 0u);
  guest::write8(game::stage::kStageFlags + 12, 1);
  rise(50); // angle 7700
  EXPECT_EQ(static_cast<int32_t>(guest::read32(w + 24)), cpu::ftrc(4096.0f * (0.5f + 0.5f * game::njCos(7700))));
  EXPECT_EQ(place(), (std::vector<float>{0.0f, 12.0f, 100.0f}));
}

// The rise's drifts: on even play frames one from the emitter of the frame's
// row (x less or plus its offset, y raised), moving with the arrival's own
// move plus a random push; its fade-in step 17, 10 or 4 by the angle and its
// scale from one of two literal pairs; none on odd frames or from 0x3000 on.
TEST_F(Boss, ArrivalDriftsComeFromTheirEmittersWithTheRisesMove) {
  quiet({fn::kCh5BossCreate});
  direct_double(fn::kRandomFloat).answers([](const CallArgs&) {
    CallResult r{};
    r.float_word = std::bit_cast<uint32_t>(0.5f);
    return r;
  });
  direct_double(fn::kRandomNext).returns(0x1FF);
  literals({{0x8C0BDD74, -300.0f}, {0x8C0BDD78, 50.0f}});
  literals({{0x8C0BD8F0, 10.0f}, {0x8C0BD8F4, -200.0f}, {0x8C0BD8FC, 0.25f}, {0x8C0BD900, 40.0f}, {0x8C0BD904, 60.0f},
            {0x8C0BDA78, 2.0f},  {0x8C0BDA7C, 3.0f},    {0x8C0BDAC0, 4.0f},  {0x8C0BDAC4, 5.0f},  {0x8C0BDA80, 6.0f},
            {0x8C0BDA84, 7.0f},  {0x8C0BDAC8, 8.0f},    {0x8C0BDB50, 1.0f},  {0x8C0BDB54, 2.0f},  {0x8C0BDB5C, 3.0f},
            {0x8C0BDBB8, 4.0f},  {0x8C0BDBBC, 5.0f},    {0x8C0BDBC4, 6.0f},  {0x8C0BDC20, 7.0f},  {0x8C0BDC24, 8.0f},
            {0x8C0BDC2C, 9.0f},  {0x8C0BDC9C, 10.0f},   {0x8C0BDCA0, 11.0f}, {0x8C0BDCA8, 12.0f}});
  struct Drift {
    std::vector<float> position, velocity, floats;
    std::vector<uint32_t> words;
  };
  std::vector<Drift> drifts;
  direct_double(fn::kEffectDriftCreate).answers([&](const CallArgs& a) {
    const auto three = [](uint32_t p) {
      return std::vector<float>({guest::read_float(p), guest::read_float(p + 4), guest::read_float(p + 8)});
    };
    drifts.push_back({three(a.int_words[1]),
                      three(a.int_words[2]),
                      {std::bit_cast<float>(a.float_words[0]), std::bit_cast<float>(a.float_words[1]),
                       std::bit_cast<float>(a.float_words[2])},
                      {a.int_words[0] & 0xFF, a.int_words[3], a.stack_words[0], a.stack_words[1] & 0xFF,
                       a.stack_words[2] & 0xFFFF}});
    return CallResult{};
  });
  game::ch5BossArrivalCreate();
  const uint32_t w = with_update(0, 0x8C0BD7FC).at(0);
  struct Case {
    int32_t angle; // after this update's step of 46
    uint32_t frame;
    bool minus;
    float dx, dy, emitter, scale;
    uint32_t fade;
  };
  const Case cases[] = {
      {0x1000, 0, true, 1.0f, 2.0f, 3.0f, 7.0f, 17},
      {0x1800, 8, true, 1.0f, 2.0f, 3.0f, 7.0f, 17},
      {0x1801, 2, true, 4.0f, 5.0f, 6.0f, 7.0f, 10},
      {0x2800, 4, false, 7.0f, 8.0f, 9.0f, 7.0f, 10},
      {0x2801, 6, false, 10.0f, 11.0f, 12.0f, 10.0f, 4},
      {0x2FFF, 14, false, 10.0f, 11.0f, 12.0f, 10.0f, 4},
      {0x1000, 1, false, 0, 0, 0, 0, 0},
      {0x3000, 0, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "angle 0x" << c.angle << " frame " << c.frame);
    guest::write8(w + 29, 1);
    guest::write32(w + 32, static_cast<uint32_t>(c.angle - 46));
    guest::write32(game::core::kPlayFrameCount, c.frame);
    drifts.clear();
    game::ch5BossArrivalUpdate(w);
    if (c.fade == 0) {
      EXPECT_TRUE(drifts.empty());
      continue;
    }
    ASSERT_EQ(drifts.size(), 1u);
    const Drift& d = drifts[0];
    const float x = f(w), y = f(w + 4), z = f(w + 8);
    const float mx = f(w + 12), my = f(w + 16), mz = f(w + 20);
    EXPECT_EQ(d.position, (std::vector<float>{c.minus ? x - c.dx : x + c.dx, y + c.dy, z + 8.0f}));
    EXPECT_EQ(d.velocity, (std::vector<float>{0.5f * 2.0f + mx, my, 2.0f + mz + 0.5f * 3.0f}));
    EXPECT_EQ(d.floats, (std::vector<float>{0.0f, c.emitter, c.scale}));
    EXPECT_EQ(d.words, (std::vector<uint32_t>{17, 0x1FF, 63, c.fade, 15}));
  }
}

TEST_F(Boss, TiltEndsAfter213Updates) {
  quiet({fn::kCh5BossCreate});
  game::ch5BossArrivalCreate();
  const uint32_t w = with_update(0, 0x8C0BD7FC).at(0);
  guest::write8(w + 29, 2);
  int k = 0;
  while (count(fn::kCh5BossCreate) == 0 && k < 1000) {
    game::ch5BossArrivalUpdate(w);
    ++k;
  }
  EXPECT_EQ(k, 213);
}

TEST_F(Boss, HitPointsByDifficulty) {
  for (uint8_t d : {0, 1, 2}) {
    guest::write8(game::core::kDifficulty, d);
    const uint32_t b = boss();
    ASSERT_NE(b, 0u);
    // owner, record, kind, points: the fourth word is the hit points.
    EXPECT_EQ(count(fn::kHitInitRegistered), 7u * (d + 1u));
    const uint32_t low = d == 0 ? 1 : 0;
    const auto last = calls(fn::kHitInitRegistered);
    const size_t base = last.size() - 7;
    EXPECT_EQ(last[base].words[3], low ? 400u : 600u);
    EXPECT_EQ(last[base + 4].words[3], low ? 600u : 800u);
    EXPECT_EQ(last[base + 6].words[3], low ? 4000u : 6000u);
  }
}

// Each part's record: its place, kind, hit points by difficulty and hit
// lists; the shields are filed without an owner.
TEST_F(Boss, PartsAreMadeWithTheirKindsPointsAndLists) {
  struct Part {
    uint32_t offset, kind, low, high, list_a, list_b;
    bool registered;
  };
  constexpr Part kParts[9] = {
      {900, 53, 1, 1, 0x8C1078C4, 0x8C1078C4, false},       {644, 54, 400, 600, 0x8C1078EC, 0x8C1078FC, true},
      {708, 53, 400, 600, 0x8C1078EC, 0x8C1078FC, true},    {772, 53, 400, 600, 0x8C1078EC, 0x8C1078FC, true},
      {836, 54, 400, 600, 0x8C1078EC, 0x8C1078FC, true},    {1092, 53, 1, 1, 0x8C10791C, 0x8C10791C, false},
      {964, 54, 600, 800, 0x8C107954, 0x8C10796C, true},    {1028, 53, 600, 800, 0x8C1079B4, 0x8C1079CC, true},
      {1156, 53, 4000, 6000, 0x8C1079F4, 0x8C1079FC, true},
  };
  for (uint8_t d : {0, 2}) {
    guest::write8(game::core::kDifficulty, d);
    const size_t plain0 = count(fn::kHitInit), registered0 = count(fn::kHitInitRegistered);
    const auto before = with_update(3, 0x8C0BC5B8);
    game::ch5BossCreate(7);
    uint32_t b = 0;
    for (uint32_t t : with_update(3, 0x8C0BC5B8))
      if (std::find(before.begin(), before.end(), t) == before.end())
        b = t;
    ASSERT_NE(b, 0u);
    const auto plain = calls(fn::kHitInit), registered = calls(fn::kHitInitRegistered);
    ASSERT_EQ(plain.size() - plain0, 2u);
    ASSERT_EQ(registered.size() - registered0, 7u);
    size_t p = plain0, r = registered0;
    for (const Part& part : kParts) {
      const uint32_t points = d == 0 ? part.low : part.high;
      const auto& c = part.registered ? registered[r++] : plain[p++];
      const uint32_t* w = c.args.int_words;
      const uint32_t* s = c.args.stack_words;
      if (part.registered) {
        EXPECT_EQ(std::vector<uint32_t>({w[0], w[1], w[2] & 0xFF, w[3] & 0xFFFF, s[0], s[1], s[2]}),
                  std::vector<uint32_t>({b, b + part.offset, part.kind, points, 1, part.list_a, part.list_b}))
            << part.offset;
      } else {
        EXPECT_EQ(std::vector<uint32_t>({w[0], w[1] & 0xFF, w[2] & 0xFFFF, w[3], s[0], s[1]}),
                  std::vector<uint32_t>({b + part.offset, part.kind, points, 1, part.list_a, part.list_b}))
            << part.offset;
      }
      const uint16_t flags = part.registered ? 0x82 : 0x02;
      EXPECT_EQ(guest::read16(b + part.offset) & flags, flags) << part.offset;
    }
  }
}

TEST_F(Boss, ThreePhasesAndTheDeathOnScriptedHitPoints) {
  const uint32_t b = boss();
  ASSERT_NE(b, 0u);
  guest::write8(game::core::kDifficulty, 0);
  for (uint32_t k = 0; k < 9; ++k)
    guest::write16(b + 644 + 64 * k + 8, 100);
  // Phase 1 from the 32nd update.
  update(b, 31);
  EXPECT_EQ(count(fn::kCh5BossPhase1), 0u);
  EXPECT_EQ(state(b), 2);
  EXPECT_EQ(guest::read8(b + 3), 4);
  update(b);
  EXPECT_EQ(count(fn::kCh5BossPhase1), 1u);
  // All four armour parts break in one update, each once.
  for (uint32_t k = 0; k < 4; ++k)
    guest::write16(b + 644 + 64 * k + 8, 0);
  update(b);
  EXPECT_EQ(count(fn::kExplosionBurst), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(guest::read16(b + 644 + 64 * k + 8), 1);
    EXPECT_EQ(guest::read16(b + 644 + 64 * k) & 0x82, 0x82);
  }
  update(b);
  EXPECT_EQ(state(b), 3);
  // The move to phase 2: 256 updates counting the one of state 3.
  update(b, 255);
  EXPECT_EQ(state(b), 4);
  update(b);
  EXPECT_EQ(state(b), 5);
  EXPECT_EQ(guest::read16(b + 348), 256);
  update(b, 3);
  // Both side parts break in one update: only part 2's missile, next update.
  guest::write16(b + 964 + 8, 0);
  guest::write16(b + 1028 + 8, 0);
  update(b);
  EXPECT_EQ(count(fn::kCh5BossMissileCreate), 0u);
  update(b);
  ASSERT_EQ(count(fn::kCh5BossMissileCreate), 1u);
  const auto missile = calls(fn::kCh5BossMissileCreate)[0];
  EXPECT_EQ(missile.words[1], 0x80u);
  EXPECT_EQ(missile.words[2], b + 332);
  EXPECT_EQ(missile.words[3], 0xA000u);
  EXPECT_EQ(state(b), 6) << "phase 2 ended on the update that fired";
  direct_double(fn::kModelMotionStep).returns(1);
  // The music stops when phase 2 ends (the next update's state 6) and plays
  // again on the move's 8th update, counting that one.
  update(b, 7);
  EXPECT_EQ(count(fn::kSequenceStop), 1u);
  EXPECT_EQ(count(fn::kSequencePlay), 0u);
  update(b);
  ASSERT_EQ(count(fn::kSequencePlay), 1u);
  EXPECT_EQ(calls(fn::kSequencePlay)[0].words[1], 8u);
  update(b, 248);
  EXPECT_EQ(state(b), 8);
  EXPECT_EQ(guest::read8(b + 3), 3);
  EXPECT_EQ(count(fn::kBossStateSet), 0u);
  // The core destroyed: state 1 of the boss, then the death.
  guest::write16(b + 1156 + 8, 0);
  update(b);
  EXPECT_EQ(count(fn::kBossStateSet), 1u);
  EXPECT_EQ(count(fn::kEffectExplosion), 0u);
  update(b);
  EXPECT_EQ(state(b), 10);
  EXPECT_EQ(count(fn::kEffectExplosion), 1u) << "the first explosion in the update of state 9";
  EXPECT_EQ(guest::read8(kShips[0] + 1) & 0x40, 0x40);
  EXPECT_EQ(guest::read8(kShips[1] + 1) & 0x40, 0x40);
  // The death's start: the arrival's sound stopped by its handle, sound 19,
  // the stage program let go, the core's record out and shape motion 2 once.
  ASSERT_EQ(count(fn::kEffectStop), 1u);
  EXPECT_EQ(calls(fn::kEffectStop)[0].words[0], 7u);
  EXPECT_EQ(guest::read8(b + 2), 255);
  EXPECT_EQ(calls(fn::kSoundPlay).back().words[1], 19u);
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
  EXPECT_EQ(guest::read8(b + 1159), 0);
  EXPECT_EQ(std::vector<uint32_t>({guest::read8(b + 425), guest::read8(b + 426)}), std::vector<uint32_t>({0, 2}));
  update(b, 179);
  EXPECT_EQ(count(fn::kBossDeathCreate), 0u);
  update(b);
  EXPECT_EQ(count(fn::kBossDeathCreate), 1u) << "on the 181st update from state 9";
  update(b, 200);
  const auto explosions = calls(fn::kEffectExplosion);
  ASSERT_EQ(explosions.size(), 150u);
  for (size_t i = 0; i < explosions.size(); ++i)
    EXPECT_EQ(explosions[i].words[0], i % 2 == 0 ? 34u : 162u) << i;
  // The death's clearing of the enemies removes it, and its removal starts
  // the final battle in the same pass of the enemy list.
  quiet({fn::kSequenceSetPan});
  game::enemiesClear();
  game::taskRunList(3);
  EXPECT_TRUE(with_update(3, 0x8C0C073C).size() == 1 && tasks(3).size() == 1);
  EXPECT_EQ(guest::read8(with_update(3, 0x8C0C073C).at(0)), 1) << "its first update ran states 0 and 1";
  EXPECT_EQ(guest::read8(game::stage::kFinalBattle), 1);
}

// The move to phase 3 eases the boss's height and depth from where it was
// to two literals, on a cosine of its angle.
TEST_F(Boss, TheMoveToPhase3EasesToItsEndPoint) {
  namespace bf = game::chapter5::boss;
  literals({{0x8C0BCEC4, 0.5f}, {0x8C0BCEC8, 100.0f}, {0x8C0BCECC, 200.0f}});
  const uint32_t b = boss();
  guest::write8(b, 7);
  guest::write32(b + bf::kAngle, 0);
  guest::write_float(b + bf::kMoveStart + 4, 10.0f);
  guest::write_float(b + bf::kMoveStart + 8, 20.0f);
  update(b);
  ASSERT_EQ(state(b), 7);
  const float t = 0.5f * (1.0f + game::njCos(128));
  EXPECT_EQ(std::vector<float>({f(b + bf::kPosition + 4), f(b + bf::kPosition + 8)}),
            std::vector<float>({t * 10.0f + (1.0f - t) * 100.0f, t * 20.0f + (1.0f - t) * 200.0f}));
}

// The boss timer running out ends each phase on the update that sees it,
// with no attack in that update; in phase 3 the boss then dies without the
// boss state.
TEST_F(Boss, TimeUpEndsEachPhaseOnTheUpdateThatSeesIt) {
  namespace bf = game::chapter5::boss;
  struct Case {
    uint8_t state;
    uint32_t phase;
    uint8_t over;
  };
  for (const Case c :
       {Case{2, fn::kCh5BossPhase1, 1}, Case{5, fn::kCh5BossPhase2, 1}, Case{8, fn::kCh5BossPhase3, 0}}) {
    SCOPED_TRACE(testing::Message() << "state " << int{c.state});
    const uint32_t b = boss();
    for (uint32_t k = 0; k < 9; ++k)
      guest::write16(b + bf::kArmour + 64 * k + 8, 100);
    for (uint32_t o : {bf::kArmourBroken, bf::kArmourBroken + 1, bf::kArmourBroken + 2, bf::kArmourBroken + 3,
                       bf::kSideBroken, bf::kSideBroken + 1, bf::kMissilePending, bf::kPhaseOver})
      guest::write8(b + o, 0);
    guest::write8(b, c.state);
    guest::write8(b + bf::kTimerDone, 0);
    update(b);
    ASSERT_EQ(state(b), c.state);
    const size_t attacks = count(c.phase);
    EXPECT_EQ(attacks, 1u);
    guest::write8(b + bf::kTimerDone, 1);
    update(b);
    EXPECT_EQ(state(b), c.state + 1);
    EXPECT_EQ(count(c.phase), attacks) << "no attack in the update that ends the phase";
    EXPECT_EQ(guest::read8(b + bf::kPhaseOver), c.over);
    EXPECT_EQ(guest::read8(b + bf::kTimerDone), 1);
    game::taskEnd(b);
  }
  EXPECT_EQ(count(fn::kBossStateSet), 0u);
}

TEST_F(Boss, TimeUpInPhase3DiesWithoutTheBossState) {
  const uint32_t b = boss();
  guest::write8(b, 8);
  guest::write16(b + 1156 + 8, 100);
  guest::write8(b + 5, 1);
  update(b, 2);
  EXPECT_EQ(state(b), 10);
  EXPECT_EQ(count(fn::kBossStateSet), 0u);
}

// The mercy level: 4, 2, 0 at phase 1's start and 3, 2, 0 at phase 3's by
// difficulty 0, 1, 2, left as it was for any other; a frame in which a
// player drops out raises it by one, to 4 at most, in any state.
TEST_F(Boss, MercyLevelByDifficultyAtThePhaseStartsAndOnADropOut) {
  namespace bf = game::chapter5::boss;
  const uint32_t b = boss();
  struct Case {
    uint8_t difficulty, phase1, phase3;
  };
  for (const Case c : {Case{0, 4, 3}, Case{1, 2, 2}, Case{2, 0, 0}, Case{3, 9, 9}}) {
    SCOPED_TRACE(testing::Message() << "difficulty " << int{c.difficulty});
    guest::write8(game::core::kDifficulty, c.difficulty);
    for (const auto& [start, mercy] : {std::pair<uint8_t, uint8_t>{0, c.phase1}, {6, c.phase3}}) {
      guest::write8(b, start);
      guest::write8(b + bf::kMercy, 9);
      update(b);
      EXPECT_EQ(guest::read8(b + bf::kMercy), mercy) << "from state " << int{start};
    }
  }
  struct Drop {
    uint8_t state, events, before, after;
  };
  for (const Drop c : {Drop{11, 4, 0, 1}, Drop{11, 4, 3, 4}, Drop{11, 4, 4, 4}, Drop{11, 2, 2, 2}, Drop{2, 4, 1, 2},
                       Drop{10, 4, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << "state " << int{c.state} << " mercy " << int{c.before});
    guest::write8(b, c.state);
    guest::write8(b + bf::kTimerDone, 0);
    guest::write8(b + bf::kMercy, c.before);
    guest::write8(game::stage::kBattleFlags, c.events);
    update(b);
    EXPECT_EQ(guest::read8(b + bf::kMercy), c.after);
  }
  // Phase 1 starting in a drop-out frame at difficulty 2: set, then raised.
  guest::write8(game::core::kDifficulty, 2);
  guest::write8(game::stage::kBattleFlags, 4);
  guest::write8(b, 0);
  update(b);
  EXPECT_EQ(guest::read8(b + bf::kMercy), 1);
}

// A side part breaking alone fires its own missile on the next update: side
// part 1 from its point at 320 turned 0x6000 with flags 0x81, side part 2 from
// 332 turned 0xA000 with 0x80; the next missile is the other side's and the
// missile counter is the period less one.
TEST_F(Boss, ASidePartBreakingAloneFiresItsMissileNextUpdate) {
  namespace bf = game::chapter5::boss;
  literals({{0x8C0BCB18, 3.0f}, {0x8C0BCB14, 5.0f}});
  struct Case {
    uint32_t part, flags, point, angle;
    uint8_t next_side;
  };
  for (const Case c : {Case{0, 0x81, 320, 0x6000, 1}, Case{1, 0x80, 332, 0xA000, 0}}) {
    SCOPED_TRACE(testing::Message() << "side part " << c.part + 1);
    const uint32_t b = boss();
    guest::write8(b, 5);
    for (uint32_t o : {bf::kSideBroken, bf::kSideBroken + 1, bf::kMissilePending, bf::kTimerDone})
      guest::write8(b + o, 0);
    guest::write8(b + bf::kMissileSide, 7);
    guest::write16(b + bf::kMissilePeriod, 300);
    guest::write16(b + bf::kSide + 8, 100);
    guest::write16(b + bf::kSide + 64 + 8, 100);
    guest::write16(b + bf::kSide + 64 * c.part + 8, 0);
    const size_t missiles = count(fn::kCh5BossMissileCreate);
    update(b);
    EXPECT_EQ(count(fn::kCh5BossMissileCreate), missiles);
    EXPECT_EQ(guest::read8(b + bf::kSideBroken + c.part), 1);
    EXPECT_EQ(guest::read8(b + bf::kSideBroken + 1 - c.part), 0);
    EXPECT_EQ(guest::read8(b + bf::kMissileClear), 1);
    EXPECT_EQ(guest::read8(b + bf::kMissilePending), c.part + 1);
    EXPECT_EQ(guest::read8(b + bf::kMissileSide), c.next_side);
    EXPECT_EQ(static_cast<int16_t>(guest::read16(b + bf::kMissileCounter)), 299);
    EXPECT_EQ(guest::read8(game::stage::kBattleFlags) & 2, 2) << "enemy shots cleared";
    guest::write8(game::stage::kBattleFlags, 0);
    update(b);
    ASSERT_EQ(count(fn::kCh5BossMissileCreate), missiles + 1);
    const auto m = calls(fn::kCh5BossMissileCreate).back();
    EXPECT_EQ(std::vector<uint32_t>({m.words[0], m.words[1] & 0xFF, m.words[2], m.words[3]}),
              std::vector<uint32_t>({b, c.flags, b + c.point, c.angle}));
    EXPECT_EQ(std::vector<float>({fr(m, 0), fr(m, 1)}), std::vector<float>({3.0f, 5.0f}));
    EXPECT_EQ(guest::read8(b + bf::kMissilePending), 0);
    EXPECT_EQ(guest::read8(b + bf::kMissileClear), 0);
    EXPECT_EQ(state(b), 5) << "one side part stands";
    game::taskEnd(b);
  }
}

TEST_F(Boss, NoTaskNoTreeNoRecords) {
  testkit::AllocationSwitch heap;
  heap.fail_after(0);
  game::ch5BossCreate(3);
  EXPECT_EQ(count(fn::kModelNodeTreeCreate), 0u);
  EXPECT_EQ(count(fn::kHitInit) + count(fn::kHitInitRegistered), 0u);
}

} // namespace
} // namespace ch5test

namespace ch5test {
namespace {

// The draw lights the boss only for hits on side parts that still stand.
TEST_F(Boss, DrawLightsOnlyForHitsOnStandingSideParts) {
  constexpr uint32_t kEnemyModelDraw = testkit::callee::kEnemyModelDraw, kLightOn = game::player::callee::kLightOn,
                     kMatrixCalcPoint = testkit::callee::kMatrixCalcPoint;
  quiet({fn::kModelDrawNodes, fn::kModelDraw, kEnemyModelDraw, fn::kHitFile, fn::kPointToPlane, kLightOn,
         kMatrixCalcPoint});
  literals({{0x8C0BA984, 0.5f}, {0x8C0BAB9C, 1.0f}, {0x8C0BABAC, 10.0f}, {0x8C0BABA4, 20.0f}});
  const uint32_t b = boss();
  for (uint32_t o : {6u, 7u, 8u, 10u, 316u, 317u})
    guest::write8(b + o, 0);
  guest::write8(b + 9, 1);
  guest::write16(b + 964, 0);
  struct Case {
    uint8_t bits1, bits2, broken1;
    size_t lights;
    uint32_t control;
  };
  for (const Case c : {Case{0, 0, 0, 0, 0x40000001}, Case{2, 0, 0, 1, 0x40004001}, Case{2, 0, 1, 0, 0x40000001},
                       Case{1, 4, 0, 1, 0x40004001}}) {
    guest::write8(b + 967, c.bits1);
    guest::write8(b + 1031, c.bits2);
    guest::write8(b + 316, c.broken1);
    const size_t before = count(kLightOn);
    game::ch5BossDraw(static_cast<int32_t>(b), 0, 0, 0, 0);
    EXPECT_EQ(count(kLightOn) - before, c.lights);
    EXPECT_EQ(calls(fn::kModelDrawNodes).back().words[0], c.control);
  }
  // With part 1's flag bit 1 set neither part lights the boss.
  guest::write16(b + 964, 2);
  guest::write8(b + 967, 2);
  guest::write8(b + 316, 0);
  const size_t before = count(kLightOn);
  game::ch5BossDraw(static_cast<int32_t>(b), 0, 0, 0, 0);
  EXPECT_EQ(count(kLightOn), before);
  // Side parts are filed with shield 2: three records a draw.
  EXPECT_EQ(count(fn::kHitFile), 15u);
}

} // namespace
} // namespace ch5test

namespace ch5test {
namespace {

// The body at its place, turned a quarter about x and then by its rotations;
// the armour at node 1's matrix moved to each plate's point, broken plates as
// the plain model; the broken sides at their nodes' matrices.
TEST_F(Boss, DrawPlacesTheBodyAndItsPartsAtTheirMatrices) {
  namespace bf = game::chapter5::boss;
  constexpr uint32_t kEnemyModelDraw = testkit::callee::kEnemyModelDraw;
  quiet({fn::kHitFile, fn::kPointToPlane});
  const auto& body = matrices_at(fn::kModelDrawNodes);
  const auto& plain = matrices_at(fn::kModelDraw);
  const auto& standing = matrices_at(kEnemyModelDraw);
  const uint32_t b = boss();
  ASSERT_NE(b, 0u);
  for (uint32_t i = 0; i < 3; ++i) {
    guest::write_float(b + bf::kPosition + 4 * i, 1.0f + i);
    guest::write32(b + bf::kRotation + 4 * i, 0x100 * (i + 1));
  }
  for (uint32_t o : {bf::kGauge1, bf::kGauge2, bf::kGauge3})
    guest::write8(b + o, 0);
  guest::write8(b + bf::kMark1, 1);
  guest::write8(b + bf::kMark2, 1);
  for (uint32_t k = 0; k < 4; ++k)
    guest::write8(b + bf::kArmourBroken + k, k == 0 ? 1 : 0);
  guest::write8(b + bf::kSideBroken, 1);
  guest::write8(b + bf::kSideBroken + 1, 1);
  const auto translated = [](float x, float y, float z) {
    game::njUnitMatrix(gptr<float>(0));
    game::njTranslate(gptr<float>(0), x, y, z);
    return current_matrix();
  };
  game::njPushMatrixEx();
  const std::pair<uint32_t, float> nodes[] = {
      {bf::kNode1Matrix, 100.0f}, {bf::kNode3Matrix, 200.0f}, {bf::kNode4Matrix, 300.0f}};
  for (const auto& [o, x] : nodes) {
    translated(x, 0.0f, 0.0f);
    game::njGetMatrix(gptr<float>(b + o));
  }
  for (uint32_t k = 0; k < 4; ++k)
    for (uint32_t i = 0; i < 3; ++i)
      literal(0x8C1077EC + 12 * k + 4 * i, i == 1 ? 10.0f * (k + 1) : 0.0f);
  game::njUnitMatrix(gptr<float>(0));
  game::njTranslate(gptr<float>(0), 1.0f, 2.0f, 3.0f - kPlaneDepth);
  const std::vector<float> placed = current_matrix();
  game::njRotateX(gptr<float>(0), 0x4000);
  game::njRotateY(gptr<float>(0), 0x200);
  game::njRotateX(gptr<float>(0), 0x100);
  game::njRotateZ(gptr<float>(0), 0x300);
  const std::vector<float> turned = current_matrix();
  std::vector<std::vector<float>> plates;
  for (uint32_t k = 0; k < 4; ++k)
    plates.push_back(translated(100.0f, 10.0f * (k + 1), 0.0f));
  const std::vector<float> side3 = translated(200.0f, 0.0f, 0.0f), side4 = translated(300.0f, 0.0f, 0.0f);
  game::njUnitMatrix(gptr<float>(0));
  game::njPopMatrixEx();

  game::ch5BossDraw(static_cast<int32_t>(b), 0, 0, 0, 0);
  std::vector<float> kept;
  for (uint32_t i = 0; i < 64; i += 4)
    kept.push_back(f(b + bf::kMatrix + i));
  EXPECT_EQ(kept, placed);
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0], turned);
  EXPECT_EQ(plain, (std::vector<std::vector<float>>{plates[0], side3, side4}));
  EXPECT_EQ(standing, (std::vector<std::vector<float>>{plates[1], plates[2], plates[3]}));
  EXPECT_EQ(calls(fn::kModelDraw).at(1).words[1], 0x30005u);
  EXPECT_EQ(calls(kEnemyModelDraw).at(0).words[2], b + bf::kArmour + 64);
}

} // namespace
} // namespace ch5test

namespace ch5test {
namespace {

// The core is drawn by its own record at node 20's matrix and filed; the
// burst ends with a ring of 40 particles all round.
TEST_F(Boss, CoreDrawAndTheBurstsLastParticles) {
  namespace bf = game::chapter5::boss;
  constexpr uint32_t kEnemyModelDraw = testkit::callee::kEnemyModelDraw;
  quiet({fn::kHitFile, fn::kPointToPlane, fn::kModelDrawNodes, kEnemyModelDraw, 0x8C0BA660, 0x8C0BA71C});
  const uint32_t b = boss();
  ASSERT_NE(b, 0u);
  for (uint32_t o : {bf::kGauge1, bf::kGauge2, bf::kMark1, bf::kMark2})
    guest::write8(b + o, 0);
  guest::write8(b + bf::kGauge3, 1);
  game::ch5BossDraw(static_cast<int32_t>(b), 0, 0, 0, 0);
  ASSERT_EQ(count(kEnemyModelDraw), 1u);
  const auto core = calls(kEnemyModelDraw)[0];
  EXPECT_EQ(std::vector<uint32_t>(core.words, core.words + 3), std::vector<uint32_t>({0x40000001, 0x30006, b + 1156}));
  EXPECT_EQ(calls(fn::kHitFile).back().words[1], b + 1156);

  release(fn::kCh5BossBurst);
  quiet({fn::kShockRingFire, fn::kEffectExplosion, fn::kExplosionRing, fn::kEffectParticles});
  game::ch5BossBurst(static_cast<int32_t>(b), 0, 0, 0, 0, 0);
  const auto particles = calls(fn::kEffectParticles);
  ASSERT_EQ(particles.size(), 5u);
  EXPECT_EQ(std::vector<uint32_t>({particles[4].words[0], particles[4].words[2], particles[4].words[3],
                                   particles[4].args.stack_words[0]}),
            std::vector<uint32_t>({4, 0x8000, 0xFFFF, 40}));
}

// The death's explosions: every other frame one, raised in depth, its
// velocity's depth a literal.
TEST_F(Boss, DeathExplosionsRiseByTheirLiterals) {
  namespace bf = game::chapter5::boss;
  literals({{0x8C0BD270, 6.0f}, {0x8C0BD278, 0.5f}, {0x8C0BD27C, 9.0f}});
  std::vector<std::pair<float, float>> depths;
  direct_double(fn::kEffectExplosion).answers([&](const CallArgs& a) {
    depths.emplace_back(guest::read_float(a.int_words[1] + 8), guest::read_float(a.int_words[2] + 8));
    return CallResult{};
  });
  literals({{0x8C0BD294, 0.5f}, {0x8C0BD28C, 2.0f}});
  const uint32_t b = boss();
  guest::write8(b, 10);
  guest::write16(b + bf::kCounter, 0);
  guest::write_float(b + bf::kPosition, 10.0f);
  guest::write_float(b + bf::kPosition + 4, -20.0f);
  guest::write_float(b + bf::kPosition + 8, 100.0f);
  for (uint32_t i = 0; i < 3; ++i)
    guest::write32(b + bf::kRotation + 4 * i, 0x100 * (i + 1));
  update(b);
  ASSERT_EQ(depths.size(), 1u);
  EXPECT_EQ(depths[0], std::make_pair(106.0f, 9.0f));
  // Each death frame it spins on by 64, 80 and 96 about X, Y and Z, draws in
  // towards the centre and sinks.
  EXPECT_EQ(std::vector<uint32_t>({guest::read32(b + bf::kRotation), guest::read32(b + bf::kRotation + 4),
                                   guest::read32(b + bf::kRotation + 8)}),
            std::vector<uint32_t>({0x100 + 64, 0x200 + 80, 0x300 + 96}));
  EXPECT_EQ(std::vector<float>({f(b + bf::kPosition), f(b + bf::kPosition + 4), f(b + bf::kPosition + 8)}),
            std::vector<float>({5.0f, -10.0f, 98.0f}));
  EXPECT_EQ(guest::read16(b + bf::kCounter), 1);
}

} // namespace
} // namespace ch5test
