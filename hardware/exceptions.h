// Exceptions of the hardware library.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvel {

// A call to a guest address that has no function to run.
class UntranslatedCall : public std::runtime_error {
public:
  UntranslatedCall(const std::string& message, uint32_t target_address, uint32_t from_pc)
      : std::runtime_error(message), target(target_address), pc(from_pc) {}
  uint32_t target;
  uint32_t pc;
};

namespace sh4 {

// A non-local return: unwinds host frames to continue at a guest address.
class NonLocalReturn {
public:
  explicit NonLocalReturn(uint32_t target_address) : target(target_address) {}
  uint32_t target;
};

} // namespace sh4
} // namespace orvel
