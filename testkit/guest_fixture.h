// A test fixture that gives each test clean guest memories and restores the
// CPU registers and host rounding afterwards.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>

namespace testkit {

class GuestTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

private:
  struct Saved;
  Saved* saved_ = nullptr;
};

// Zero-fills main RAM, video RAM, sound RAM, the boot ROM and the store queues.
void clear_guest_memory();

} // namespace testkit
