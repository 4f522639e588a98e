// The console's memory bus as the hardware library sees it: the abstract bus,
// its one implementation DcMemory, and the base class of every device block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orvel {

// The abstract bus. Addresses are 32-bit guest addresses; narrow writes take the
// low bytes of a 32-bit word.
class Memory {
public:
  virtual ~Memory() = default;
  virtual uint8_t read8(uint32_t address) = 0;
  virtual uint16_t read16(uint32_t address) = 0;
  virtual uint32_t read32(uint32_t address) = 0;
  virtual uint64_t read64(uint32_t address) = 0;
  virtual void write8(uint32_t address, uint32_t value) = 0;
  virtual void write16(uint32_t address, uint32_t value) = 0;
  virtual void write32(uint32_t address, uint32_t value) = 0;
  virtual void write64(uint32_t address, uint64_t value) = 0;
  virtual void sq_write(uint32_t address, uint32_t value) = 0;
  virtual void sq_flush(uint32_t address) = 0;
};

namespace mem {

// Base of every device register block in the memory map.
class MmioHandler {
public:
  virtual ~MmioHandler() = default;
  virtual uint32_t read(uint32_t address, uint32_t size) = 0;
  virtual void write(uint32_t address, uint32_t value, uint32_t size) = 0;
  // One store-queue block; by default eight 4-byte writes at rising addresses.
  virtual void write_burst(uint32_t address, const uint32_t* words);
};

// Sizes of the console's memories.
inline constexpr uint32_t kRamSize = 0x1000000;
inline constexpr uint32_t kVramSize = 0x800000;
inline constexpr uint32_t kAramSize = 0x200000;
inline constexpr uint32_t kRomSize = 0x200000;
inline constexpr uint32_t kFlashSize = 0x20000;
inline constexpr uint32_t kOcramSize = 0x2000;

// Every memory is allocated this many bytes longer than its size, zero-filled,
// so that the widest access at its last byte stays inside the host allocation.
inline constexpr uint32_t kHostPadding = 16;

// A zero-filled memory block with host padding past its end.
class Block {
public:
  explicit Block(uint32_t size);
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  uint32_t size() const { return size_; }

private:
  std::unique_ptr<uint8_t[]> bytes_;
  uint32_t size_;
};

class DcMemory : public Memory {
public:
  DcMemory();

  uint8_t read8(uint32_t address) override;
  uint16_t read16(uint32_t address) override;
  uint32_t read32(uint32_t address) override;
  uint64_t read64(uint32_t address) override;
  void write8(uint32_t address, uint32_t value) override;
  void write16(uint32_t address, uint32_t value) override;
  void write32(uint32_t address, uint32_t value) override;
  void write64(uint32_t address, uint64_t value) override;
  void sq_write(uint32_t address, uint32_t value) override;
  void sq_flush(uint32_t address) override;

  uint8_t* ram() { return ram_.data(); }
  uint8_t* vram() { return vram_.data(); }
  uint8_t* aram() { return aram_.data(); }
  uint8_t* rom() { return rom_.data(); }
  uint8_t* flash() { return flash_.data(); }
  uint8_t* ocram() { return ocram_.data(); }

private:
  Block ram_{kRamSize};
  Block vram_{kVramSize};
  Block aram_{kAramSize};
  Block rom_{kRomSize};
  Block flash_{kFlashSize};
  Block ocram_{kOcramSize};
};

} // namespace mem
} // namespace orvel
