// Chains of kills, their bonuses and labels, and the energy of absorbed
// bullets.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/menus/globals.h"
#include "game/player/globals.h"
#include "game/stage/callees.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

// Feeds kills and absorbed bullets to player 0 and checks the score, chain counter, bonus label
// and energy gauge in guest memory. SetUp supplies the format and constants the label code reads,
// and kills passes its colours one at a time to chainCount, all at the same position. Sounds, the
// glow and the vmu calls are checked through recorded calls, by their words or their number.
class ChainTest : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    release(kChainReset);
    vmu.direct();
    glow.direct();
    image->text(0x8C0D1048, "%d", "bonus format");
    image->f32(0x8C0701B0, 0.5f, "text offset step");
    for (const uint32_t a : {0x8C070188u, 0x8C070190u, 0x8C070194u, 0x8C070198u, 0x8C07019Cu})
      image->f32(a, 3.0f, "label constant");
    for (const uint32_t a : {0x8C070004u, 0x8C070008u, 0x8C07000Cu, 0x8C070010u})
      image->f32(a, 0.25f, "label step");
    guest::write_float(kPosition, 1.0f);
  }
  uint32_t score() const { return guest::read32(game::stage::kPlayerScore); }
  void kills(std::initializer_list<int32_t> colours) {
    for (const int32_t c : colours)
      game::chainCount(0, c, kPosition);
  }
  static constexpr uint32_t kPosition = 0x8C337000;
  testkit::DispatchDouble vmu{0x8C06D2E8}, glow{0x8C0788C8};
};

TEST_F(ChainTest, TriplesOfOneColourChainAndTheOtherColourMidTripleBreaks) {
  kills({1, 1, 1});
  EXPECT_EQ(score(), 100u);
  kills({2, 2, 2});
  // The second triple in a row pays 200 on top of the first one's 100.
  EXPECT_EQ(score(), 300u);
  EXPECT_EQ(guest::read16(kChainCounter), 2);
  EXPECT_EQ(guest::read16(kMaxChain), 2);
  kills({1, 1, 2});
  EXPECT_EQ(guest::read16(kChainCounter), 0);
  EXPECT_EQ(vmu.calls().back().words[1], 0u);
  EXPECT_EQ(guest::read8(kChainState), 0x21);
  kills({0, 3}); // not colours
  EXPECT_EQ(guest::read8(kChainState), 0x21);
  // Eight chains are set by hand, so the next triple is the ninth. The bonus doubles each time,
  // giving 100 × 2^8 = 25,600.
  guest::write16(kChainCounter, 8);
  guest::write8(kChainState, 0);
  kills({2, 2, 2});
  EXPECT_EQ(score(), 300u + 25600u);
  const uint32_t sound = calls(callee::kSoundPlay).back().words[1];
  EXPECT_TRUE(sound >= 37 && sound <= 39) << sound;
}

TEST_F(ChainTest, ALabelLives41UpdatesAfterItIsPlacedAndAChainPaysWithoutOne) {
  kills({1, 1, 1});
  const uint32_t L = guest::read32(game::core::kTaskLists + 8 * 5) + game::core::kTaskHeader;
  EXPECT_EQ(guest::read8(L - game::core::kTaskHeader), 129);
  EXPECT_EQ(guest::read32(L + 28), 0x11301u);
  EXPECT_STREQ(reinterpret_cast<const char*>(guest::ram + ((L + 44) & 0xFFFFFF)), "100");
  EXPECT_EQ(guest::read_float(L + 40), 16.5f); // 3 × 11 × 0.5
  // No draw runs in this test, so the phase byte is set by hand.
  guest::write8(L + 23, 1);                   // placed
  int updates = 0;
  // Ends once the label's task is unlinked or its header's second byte is set; the limit of 100
  // stops a label that never ends from hanging the test.
  while (game::core::taskLinked(L) >= 0 && guest::read8(L - game::core::kTaskHeader + 1) == 0 && updates < 100) {
    game::chainBonusLabelUpdate(L);
    ++updates;
  }
  EXPECT_EQ(updates, 41);
  testkit::AllocationSwitch heap;
  // With every allocation failing no label can be made, yet the triple must still pay its 200 and
  // play its sound.
  heap.fail_after(0);
  testing::internal::CaptureStderr();
  kills({2, 2, 2});
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(score(), 300u);
  EXPECT_EQ(calls(callee::kSoundPlay).back().words[1], 29u);
}

TEST_F(ChainTest, AbsorbingFillsTheGaugeToItsLimitWithOneFullSoundAndAGlow) {
  // Two below the limit of 120, so 5 units overfill the gauge. The score still counts all five, at
  // 100 each.
  guest::write16(game::player::kEnergy, 118);
  game::playerAbsorb(0, 5);
  EXPECT_EQ(guest::read16(game::player::kEnergy), 120);
  EXPECT_EQ(score(), 500u);
  EXPECT_EQ(glow.calls().size(), 1u);
  // The gauge is already full here, so sound 43 must not play a second time.
  game::playerAbsorb(0, 5);
  size_t full = 0;
  for (const auto& c : calls(callee::kSoundPlay))
    full += c.words[1] == 43 ? 1 : 0;
  EXPECT_EQ(full, 1u);
  EXPECT_EQ(calls(callee::kSoundEffect).size(), 2u);
  // Spending 200 from 120 must stop at 0 rather than wrap the 16-bit value.
  game::playerSpendEnergy(0, 200);
  EXPECT_EQ(guest::read16(game::player::kEnergy), 0);
}

} // namespace
} // namespace stagetest
