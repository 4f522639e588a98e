// Decoders of a device's information: the definition word of one function,
// found by its bit, read into the caller's record.
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

// The definition words follow the types word in order of falling function bit, so the search steps
// over one word for each set bit above the wanted one. With types 0x00E and function 0x002, bits 3
// and 2 are passed and the result is info_record + 12. It returns 0 if the bit is not set, or if
// function is not exactly one bit.
gptr<unsigned int> kdDevGetFD(gptr<unsigned int> info_record, unsigned int function) {
  CARRIED_ENTRY("kdDevGetFD", 0x8C047340, info_record, function);
  const uint32_t types = guest::read32(info_record.addr);
  uint32_t definition = info_record.addr + 4;
  for (int bit = 31; bit >= 0; --bit) {
    const uint32_t b = 1u << bit;
    if ((types & b) == 0)
      continue;
    if (b == function)
      return carried::result(testing, gptr<unsigned int>(definition));
    definition += 4;
  }
  return carried::result(testing, gptr<unsigned int>(0));
}

namespace {

// One decoder: its function bit and what it writes from the definition's
// bytes d0 to d3 (memory order).
struct Decoder {
  uint32_t function;
  void (*write)(uint32_t out, const uint8_t d[4]);
};

// d[0] becomes the most significant byte: 01 02 03 04 gives 0x01020304.
void big_endian_word(uint32_t out, const uint8_t d[4]) {
  guest::write32(out, uint32_t{d[0]} << 24 | uint32_t{d[1]} << 16 | uint32_t{d[2]} << 8 | d[3]);
}

constexpr Decoder kController{0x001, big_endian_word};
constexpr Decoder kSip{0x010, big_endian_word};
constexpr Decoder kGun{0x020, big_endian_word};
// Writes five halfwords. The first two are stored as one less than their count, the second in
// units of 32: bytes FF 0F 14 80 give 256, 512, 1, 4 and 1.
constexpr Decoder kStorage{0x002, [](uint32_t out, const uint8_t d[4]) {
                             const uint16_t v[5] = {static_cast<uint16_t>(d[0] + 1),
                                                    static_cast<uint16_t>((d[1] + 1) * 32),
                                                    static_cast<uint16_t>(d[2] >> 4), static_cast<uint16_t>(d[2] & 15),
                                                    static_cast<uint16_t>(d[3] >> 7)};
                             for (uint32_t i = 0; i < 5; ++i)
                               guest::write16(out + 2 * i, v[i]);
                           }};
// Writes three halfwords and then two bytes, 8 bytes in all. The last byte is split at its top:
// 0xA0 gives 2 from bits 6 and 7, and 1 from bit 5.
constexpr Decoder kLcd{0x004, [](uint32_t out, const uint8_t d[4]) {
                         guest::write16(out, static_cast<uint16_t>(d[0] + 1));
                         guest::write16(out + 2, static_cast<uint16_t>(d[1] * 32 + 32));
                         guest::write16(out + 4, static_cast<uint16_t>(d[2] >> 4));
                         guest::write8(out + 6, static_cast<uint8_t>(d[3] >> 6));
                         guest::write8(out + 7, static_cast<uint8_t>((d[3] >> 5) & 1));
                       }};
constexpr Decoder kTimer{0x008, [](uint32_t out, const uint8_t d[4]) {
                           for (uint32_t i = 0; i < 4; ++i)
                             guest::write8(out + i, d[i]);
                         }};
// Only the first two bytes are used, each widened to a full word, so the caller's record needs 8
// bytes.
constexpr Decoder kVibration{0x100, [](uint32_t out, const uint8_t d[4]) {
                               guest::write32(out, d[0]);
                               guest::write32(out + 4, d[1]);
                             }};

// When the device lacks the function the result is -1 and the caller's record is left untouched.
// The definition is copied to d before the decoder writes.
int decode(const Decoder& decoder, uint32_t out, gptr<unsigned int> info_record) {
  const uint32_t definition = kdDevGetFD(info_record, decoder.function).addr;
  if (definition == 0)
    return -1;
  uint8_t d[4];
  for (uint32_t i = 0; i < 4; ++i)
    d[i] = guest::read8(definition + i);
  decoder.write(out, d);
  return 0;
}

} // namespace

// Generates one public entry per decoder. The out_type only sets the pointer type callers see; the
// layout and size written come from the decoder.
#define DECODER(fn, address, decoder, out_type)                                                                        \
  int fn(gptr<out_type> out, gptr<unsigned int> info_record) {                                                         \
    CARRIED_ENTRY(#fn, address, out, info_record);                                                                     \
    return carried::result(testing, decode(decoder, out.addr, info_record));                                           \
  }
DECODER(kdDevGetControllerInfo, 0x8C0473B8, kController, unsigned int)
DECODER(kdDevGetStorageInfo, 0x8C047410, kStorage, short)
DECODER(kdDevGetSIPInfo, 0x8C04748C, kSip, unsigned int)
DECODER(kdDevGetLCDInfo, 0x8C0474E4, kLcd, short)
DECODER(kdDevGetTimerInfo, 0x8C047568, kTimer, unsigned char)
DECODER(kdDevGetGunInfo, 0x8C0475BA, kGun, unsigned int)
DECODER(kdDevGetVibrationInfo, 0x8C047612, kVibration, unsigned int)
#undef DECODER

} // namespace game
