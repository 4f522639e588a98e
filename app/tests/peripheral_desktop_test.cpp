// From the desktop to the game's controller records: keys pushed as SDL events
// reach a real input object behind a window, the per-frame callback writes
// the controller states, and the peripheral server, called by its guest
// address as the game's loop calls it, fills the records.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "bridge/call.h"
#include "frontend/input.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "sdk/peripheral/globals.h"
#include "sdk/peripheral/peripheral.h"
#include "testkit/guest_fixture.h"

namespace {

using namespace game::peripheral;

// A window whose input is a real render::Input fed by SDL's event queue.
class InputWindow : public startup::Window {
public:
  render::Input input;

  bool present(double) override { return true; }
  bool paused() const override { return false; }
  Shot screenshot(const std::string&) override { return Shot::no_frame; }
  bool pace(double, bool) override { return false; }
  bool rate_ratio(double&) const override { return false; }
  void read_input() override {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      input.handle_event(e);
    input.update(true);
  }
  uint64_t controls(int port) override { return input.controls(static_cast<unsigned>(port)); }
  bool mouse(float&, float&, uint16_t&) override { return false; }
  void render(const std::vector<uint32_t>&) override {}
  render::Tweaks menu_tweaks() const override { return {}; }
  void set_english(bool) override {}
};

class DesktopPads : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto w = std::make_unique<InputWindow>();
    window = w.get();
    // Player 2 plays A on M.
    window->input.bindings.keyboard[1][0] = {render::Binding::key, SDL_SCANCODE_M, 1};
    run.window = std::move(w);
    run.options.unthrottled = true;
    *hw::pad(0) = hw::PadState{};
    *hw::pad(1) = hw::PadState{};
    *hw::second_pad() = 0;
    guest::sp = 0x8C00F000;
    guest::write32(kPdServerSwitch, 1);
    game::pdInitPeripheral(0, gptr<void>(0), gptr<void>(0));
  }
  void TearDown() override {
    run.window.reset();
    SDL_Quit();
    *hw::pad(0) = hw::PadState{};
    *hw::pad(1) = hw::PadState{};
    *hw::second_pad() = 0;
    GuestTest::TearDown();
  }
  static void key(SDL_Scancode s, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = s;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // One frame: the vertical blank's input, then the game's server.
  void frame() {
    startup::on_vertical_blank(run);
    CallArgs args{};
    guest::call(0x8C041EC8, args);
  }
  static uint32_t word(uint32_t n, uint32_t field) { return guest::read32(kPdRecords + kPdRecordSize * n + field); }

  startup::Run run;
  InputWindow* window = nullptr;
};

TEST_F(DesktopPads, AKeyBecomesAHeldAndPressedButtonOfRecordZero) {
  constexpr uint32_t kA = 1u << 2;
  key(SDL_SCANCODE_Z, true);
  frame();
  EXPECT_EQ(word(0, rec::kind), 0x000F06FEu);
  EXPECT_EQ(word(0, rec::held), kA);
  EXPECT_EQ(word(0, rec::pressed), kA);
  frame();
  EXPECT_EQ(word(0, rec::held), kA);
  EXPECT_EQ(word(0, rec::pressed), 0u);
  key(SDL_SCANCODE_Z, false);
  frame();
  EXPECT_EQ(word(0, rec::held), 0u);
  EXPECT_EQ(word(0, rec::released), kA);
}

TEST_F(DesktopPads, PlayerTwoReachesRecordSixOnlyWithTheSecondControllerByte) {
  key(SDL_SCANCODE_M, true);
  frame();
  EXPECT_EQ(game::pdGetPeripheral(6).addr, 0x8C10EFB8u);
  EXPECT_EQ(guest::read32(0x8C10EFB8 + rec::held), 0u);
  EXPECT_EQ(guest::read32(0x8C10EFB8 + rec::kind), 0u);
  *hw::second_pad() = 1;
  frame();
  EXPECT_EQ(guest::read32(0x8C10EFB8 + rec::held), 1u << 2);
  EXPECT_EQ(guest::read32(0x8C10EFB8 + rec::kind), 0x000F06FEu);
  EXPECT_EQ(word(0, rec::held), 0u);
}

} // namespace
