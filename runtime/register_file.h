// Register blocks that only hold what the game writes and give it back, and a
// region that reads 0 and drops writes. They model no behaviour.
#pragma once

#include <cstdint>
#include <vector>

#include "hardware/memory.h"

namespace orvel::mem {

class RegisterFile : public MmioHandler {
public:
  RegisterFile(uint32_t base, uint32_t size_bytes) : base_(base), words_(size_bytes / 4, 0) {}

  // The whole word, also for 8- and 16-bit reads.
  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  uint32_t base() const { return base_; }
  const std::vector<uint32_t>& words() const { return words_; }

private:
  uint32_t base_;
  std::vector<uint32_t> words_;
};

class NullRegion : public MmioHandler {
public:
  uint32_t read(uint32_t, uint32_t) override { return 0; }
  void write(uint32_t, uint32_t, uint32_t) override {}
};

} // namespace orvel::mem
