// The graphics driver's test fixture: clean guest memory, a guest stack, the
// renders handed to the renderer, and doubles of the system library's
// routines the driver calls.
#pragma once

#include <memory>
#include <vector>

#include "sdk/kamui/tests/driver_setup.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace kamuitest {

// The word streams handed to the renderer since the test began.
std::vector<std::vector<uint32_t>>& renders();

class KamuiTest : public testkit::GuestTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The system library's routines the driver calls: an interrupt chain that
  // hands out handles, and the store-queue address of main RAM.
  std::unique_ptr<testkit::DispatchDouble> chain_add, chain_delete, sq_start;
};

} // namespace kamuitest
