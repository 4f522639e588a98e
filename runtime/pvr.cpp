/*
 * Handles memory-mapped accesses to the graphics chip by address range and passes display lists on
 * for drawing. Pvr::write copies texture data into video memory, stores register values, tells
 * Video when the clock bit changes and reports the features it does not model. Display lists take
 * a separate path, through draw to the on_draw callback.
 */
#include "runtime/pvr.h"

#include <cstdio>
#include <cstring>

#include "runtime/video.h"

namespace hw {

namespace {

constexpr uint32_t kId = 0x005F8000;
constexpr uint32_t kRevision = 0x005F8004;
constexpr uint32_t kSoftReset = 0x005F8008;
constexpr uint32_t kStartRender = 0x005F8014;
constexpr uint32_t kFbRCtrl = 0x005F8044;
constexpr uint32_t kFbRSof1 = 0x005F8050;
constexpr uint32_t kFbRSof2 = 0x005F8054;
constexpr uint32_t kFbWSof1 = 0x005F8060;
constexpr uint32_t kFbWSof2 = 0x005F8064;
constexpr uint32_t kTaYuvTexCnt = 0x005F8150;

// Turns a byte address into a word index: 0x005F8044 lies 0x44 past the base, which is entry 17.
constexpr uint32_t index_of(uint32_t address) { return (address - Pvr::kRegisterBase) >> 2; }

} // namespace

// mask_ wraps texture offsets, so vram_size must be a power of two: 0x800000 gives 0x7FFFFF.
Pvr::Pvr(Video& video, uint8_t* vram, uint32_t vram_size) : video_(video), vram_(vram), mask_(vram_size - 1) {
  registers_[index_of(kId)] = 0x17FD11DB;
  registers_[index_of(kRevision)] = 0x00000011;
  registers_[index_of(kSoftReset)] = 0x00000007;
}

uint32_t Pvr::read(uint32_t address, uint32_t) {
  if (address >= kRegisterBase && address < kRegisterBase + kRegisterWords * 4)
    return registers_[index_of(address)];
  return 0;
}

void Pvr::write(uint32_t address, uint32_t value, uint32_t) {
  if (address >= 0x10800000 && address < 0x11000000) {
    report(kReportYuv, "the YUV converter");
    return;
  }
  if (address >= 0x10000000 && address < 0x10800000) {
    report(kReportTa, "the tile accelerator");
    return;
  }
  if (address >= 0x11000000 && address < 0x12000000) {
    // The offset is word-aligned and masked to the memory, so the store stays
    // inside it.
    std::memcpy(vram_ + ((address & 0x11FFFFFC) & mask_), &value, 4);
    return;
  }
  if (address < kRegisterBase || address >= kRegisterBase + kRegisterWords * 4)
    return;
  const uint32_t word = address & ~3u;
  uint32_t& r = registers_[index_of(word)];
  switch (word) {
  case kId:
  case kRevision:
  case kTaYuvTexCnt:
    return;
  case kStartRender:
    report(kReportRender, "the renderer's start");
    return;
  case kFbRCtrl:
    // Compares with the stored value before it is replaced, so Video is told of bit 23 only when
    // it flips.
    if ((r ^ value) & (1u << 23))
      video_.set_full_clock((value >> 23) & 1);
    r = value;
    return;
  case kFbRSof1:
  case kFbRSof2:
    // Clears the low two bits and those above bit 23: 0x200003 is stored and read back as
    // 0x200000.
    r = value & 0xFFFFFC;
    return;
  case kFbWSof1:
  case kFbWSof2:
    r = value & 0x1FFFFFC;
    return;
  default:
    r = value;
    return;
  }
}

void Pvr::write_burst(uint32_t address, const uint32_t* words) {
  for (uint32_t i = 0; i < 8; ++i)
    write(address + 4 * i, words[i], 4);
}

void Pvr::draw(const std::vector<uint32_t>& words) {
  ++renders_;
  // Calling an empty std::function would throw; without a callback the list still counts as a
  // render.
  if (on_draw)
    on_draw(words);
}

void Pvr::report(uint32_t bit, const char* what) {
  if (reported_ & bit)
    return;
  reported_ |= bit;
  std::fprintf(stderr, "pvr: the game reaches %s, which the port does not have\n", what);
}

} // namespace hw
