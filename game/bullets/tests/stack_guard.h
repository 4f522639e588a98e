// The guest stack under every bullets and effects test: filled with a canary
// when the fixture starts, checked when it ends. A carried function that
// writes below the frames it lowered, or leaves the stack pointer moved,
// fails the test it ran in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/guest.h"
#include "testkit/carried_test.h"

namespace bullettest {

class StackGuard {
public:
  StackGuard() = default;
  void check() const {
    EXPECT_EQ(guest::sp, top_) << "the guest stack pointer is restored";
    EXPECT_TRUE(canary_.intact()) << "a stray write below the guest stack at 0x" << std::hex << canary_.lowest_stray();
  }

private:
  uint32_t top_ = guest::sp;
  testkit::StackCanary canary_;
};

} // namespace bullettest
