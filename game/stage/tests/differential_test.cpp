// The score, chain, absorb and demo-input routines against machine code built
// from C at their guest addresses: the differential tester runs both and
// compares.
#include <cstdlib>
#include <memory>
#include <string>

#include "diagnostics/diff.h"
#include "game/core/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"
#include "testkit/blob.h"
#include "testkit/carried_test.h"
#include "testkit/printed.h"

namespace testkit::blobs {
extern const Blob sh4_score_add, sh4_score_total, sh4_chain_count, sh4_player_absorb, sh4_demo_input_read;
}

namespace stagetest {
namespace {

using namespace game::stage;

constexpr char kOneMatch[] = "diff: 1 functions match the machine code, 0 differ, 0 only inconclusive\n";

class Differential : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    testkit::compare_every_call();
  }
  void TearDown() override {
    testkit::stop_comparing();
    StageTest::TearDown();
  }
  static std::string report() {
    return testkit::printed([](std::FILE* f) { diff::report(f); });
  }
  // A double on a carried callee, for its calls by address and its direct
  // calls alike.
  void stub(uint32_t address) {
    stubs_.push_back(std::make_unique<testkit::DispatchDouble>(address));
    stubs_.back()->direct();
  }

private:
  std::vector<std::unique_ptr<testkit::DispatchDouble>> stubs_;
};

TEST_F(Differential, ScoreAndExtraShipsMatchTheirMachineCode) {
  testkit::blobs::sh4_score_add.load();
  const struct {
    uint8_t off, mask, option;
    int32_t player, points;
    uint32_t score, next;
  } cases[] = {
      {0, 0, 1, 0, 500, 1999500, 2000000}, // equality gives the ship
      {0, 0, 2, 1, 7000000, 1000000, 3000000},
      {0, 0, 3, 0, 1, 5999999, 6000000},
      {0, 0, 3, 1, 1, 14999999, 15000000},      // the last one
      {0, 0, 0, 0, 100, 10, 0},                 // option 0 leaves the threshold
      {0, 0, 1, 1, 100, 10, 0xFFFFFFFF},        // none
      {0, 0, 1, 0, -20, 30, 2000000},           // a negative gain wraps nothing here
      {0, 0, 1, 1, 10, 0xFFFFFFFA, 0xFFFFFFF0}, // the score wraps
      {1, 0, 1, 0, 100, 0, 50},                 // scoring off
      {0, 2, 1, 1, 100, 0, 50},                 // player 1 not scored
      {0, 2, 1, -1, 100, 0, 50},                // a negative player skips the mask
  };
  for (const auto& c : cases) {
    guest::write8(kScoringOff, c.off);
    guest::write8(kNoScoreMask, c.mask);
    guest::write8(game::core::kExtendOption, c.option);
    const uint32_t p = static_cast<uint32_t>(c.player) & 0xFF;
    guest::write32(kPlayerScore + 4 * p, c.score);
    guest::write32(kNextExtend + 4 * p, c.next);
    guest::write8(game::player::kLives + p, 2);
    game::scoreAdd(c.player, c.points);
  }
  EXPECT_EQ(report().rfind(kOneMatch, 0), 0u) << report();
}

TEST_F(Differential, ScoreTotalsMatchTheirMachineCode) {
  testkit::blobs::sh4_score_total.load();
  const uint32_t pairs[][2] = {{1230005, 2000007},        {12, 23}, {0, 0}, {9, 9}, {0xFFFFFFFF, 1},
                               {4294967289u, 4294967289u}};
  for (const auto& p : pairs)
    game::scoreTotal(p[0], p[1]);
  EXPECT_EQ(report().rfind(kOneMatch, 0), 0u) << report();
}

TEST_F(Differential, ChainCountsMatchTheirMachineCode) {
  stub(0x8C070018); // the bonus and its label
  stub(0x8C06D2E8); // the memory unit's screen
  testkit::blobs::sh4_chain_count.load();
  guest::write16(kChainCounter, 8);
  guest::write16(kMaxChain, 8);
  guest::write16(kChainCounter + 2, 65535);
  const struct {
    int32_t player, colour;
  } kills[] = {{0, 1}, {0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 3},     {0, 0}, {1, 2},
               {1, 2}, {1, 2}, {1, 1}, {0, 2}, {0, 2}, {0, 2}, {0x100, 1}, {-1, 2}};
  for (const auto& k : kills)
    game::chainCount(k.player, k.colour, 0x8C330000);
  EXPECT_EQ(report().rfind(kOneMatch, 0), 0u) << report();
}

TEST_F(Differential, AbsorbedBulletsMatchTheirMachineCode) {
  stub(0x8C0788C8); // the gauge's glow
  // The sound's position word is left where the comparison sees it: player
  // 1 has no ship, so its sound has position 0.
  testkit::DispatchDouble sound(0x8C06C844);
  sound.direct().answers([](const CallArgs& a) {
    guest::write32(0x8C334000, a.int_words[0]);
    return CallResult{};
  });
  testkit::blobs::sh4_player_absorb.load();
  guest::write32(game::player::kPlayers, 0x8C330000);
  for (uint32_t p = 0; p < 2; ++p)
    guest::write32(kNextExtend + 4 * p, 0xFFFFFFFF);
  const struct {
    uint8_t special, final;
    int32_t player;
    uint32_t units;
    uint16_t energy;
  } cases[] = {
      {0, 0, 0, 5, 118},                     // full: 120, its sound
      {0, 0, 0, 5, 120},                     // already full
      {0, 0, 1, 3, 27},                      // crosses 30: the glow
      {0, 0, 1, 0x102, 0},                   // the low byte of the units
      {1, 0, 0, 40, 900},                    // special: three a unit, to 999
      {1, 0, 1, 2, 999},   {0, 1, 0, 9, 50}, // the final battle: points only
      {0, 0, 3, 1, 9},                       // player 3 fills player 1's gauge
  };
  for (const auto& c : cases) {
    guest::write8(kSpecialMode, c.special);
    guest::write8(kFinalBattle, c.final);
    guest::write16(game::player::kEnergy + 2 * (static_cast<uint32_t>(c.player) & 1), c.energy);
    game::playerAbsorb(c.player, c.units);
  }
  EXPECT_EQ(report().rfind(kOneMatch, 0), 0u) << report();
}

TEST_F(Differential, DemoInputMatchesItsMachineCode) {
  testkit::blobs::sh4_demo_input_read.load();
  const uint8_t stream[] = {0x85, 0x01, 0x02, 0x80, 0x13, 0x00, 0xFF, 0x7F, 0x01};
  for (uint32_t i = 0; i < sizeof stream; ++i)
    image->u8(0x8C0F7000 + i, stream[i], "demo stream");
  guest::write32(kDemoInputPointer, 0x8C0F7000);
  guest::write32(kDemoBytesLeft, sizeof stream);
  guest::write8(kDemoRepeat, 0);
  guest::write8(game::player::kPlayerInput, 0x05);
  for (int f = 0; f < 14; ++f)
    game::demoInputRead(f == 6 ? 0x101 : 0);
  EXPECT_EQ(report().rfind(kOneMatch, 0), 0u) << report();
}

} // namespace
} // namespace stagetest
