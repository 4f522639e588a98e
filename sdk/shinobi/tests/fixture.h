// Guest memory for the system library's tests: the image data the library
// reads (built here from their definitions), a guest stack, clean Holly masks,
// and recording guest functions for handlers and callbacks.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/guest.h"
#include "testkit/guest_fixture.h"

namespace shinobitest {

inline constexpr uint32_t kStackTop = 0x8C00E000;
inline constexpr uint32_t kData = 0x8C200000;
// The image end the heap starts from.
inline constexpr uint32_t kTestImageEnd = 0x8C180000;

// Writes the default heap record, the image end word, both month tables, the
// flash manager's CRC table (CRC-16/CCITT, polynomial 0x1021) and its
// partition magic (the boot ROM's own header bytes).
void install_image_data();

// Recording guest functions: a call of recorder n appends {n, r4, r5, r6} to
// calls(). Their guest addresses lie in a gap of the program image.
inline constexpr uint32_t kRecorders = 8;
uint32_t recorder(uint32_t n);
struct RecordedCall {
  uint32_t recorder, r4, r5, r6;
  bool operator==(const RecordedCall&) const = default;
};
std::vector<RecordedCall>& calls();
// What recorder n does after recording (for a handler that deletes itself).
void on_call(uint32_t n, void (*action)(uint32_t r4));

class ShinobiTest : public testkit::GuestTest {
protected:
  void SetUp() override;
  void TearDown() override;
};

} // namespace shinobitest
