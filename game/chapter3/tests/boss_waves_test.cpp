// The waves beside the mid-boss: the timetable of its eight phases, what each
// phase spawns through the stage's creators, the sway and the crosser.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <memory>
#include <vector>

#include "game/chapter3/boss.h"
#include "game/chapter3/boss_globals.h"
#include "game/chapter3/stage_globals.h"
#include "game/chapter3/tests/boss_fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"

namespace {

using namespace game::chapter3::boss;
using bosstest::literal;
namespace at = bosstest::at;

// What a creator saw in its block when it was called.
struct Spawn {
  uint32_t update;
  uint8_t state;
  uint16_t timer;
  uint32_t word0, word4;
  uint32_t word24, word28, word32;
  uint8_t b56, b57, b58, b59, b60, b61;
  CallArgs args;
};

class MidBossWavesTest : public bosstest::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    quiet();
    for (const uint32_t a : {kCh3Sinker, kCh3DropperCreate, kCh3Swinger, kCh3BlockRow, kCh3BlockRowPair}) {
      auto d = std::make_unique<testkit::DispatchDouble>(a);
      d->direct();
      auto* log = &spawns_[a];
      d->answers([this, log, a](const CallArgs& c) {
        const uint32_t b = a == kCh3BlockRowPair ? 0 : c.int_words[0];
        Spawn s{update_, guest::read8(w + kWvState), guest::read16(w + kWvTimer), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c};
        if (b != 0) {
          s.word0 = guest::read32(b);
          s.word4 = guest::read32(b + 4);
          s.word24 = guest::read32(b + 24);
          s.word28 = guest::read32(b + 28);
          s.word32 = guest::read32(b + 32);
          s.b56 = guest::read8(b + 56);
          s.b57 = guest::read8(b + 57);
          s.b58 = guest::read8(b + 58);
          s.b59 = guest::read8(b + 59);
          s.b60 = guest::read8(b + 60);
          s.b61 = guest::read8(b + 61);
        }
        log->push_back(s);
        return CallResult{};
      });
      creators_.push_back(std::move(d));
    }
    crossers_ = &dbl(at::kEnemyModel3Create, kEnemy);
    w = game::taskCreate(kWavesUpdate, 0, kWavesSize, 3);
    guest::write8(w + kWvState, 0);
    guest::write32(w + kWvSwayX, 0);
    guest::write16(w + kWvTimer, 0);
    guest::write16(w + kWvSinkerCount, 0);
    guest::write8(w + kWvSinkerSide, 0);
    guest::write8(w + kWvTicks, 0);
    guest::write8(w + kWvSwayDir, 1);
    guest::write32(w + kWvScrolled, 0);
  }
  // Runs the waves to their end; the state after each update.
  std::vector<uint8_t> run_all() {
    std::vector<uint8_t> states;
    for (update_ = 1; update_ <= 2000; ++update_) {
      game::ch3MidBossWavesUpdate(gptr<uint8_t>(w));
      states.push_back(guest::read8(w + kWvState));
      if (guest::read8(w - game::core::kTaskHeader + game::core::kTaskCountdown) != 0)
        break;
    }
    return states;
  }
  const std::vector<Spawn>& spawned(uint32_t creator) { return spawns_[creator]; }

  static constexpr uint32_t kEnemy = 0x8C360000;
  uint32_t w = 0;
  testkit::DispatchDouble* crossers_ = nullptr;

private:
  std::map<uint32_t, std::vector<Spawn>> spawns_;
  std::vector<std::unique_ptr<testkit::DispatchDouble>> creators_;
  uint32_t update_ = 0;
};

