// The closing sequence through the real task runner: its states' lengths, the
// ring-close request, its hand-over that removes every task up to level 199
// (itself included) and the delayed unlock of the stage program.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/chapter5/globals.h"
#include "game/chapter5/tests/fixture.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "sdk/ninja/ninja.h"

namespace ch5test {
namespace {

constexpr uint32_t kRemovedUpdate = 0x8C0C2000;
constexpr uint32_t kSurvivorUpdate = 0x8C0C2004;

class Closing : public Ch5Test {
protected:
  // The two players' records, cleared, at records and 0x200 on.
  static void players_at(uint32_t records) {
    for (uint32_t p = 0; p < 2; ++p) {
      guest::write32(game::player::kPlayers + 4 * p, records + 0x200 * p);
      for (uint32_t k = 0; k < 0x200; k += 4)
        guest::write32(records + 0x200 * p + k, 0);
    }
  }
  static constexpr uint32_t kRecords = 0x8C300000;
  void SetUp() override {
    Ch5Test::SetUp();
    quiet({fn::kEaseWord, fn::kEaseFloat, fn::kSoundPlay, fn::kChargeParticleCreate, fn::kShockRingCreate,
           fn::kCh5EndLaser, fn::kCh5EndSpark, fn::kFadeSet, fn::kFadeTo, fn::kFadeStop, fn::kEnemiesClear,
           fn::kStageUnlock, fn::kExplosionRing, fn::kEffectExplosion});
  }
};

TEST_F(Closing, PlacesByJoinedPlayersAndScores) {
  struct Case {
    uint8_t joined;
    uint32_t score0, score1;
    uint8_t place0, place1;
  };
  for (const Case c : {Case{3, 100, 200, 1, 0}, Case{3, 300, 200, 0, 1}, Case{3, 200, 200, 0, 1}, Case{1, 0, 0, 0, 255},
                       Case{2, 0, 0, 255, 0}}) {
    guest::write8(game::stage::kJoinedPlayers, c.joined);
    guest::write32(game::stage::kPlayerScore, c.score0);
    guest::write32(game::stage::kPlayerScore + 4, c.score1);
    game::ch5End();
    const uint32_t w = with_update(2, 0x8C0C4620).back();
    EXPECT_EQ(guest::read8(w + 1), c.place0);
    EXPECT_EQ(guest::read8(w + 2), c.place1);
    EXPECT_EQ(guest::read8(w - 24), 129);
    game::taskEnd(w);
  }
  EXPECT_EQ(guest::read8(kShips[0]) & 0x2A, 0x2A);
}

TEST_F(Closing, RunsItsStatesHandsOverAndUnlocksAfter780) {
  guest::write8(game::stage::kJoinedPlayers, 3);
  guest::write8(game::chapter5::kRingCloseRequest, 0);
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  // Two more tasks behind it in list 2: one that the hand-over removes, and a
  // survivor whose update must still run in that frame.
  testkit::AllocationSwitch heap;
  heap.poison_freed();
  testkit::DispatchDouble removed(kRemovedUpdate), survivor(kSurvivorUpdate);
  game::taskCreate(kRemovedUpdate, 0, 16, 2);
  const uint32_t kept = game::taskCreate(kSurvivorUpdate, 0, 16, 2);
  guest::write8(kept - 24, 200);
  std::vector<int> lengths;
  uint8_t state = 0;
  int n = 0, since = 0, request_at = 0;
  while (n < 2000 && !with_update(2, 0x8C0C4620).empty()) {
    frame();
    ++n;
    ++since;
    if (request_at == 0 && guest::read8(game::chapter5::kRingCloseRequest) != 0)
      request_at = since;
    const uint8_t now = guest::read8(w);
    if (now != state) {
      lengths.push_back(since);
      since = 0;
      state = now;
    }
    if (state == 6)
      break;
  }
  EXPECT_EQ(lengths, (std::vector<int>{25, 820, 66, 256, 68, 1}));
  EXPECT_EQ(request_at, 40);
  EXPECT_EQ(count(fn::kStageUnlock), 1u);
  EXPECT_EQ(count(fn::kEnemiesClear), 1u);
  // The hand-over frame: the closing task and the other low task go in the
  // closing task's own update; the runner goes on with the survivor.
  const size_t removed_runs = removed.calls().size(), survivor_runs = survivor.calls().size();
  frame();
  EXPECT_TRUE(with_update(2, 0x8C0C4620).empty());
  EXPECT_EQ(tasks(2), (std::vector<uint32_t>{kept}));
  EXPECT_EQ(removed.calls().size(), removed_runs);
  EXPECT_EQ(survivor.calls().size(), survivor_runs + 1);
  EXPECT_EQ(with_update(0, 0x8C0C50C8).size(), 5u) << "the closing pictures";
  // The delayed unlock, 780 updates on.
  int unlock_at = 0;
  for (int k = 1; k <= 800 && unlock_at == 0; ++k) {
    frame();
    if (count(fn::kStageUnlock) == 2)
      unlock_at = k;
  }
  EXPECT_EQ(unlock_at, 780);
}

} // namespace
} // namespace ch5test

