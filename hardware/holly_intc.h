// Holly's interrupt controller: the three status registers ISTNRM, ISTEXT and
// ISTERR and the nine level masks, driving the SH-4's external requests of
// levels 6, 4 and 2. Registers at 0x005F6900-0x005F693F.
#pragma once

#include <cstdint>

#include "hardware/memory.h"

namespace orvel::sh4 {
class Intc;
}

namespace orvel::holly {

// Interrupt numbers: 0-31 ISTNRM bit n, 32-63 ISTEXT bit n - 32, 64 and up
// ISTERR bit n mod 32.
namespace irq {
inline constexpr uint32_t kRenderVideo = 0, kRenderIsp = 1, kRenderTsp = 2;
inline constexpr uint32_t kVblankIn = 3, kVblankOut = 4, kHblank = 5;
inline constexpr uint32_t kCh2Yuv = 6;
inline constexpr uint32_t kOpaqueList = 7, kOpaqueModList = 8, kTransList = 9, kTransModList = 10;
inline constexpr uint32_t kG2Aica = 15, kG2Ext1 = 16, kG2Ext2 = 17, kG2Dev = 18;
inline constexpr uint32_t kCh2End = 19;
inline constexpr uint32_t kPunchThroughList = 21;
inline constexpr uint32_t kAica = 33;
inline constexpr uint32_t kG2Refused = 79;
} // namespace irq

class Intc : public mem::MmioHandler {
public:
  explicit Intc(sh4::Intc* sh4_intc) : sh4(sh4_intc) {}

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  void raise(uint32_t n);
  void clear(uint32_t n);
  uint32_t is_set(uint32_t n) const;
  // Sets the SH-4 lines of levels 6, 4 and 2 (sources 0, 1, 2) from the
  // status bits their masks enable.
  void update();
  void reset();

  uint32_t ISTNRM = 0, ISTEXT = 0, ISTERR = 0;
  uint32_t IML2NRM = 0, IML2EXT = 0, IML2ERR = 0;
  uint32_t IML4NRM = 0, IML4EXT = 0, IML4ERR = 0;
  uint32_t IML6NRM = 0, IML6EXT = 0, IML6ERR = 0;
  sh4::Intc* sh4;

private:
  uint32_t* status(uint32_t n);
  uint32_t* mask_register(uint32_t address);
};

} // namespace orvel::holly
