/*
 * Looks up names in a test program's symbol table and copies its image into guest or host memory.
 */
#include "testkit/blob.h"

#include <cstring>
#include <gtest/gtest.h>

#include "runtime/guest.h"

namespace testkit {

uint32_t Blob::symbol(std::string_view wanted) const {
  for (const Symbol* s = symbols; s->name; ++s)
    if (wanted == s->name)
      return s->address;
  ADD_FAILURE() << "no symbol " << wanted << " in " << name;
  return 0;
}

void Blob::load() const { guest::write_bytes(base, bytes, static_cast<uint32_t>(size)); }

void Blob::load_into(uint8_t* memory, std::size_t memory_size) const {
  // The fatal check returns before the copy, so a failed fit writes nothing.
  ASSERT_LE(base + size, memory_size) << name << " does not fit";
  std::memcpy(memory + base, bytes, size);
}

} // namespace testkit
