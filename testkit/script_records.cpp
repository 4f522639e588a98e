/*
 * Lays out one spawn-script record field by field, either as labelled entries in an image's ledger
 * or as direct guest writes, so a test can build a list one index at a time.
 */
#include "testkit/script_records.h"

#include "game/enemies/globals.h"
#include "runtime/guest.h"

namespace testkit {

void write_script_record(uint32_t list, uint32_t i, const ScriptRecordSpec& record, ImageData* image) {
  using namespace game::enemies;
  const uint32_t r = list + kScriptRecordSize * i;
  // The group shares byte 1 with the high half of the flags: flags 0x8001 with group 2 give 0x82.
  const uint8_t byte1 = record.group != 0 ? static_cast<uint8_t>(record.group | (record.flags >> 8))
                                          : static_cast<uint8_t>(record.flags >> 8);
  if (image != nullptr) {
    image->u8(r + kRecordFlags, static_cast<uint8_t>(record.flags), "script record flags");
    image->u8(r + kRecordFlags + 1, byte1, "script record flags and group");
    image->u8(r + kRecordFireStep, record.fire, "script record fire step");
    image->u8(r + kRecordSkipStep, record.skip, "script record skip step");
    image->u32(r + kRecordValue, static_cast<uint32_t>(record.value), "script record value");
    image->u32(r + kRecordFunction, record.function, "script record function");
    for (uint32_t b = 0; b < record.params.size() && b < 64; ++b)
      image->u8(r + kRecordParams + b, record.params[b], "script record parameter");
    return;
  }
  guest::write16(r + kRecordFlags, record.flags);
  guest::write8(r + kRecordFireStep, record.fire);
  guest::write8(r + kRecordSkipStep, record.skip);
  guest::write32(r + kRecordValue, static_cast<uint32_t>(record.value));
  guest::write32(r + kRecordFunction, record.function);
  // Must come after the 16-bit flags write, which covers this byte too and would wipe the group.
  if (record.group != 0)
    guest::write8(r + 1, byte1);
  // Parameters past 64 bytes are dropped; after a shorter span the rest of the block keeps its old
  // contents.
  for (uint32_t b = 0; b < record.params.size() && b < 64; ++b)
    guest::write8(r + kRecordParams + b, record.params[b]);
}

} // namespace testkit
