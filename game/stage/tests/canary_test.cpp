// The functions that lower a guest stack frame write only inside it and give
// the stack back: each runs over a canary-filled stack in the states that
// take its frame's every path.
#include <functional>
#include <string>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "game/stage/tests/fixture.h"

namespace stagetest {
namespace {

using namespace game::stage;

class GuestFrames : public StageTest {
protected:
  void SetUp() override {
    StageTest::SetUp();
    for (auto* d : {&vmu, &glow, &clip, &cursor_bar, &line_texture, &sprite_mode, &poly_start, &poly_end, &poly_data})
      d->direct();
    // Every format and text a frame's buffer receives, each as long as the
    // gaps between them allow.
    const struct {
      uint32_t address;
      const char* text;
    } texts[] = {
        {0x8C0D0C44, "FREE PLAY"}, {0x8C0D0C4E, "CREDIT %d"}, {0x8C0D1048, "%d"},    {0x8C0D104B, "%d"},
        {0x8C0D1064, "CREDIT"},    {0x8C0D1070, "NO CREDIT"}, {0x8C0D10A4, "%d"},    {0x8C0D10B3, "%d"},
        {0x8C0D10C3, "%dTH"},      {0x8C0D10CF, "%d"},        {0x8C0D11DD, "%d %d"}, {0x8C0D11EE, "%d"},
        {0x8C0D11F8, "%d %d"},     {0x8C0D11FF, "AB"},        {0x8C0D1203, "%d"},    {0x8C0D1208, "%d"},
    };
    for (const auto& t : texts)
      image->text(t.address, t.text, "format");
    // The screen placement writes x and y, as the real one does.
    callee(kScreenPlace).answers([](const CallArgs& a) {
      guest::write32(a.int_words[1], a.float_words[0]);
      guest::write32(a.int_words[1] + 4, a.float_words[1]);
      return CallResult{};
    });
    top = guest::sp;
  }
  // Runs the call over a canary stack, in both screen orientations.
  void guarded(const std::string& what, const std::function<void()>& call) {
    for (const uint8_t v : {uint8_t{0}, uint8_t{1}}) {
      guest::write8(game::core::kVerticalScreen, v);
      const testkit::StackCanary canary;
      call();
      EXPECT_TRUE(canary.intact()) << what << " v=" << int{v} << " stray at 0x" << std::hex << canary.lowest_stray();
      EXPECT_EQ(guest::sp, top) << what;
    }
  }
  uint32_t top = 0;
  testkit::DispatchDouble vmu{0x8C06D2E8}, glow{0x8C0788C8}, clip{0x8C0681C8}, cursor_bar{0x8C083DB0},
      line_texture{0x8C06AB78}, sprite_mode{0x8C068E38}, poly_start{0x8C02FCC0}, poly_end{0x8C02FCEE},
      poly_data{0x8C02FD14};
};

TEST_F(GuestFrames, JoinCreditAndContinueScreensStayInTheirFrames) {
  for (const uint8_t credits : {uint8_t{255}, uint8_t{99}}) {
    guest::write8(kCredits, credits);
    guest::write8(kCreditsShowTimer, 20);
    guarded("creditsDraw", [] { game::creditsDraw(0, 0); });
  }
  for (const int32_t prompt : {0, 1, 2, 3})
    guarded("hudPressStart", [prompt] { game::hudPressStart(prompt); });
  for (uint32_t d = 0; d < 10; ++d)
    image->u16(kContinueSounds + 2 * d, static_cast<uint16_t>(d), "continue digit sound");
  guest::write8(kContinueCount, 9);
  guarded("continueCountSound", [] { game::continueCountSound(); });
  // The offer: credits and the digit, one ship or both out, both players.
  const uint32_t W = 0x8C336000;
  for (uint32_t p = 0; p < 2; ++p) {
    guest::write32(game::player::kPlayers + 4 * p, 0x8C350000 + 0x200 * p);
    guest::write8(0x8C350000 + 0x200 * p + 3, 4);
  }
  for (const uint32_t frames : {0x00u, 0x40u, 0x80u, 0xC0u}) {
    for (const uint8_t two : {uint8_t{0}, uint8_t{1}}) {
      for (uint8_t p = 0; p < 2; ++p) {
        guest::write32(game::core::kFrameCount, frames);
        guest::write8(kTwoPlayerFlag, two);
        guest::write8(W + kContinuePlayer, p);
        guest::write8(kContinueCount, 7);
        guarded("continueScreen", [W] { game::continueScreen(W, 0); });
      }
    }
  }
  // The in-stage countdown when both players are out.
  guest::write8(kContinueMask, 1);
  guest::write8(kJoinedPlayers, 0);
  guarded("stageDraw", [] { game::stageDraw(0x8C334000, 0); });
}

TEST_F(GuestFrames, GameOverChainLabelAndRankingStayInTheirFrames) {
  const uint32_t G = 0x8C336100;
  for (const uint8_t state : {uint8_t{0}, uint8_t{1}}) {
    guest::write8(G + kOverState, state);
    guest::write16(G + kOverFrames, 70);
    guest::write8(G + kOverAlpha, 100);
    guarded("gameOverTask", [G] { game::gameOverTask(G); });
  }
  // A label on its placing draw and its later draws, the ninth one too.
  const uint32_t L = 0x8C336200;
  for (const uint32_t sprite : {0x11303u, 0x1130Fu}) {
    for (const uint8_t phase : {uint8_t{0}, uint8_t{1}}) {
      guest::write32(L + 28, sprite);
      guest::write8(L + 23, phase);
      guest::write8(L + 20, 128);
      guest::write8(L + 21, 255);
      guest::write8(L + 24, 6);
      for (uint32_t i = 0; i < 6; ++i)
        guest::write8(L + 44 + i, static_cast<uint8_t>('0' + i));
      guarded("chainBonusLabelDraw", [L] { game::chainBonusLabelDraw(L); });
    }
  }
  // A name into every table, the last place of each.
  for (uint32_t i = 0; i < kRankPlaceCount; ++i)
    guest::write8(kRankPlaces + i, 19);
  const uint32_t name = 0x8C336300;
  guest::write32(name, 0x00434241);
  guarded("rankingAdd", [name] { game::rankingAdd(0, name); });
}

TEST_F(GuestFrames, HudNameEntryAndPauseScreensStayInTheirFrames) {
  release(kHudCreate);
  guest::write8(kJoinedPlayers, 3);
  guest::write32(kPlayerScore, 4294967295u);
  guest::write32(kPlayerScore + 4, 1234567);
  for (uint8_t p = 0; p < 2; ++p) {
    game::hudCreate(p);
    const uint32_t H = guest::read32(game::core::kTaskLists + 8 * 5 + 4) + game::core::kTaskHeader;
    for (const uint8_t two : {uint8_t{0}, uint8_t{1}}) {
      guest::write8(kTwoPlayerFlag, two);
      guarded("hudDraw", [H] { game::hudDraw(H); });
    }
  }
  // The name entry's screen with every table placed, both players.
  for (uint32_t i = 0; i < kRankPlaceCount; ++i)
    guest::write8(kRankPlaces + i, static_cast<uint8_t>(i * 3));
  const uint32_t N = 0x8C336400;
  for (uint8_t p = 0; p < 2; ++p) {
    guest::write8(N + 2, p);  // the player
    guest::write16(N + 6, 7); // the timer
    guarded("nameEntryDraw", [N] { game::nameEntryDraw(N, 0); });
  }
  {
    testkit::AllocationSwitch memory;
    memory.fail_after(0);
    guest::write8(game::core::kSceneId, 12);
    guarded("nameEntryStart", [] { game::nameEntryStart(1); });
  }
  for (const uint8_t flag : {uint8_t{0}, uint8_t{1}})
    guarded("pauseMenuText", [flag] { game::pauseMenuText(flag, 0x8C0D11FF, 10.0f, 20.0f); });
  guest::write16(game::core::kSaveBlock + 34, 0x80F0);
  game::pauseMenuCreate();
  const uint32_t P = guest::read32(game::core::kTaskLists + 8 * 6) + game::core::kTaskHeader;
  guest::write8(game::core::kPausedBy, 1);
  guest::write8(P + 3, 1); // the screen-adjust page
  for (int f = 0; f < 40; ++f)
    guarded("pauseMenuDraw", [P] { game::pauseMenuDraw(P); });
}

} // namespace
} // namespace stagetest
