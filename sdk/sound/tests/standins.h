// Stand-ins for the system library's G2-bus copies, G2 DMA channel and timer,
// which the sound library calls by guest address: they work the emulated
// hardware as the system library does. And the test driver images.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "testkit/blob.h"
#include "testkit/carried_test.h"

namespace testkit::blobs {
extern const Blob arm_driver;
extern const Blob arm_silent;
} // namespace testkit::blobs

namespace soundtest {

// For the life of the object.
class SystemStandIns {
public:
  SystemStandIns();
  ~SystemStandIns();
  SystemStandIns(const SystemStandIns&) = delete;
  SystemStandIns& operator=(const SystemStandIns&) = delete;

private:
  testkit::DispatchDouble& add(uint32_t address);
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

// Writes the header and the program (padded to whole 32-byte units) of a
// driver image at the address; its length.
uint32_t put_image(uint32_t address, const testkit::Blob& program);

} // namespace soundtest
