// The records that the game reads its controllers from, filled each frame by
// the native server from the run-time core's controller states.
#include <gtest/gtest.h>

#include "bridge/call.h"
#include "bridge/dispatch.h"
#include "bridge/tables.h"
#include "runtime/hw.h"
#include "sdk/peripheral/tests/fixture.h"

namespace {

using namespace pdtest;
using namespace game::peripheral;

// Sets the emulated controller states by hand, runs the server for one frame at a time and
// compares the guest records it leaves. The fixture resets those states around each test, because
// they are shared by the tests. Press and release edges come from the difference between one frame
// and the one before, so the number and order of frame() calls matter. Initialisation comes before
// the first frame, since it chooses the logic and empties the records. The last test runs no frame
// and looks only at the dispatch tables.
constexpr uint32_t kA = 1u << 2, kB = 1u << 1, kStart = 1u << 3, kX = 1u << 10, kY = 1u << 9;

class Server : public PeripheralTest {
protected:
  void SetUp() override {
    PeripheralTest::SetUp();
    *hw::pad(0) = hw::PadState{};
    *hw::pad(1) = hw::PadState{};
    *hw::second_pad() = 0;
  }
  void TearDown() override {
    *hw::pad(0) = hw::PadState{};
    *hw::pad(1) = hw::PadState{};
    *hw::second_pad() = 0;
    PeripheralTest::TearDown();
  }
  // One frame of the game's loop: the server by its guest address.
  static void frame() {
    CallArgs args{};
    guest::call(0x8C041EC8, args);
  }
  // Replaces the whole button word, in which a clear bit means held: kA, value 4, is stored as
  // 0xFFFB, and 0 as 0xFFFF. Buttons left out of the argument are thereby released.
  static void hold(int pad, uint32_t buttons) { hw::pad(pad)->buttons = static_cast<uint16_t>(~buttons); }
};

TEST_F(Server, ButtonEdgesInBothLogics) {
  for (int logic : {0, 1}) {
    SCOPED_TRACE(logic);
    game::pdInitPeripheral(logic, gptr<void>(0), gptr<void>(0));
    // In negative logic a clear bit marks a held button or an edge.
    auto on = [&](uint32_t word, uint32_t bit) { return ((word & bit) != 0) != (logic != 0); };
    hold(0, kA);
    frame();
    EXPECT_EQ(record_word(0, rec::kind), kPadKind);
    // With A held, logic 0 has bit 2 set, so the helper compares true with false; logic 1 has it
    // clear and compares false with true. Both give true, so the same expectations serve both
    // passes.
    EXPECT_TRUE(on(record_word(0, rec::held), kA));
    EXPECT_TRUE(on(record_word(0, rec::pressed), kA));
    EXPECT_FALSE(on(record_word(0, rec::released), kA));
    EXPECT_EQ(record_word(0, rec::complement), ~record_word(0, rec::held));
    // An unchanged pad in a second frame keeps A held but ends its press edge, which lasts a
    // single frame.
    frame();
    EXPECT_TRUE(on(record_word(0, rec::held), kA));
    EXPECT_FALSE(on(record_word(0, rec::pressed), kA));
    hold(0, 0);
    frame();
    EXPECT_FALSE(on(record_word(0, rec::held), kA));
    EXPECT_TRUE(on(record_word(0, rec::released), kA));
    EXPECT_FALSE(on(record_word(0, rec::held), kB)); // nothing else
    frame();
    EXPECT_FALSE(on(record_word(0, rec::released), kA));
  }
}

TEST_F(Server, TriggersAreButtonsWithALatchAndTheirOwnBits) {
  game::pdInitPeripheral(0, gptr<void>(0), gptr<void>(0));
  const struct {
    uint8_t r;
    bool on;
  } steps[] = {{0, false}, {191, false}, {192, true}, {161, true}, {160, false}, {170, false}};
  // The order of the steps matters. With the default thresholds of 192 and 160, the button goes on
  // at 192, stays on at 161 and goes off at 160. The final 170 lies between the two and stays off
  // only because the step before it was off.
  for (const auto& s : steps) {
    hw::pad(0)->right_trigger = s.r;
    frame();
    EXPECT_EQ((record_word(0, rec::held) & (1u << 16)) != 0, s.on) << int(s.r);
    EXPECT_EQ(record_word(0, rec::held) & (1u << 17), 0u) << "the L trigger's bit stays off";
    EXPECT_EQ(record_half(0, rec::r_trigger), s.r);
    EXPECT_EQ(record_half(0, rec::l_trigger), 0);
  }
  // The right trigger still stands at 170 from the last step, unlatched, so of the two trigger
  // bits in 0x30000 only bit 17 may be set.
  hw::pad(0)->left_trigger = 200;
  frame();
  EXPECT_EQ(record_word(0, rec::held) & 0x30000u, 1u << 17);
  EXPECT_EQ(record_half(0, rec::l_trigger), 200);
  // A press threshold of 255 and a release threshold of 0: on only at 255,
  // then held until the trigger is back at 0.
  game::pdSetThreshold(0xFF, 0x00);
  hw::pad(0)->left_trigger = 254;
  frame();
  EXPECT_NE(record_word(0, rec::held) & (1u << 17), 0u); // latched from 200, still above 0
  hw::pad(0)->left_trigger = 0;
  frame();
  EXPECT_EQ(record_word(0, rec::held) & (1u << 17), 0u);
  // The same 254 that kept the latch on above must not turn it on from the released state, as it
  // is below the press threshold of 255.
  hw::pad(0)->left_trigger = 254;
  frame();
  EXPECT_EQ(record_word(0, rec::held) & (1u << 17), 0u);
  hw::pad(0)->left_trigger = 255;
  frame();
  EXPECT_NE(record_word(0, rec::held) & (1u << 17), 0u);
}

TEST_F(Server, SticksAreCentredAndTheSecondStickIsNotRead) {
  game::pdInitPeripheral(0, gptr<void>(0), gptr<void>(0));
  const struct {
    uint8_t in;
    int16_t out;
  } cases[] = {{0, -128}, {128, 0}, {255, 127}};
  for (const auto& c : cases) {
    hw::pad(0)->stick_x = c.in;
    hw::pad(0)->stick_y = static_cast<uint8_t>(255 - c.in);
    hw::pad(0)->stick2_x = 7;
    frame();
    EXPECT_EQ(record_half(0, rec::stick_x), c.out);
    // The raw y is 255 - in, and centring takes off 128, which leaves 127 - in: an input of 0
    // gives 127, and 255 gives -128.
    EXPECT_EQ(record_half(0, rec::stick_y), static_cast<int16_t>(127 - c.in));
    // A second stick that was read would show 7 - 128 = -121 here.
    EXPECT_EQ(record_half(0, rec::stick2_x), 0);
  }
}

TEST_F(Server, TheSecondControllerFillsPeripheralSixOnlyWhenPresent) {
  game::pdInitPeripheral(0, gptr<void>(0), gptr<void>(0));
  hold(1, kX);
  frame();
  // X is already down on the second pad, yet record 6 stays empty until the presence flag is set.
  EXPECT_EQ(record_word(6, rec::kind), 0u);
  EXPECT_EQ(record_word(6, rec::held), 0u);
  EXPECT_EQ(record_word(6, rec::name), kPdEmptyName);
  *hw::second_pad() = 1;
  frame();
  EXPECT_EQ(record_word(6, rec::kind), kPadKind);
  EXPECT_EQ(record_word(6, rec::held), kX);
  EXPECT_EQ(record_word(0, rec::held), 0u); // the first controller holds nothing
  // It goes away with X held: that frame shows the release.
  *hw::second_pad() = 0;
  frame();
  EXPECT_EQ(record_word(6, rec::kind), 0u);
  // The release edge is still worked out from the previous frame's X, although the kind is already
  // 0 in the same frame.
  EXPECT_EQ(record_word(6, rec::released), kX);
  EXPECT_EQ(record_word(12, rec::kind), 0u);
  EXPECT_EQ(record_word(18, rec::kind), 0u);
}

TEST_F(Server, EmptyRecordsInitExitAndTheServerSwitch) {
  game::pdInitPeripheral(1, gptr<void>(0), gptr<void>(0));
  for (uint32_t n : {0u, 5u, 23u}) {
    EXPECT_EQ(record_word(n, rec::held), 0xFFFFFFFFu);
    EXPECT_EQ(record_word(n, rec::pressed), 0xFFFFFFFFu);
    EXPECT_EQ(record_word(n, rec::released), 0xFFFFFFFFu);
    EXPECT_EQ(record_word(n, rec::complement), 0u);
    EXPECT_EQ(record_word(n, rec::name), kPdEmptyName);
  }
  EXPECT_EQ(guest::read8(kPdPressThreshold), 0xC0);
  EXPECT_EQ(guest::read8(kPdReleaseThreshold), 0xA0);
  // Fills record 0 first, so that the checks after the exit show it being emptied and not merely
  // still empty. The held word returns to the all-ones idle value of negative logic, while the
  // previous word becomes 0.
  hold(0, kA);
  frame();
  game::pdExitPeripheral();
  EXPECT_EQ(record_word(0, rec::kind), 0u);
  EXPECT_EQ(record_word(0, rec::previous), 0u);
  EXPECT_EQ(record_word(0, rec::held), 0xFFFFFFFFu);
  // Without the switch of the image there is no server.
  guest::write32(kPdServerSwitch, 0);
  frame();
  EXPECT_EQ(record_word(0, rec::kind), 0u);
}

TEST_F(Server, ResetCombinationOnlyInTheFrameStartIsPressed) {
  game::pdInitPeripheral(0, gptr<void>(0), gptr<void>(0));
  CallArgs args{};
  args.int_words[0] = 0;
  args.int_count = 1;
  auto reset = [&] { return guest::call(0x8C0422B0, args).r0(); };
  EXPECT_EQ(reset(), 0u); // an empty record
  hold(0, kA | kB | kX | kY | kStart);
  frame();
  EXPECT_EQ(reset(), 1u);
  frame();
  EXPECT_EQ(reset(), 0u); // Start held since the last frame
  hold(0, kA | kB | kX | kY);
  frame();
  hold(0, kA | kB | kX | kY | kStart);
  frame();
  EXPECT_EQ(reset(), 1u);
  hold(0, kA | kB | kStart);
  frame();
  // Start goes up for one frame and down again to make a fresh press edge. The 0 below is then due
  // to the missing X and Y, not to a Start held over from earlier.
  hold(0, kA | kB);
  frame();
  hold(0, kA | kB | kStart);
  frame();
  EXPECT_EQ(reset(), 0u) << "a controller with X and Y must hold them";
  EXPECT_EQ(game::pdGetPeripheral(6).addr, 0x8C10EFB8u);
}

TEST_F(Server, RowsOfTheNativesAreTheNativeOnlyOnes) {
  EXPECT_EQ(bridge::check_dispatch_table(), "");
  // Each of these addresses needs both a dispatch row and an entry in the native-only list.
  for (uint32_t a : {0x8C041988u, 0x8C041EE0u, 0x8C042038u, 0x8C04AEA4u, 0x8C04B026u, 0x8C04B070u, 0x8C04C908u}) {
    EXPECT_NE(bridge::find_dispatch(a), nullptr) << std::hex << a;
    EXPECT_TRUE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, a)) << std::hex << a;
  }
  // The carried functions keep their machine code's place in interpret-all mode.
  for (uint32_t a : {0x8C041EC8u, 0x8C0422B0u, 0x8C0493C4u})
    EXPECT_FALSE(bridge::contains(bridge::kNativeOnly, bridge::kNativeOnlyCount, a)) << std::hex << a;
}

} // namespace
