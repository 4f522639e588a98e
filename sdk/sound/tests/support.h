// What the sound library's tests and benchmark share: the system library's G2
// part started, and the test driver images.
#pragma once

#include <cstdint>

#include "testkit/blob.h"

namespace testkit::blobs {
extern const Blob arm_driver;
extern const Blob arm_silent;
} // namespace testkit::blobs

namespace soundtest {

// Sets up the system library's G2-bus and G2 DMA records (and their end
// handlers on the interrupt chain).
void start_system_library();

// Writes the header and the program (padded to whole 32-byte units) of a
// driver image at the address; its length.
uint32_t put_image(uint32_t address, const testkit::Blob& program);

} // namespace soundtest
