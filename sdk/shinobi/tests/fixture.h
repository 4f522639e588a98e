// Guest memory for the system library's tests: the image data the library
// reads (built here from their definitions), a guest stack and clean Holly
// masks.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/guest.h"
#include "testkit/carried_test.h"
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

// Guest addresses in a gap of the program image for test doubles of handlers
// and callbacks.
inline constexpr uint32_t kHandlerA = 0x8C0F8000;
inline constexpr uint32_t kHandlerB = 0x8C0F8010;

// r4 of each call a double received.
std::vector<uint32_t> first_words(const testkit::DispatchDouble& d);

class ShinobiTest : public testkit::GuestTest {
protected:
  void SetUp() override;
};

} // namespace shinobitest
