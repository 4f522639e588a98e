// The video timing of the PowerVR's sync pulse generator: line events on the
// scheduler, vertical blank in and out, horizontal blank, the frame count and
// SPG_STATUS. Only lines where something happens are scheduled, so a wait for
// the vertical blank jumps straight to them.
#pragma once

#include <cstdint>
#include <functional>

namespace orvel::sched {
class Scheduler;
}

namespace hw {

// Video event codes handed to the event handler.
inline constexpr uint32_t kVblankIn = 0x930;
inline constexpr uint32_t kVblankOut = 0x940;
inline constexpr uint32_t kHblank = 0x950;

class Video {
public:
  // The SPG registers this model keeps (physical addresses).
  static constexpr uint32_t kHblankInt = 0x005F80C8; // SPG_HBLANK_INT
  static constexpr uint32_t kVblankInt = 0x005F80CC; // SPG_VBLANK_INT
  static constexpr uint32_t kControl = 0x005F80D0;   // SPG_CONTROL
  static constexpr uint32_t kHblankReg = 0x005F80D4; // SPG_HBLANK
  static constexpr uint32_t kLoad = 0x005F80D8;      // SPG_LOAD
  static constexpr uint32_t kVblankReg = 0x005F80DC; // SPG_VBLANK
  static constexpr uint32_t kWidth = 0x005F80E0;     // SPG_WIDTH
  static constexpr uint32_t kStatus = 0x005F810C;    // SPG_STATUS

  explicit Video(orvel::sched::Scheduler& scheduler);
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  uint32_t read(uint32_t address);
  void write(uint32_t address, uint32_t value);
  // FB_R_CTRL's pixel clock divider: 27 MHz when set, else 13.5 MHz.
  void set_full_clock(bool full);
  // The line at the scheduler's time, stepping over the line periods that have
  // passed without running them.
  uint32_t line_now(bool* blank = nullptr) const;
  void restart();
  void wake();

  uint64_t frames() const { return frames_; }
  uint32_t line() const { return line_; }
  bool in_blank() const { return in_blank_; }
  uint32_t field() const { return field_; }
  uint64_t cycles_per_line() const { return cycles_per_line_; }
  int32_t event_id() const { return event_; }

  std::function<void(uint32_t)> on_event;
  std::function<void()> on_vblank;

private:
  uint32_t* reg(uint32_t address);
  uint32_t lines() const; // V + 1
  void recompute();
  void run_due();
  void run_line();
  void arm();
  bool step_blank(uint32_t line, bool blank) const;

  orvel::sched::Scheduler& scheduler_;
  int32_t event_ = -1;
  bool full_clock_ = false;
  uint64_t cycles_per_line_ = 0;
  uint64_t line_start_ = 0;
  uint32_t line_ = 0;
  bool in_blank_ = false;
  uint32_t field_ = 0;
  uint64_t frames_ = 0;

  uint32_t hblank_int_ = 0x031D0000;
  uint32_t vblank_int_ = 0x00150104;
  uint32_t control_ = 0x00000000;
  uint32_t hblank_ = 0x007E0345;
  uint32_t load_ = 0x01060359;
  uint32_t vblank_ = 0x00150104;
  uint32_t width_ = 0x07F1933F;
};

} // namespace hw
