// Jumps from the machine-code routines' addresses to the test disc's own
// bodies of them.
#include "testkit/road/builders.h"

namespace testkit {

void road_routines(ImageData& image) {
  for (const RoadRoutine& r : kRoadRoutines) {
    // mov.l @(8,pc),r0; jmp @r0; nop; nop; then the body's address.
    image.u32(r.address, 0x402BD001, "jump to the test disc's own routine");
    image.u32(r.address + 4, 0x00090009, "jump to the test disc's own routine: delay slot");
    image.pointer(r.address + 8, blobs::sh4_road_stubs.symbol(r.body), "the test disc's own routine");
  }
}

} // namespace testkit
