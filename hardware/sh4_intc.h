// The SH-4's on-chip interrupt controller: the priority registers IPRA-IPRC
// and ICR as a register block at 0xFFD00000, and one request line per source.
// It answers which interrupt the CPU would take for a given SR; delivery is
// the caller's.
#pragma once

#include <cstdint>

#include "hardware/memory.h"

namespace orvel::sh4 {

// Request sources, in priority tie-break order (the index is the line bit).
enum Source : uint32_t {
  kIrl6 = 0, // Holly level-6 request
  kIrl4 = 1,
  kIrl2 = 2,
  kTuni0 = 3, // TMU underflows
  kTuni1 = 4,
  kTuni2 = 5,
  kDmte0 = 6, // DMAC channel ends and address error
  kDmte1 = 7,
  kDmte2 = 8,
  kDmte3 = 9,
  kDmae = 10,
  kEri = 11, // SCIF
  kRxi = 12,
  kBri = 13,
  kTxi = 14,
  kSourceCount = 15,
};

struct Interrupt {
  uint32_t source = 0;
  uint32_t code = 0; // INTEVT
  uint32_t level = 0;
  bool found = false;
};

class Intc : public mem::MmioHandler {
public:
  uint32_t read(uint32_t address, uint32_t size) override;
  void write(uint32_t address, uint32_t value, uint32_t size) override;

  void set_line(uint32_t source, bool asserted);
  static uint32_t code(uint32_t source);
  uint32_t priority(uint32_t source) const;
  // The highest-level admissible request under `sr` (BL blocks all; a level
  // must exceed IMASK); equal levels go to the lowest source index.
  Interrupt pending(uint32_t sr) const;

  uint16_t IPRA = 0; // TMU0 15-12, TMU1 11-8, TMU2 7-4
  uint16_t IPRB = 0; // kept; no source here reads it
  uint16_t IPRC = 0; // DMAC 11-8, SCIF 7-4
  uint16_t ICR = 0;  // kept, without effect
  uint32_t lines = 0;
};

} // namespace orvel::sh4