TEST_F(MidBossWavesTest, EightPhasesEndOnThe1711thUpdate) {
  const std::vector<uint8_t> states = run_all();
  ASSERT_EQ(states.size(), 1711u);
  // Phase lengths 322, 511, 321, 1, 336, 111, 49, 60.
  const uint32_t lengths[] = {322, 511, 321, 1, 336, 111, 49, 60};
  uint32_t at_update = 0;
  for (uint8_t phase = 0; phase < 7; ++phase) {
    at_update += lengths[phase];
    EXPECT_EQ(states[at_update - 1], phase + 1) << "phase " << int(phase);
    if (at_update >= 2) {
      EXPECT_EQ(states[at_update - 2], phase) << "phase " << int(phase);
    }
  }
  // The last update advances neither the timer nor the scroll count.
  EXPECT_EQ(guest::read16(w + kWvTimer), 60);
  // Phase 0: ten ticks of two rows from timer 64 to 208.
  const auto& rows = spawned(kCh3BlockRow);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0].timer, 64);
  EXPECT_EQ(rows[18].timer, 208);
  EXPECT_EQ(std::bit_cast<float>(rows[0].word24), 60.0f);
  EXPECT_EQ(std::bit_cast<float>(rows[18].word24), 15.0f);
  EXPECT_EQ(std::bit_cast<float>(rows[0].word32), static_cast<float>(0x8000 / 78));
  EXPECT_EQ(std::bit_cast<float>(rows[18].word32), static_cast<float>(0x8000 / 150));
  EXPECT_EQ(rows[0].b60, 1);
  EXPECT_EQ(rows[2].b60, 0);
  EXPECT_EQ(rows[18].b61, 1);
  EXPECT_EQ(rows[1].b57, 1);
  EXPECT_EQ(rows[1].b59, 0);
  EXPECT_EQ(rows[1].word28, std::bit_cast<uint32_t>(literal(0x8C0A66B0)));
  // Phase 1: four cycles of twelve sinkers.
  EXPECT_EQ(spawned(kCh3Sinker).size(), 48u);
  // Phase 2: ten ticks of two droppers at -4 and +4.
  const auto& droppers = spawned(kCh3DropperCreate);
  ASSERT_EQ(droppers.size(), 20u);
  for (size_t i = 0; i < droppers.size(); i += 2) {
    const float x = std::bit_cast<float>(droppers[i].word0);
    EXPECT_EQ(x, (droppers[i].timer & 0x10) != 0 ? 4.0f : -4.0f);
    EXPECT_EQ(std::bit_cast<float>(droppers[i + 1].word0), -x);
    EXPECT_EQ(droppers[i + 1].b56, droppers[i].b56 ^ 1);
    EXPECT_EQ(std::bit_cast<float>(droppers[i].word4), literal(0x8C0A6C3C)) << "their y";
    EXPECT_EQ(std::bit_cast<float>(droppers[i].args.float_words[0]), literal(0x8C0A6C70));
    EXPECT_EQ(std::bit_cast<float>(droppers[i].args.float_words[1]), literal(0x8C0A6C68));
  }
  // Phase 7: six swingers with delays 15 to 65.
  const auto& swingers = spawned(kCh3Swinger);
  ASSERT_EQ(swingers.size(), 6u);
  for (uint32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(swingers[k].b57, 0);
    EXPECT_EQ(swingers[k].b58, 15 + 10 * k);
    const float f24 = k % 2 == 0 ? literal(0x8C0A70A0) : literal(0x8C0A7048);
    const float f28 = k % 2 == 0 ? 2.0f : literal(0x8C0A704C);
    EXPECT_EQ(std::bit_cast<float>(swingers[k].word28), f28);
    EXPECT_EQ(std::bit_cast<float>(swingers[k].word0), f28 + f24);
  }
  // Crossers: phase 1 at the ticks with timer & 0x70 >= 0x50 (three of eight
  // per 128), 21 in phase 4, twelve in phase 6.
  EXPECT_EQ(crossers_->calls().size(), 12u + 21u + 12u);
  // Row pairs: phase 1's 31 ticks (timer 16 to 496), 10 in phase 2, 21, 4.
  EXPECT_EQ(spawned(kCh3BlockRowPair).size(), 31u + 10u + 21u + 4u);
}

uint8_t expected_polarity(uint8_t difficulty, uint32_t cycle, uint32_t n) {
  const bool odd = n & 1;
  if (difficulty == 2) {
    const uint8_t table[4] = {0, 1, static_cast<uint8_t>((n > 5) != odd), static_cast<uint8_t>((n < 6) != odd)};
    return table[cycle];
  }
  const uint8_t table[4] = {static_cast<uint8_t>((n > 5) != odd), static_cast<uint8_t>((n < 6) != odd),
                            static_cast<uint8_t>(n % 6 > 2), static_cast<uint8_t>(!(n % 6 > 2))};
  return table[cycle];
}

