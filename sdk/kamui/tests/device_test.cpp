// Bringing the driver up and down, its callbacks, and the user clip.
#include <gtest/gtest.h>

#include "runtime/frame.h"
#include "sdk/kamui/kamui.h"
#include "sdk/kamui/tests/fixture.h"

namespace {

using namespace kamuitest;
using namespace game;
namespace km = game::kamui;

using Device = KamuiTest;

// Modules are linked in at the head of the driver's list, so walking it gives the reverse of the
// order they were added in. Unloading must remove as many event handlers as were chained and leave
// the list empty.
TEST_F(Device, TheDriverComesUpWithItsModulesAndGoesDownInTheReverseOrder) {
  ASSERT_EQ(kmInitDevice(0), 0u);
  // display, PVR2, callbacks, interrupts, TA: the newest at the head
  std::vector<uint32_t> chain;
  // The link is at byte 4 both in the driver object and in each module. The limit of eight keeps a
  // list that loops from hanging the test.
  for (uint32_t m = rd(km::kDriverObject + 4); m != 0 && chain.size() < 8; m = rd(m + 4))
    chain.push_back(m);
  EXPECT_EQ(chain, (std::vector<uint32_t>{km::kTaModule, km::kInterruptModule, km::kCallbackModule, km::kPvr2Module,
                                          km::kDisplayModule}));
  EXPECT_EQ(rd(km::kTaObject), 952u);
  EXPECT_EQ(rd(km::kTaHandle), km::kTaObject);
  EXPECT_EQ(rd(km::kMachineTexture), 0x800000u);
  EXPECT_EQ(rd(km::kUserClipTiles + 8), 40u);
  // Fourteen events chained into the system library, their handles kept.
  ASSERT_EQ(chain_add->calls().size(), 14u);
  // The first call carries event index 26 in its fourth word. Event entries are 16 bytes with the
  // handle at byte 12, so the returned handle is looked for at 16 * 26 + 12 = 428.
  EXPECT_EQ(chain_add->calls()[0].words[0], 0xC10u);
  EXPECT_EQ(chain_add->calls()[0].words[3], 26u);
  EXPECT_EQ(rd(km::kEvents + 16 * 26 + 12), 0x8C1F0000u);
  // Adding a module twice is refused.
  EXPECT_EQ(FUN_8c03c3dc(km::kDriverObject, km::kTaModule, km::kTaObject, 0, 0, 0, 0, 0), km::kRefused);

  ASSERT_EQ(kmUnloadDevice(), 0u);
  EXPECT_EQ(chain_delete->calls().size(), 14u);
  EXPECT_EQ(rd(km::kDriverObject + 4), 0u);
  // A callback slot is eight bytes, the routine and then its argument, so this is the routine of
  // slot 8.
  EXPECT_EQ(rd(km::kCallbacks + 8 * 8), 0x8C03B320u); // callbacks back to their default
}

TEST_F(Device, CallbacksRegisterResetAndAreRaisedWithTheirArgument) {
  kmInitDevice(0);
  // The double has to stand at the address before the request, since raising the callback
  // dispatches to whatever is there.
  testkit::DispatchDouble eor(0x8C0FF000);
  EXPECT_EQ(kmSetEORCallback(0x8C0FF000, 0x55), 0u);
  kmyRequestCallback(0);
  ASSERT_EQ(eor.calls().size(), 1u);
  EXPECT_EQ(eor.calls()[0].words[0], 0x55u);
  EXPECT_EQ(eor.calls()[0].words[1], 0u);
  EXPECT_EQ(eor.calls()[0].words[2], km::kCallbacks);
  // A routine of zero is a reset: the default routine returns and the argument 0x77 is dropped in
  // favour of 0.
  EXPECT_EQ(kmyRegisterCallback(0, 0, 0x77), 0u);
  EXPECT_EQ(rd(km::kCallbacks), 0x8C03B320u);
  EXPECT_EQ(rd(km::kCallbacks + 4), 0u);
  // Index 16 is refused on registration, yet requesting it just answers 0.
  EXPECT_EQ(kmyRegisterCallback(16, 0x8C0FF000, 0), km::kRefused);
  EXPECT_EQ(kmyRequestCallback(16), 0u);
  // Here a zero routine is refused, unlike the zero given to kmyRegisterCallback above.
  EXPECT_EQ(kmyRegisterPALEXTCallback(0), km::kRefused);
  EXPECT_EQ(rd(km::kPalExtCallback), 0x8C038700u);
}

TEST_F(Device, AUserClipGoesIntoItsListAsSixBlocks) {
  bring_up();
  ASSERT_EQ(kmBeginScene(kConfig), 0u);
  kmBeginPass(kDescriptor);
  // Both counters are taken before the clip, so the test checks growth by 6 * 32 = 192 bytes
  // whatever the list already holds.
  const uint32_t before = rd(km::kCurrentLists + 8), bytes = frame::bytes(2);
  const uint32_t rect = 0x8C110000;
  for (uint32_t i = 0; i < 4; ++i)
    wr(rect + 4 * i, 0x100 + i);
  EXPECT_EQ(kmSetUserClipping(kDescriptor, 2, 2, rect), 0u);
  EXPECT_EQ(rd(km::kCurrentLists + 8), before + 192);
  EXPECT_EQ(frame::bytes(2), bytes + 192);
  kmEndPass(kDescriptor);
  kmRender(1);
  ASSERT_EQ(renders().size(), 1u);
  const std::vector<uint32_t>& w = renders()[0];
  // The translucent list follows the opaque one (its header block).
  const uint32_t t = 8 + 8 + bytes / 4;
  EXPECT_EQ(w[t], 0xA0000000u | 2u << 16 | 0x800000u);
  EXPECT_EQ(w[t + 1], 0xD0000000u);
  EXPECT_EQ(w[t + 8], 0xE0000000u);
  EXPECT_EQ(w[t + 40], 0xC0000000u);
  EXPECT_EQ(w[t + 44], 0x100u);
  EXPECT_EQ(w[t + 47], 0x103u);
}

} // namespace
