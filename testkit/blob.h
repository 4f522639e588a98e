// Machine-code programs for tests, built at build time by the cross compilers
// and embedded in the test binaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace testkit {

struct Symbol {
  const char* name;
  uint32_t address;
};

struct Blob {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
  uint32_t base;         // the guest address the image is linked for
  const Symbol* symbols; // ends with a null name

  // The address of a symbol; fails the current test when it is missing.
  uint32_t symbol(std::string_view name) const;
  // Copies the image into guest memory at its base address.
  void load() const;
  // Copies the image into a host buffer (sound RAM for the ARM7) at its base.
  void load_into(uint8_t* memory, std::size_t memory_size) const;
};

} // namespace testkit