class SinkerPolarity : public MidBossWavesTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(SinkerPolarity, FollowsTheCycleTable) {
  guest::write8(game::core::kDifficulty, GetParam());
  run_all();
  const auto& sinkers = spawned(kCh3Sinker);
  ASSERT_EQ(sinkers.size(), 48u);
  for (uint32_t i = 0; i < 48; ++i) {
    EXPECT_EQ(sinkers[i].b56, expected_polarity(GetParam(), i / 12, i % 12)) << i;
  }
  // A sinker every fourth frame of a cycle: the first two at cycle frames 0, 4.
  EXPECT_EQ(sinkers[1].timer - sinkers[0].timer, 4);
  // The row pairs' half spacing: in phase 1 the float of 0x8C0A6A00 at the
  // tick with timer & 0x7F = 0x50 (whose pair starts at swayX, r5 0), that
  // of 0x8C0A6A0C at the crosser ticks 0x60 and 0x70, else that of
  // 0x8C0A6A84; in phase 4 the spacing of 0x8C0A6CEC. On difficulty 0 each
  // is widened, by 0x8C0A6A8C and 0x8C0A6CF4.
  const bool easy = GetParam() == 0;
  size_t phase1 = 0, phase4 = 0;
  for (const Spawn& s : spawned(kCh3BlockRowPair)) {
    const float half = std::bit_cast<float>(s.args.float_words[0]);
    const uint32_t t = s.timer & 0x7F;
    if (s.state == 1) {
      ++phase1;
      const float f = t == 0x50 ? literal(0x8C0A6A00) : t >= 0x50 ? literal(0x8C0A6A0C) : literal(0x8C0A6A84);
      EXPECT_EQ(half, easy ? f + literal(0x8C0A6A8C) : f) << s.timer;
      EXPECT_EQ(s.args.int_words[1], t == 0x50 ? 0u : 1u) << s.timer;
    } else if (s.state == 4) {
      ++phase4;
      EXPECT_EQ(half, easy ? literal(0x8C0A6CEC) + literal(0x8C0A6CF4) : literal(0x8C0A6CEC)) << s.timer;
    }
  }
  EXPECT_EQ(phase1, 31u);
  EXPECT_EQ(phase4, 21u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SinkerPolarity, ::testing::Values(0, 1, 2));

TEST_F(MidBossWavesTest, SwayTurnsAtItsLimitsToTheTurningValue) {
  guest::write32(w + kWvSwayX, std::bit_cast<uint32_t>(7.5f));
  guest::write8(w + kWvSwayDir, 1);
  guest::write8(w + kWvStepsSinceTurn, 3);
  game::ch3MidBossWavesSway(w); // 8.5 > 8: turns to 7
  EXPECT_EQ(guest::read_float(w + kWvSwayX), 7.0f);
  EXPECT_EQ(guest::read8(w + kWvSwayDir), 0);
  EXPECT_EQ(guest::read8(w + kWvStepsSinceTurn), 0);
  game::ch3MidBossWavesSway(w);
  EXPECT_EQ(guest::read_float(w + kWvSwayX), 6.0f);
  guest::write32(w + kWvSwayX, std::bit_cast<uint32_t>(-7.0f));
  game::ch3MidBossWavesSway(w); // -8 is not below -8
  EXPECT_EQ(guest::read_float(w + kWvSwayX), -8.0f);
  EXPECT_EQ(guest::read8(w + kWvSwayDir), 0);
  game::ch3MidBossWavesSway(w); // -9 < -8: turns to -7
  EXPECT_EQ(guest::read_float(w + kWvSwayX), -7.0f);
  EXPECT_EQ(guest::read8(w + kWvSwayDir), 1);
}

TEST_F(MidBossWavesTest, CrosserStartsItsLeadEarlier) {
  const uint32_t block = 0x8C370000;
  for (uint32_t i = 0; i < 64; i += 4)
    guest::write32(block + i, 0);
  struct Case {
    uint8_t direction;
    float x_after, vx;
  };
  // x 5, lead 10, speed 0.5: towards +x it starts at 5 - 0.5 x 10 = 0.
  for (const Case c : {Case{1, 0.0f, 0.5f}, Case{0, 10.0f, -0.5f}}) {
    guest::write_float(kEnemy + 4, 5.0f);
    guest::write_float(block + 24, 10.0f);
    guest::write_float(block + 28, 0.5f);
    guest::write8(block + 57, c.direction);
    game::ch3Crosser(gptr<uint8_t>(block));
    EXPECT_EQ(guest::read_float(kEnemy + 4), c.x_after);
    EXPECT_EQ(guest::read_float(kEnemy + 16), c.vx);
    EXPECT_EQ(guest::read_float(kEnemy + 20), -0.5f); // the chapter's scroll step
    EXPECT_EQ(guest::read32(kEnemy + 24), 0u);
    EXPECT_EQ(guest::read32(kEnemy + 116), kCh3CrosserMove);
  }
  ASSERT_EQ(crossers_->calls().size(), 2u);
  EXPECT_EQ(crossers_->calls()[0].words[1], 2u); // two extra bytes
}

} // namespace
