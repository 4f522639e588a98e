#include "runtime/video.h"

#include <exception>

#include "hardware/scheduler.h"

namespace hw {

namespace {

constexpr uint32_t low_field(uint32_t word) { return word & 0x3FF; }
constexpr uint32_t high_field(uint32_t word) { return (word >> 16) & 0x3FF; }

} // namespace

Video::Video(orvel::sched::Scheduler& scheduler) : scheduler_(scheduler) {
  event_ = scheduler_.add("video", [this](uint64_t, uint64_t) {
    // The vertical-blank handler may end the run by throwing (StopRun); the
    // next line event is armed however the lines end, so the timing goes on
    // when the machine is used again.
    struct Rearm {
      Video& video;
      ~Rearm() { video.arm(); }
    } rearm{*this};
    run_due();
  });
  recompute();
  line_start_ = scheduler_.now;
  arm();
}

uint32_t* Video::reg(uint32_t address) {
  switch (address) {
  case kHblankInt:
    return &hblank_int_;
  case kVblankInt:
    return &vblank_int_;
  case kControl:
    return &control_;
  case kHblankReg:
    return &hblank_;
  case kLoad:
    return &load_;
  case kVblankReg:
    return &vblank_;
  case kWidth:
    return &width_;
  default:
    return nullptr;
  }
}

uint32_t Video::lines() const { return high_field(load_) + 1; }

void Video::recompute() {
  const uint64_t pixels = low_field(load_) + 1;
  cycles_per_line_ = pixels * 200'000'000 / (full_clock_ ? 27'000'000 : 13'500'000);
  if (control_ & 0x10)
    cycles_per_line_ >>= 1;
}

bool Video::step_blank(uint32_t line, bool blank) const {
  if (line == low_field(vblank_))
    blank = true;
  if (line == high_field(vblank_))
    blank = false;
  return blank;
}

void Video::run_line() {
  line_ = (line_ + 1) % lines();
  if (line_ == low_field(vblank_int_) && on_event)
    on_event(kVblankIn);
  // What the vertical-blank handler throws is passed on once the line is
  // complete: the blank-out event, the blank flag and the frame count stay
  // true to the line that has begun.
  std::exception_ptr thrown;
  if (line_ == high_field(vblank_int_)) {
    if (on_vblank) {
      try {
        on_vblank();
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    if (on_event)
      on_event(kVblankOut);
  }
  in_blank_ = step_blank(line_, in_blank_);
  const uint32_t mode = (hblank_int_ >> 12) & 3;
  if (on_event && (mode == 2 || (mode == 0 && line_ == high_field(hblank_int_))))
    on_event(kHblank);
  if (line_ == 0) {
    field_ = (control_ & 0x10) ? field_ ^ 1 : 0;
    ++frames_;
  }
  if (thrown)
    std::rethrow_exception(thrown);
}

void Video::run_due() {
  while (scheduler_.now >= line_start_ + cycles_per_line_) {
    line_start_ += cycles_per_line_;
    run_line();
  }
}

void Video::arm() {
  const uint32_t v = high_field(load_);
  const uint32_t n = v + 1;
  const uint32_t mode = (hblank_int_ >> 12) & 3;
  uint64_t wait = n;
  if (v == 0 || mode == 2) {
    wait = 1;
  } else {
    for (uint32_t d = 1; d <= n; ++d) {
      const uint32_t l = (line_ + d) % n;
      if (l == 0 || l == low_field(vblank_int_) || l == high_field(vblank_int_) || l == low_field(vblank_) ||
          l == high_field(vblank_) || (mode == 0 && l == high_field(hblank_int_))) {
        wait = d;
        break;
      }
    }
  }
  scheduler_.schedule(event_, line_start_ + wait * cycles_per_line_ - scheduler_.now);
}

uint32_t Video::line_now(bool* blank) const {
  const uint32_t n = lines();
  uint64_t periods = (scheduler_.now - line_start_) / cycles_per_line_;
  // After one whole frame every line has been visited, so the flag no longer
  // depends on how many more frames went by.
  if (periods > 2 * uint64_t{n})
    periods = periods % n + n;
  uint32_t line = line_;
  bool flag = in_blank_;
  for (uint64_t i = 0; i < periods; ++i) {
    line = (line + 1) % n;
    flag = step_blank(line, flag);
  }
  if (blank)
    *blank = flag;
  return line;
}

uint32_t Video::read(uint32_t address) {
  if (address == kStatus) {
    bool blank = false;
    const uint32_t line = line_now(&blank);
    if (blank)
      return 0x2800 | field_ << 10 | line;
    return (line >= low_field(vblank_) ? 0x800u : 0u) | field_ << 10 | line;
  }
  if (const uint32_t* r = reg(address))
    return *r;
  return 0;
}

void Video::write(uint32_t address, uint32_t value) {
  run_due();
  uint32_t* r = reg(address);
  if (!r)
    return;
  *r = value;
  if (address == kControl || address == kLoad) {
    recompute();
    line_start_ = scheduler_.now;
  }
  arm();
}

void Video::set_full_clock(bool full) {
  run_due();
  full_clock_ = full;
  recompute();
  line_start_ = scheduler_.now;
  arm();
}

void Video::restart() {
  run_due();
  recompute();
  line_start_ = scheduler_.now;
  arm();
}

void Video::wake() {
  run_due();
  arm();
}

} // namespace hw
