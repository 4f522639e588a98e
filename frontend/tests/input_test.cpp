#include "frontend/input.h"

#include <gtest/gtest.h>

#include "runtime/hw.h"

namespace {

using render::Binding;
using render::Input;
using render::Pad;

uint64_t g_now = 0;
uint64_t fake_clock() { return g_now; }

// The run-time core's conversion of a controls word to a controller record.
hw::PadState pad_state(uint64_t c) {
  hw::PadState p;
  p.buttons = static_cast<uint16_t>(~c);
  p.right_trigger = static_cast<uint8_t>(c >> 40);
  p.left_trigger = static_cast<uint8_t>(c >> 32);
  p.stick_x = static_cast<uint8_t>(c >> 16);
  p.stick_y = static_cast<uint8_t>(c >> 24);
  return p;
}

class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    g_now = 1'000'000'000;
    input.clock = fake_clock;
  }
  void TearDown() override {
    for (SDL_GameController* p : input.pads)
      SDL_GameControllerClose(p);
    input.pads.clear();
    for (int index : virtuals)
      SDL_JoystickDetachVirtual(index);
    SDL_Quit();
  }
  void key(SDL_Scancode s, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = s;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    pump();
  }
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      input.handle_event(e);
  }
  // A virtual gamepad; its added event reaches the input's list.
  SDL_Joystick* plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    virtuals.push_back(index);
    pump();
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }
  Input input;
  std::vector<int> virtuals;
};

TEST_F(InputTest, KeyEventsSetTheControllerBits) {
  key(SDL_SCANCODE_Z, true);
  key(SDL_SCANCODE_RETURN, true);
  key(SDL_SCANCODE_UP, true);
  input.update(true);
  const hw::PadState p = pad_state(input.controls(0));
  EXPECT_EQ(p.buttons, 0xFFFF & ~(0x0004 | 0x0008 | 0x0010));
  EXPECT_EQ(p.stick_x, 128);
  EXPECT_EQ(p.stick_y, 1);
  EXPECT_EQ(input.controls(1), 0x8080ull << 16);

  // Opposite stick keys cancel; releasing clears.
  key(SDL_SCANCODE_DOWN, true);
  input.update(true);
  EXPECT_EQ(pad_state(input.controls(0)).stick_y, 128);
  key(SDL_SCANCODE_Z, false);
  key(SDL_SCANCODE_RETURN, false);
  key(SDL_SCANCODE_UP, false);
  key(SDL_SCANCODE_DOWN, false);
  input.update(true);
  EXPECT_EQ(pad_state(input.controls(0)).buttons, 0xFFFF);

  // The menu being open releases everything.
  key(SDL_SCANCODE_X, true);
  input.update(false);
  EXPECT_EQ(input.controls(0), 0x8080ull << 16);
  input.update(true);
  EXPECT_EQ(pad_state(input.controls(0)).buttons, 0xFFFF & ~0x0002);
}

TEST_F(InputTest, TriggerRampFollowsHeldKeyTime) {
  key(SDL_SCANCODE_W, true); // right trigger
  input.update(true);        // first update: no time has passed
  EXPECT_EQ(input.value[0][static_cast<int>(Pad::rtrigger)], 0.0f);
  g_now += 75'000'000; // half of 0.15 s
  input.update(true);
  EXPECT_EQ(static_cast<uint8_t>(input.controls(0) >> 40), 127);
  g_now += 75'000'000;
  input.update(true);
  EXPECT_EQ(static_cast<uint8_t>(input.controls(0) >> 40), 255);
  key(SDL_SCANCODE_W, false);
  input.update(true);
  EXPECT_EQ(static_cast<uint8_t>(input.controls(0) >> 40), 0);
  // A pause of a second counts as 0.25 s and fills the ramp at once.
  key(SDL_SCANCODE_W, true);
  g_now += 1'000'000'000;
  input.update(true);
  EXPECT_EQ(static_cast<uint8_t>(input.controls(0) >> 40), 255);
  // Without the ramp the key is full at once.
  input.bindings.trigger_ramp = false;
  key(SDL_SCANCODE_Q, true);
  input.update(true);
  EXPECT_EQ(static_cast<uint8_t>(input.controls(0) >> 32), 255);
}

TEST_F(InputTest, GamepadButtonsAxesAndDeadZone) {
  SDL_Joystick* first = plug();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(input.pads.size(), 1u);
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  const struct {
    int deadzone;
    int16_t axis;
    float value;
  } cases[] = {
      {20, 6553, 0.0f},  // 6553 / 32767 is just below the dead zone of 0.2
      {20, 32767, 1.0f}, // full travel gives 1 whatever the dead zone
      {90, 32767, 1.0f},  {0, 16384, 16384.0f / 32767.0f},
      {90, -32768, 0.0f}, // the other half of the axis does not count
  };
  for (const auto& c : cases) {
    input.bindings.deadzone = c.deadzone;
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, c.axis);
    SDL_GameControllerUpdate();
    input.update(true);
    EXPECT_FLOAT_EQ(input.value[0][static_cast<int>(Pad::stick_right)], c.value) << c.deadzone << " " << c.axis;
  }
  const hw::PadState p = pad_state(input.controls(0));
  EXPECT_EQ(p.buttons, 0xFFFF & ~(0x0002 | 0x0040));
  // Player 2 is served by the second gamepad, which is not there.
  EXPECT_EQ(input.controls(1), 0x8080ull << 16);
  EXPECT_FALSE(input.keyboard_active[0]);

  // A trigger on an axis follows the axis, ramp or not.
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_GameControllerUpdate();
  input.update(true);
  EXPECT_EQ(static_cast<uint8_t>(input.controls(0) >> 40), 255);

  // Unplugging the first gamepad makes the second the first.
  SDL_Joystick* second = plug();
  ASSERT_EQ(input.pads.size(), 2u);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, 1);
  SDL_GameControllerUpdate();
  input.update(true);
  EXPECT_EQ(pad_state(input.controls(1)).buttons, 0xFFFF & ~0x0200);
  SDL_JoystickDetachVirtual(virtuals.front());
  virtuals.erase(virtuals.begin());
  pump();
  ASSERT_EQ(input.pads.size(), 1u);
  SDL_GameControllerUpdate();
  input.update(true);
  EXPECT_EQ(pad_state(input.controls(0)).buttons, 0xFFFF & ~0x0200);
  EXPECT_EQ(pad_state(input.controls(1)).buttons, 0xFFFF);
}

TEST_F(InputTest, KeyboardActiveFollowsTheLastDecisiveInput) {
  SDL_Joystick* pad = plug();
  input.update(true);
  EXPECT_TRUE(input.keyboard_active[0]);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_GameControllerUpdate();
  input.update(true);
  EXPECT_FALSE(input.keyboard_active[0]);
  key(SDL_SCANCODE_X, true); // both at once: kept
  input.update(true);
  EXPECT_FALSE(input.keyboard_active[0]);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_GameControllerUpdate();
  input.update(true);
  EXPECT_TRUE(input.keyboard_active[0]);
}

} // namespace
