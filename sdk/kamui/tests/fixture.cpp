/*
 * Gives every test the same start: an empty render list, fresh doubles of the system library's
 * routines, the tables written anew and interrupts open. The render hook is registered once and
 * outlives its test, so it captures nothing and reaches the shared list through renders().
 */
#include "sdk/kamui/tests/fixture.h"

#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "sdk/kamui/kamui.h"

namespace kamuitest {

using namespace game::kamui;

std::vector<std::vector<uint32_t>>& renders() {
  static std::vector<std::vector<uint32_t>> r;
  return r;
}

void KamuiTest::SetUp() {
  GuestTest::SetUp();
  static bool registered = false;
  if (!registered) {
    registered = true;
    hw::on_render([](const std::vector<uint32_t>& w) { renders().push_back(w); });
  }
  renders().clear();
  chain_add = std::make_unique<testkit::DispatchDouble>(kSyChainAddHandler);
  chain_add->returns(0x8C1F0000);
  chain_delete = std::make_unique<testkit::DispatchDouble>(kSyChainDeleteHandler);
  sq_start = std::make_unique<testkit::DispatchDouble>(kSySqStart);
  // Keeps the low 24 bits of the address: 0x8C200000 becomes 0xE0200000.
  sq_start->answers([](const CallArgs& a) { return CallResult{(a.int_words[0] & 0xFFFFFF) | 0xE0000000u, 0}; });
  // The driver calls the system library as C++.
  chain_add->direct();
  chain_delete->direct();
  sq_start->direct();
  reset_host_state();
  install_tables();
  guest::sp = kFbrMainSysTbl;
  cpu::sr = 0x40000000; // interrupts open
}

// The doubles go in reverse order of creation, before the base fixture closes.
void KamuiTest::TearDown() {
  reset_host_state();
  sq_start.reset();
  chain_delete.reset();
  chain_add.reset();
  GuestTest::TearDown();
}

} // namespace kamuitest
