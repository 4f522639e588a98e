// The 3-D library's test fixture: clean guest memories, a guest stack, the
// program-image words the library reads (own values), and the five list
// pointers of a pass aimed at the capture windows.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "runtime/guest.h"
#include "sdk/kamui/globals.h"
#include "sdk/shinobi/globals.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace ninjatest {

inline constexpr uint32_t kFbrMainSysTbl =
    game::shinobi::kFbrMainSysTbl;            // the stack's top, as on the console: the system table lies above it
inline constexpr uint32_t kData = 0x8C200000; // a scratch area for test records
inline constexpr uint32_t kCurrentLists = game::kamui::kCurrentLists; // the pass's five list pointers
inline constexpr uint32_t kWork = 0x8C300000;                         // the vertex work buffer

// A double on an entry of the graphics driver, which the library calls as C++:
// it answers those direct calls as well as calls by address.
class DriverDouble : public testkit::DispatchDouble {
public:
  explicit DriverDouble(uint32_t address) : DispatchDouble(address) { direct(); }
};

class NinjaTest : public testkit::GuestTest {
protected:
  void SetUp() override;
  void TearDown() override;
};

inline void put_floats(uint32_t a, std::initializer_list<float> v) {
  for (float f : v) {
    guest::write_float(a, f);
    a += 4;
  }
}
inline void put_words(uint32_t a, std::initializer_list<uint32_t> v) {
  for (uint32_t w : v) {
    guest::write32(a, w);
    a += 4;
  }
}
inline std::vector<uint32_t> words(uint32_t a, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i)
    out.push_back(guest::read32(a + 4u * i));
  return out;
}
// Machine code at a guest address, one 16-bit instruction word each.
inline void put_code(uint32_t a, std::initializer_list<uint16_t> code) {
  for (uint16_t h : code) {
    guest::write16(a, h);
    a += 2;
  }
}
// A routine that only returns.
inline void put_return(uint32_t a) { put_code(a, {0x000B, 0x0009}); }
inline uint32_t fbits(float f) { return std::bit_cast<uint32_t>(f); }
// The current matrix in memory order.
std::vector<float> current_matrix();
void set_current_matrix(std::initializer_list<float> m);
void set_current_unit();
// The captured list n of the capture in progress (taken, so the capture
// starts again empty).
std::vector<std::vector<uint32_t>> take_lists();
// Puts the five list pointers at their capture windows' starts.
void aim_lists();

} // namespace ninjatest
