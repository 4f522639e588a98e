// Guest memory for the C runtime's tests: the tables of the game image that
// the runtime reads (built here from their definitions), a guest stack, and
// small helpers to place strings and read text back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/guest.h"
#include "sdk/shinobi/globals.h"
#include "testkit/guest_fixture.h"

namespace clibtest {

inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl; // the stack's top, as on the console: the system table lies above it
inline constexpr uint32_t kData = 0x8C100000;

// Writes the tables: character classes, 8 x 10^k, 5^n, the big and small
// powers of ten, log10(2) and the arctangent coefficients.
void install_tables();

void put_string(uint32_t address, const std::string& s);
std::string get_string(uint32_t address, uint32_t limit = 8192);
std::vector<uint8_t> get_bytes(uint32_t address, uint32_t length);
void put_bytes(uint32_t address, const std::vector<uint8_t>& bytes);

class ClibTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    install_tables();
    guest::sp = kFbrMainSysTbl;
  }
};

} // namespace clibtest
