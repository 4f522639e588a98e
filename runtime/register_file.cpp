/*
 * Stores a register block as an array of words, where an address outside the block reads 0 and
 * drops the write.
 */
#include "runtime/register_file.h"

namespace orvel::mem {

uint32_t RegisterFile::read(uint32_t address, uint32_t) {
  const uint32_t index = (address - base_) >> 2;
  return index < words_.size() ? words_[index] : 0;
}

void RegisterFile::write(uint32_t address, uint32_t value, uint32_t size) {
  const uint32_t index = (address - base_) >> 2;
  if (index >= words_.size())
    return;
  uint32_t& word = words_[index];
  if (size == 4) {
    word = value;
    return;
  }
  const uint32_t shift = (address & 3) * 8;
  // With value 0x1234 and size 1 at byte offset 5, shift is 8 and mask 0xFF00, so only 0x34 lands,
  // in bits 8-15.
  const uint32_t mask = (size == 1 ? 0xFFu : 0xFFFFu) << shift;
  word = (word & ~mask) | ((value << shift) & mask);
}

} // namespace orvel::mem