namespace ch5test {
namespace {

// The laser state: a laser from each ship on every update from frame 1 to
// 255, to one side (0x3001 to 0x7000) on even play frames and the other on
// odd ones; the ships' motion turns to its firing pose at frame 35 (player
// 0) and 65 (player 1).
// The formation's timings, its blend counter rising by 40 an update: both
// ships take pose 2 once it passes 29,183 (its 730th update); from 30,720
// (the 768th) sound 262 starts, again in the next update if the first try
// gave no handle, and the glow rises by 15 on odd play frames only, to 255;
// the blend completes on the 820th.
TEST_F(Closing, FormationTimesThePoseTheSoundAndTheGlow) {
  players_at(kRecords);
  guest::write8(game::stage::kJoinedPlayers, 3);
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  direct_double(fn::kSoundPlay).returns({255, 9});
  guest::write8(w, 1);
  guest::write32(w + 152, 0);
  guest::write8(w + 338, 0);
  int posed = 0, done = 0, full = 0;
  std::vector<int> sounds, rises;
  for (int n = 1; n <= 900 && done == 0; ++n) {
    guest::write32(game::core::kPlayFrameCount, static_cast<uint32_t>(n));
    const size_t played = count(fn::kSoundPlay);
    const uint8_t glow = guest::read8(w + 338);
    game::ch5EndUpdate(w);
    if (posed == 0 && guest::read8(kRecords + 13) == 2) {
      posed = n;
      EXPECT_EQ(guest::read8(kRecords + 0x200 + 13), 2);
    }
    if (count(fn::kSoundPlay) != played)
      sounds.push_back(n);
    if (guest::read8(w + 338) != glow) {
      rises.push_back(n);
      EXPECT_EQ(guest::read8(w + 338), glow + 15) << n;
      if (guest::read8(w + 338) == 255)
        full = n;
    }
    if (guest::read8(w) == 2)
      done = n;
  }
  EXPECT_EQ(posed, 730);
  EXPECT_EQ(sounds, (std::vector<int>{768, 769}));
  EXPECT_EQ(calls(fn::kSoundPlay).at(0).words[1], 262u);
  EXPECT_EQ(guest::read8(w + 4), 9);
  ASSERT_EQ(rises.size(), 17u);
  EXPECT_EQ(rises[0], 769) << "the first odd play frame from 30,720";
  EXPECT_EQ(rises[1], 771);
  EXPECT_EQ(full, 769 + 32);
  EXPECT_EQ(done, 820);
}

// The bursts: the ship at place 0 bursts in frame 1 of the burst state and the
// one at place 1 in frame 31, each from its ship point, with sound 258; each
// is hidden from the next frame on.
TEST_F(Closing, ShipsBurstInFrame1Or31ByTheirPlaceAndHideOnTheNext) {
  players_at(kRecords);
  guest::write8(game::stage::kJoinedPlayers, 3);
  guest::write32(game::stage::kPlayerScore, 100);
  guest::write32(game::stage::kPlayerScore + 4, 200); // player 1 leads: place 0
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  ASSERT_EQ(std::vector<uint32_t>({guest::read8(w + 1), guest::read8(w + 2)}), std::vector<uint32_t>({1, 0}));
  std::vector<std::vector<int>> bursts(2), hidden(2, std::vector<int>{0});
  for (int frame = 0; frame <= 40; ++frame) {
    guest::write16(w + 6, static_cast<uint16_t>(frame));
    for (uint32_t s = 0; s < 2; ++s) {
      const size_t before = count(fn::kExplosionRing);
      game::ch5EndShipBurst(static_cast<int32_t>(w), s);
      if (count(fn::kExplosionRing) != before) {
        bursts[s].push_back(frame);
        const auto rings = calls(fn::kExplosionRing);
        EXPECT_EQ(rings.back().words[1], w + 632 + 12 * s);
        EXPECT_EQ(rings.size() - before, 2u);
        EXPECT_EQ(calls(fn::kSoundPlay).back().words[1], 258u);
      }
      if (hidden[s][0] == 0 && guest::read8(w + 340 + s) != 0)
        hidden[s][0] = frame;
    }
  }
  EXPECT_EQ(bursts, (std::vector<std::vector<int>>{{31}, {1}}));
  EXPECT_EQ(hidden, (std::vector<std::vector<int>>{{32}, {2}}));
}

// A ship's charge: two particles, one at each engine point's matrix, with the
// same two random words; kind 4, or 6 for a player whose byte 6 is set. Its
// ring: a shock-ring record at its ship point, its attribute by the same byte.
TEST_F(Closing, ChargesAndRingsTakeTheirKindFromThePlayersByte6) {
  quiet({fn::kRandomNext});
  literals({{0x8C0C4414, 21.0f}, {0x8C0C440C, 22.0f}, {0x8C0C4410, 23.0f}});
  players_at(kRecords);
  guest::write8(game::stage::kJoinedPlayers, 3);
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  std::vector<std::vector<uint32_t>> records;
  direct_double(fn::kShockRingCreate).answers([&](const CallArgs& a) {
    const uint32_t r = a.int_words[0];
    records.push_back({guest::read32(r),
                       guest::read32(r + 4) - r,
                       guest::read32(guest::read32(r + 8)),
                       guest::read32(guest::read32(r + 8) + 4),
                       guest::read32(guest::read32(r + 12)),
                       guest::read32(guest::read32(r + 12) + 4),
                       guest::read32(r + 16),
                       guest::read32(r + 20),
                       guest::read32(r + 24),
                       guest::read32(r + 28),
                       guest::read32(r + 32),
                       guest::read32(r + 36),
                       guest::read32(r + 40),
                       guest::read8(r + 44),
                       guest::read16(r + 46),
                       guest::read8(r + 48),
                       guest::read16(r + 50),
                       guest::read32(r + 52),
                       guest::read32(r + 56),
                       guest::read32(r + 60),
                       a.int_words[1]});
    return CallResult{};
  });
  const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  struct Case {
    uint32_t slot;
    uint8_t byte6;
    uint32_t kind, attribute;
  };
  for (const Case c : {Case{0, 0, 4, 0x01870000}, Case{1, 1, 6, 0x01840000}}) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot);
    guest::write8(kRecords + 0x200 * c.slot + 6, c.byte6);
    const size_t before = count(fn::kChargeParticleCreate);
    game::ch5EndCharge(static_cast<int32_t>(w), c.slot);
    const auto particles = calls(fn::kChargeParticleCreate);
    ASSERT_EQ(particles.size() - before, 2u);
    for (uint32_t e = 0; e < 2; ++e) {
      const auto& p = particles[before + e];
      EXPECT_EQ(std::vector<uint32_t>({p.words[0], p.words[1], p.words[2], p.words[3]}),
                std::vector<uint32_t>({c.kind, w, w + 3, w + 376 + 64 * e + 128 * c.slot}))
          << "engine " << e;
    }
    game::ch5EndRing(static_cast<int32_t>(w), c.slot);
    ASSERT_FALSE(records.empty());
    const auto& r = records.back();
    EXPECT_EQ(r, (std::vector<uint32_t>{w + 632 + 12 * c.slot,
                                        52,
                                        bits(2.0f),
                                        bits(2.0f),
                                        bits(1.0f),
                                        bits(1.0f),
                                        0,
                                        bits(21.0f),
                                        bits(22.0f),
                                        bits(23.0f),
                                        bits(1.0f),
                                        0,
                                        c.attribute,
                                        5,
                                        0xFFFD,
                                        255,
                                        0,
                                        0,
                                        0,
                                        0,
                                        31}));
  }
}

