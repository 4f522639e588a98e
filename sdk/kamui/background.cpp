// The background plane as the game sets it: the face colours of the intensity
// vertex types worked out from the strip head, and the routines by vertex type
// that write the plane's three vertices into its 25-word record.
#include "runtime/cpu.h"
#include "sdk/kamui/internal.h"
#include "sdk/kamui/kamui.h"

namespace game {

using namespace kamui;

namespace {

constexpr uint32_t kFaceFactor = 0x8C034D68; // f32 factors of the program image
constexpr uint32_t kType1Factor = 0x8C035228;
constexpr uint32_t kType5Factor = 0x8C0355C8;
constexpr uint32_t kType6Factor = 0x8C035768;
// Bits 2, 7, 8, 10, 13 and 14 are set, so for those types kmSetBackGround computes the face
// colours or sets them to white.
constexpr uint32_t kIntensityTypes = 0x6584; // bit per vertex type

float f32(uint32_t address) { return guest::read_float(address); }

// One channel of a float colour: the product with the factor, 2^32 off when
// it reaches 2^31, truncated as the FPU does; its low byte.
uint32_t channel(float value, float factor) {
  // Nothing is clamped: a product of 300.7 becomes 300, or 0x12C, and leaves 0x2C. The subtraction
  // brings a product from 2^31 up to 2^32 into signed range with the same low 32 bits, so
  // 3000000000 goes into ftrc as -1294967296.
  float v = value * factor;
  if (v >= 2147483648.0f)
    v -= 4294967296.0f;
  return static_cast<uint32_t>(cpu::ftrc(v)) & 0xFF;
}

// Four floats a, r, g, b at an address, packed ARGB.
uint32_t pack(uint32_t floats, float factor) {
  return channel(f32(floats), factor) << 24 | channel(f32(floats + 4), factor) << 16 |
         channel(f32(floats + 8), factor) << 8 | channel(f32(floats + 12), factor);
}

// A face colour scaled by an intensity: alpha as it is, each colour byte times
// the intensity, truncated, its low byte.
uint32_t intensity(float i, uint32_t face) {
  // An intensity of 0.5 turns 0xFF804020 into 0xFF402010. Above 1 a byte can wrap: twice 0x80 is
  // 0x100 and leaves 0.
  uint32_t out = face & 0xFF000000;
  for (uint32_t shift : {16u, 8u, 0u})
    out |= (static_cast<uint32_t>(cpu::ftrc(i * static_cast<float>((face >> shift) & 0xFF))) & 0xFF) << shift;
  return out;
}

// A 16-byte head and three rows of 28 bytes make the 100 bytes of the record. A row holds x, y and
// z at 0, 4 and 8, uv at 12 and 16, the base colour at 20 and the offset colour at 24.
uint32_t row(uint32_t k) { return kPlaneDesc + 16 + 28 * k; }

void copy_head(uint32_t head) {
  for (uint32_t i = 0; i < 4; ++i)
    wr(kPlaneDesc + 4 * i, rd(head + 4 * i));
}

void copy_xyz(uint32_t r, uint32_t v, uint32_t from) {
  for (uint32_t i = 0; i < 3; ++i)
    wr(r + 4 * i, rd(v + from + 4 * i));
}

// What a vertex type keeps of its vertex records.
enum class Colour { Packed, Float, Intensity };
// Offsets count from the start of a vertex record. Zero can stand for no offset colour because the
// position starts at 4 and the colours come after it.
struct Layout {
  bool uv_pair;      // u and v words at 16 and 20
  bool uv_word;      // one packed uv word at 16
  Colour colour;
  uint32_t base;     // offset of the base colour (or its floats, or intensity)
  uint32_t offset;   // of the offset colour, 0 when none
  float factor = 0;  // of float colours
};

// Words the layout does not name keep what the record held before: a type without uv leaves 12 and
// 16 of the row, a packed uv word leaves 16, and a type without offset colour leaves 24.
void write_rows(uint32_t head, const uint32_t (&v)[3], const Layout& l) {
  copy_head(head);
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t r = row(k);
    copy_xyz(r, v[k], 4);
    if (l.uv_pair) {
      wr(r + 12, rd(v[k] + 16));
      wr(r + 16, rd(v[k] + 20));
    } else if (l.uv_word) {
      wr(r + 12, rd(v[k] + 16));
    }
    // The face address is read for Intensity alone, so those types need kmSetBackGround to have
    // stored the face colours first.
    auto colour = [&](uint32_t at, uint32_t face) {
      switch (l.colour) {
      case Colour::Packed:
        return rd(v[k] + at);
      case Colour::Float:
        return pack(v[k] + at, l.factor);
      case Colour::Intensity:
        return intensity(f32(v[k] + at), rd(face));
      }
      return 0u;
    };
    wr(r + 20, colour(l.base, kFaceBaseColour));
    if (l.offset != 0)
      wr(r + 24, colour(l.offset, kFaceOffsetColour));
  }
}

uint32_t plane(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc, const Layout& l) {
  const uint32_t v[3] = {va, vb, vc};
  write_rows(head, v, l);
  return 0;
}

// One record s carries the whole sprite: the three corners are at 4, 16 and 28, their packed uv
// words at 52, 56 and 60. All rows get the same two face colours, unscaled, as kmSetBackGround
// stores them for types 15 and 16.
uint32_t sprite(uint32_t head, uint32_t s, bool uv) {
  copy_head(head);
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t r = row(k);
    copy_xyz(r, s, 4 + 12 * k);
    if (uv)
      wr(r + 12, rd(s + 52 + 4 * k));
    wr(r + 20, rd(kFaceBaseColour));
    wr(r + 24, rd(kFaceOffsetColour));
  }
  return 0;
}

