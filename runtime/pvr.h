// The PowerVR core's register file (0x005F8000-0x005F9FFF), the direct texture
// path into video memory and the sink of rendered display lists. Display lists
// reach it captured from the store queues, not through the tile accelerator.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hardware/memory.h"

namespace hw {

class Video;

class Pvr : public orvel::mem::MmioHandler {
public:
  static constexpr uint32_t kRegisterBase = 0x005F8000;
  static constexpr uint32_t kRegisterWords = 2048;

  // Once-only report bits.
  static constexpr uint32_t kReportTa = 1;
  static constexpr uint32_t kReportYuv = 2;
  static constexpr uint32_t kReportRender = 4;

  Pvr(Video& video, uint8_t* vram, uint32_t vram_size);

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;
  void write_burst(uint32_t address, const uint32_t* words) override;

  void draw(const std::vector<uint32_t>& words);
  // Prints the message for a feature of the chip that this model lacks, the
  // first time only.
  void report(uint32_t bit, const char* what);

  uint32_t* registers() { return registers_; }
  uint64_t renders() const { return renders_; }

  std::function<void(const std::vector<uint32_t>&)> on_draw;

private:
  uint64_t renders_ = 0;
  uint32_t registers_[kRegisterWords] = {};
  Video& video_;
  uint8_t* vram_;
  uint32_t mask_;
  uint32_t reported_ = 0;
};

} // namespace hw