TEST_F(Closing, LasersAlternateSidesByThePlayFramesParityAndTheShipsTurnAt35And65) {
  players_at(kRecords);
  word(0x8C0C4B2C, 0x3F800000);
  guest::write8(game::stage::kJoinedPlayers, 3);
  game::ch5End();
  const uint32_t w = with_update(2, 0x8C0C4620).at(0);
  guest::write8(w, 3);
  guest::write16(w + 6, 1);
  std::vector<int> turned(2, 0);
  for (int frame = 1; frame <= 255; ++frame) {
    guest::write32(game::core::kPlayFrameCount, static_cast<uint32_t>(frame));
    if (frame == 101)
      guest::write8(kRecords + 0x200 + 158, 0x10);
    const size_t before = count(fn::kCh5EndLaser);
    game::ch5EndUpdate(w);
    ASSERT_EQ(count(fn::kCh5EndLaser), before + 2) << frame;
    const auto lasers = calls(fn::kCh5EndLaser);
    for (size_t k = before; k < before + 2; ++k) {
      EXPECT_EQ(lasers[k].words[1] & 0xFF, frame > 100 && k == before + 1 ? 2u : 1u)
          << "kind 2 for a ship with bit 4 of byte 158 set";
      EXPECT_EQ(lasers[k].words[2], w + 8 + 12 * (k - before)) << "from the ship's place";
      const int32_t angle = static_cast<int32_t>(lasers[k].words[3]);
      if (frame % 2 == 0) {
        EXPECT_GE(angle, 0x3001) << frame;
        EXPECT_LE(angle, 0x7000) << frame;
      } else {
        EXPECT_LE(angle, -0x3001) << frame;
        EXPECT_GE(angle, -0x7000) << frame;
      }
    }
    for (uint32_t p = 0; p < 2; ++p)
      if (turned[p] == 0 && guest::read8(kRecords + 0x200 * p + 14) == 2)
        turned[p] = frame;
  }
  EXPECT_EQ(turned, (std::vector<int>{35, 65}));
  EXPECT_EQ(guest::read32(kRecords + 56), 0x3F800000u);
}

