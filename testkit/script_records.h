// Spawn-script records for tests: the 76-byte records that a spawn script
// steps through, written at a list's address.
#pragma once

#include <cstdint>
#include <span>

#include "testkit/game_test.h"

namespace testkit {

struct ScriptRecordSpec {
  uint16_t flags = 0;      // the condition and end bits
  int32_t value = 0;       // the scroll position or frame count it waits for
  uint8_t fire = 1;        // fire step
  uint8_t skip = 0;        // skip step
  uint32_t function = 0;   // called with the record's parameter block
  uint8_t group = 0;       // a group to join or wait on (low bits of byte 1)
  std::span<const uint8_t> params = {}; // the first bytes of the 64-byte parameter block
};

// Record i of the list at `list`. With an image, a list inside the image is
// invented through its ledger (each field an entry); otherwise it is written
// straight into guest memory.
void write_script_record(uint32_t list, uint32_t i, const ScriptRecordSpec& record, ImageData* image = nullptr);

} // namespace testkit
