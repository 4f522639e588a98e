/*
 * Steps a display line counter from a self-rescheduling scheduler event, raising blanking
 * interrupts when the counter meets programmed lines. Register writes that affect line length
 * recompute the period through retime; the other values are picked up at the next line or status
 * read.
 */
#include "hardware/pvr_spg.h"

#include "hardware/holly_intc.h"

namespace orvel::pvr {

Spg::Spg(sched::Scheduler& s, holly::Intc& i) : scheduler(s), intc(i) {
  // The event must exist before reset(), which schedules it through retime().
  event = scheduler.add("spg-line", [this](uint64_t, uint64_t) { next_line(); });
  reset();
}

void Spg::reset() {
  SPG_HBLANK_INT = 0x031D0000;
  SPG_VBLANK_INT = 0x00150104;
  SPG_CONTROL = 0;
  SPG_HBLANK = 0x007E0345;
  SPG_LOAD = 0x01060359;
  SPG_VBLANK = 0x00150104;
  SPG_WIDTH = 0x07F1933F;
  line = 0;
  in_vblank = false;
  field = false;
  fast_pixel_clock = false;
  retime();
}

void Spg::retime() {
  const uint64_t clock = fast_pixel_clock ? 27'000'000 : 13'500'000;
  // The reset value of SPG_LOAD gives 857 + 1 = 858 clocks, so at 13.5 MHz a line lasts 858 *
  // 200000000 / 13500000 = 12711 scheduler units after truncation. Control bit 4 halves that to
  // 6355.
  line_period = (uint64_t{SPG_LOAD & 0x3FF} + 1) * 200'000'000 / clock;
  if (SPG_CONTROL & 0x10)
    line_period >>= 1;
  scheduler.schedule(event, line_period);
}

void Spg::set_pixel_clock(bool fast) {
  fast_pixel_clock = fast;
  retime();
}

void Spg::next_line() {
  line = (line + 1) % (((SPG_LOAD >> 16) & 0x3FF) + 1);
  if (line == (SPG_VBLANK_INT & 0x3FF))
    intc.raise(holly::irq::kVblankIn);
  if (line == ((SPG_VBLANK_INT >> 16) & 0x3FF)) {
    intc.raise(holly::irq::kVblankOut);
    if (on_vblank_out)
      on_vblank_out();
  }
  if (line == (SPG_VBLANK & 0x3FF))
    in_vblank = true;
  if (line == ((SPG_VBLANK >> 16) & 0x3FF))
    in_vblank = false;
  const uint32_t mode = (SPG_HBLANK_INT >> 12) & 3;
  if ((mode == 0 && line == ((SPG_HBLANK_INT >> 16) & 0x3FF)) || mode == 2)
    intc.raise(holly::irq::kHblank);
  if (line == 0)
    field = (SPG_CONTROL & 0x10) ? !field : false;
  scheduler.schedule(event, line_period);
}

uint32_t Spg::read(uint32_t address, uint32_t) {
  switch (address) {
  case 0x5F80C8:
    return SPG_HBLANK_INT;
  case 0x5F80CC:
    return SPG_VBLANK_INT;
  case 0x5F80D0:
    return SPG_CONTROL;
  case 0x5F80D4:
    return SPG_HBLANK;
  case 0x5F80D8:
    return SPG_LOAD;
  case 0x5F80DC:
    return SPG_VBLANK;
  case 0x5F80E0:
    return SPG_WIDTH;
  case 0x5F810C: { // SPG_STATUS
    const bool blank = in_vblank || line >= (SPG_VBLANK & 0x3FF);
    return (line & 0x3FF) | (uint32_t{field} << 10) | (uint32_t{blank} << 11) | (uint32_t{in_vblank} << 13);
  }
  default:
    return 0;
  }
}

void Spg::write(uint32_t address, uint32_t value, uint32_t) {
  switch (address) {
  case 0x5F80C8:
    SPG_HBLANK_INT = value;
    break;
  case 0x5F80CC:
    SPG_VBLANK_INT = value;
    break;
  case 0x5F80D0:
    SPG_CONTROL = value;
    retime();
    break;
  case 0x5F80D4:
    SPG_HBLANK = value;
    break;
  case 0x5F80D8:
    SPG_LOAD = value;
    retime();
    break;
  case 0x5F80DC:
    SPG_VBLANK = value;
    break;
  case 0x5F80E0:
    SPG_WIDTH = value;
    break;
  default:
    break;
  }
}

} // namespace orvel::pvr
