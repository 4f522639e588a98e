// The visual-memory screen: the native readiness answers, the four
// conversions of a 48 x 32 picture into the screen's bit layout and the write.
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

// Packs the picture eight pixels a byte; where(p) gives pixel p's screen byte,
// and the first pixel of a byte goes to bit 7 or to bit 0.
template <class Where> void convert(uint32_t image, uint32_t picture, bool first_in_bit7, Where where) {
  // The picture holds one byte a pixel, 1536 in all, and becomes 192 screen bytes: 32 rows of 6.
  // Bit 3 of the pixel byte alone decides, so a value of 7 gives a clear bit and 8 a set one.
  for (uint32_t p = 0; p < 48 * 32; p += 8) {
    uint8_t b = 0;
    for (uint32_t i = 0; i < 8; ++i)
      if ((guest::read8(picture + p + i) & 8) != 0)
        b |= static_cast<uint8_t>(first_in_bit7 ? 0x80 >> i : 1 << i);
    // The image is not cleared first, so where must map 0 to 191 one to one; a byte it missed
    // would keep its old contents.
    guest::write8(image + where(p / 8), b);
  }
}

} // namespace

int pdVmsLcdIsReady(unsigned int n) { return n == 1 ? 1 : 0; }

int pdVmsLcdWrite1(unsigned int n, gptr<void>) { return n == 1 ? 0 : -2; }

int pdLcdGetDirection(unsigned int) { return 1; }

void pdLcdInit() { CARRIED_ENTRY("pdLcdInit", 0x8C04AEA0); }

void pdLcdExit() { CARRIED_ENTRY("pdLcdExit", 0x8C04AEFE); }

void pdVmsLcdBltAsm(gptr<unsigned char> image, gptr<unsigned char> picture) {
  CARRIED_ENTRY("pdVmsLcdBltAsm", 0x8C04AF9A, image, picture);
  convert(image.addr, picture.addr, true, [](uint32_t b) { return b; });
}

// Mirrors left to right. The six bytes of a row swap places and the bits inside each byte are
// reversed too: byte 7 (row 1, column 1) goes to byte 10.
void pdVmsLcdBltAsmFlipH(int image, gptr<unsigned char> picture) {
  CARRIED_ENTRY("pdVmsLcdBltAsmFlipH", 0x8C04AF42, image, picture);
  convert(static_cast<uint32_t>(image), picture.addr, false, [](uint32_t b) { return b / 6 * 6 + 5 - b % 6; });
}

// Mirrors top to bottom by moving whole rows, so the bit order stays: byte 7 goes to row 30,
// column 1, which is byte 181.
void pdVmsLcdBltAsmFlipV(int image, gptr<unsigned char> picture) {
  CARRIED_ENTRY("pdVmsLcdBltAsmFlipV", 0x8C04AF10, image, picture);
  convert(static_cast<uint32_t>(image), picture.addr, true, [](uint32_t b) { return (31 - b / 6) * 6 + b % 6; });
}

// Half a turn: reversing all 192 bytes and the bits in each flips both axes at once, so byte 0
// lands at 191.
void pdVmsLcdBltAsmFlipHV(int image, gptr<unsigned char> picture) {
  CARRIED_ENTRY("pdVmsLcdBltAsmFlipHV", 0x8C04AF6E, image, picture);
  convert(static_cast<uint32_t>(image), picture.addr, false, [](uint32_t b) { return 191 - b; });
}

// Modes 1, 2 and 3 flip horizontally, vertically and both ways; any other value gives the plain
// conversion.
void pdVmsLcdBlt(gptr<unsigned char> image, gptr<unsigned char> picture, int mode) {
  CARRIED_ENTRY("pdVmsLcdBlt", 0x8C04B0E4, image, picture, mode);
  const int at = static_cast<int>(image.addr);
  if (mode == 3)
    pdVmsLcdBltAsmFlipHV(at, picture);
  else if (mode == 2)
    pdVmsLcdBltAsmFlipV(at, picture);
  else if (mode == 1)
    pdVmsLcdBltAsmFlipH(at, picture);
  else
    pdVmsLcdBltAsm(image, picture);
}

// Returns -2 when peripheral n is not ready, -1 when the block write is refused and 0 otherwise.
int pdVmsLcdWrite(unsigned int n, gptr<void> picture, unsigned int mode) {
  CARRIED_ENTRY("pdVmsLcdWrite", 0x8C04AFC0, n, picture, mode);
  if (pdVmsLcdIsReady(n) == 0)
    return carried::result(testing, -2);
  const uint32_t buffer = kLcdBuffers + 192 * guest::read8(kLcdSlotTable + n);
  pdVmsLcdBlt(gptr<unsigned char>(buffer), gptr<unsigned char>(picture), static_cast<int>(mode));
  // The length 48 counts 32-bit words, which is the 192 bytes just converted.
  const int r = kdSetBlockWrite(static_cast<int>(n), 4, 0, 0, 0, gptr<unsigned int>(buffer), 48, 0, 0, 0, 0);
  return carried::result(testing, r < 0 ? -1 : 0);
}

} // namespace game