const Layout kPackedTexturePair{true, false, Colour::Packed, 24, 28};
const Layout kPackedTextureWord{false, true, Colour::Packed, 24, 28};
const Layout kIntensityPair{true, false, Colour::Intensity, 24, 28};
const Layout kIntensityWord{false, true, Colour::Intensity, 24, 28};

} // namespace

// The face colours are stored before the routine is called, since the intensity and sprite
// routines read them while writing the rows. The caller gets the routine's own result.
uint32_t kmSetBackGround(uint32_t head, uint32_t type, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("kmSetBackGround", kNone, head, type, va, vb, vc);
  const uint32_t w0 = rd(head);
  // Bits 6 and 7 are cleared in this stored copy alone; copy_head puts the head into the plane
  // record unmasked.
  wr(kBackgroundState, w0 & 0xFFFFFF3F);
  for (uint32_t i = 1; i < 4; ++i)
    wr(kBackgroundState + 4 * i, rd(head + 4 * i));
  // The bound keeps the shift inside the mask. Types that match neither branch leave both face
  // colours as they were.
  if (type < 15 && (kIntensityTypes >> type & 1) != 0) {
    if ((w0 & 0x30) == 0x20) {
      const float k = f32(kFaceFactor);
      uint32_t source = head + 16;
      // With an offset colour, its four floats are at head + 48 and the base floats move to head +
      // 32; type 10 has this form even when bit 2 is clear. Otherwise the stored offset colour
      // stays unchanged.
      if ((w0 & 4) != 0 || type == 10) {
        wr(kFaceOffsetColour, pack(head + 48, k));
        source = head + 32;
      }
      wr(kFaceBaseColour, pack(source, k));
    } else {
      // White makes the intensity a plain grey level: 0.5 times 255 truncates to 127 and gives
      // 0xFF7F7F7F.
      wr(kFaceBaseColour, 0xFFFFFFFF);
      wr(kFaceOffsetColour, 0xFFFFFFFF);
    }
  } else if (type == 15 || type == 16) {
    wr(kFaceBaseColour, rd(head + 16));
    wr(kFaceOffsetColour, rd(head + 20));
  }
  const uint32_t routine = rd(kBackgroundRoutinesCarried + 4 * type);
  const uint32_t r0 = carried::call(routine, {head, va, vb, vc});
  set_bits(kSettingChanges, 0x100);
  return carried::result(testing, r0);
}

uint32_t FUN_8c035120(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035120", 0x8C035120, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, {false, false, Colour::Float, 16, 0, f32(kType1Factor)}));
}

// The intensity is at 24 here, so the words at 16 and 20 of each vertex go unread.
uint32_t FUN_8c035240(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035240", 0x8C035240, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, {false, false, Colour::Intensity, 24, 0}));
}

uint32_t FUN_8c0352fe(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c0352fe", 0x8C0352FE, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kPackedTexturePair));
}

uint32_t FUN_8c035398(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035398", 0x8C035398, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kPackedTextureWord));
}

// A float colour takes 16 bytes, so the base fills 32 to 47 and the offset colour starts at 48.
uint32_t FUN_8c035440(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035440", 0x8C035440, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, {true, false, Colour::Float, 32, 48, f32(kType5Factor)}));
}

uint32_t FUN_8c0355f8(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c0355f8", 0x8C0355F8, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, {false, true, Colour::Float, 32, 48, f32(kType6Factor)}));
}

uint32_t FUN_8c035790(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035790", 0x8C035790, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kIntensityPair));
}

uint32_t FUN_8c0358cc(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c0358cc", 0x8C0358CC, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kIntensityWord));
}

uint32_t FUN_8c035a20(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035a20", 0x8C035A20, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, {false, false, Colour::Packed, 16, 0}));
}

// Unlike FUN_8c035240, this layout has the intensity directly after the position, at 16.
uint32_t FUN_8c035a8e(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035a8e", 0x8C035A8E, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, {false, false, Colour::Intensity, 16, 0}));
}

uint32_t FUN_8c035b4c(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035b4c", 0x8C035B4C, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kPackedTexturePair));
}

uint32_t FUN_8c035be6(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035be6", 0x8C035BE6, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kPackedTextureWord));
}

uint32_t FUN_8c035ca0(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035ca0", 0x8C035CA0, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kIntensityPair));
}

uint32_t FUN_8c035ddc(uint32_t head, uint32_t va, uint32_t vb, uint32_t vc) {
  CARRIED_ENTRY("FUN_8c035ddc", 0x8C035DDC, head, va, vb, vc);
  return carried::result(testing, plane(head, va, vb, vc, kIntensityWord));
}

uint32_t FUN_8c035f40(uint32_t head, uint32_t s) {
  CARRIED_ENTRY("FUN_8c035f40", 0x8C035F40, head, s);
  return carried::result(testing, sprite(head, s, false));
}

uint32_t FUN_8c035fe8(uint32_t head, uint32_t s) {
  CARRIED_ENTRY("FUN_8c035fe8", 0x8C035FE8, head, s);
  return carried::result(testing, sprite(head, s, true));
}

// Leaves the plane record untouched and gives the constant 120, where the other routines give 0.
uint32_t FUN_8c0360a6() {
  CARRIED_ENTRY("FUN_8c0360a6", 0x8C0360A6);
  return carried::result(testing, 120u);
}

} // namespace game