TEST_F(Closing, LaserTurnsFasterUpToItsCapAndBurstsOnTheTarget) {
  quiet({fn::kEffectFollowScaled});
  release(fn::kCh5EndLaser);
  literals({{0x8C0C35D4, 4.0f},
            {0x8C0C3614, 10430.378f},
            {0x8C0C375C, 1.0f},
            {0x8C0C3760, 8.0f},
            {0x8C0C36BC, 0.75f},
            {0x8C0C36C0, 0.5f},
            {0x8C0C3988, 0.0625f},
            {0x8C0C3890, 0.0625f},
            {0x8C0C3BF0, 10430.378f},
            {0x8C0C3C04, 1.0f},
            {0x8C0C37E0, 0.0f},
            {0x8C0C37E4, 1.0f}});
  constexpr uint32_t kTarget = 0x8C340000, kStart = 0x8C340010;
  guest::write_float(kTarget, 0.0f);
  guest::write_float(kTarget + 4, 500.0f);
  guest::write32(game::chapter5::kFinalTarget, kTarget);
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(kStart + i, 0);
  game::ch5EndLaser(0, 1, kStart, 0x5000, 1.0f);
  const uint32_t l = with_update(2, 0x8C0C357C).at(0);
  EXPECT_EQ(static_cast<int32_t>(guest::read32(l + 16)), 0x1800) << "-((0x5000 - 0x8000) >> 1)";
  std::vector<int32_t> rates;
  std::vector<float> speeds;
  for (int n = 0; n < 5; ++n) {
    game::ch5EndLaserUpdate(l);
    rates.push_back(static_cast<int32_t>(guest::read32(l + 8)));
    speeds.push_back(f(l + 20));
  }
  EXPECT_EQ(speeds, (std::vector<float>{0.75f, 0.5625f, 0.5f, 0.5f, 0.5f})) << "slowed while it turns far, to 0.5";
  EXPECT_EQ(rates, (std::vector<int32_t>{512, 768, 1024, 1024, 1024}));
  // Put the head on the target with two trail points: it bursts and ends.
  guest::write_float(l + 24, 0.0f);
  guest::write_float(l + 28, 499.0f);
  guest::write8(l + 4, 2);
  game::ch5EndLaserUpdate(l);
  EXPECT_EQ(count(fn::kEffectFollowScaled), 1u);
  EXPECT_EQ(calls(fn::kEffectFollowScaled)[0].words[0], 0x40u) << "an odd kind";
  EXPECT_NE(guest::read8(l - 23), 0);
}

