// The PowerVR sync pulse generator: the video timing registers and a line
// event ("spg-line") that counts lines and raises vertical blank in and out
// and horizontal blank at Holly. Registers at 0x005F80C8-0x005F80E3 and
// SPG_STATUS at 0x005F810C.
#pragma once

#include <cstdint>
#include <functional>

#include "hardware/memory.h"
#include "hardware/scheduler.h"

namespace orvel::holly {
class Intc;
}

namespace orvel::pvr {

class Spg : public mem::MmioHandler {
public:
  Spg(sched::Scheduler& scheduler, holly::Intc& intc);

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  // FB_R_CTRL bit 23: 27 MHz pixel clock when set, 13.5 MHz when clear.
  void set_pixel_clock(bool fast);
  void reset();
  // The body of the line event.
  void next_line();

  std::function<void()> on_vblank_out;
  uint32_t SPG_HBLANK_INT = 0; // mode 13-12, compare line 25-16
  uint32_t SPG_VBLANK_INT = 0; // vblank-in line 9-0, vblank-out line 25-16
  uint32_t SPG_CONTROL = 0;    // interlace bit 4
  uint32_t SPG_HBLANK = 0;
  uint32_t SPG_LOAD = 0;   // clocks per line - 1 in 9-0, lines per frame - 1 in 25-16
  uint32_t SPG_VBLANK = 0; // first blank line 9-0, first line after it 25-16
  uint32_t SPG_WIDTH = 0;
  sched::Scheduler& scheduler;
  holly::Intc& intc;
  int32_t event = -1;
  bool fast_pixel_clock = false;
  uint64_t line_period = 0;
  uint32_t line = 0;
  bool in_vblank = false;
  bool field = false;

private:
  void retime();
};

} // namespace orvel::pvr
