// The PowerVR core: its register block (0x005F8000-0x005F9FFF) with the tile
// accelerator's input side: a parser that follows the framing of the
// parameter stream and raises the end-of-list interrupts, the YUV converter,
// the direct texture path, and a render start whose end interrupts come after
// a computed time ("pvr-render").
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hardware/memory.h"
#include "hardware/scheduler.h"

namespace orvel::holly {
class Intc;
}

namespace orvel::pvr {

class Spg;

// Follows the 32- and 64-byte framing of the parameter stream.
class TaParser {
public:
  // What the next 32-byte block is.
  enum State : uint32_t {
    kGlobal = 0,             // a global parameter, no polygon open
    kVertex32 = 1,           // a 32-byte vertex
    kVertex64 = 2,           // the first half of a 64-byte vertex
    kVolume64 = 3,           // the first half of a modifier-volume parameter
    kHeaderThenVertex32 = 4, // the second half of a 64-byte header
    kHeaderThenVertex64 = 5,
    kVertex64Second = 6,
    kVolume64Second = 7,
  };
  static constexpr uint32_t kNoList = 7;
  // The parameter memory the chip writes lists into is video memory: more
  // words than that between two list resets cannot be real input.
  static constexpr size_t kMaxWords = mem::kVramSize / 4;

  void push(const uint32_t* block);
  void reset();

  std::function<void(uint32_t)> on_list_end;
  uint32_t list_type = kNoList;
  std::vector<uint32_t> words;
  uint32_t state = kGlobal;

private:
  bool overflow_reported_ = false;
};

class Core : public mem::MmioHandler {
public:
  static constexpr uint32_t kRegisterBase = 0x5F8000;
  static constexpr uint32_t kRegisterWords = 2048;

  Core(sched::Scheduler& scheduler, holly::Intc& intc, Spg& spg, mem::DcMemory& memory);

  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;
  void write_burst(uint32_t address, const uint32_t* words) override;

  void start_render();
  void reset();

  uint32_t& reg(uint32_t address) { return registers[((address - kRegisterBase) >> 2) & (kRegisterWords - 1)]; }

  TaParser parser;
  std::function<void(uint32_t, const uint32_t*)> on_first_data;
  std::function<void(const std::vector<uint32_t>&)> on_render;
  uint64_t render_base_delay = 200'000;
  uint64_t render_cost_per_word = 4;
  uint8_t yuv_buffer[384] = {}; // U 8x8, V 8x8, then four 8x8 Y blocks
  uint32_t yuv_fill = 0;
  uint32_t yuv_macroblock = 0;
  sched::Scheduler& scheduler;
  holly::Intc& intc;
  Spg& spg;
  mem::DcMemory& memory;
  uint32_t registers[kRegisterWords] = {};
  uint32_t staging[8] = {};
  int32_t render_event = -1;
  bool data_seen = false;

private:
  void parameter_block(uint32_t address, const uint32_t* words);
  void yuv_byte(uint8_t byte);
  void convert_macroblock();
  void write_register(uint32_t address, uint32_t value);
};

} // namespace orvel::pvr