// A laser as made: its start copied to its head and its first trail point,
// its turn and rate words set, its strip's depth on the play plane. Fading
// (phase 2), it draws its strip from its trail's newest point back.
TEST_F(Closing, LaserIsMadeAtItsStartAndItsStripFollowsTheTrailFromItsIndex) {
  release(fn::kCh5EndLaser);
  constexpr uint32_t kFrom = 0x8C340030;
  for (uint32_t i = 0; i < 3; ++i)
    guest::write_float(kFrom + 4 * i, 5.0f + i);
  game::ch5EndLaser(1, 2, kFrom, 0x5000, 1.5f);
  const uint32_t l = with_update(2, 0x8C0C357C).at(0);
  EXPECT_EQ(std::vector<uint32_t>({guest::read8(l), guest::read8(l + 1), guest::read8(l + 2), guest::read8(l + 3),
                                   guest::read8(l + 4), guest::read8(l + 5), guest::read8(l + 6), guest::read8(l + 7),
                                   guest::read32(l + 8), guest::read32(l + 12), guest::read32(l + 16)}),
            std::vector<uint32_t>({1, 0, 0, 1, 0, 255, 16, 10, 0x100, 0x5000, 0x1800}));
  EXPECT_EQ(std::vector<float>(
                {f(l + 20), f(l + 24), f(l + 28), f(l + 32), f(l + 36), f(l + 40), f(l + 44), f(l + 48), f(l + 52)}),
            std::vector<float>({1.5f, 5.0f, 6.0f, 7.0f, 0.0f, 0.0f, 0.0f, 5.0f, 6.0f}));
  for (uint32_t k = 0; k < 32; ++k)
    ASSERT_EQ(f(l + 176 + 24 * k + 8), -static_cast<float>(kPlaneDepth)) << k;

  literals({{0x8C0C3890, 0.0625f}, {0x8C0C3BF0, 10430.378f}, {0x8C0C3C04, 1.0f}});
  guest::write8(l + 2, 2);
  guest::write8(l + 4, 3);
  guest::write8(l + 3, 5);
  for (uint32_t i = 0; i < 16; ++i) {
    guest::write_float(l + 48 + 8 * i, 10.0f * i);
    guest::write_float(l + 52 + 8 * i, 100.0f + i);
  }
  game::ch5EndLaserUpdate(l);
  ASSERT_EQ(guest::read8(l + 4), 2);
  EXPECT_EQ(guest::read8(l + 3), 5) << "a fading laser keeps its index";
  // Each pair of the strip straddles its trail point, in the path's frame.
  const uint32_t camera = game::player::camera();
  const float h = camera != 0 ? f(camera + 148) - kPlaneDepth : 0.0f;
  game::njPushMatrixEx();
  game::stage::pathTransform();
  for (uint32_t k = 0; k < 2; ++k) {
    const uint32_t i = 5 - k;
    constexpr uint32_t kPoint = 0x8C340100, kOut = 0x8C340110;
    guest::write_float(kPoint, 10.0f * i);
    guest::write_float(kPoint + 4, h);
    guest::write_float(kPoint + 8, -(100.0f + i));
    game::njCalcPointEx(gptr<float>(kPoint), gptr<float>(kOut));
    const uint32_t v0 = l + 176 + 48 * k, v1 = v0 + 24;
    for (uint32_t c = 0; c < 12; c += 4)
      EXPECT_NEAR((f(v0 + c) + f(v1 + c)) / 2.0f, f(kOut + c), 1e-3f) << k << " " << c;
  }
  game::njPopMatrixEx();
}

// A ship's sparks and glows take its colour: the red one for a ship with
// bit 4 of byte 158 set; both glow sprites sit at one depth.
TEST_F(Closing, SparksAndGlowsTakeTheirShipsColour) {
  release(fn::kCh5EndSpark);
  quiet({fn::kSpriteAtMatrixDepth, fn::kRandomFloat});
  literals({{0x8C0C4060, 3.0f}, {0x8C0C4058, 0.0f}, {0x8C0C4068, 1.0f}, {0x8C0C406C, 1.0f}});
  constexpr uint32_t kRecord = 0x8C340000, kWork = 0x8C340400;
  guest::write32(game::player::kPlayers, kRecord);
  for (uint32_t i = 0; i < 0x200; i += 4)
    guest::write32(kRecord + i, 0);
  for (uint32_t i = 0; i < 656; i += 4)
    guest::write32(kWork + i, 0);
  guest::write8(kWork + 338, 200);
  guest::write_float(kWork + 344, 2.0f);
  guest::write_float(kWork + 356, 4.0f);
  for (const auto& [flag, attribute] : {std::pair<uint8_t, uint32_t>{0x10, 0x21840000}, {0, 0x21870000}}) {
    guest::write8(kRecord + 158, flag);
    game::ch5EndSpark(0, Word(0x8C350000));
    const uint32_t k = with_update(4, 0x8C0C3340).back();
    EXPECT_EQ(guest::read32(k + 8), attribute);
    EXPECT_EQ(guest::read32(k + 4), 0x8C350000u);
    const size_t before = count(fn::kSpriteAtMatrixDepth);
    game::ch5EndGlow(0, 0, static_cast<int32_t>(kWork));
    const auto glows = calls(fn::kSpriteAtMatrixDepth);
    ASSERT_EQ(glows.size() - before, 2u);
    for (size_t i = before; i < glows.size(); ++i) {
      EXPECT_EQ(glows[i].words[0], attribute);
      EXPECT_EQ(fr(glows[i], 0), 3.0f);
    }
  }
}

} // namespace
} // namespace ch5test
