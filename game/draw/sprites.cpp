// Sprites from the banks' sprite groups, flat through a corner variant or as
// a 3-D quad, and the texture scroll of chunk-model strips.
#include <cstdio>
#include <set>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

using namespace draw;

namespace {

// White, or the colour that bits 28-29 choose.
uint32_t colour_of(uint32_t mode) {
  if ((mode & 0x20000000u) != 0)
    return guest::read32(kSpriteColorA);
  if ((mode & 0x10000000u) != 0)
    return guest::read32(kSpriteColorB);
  return 0xFFFFFFFFu;
}

void set_colours(uint32_t record, uint32_t colour) {
  for (uint32_t k = 4; k-- > 0;)
    guest::write32(record + 24 * k + 20, colour);
}

// The placement of a flat sprite at a projected point: its screen position,
// and the scale when one is given (then with bit 1 in the mode).
uint32_t at_point(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle, uint32_t place, uint32_t point) {
  njCalcScreen(gptr<float>(point), gptr<float>(place), gptr<float>(place + 4));
  if (scale.addr != 0) {
    guest::write32(place + 12, guest::read32(scale.addr));
    guest::write32(place + 16, guest::read32(scale.addr + 4));
    mode |= 2;
  }
  return spriteDraw(mode | 4, sprite, gptr<float>(place), angle);
}

// A sprite whose group lies past the groups its bank loaded, or whose record
// lies past its group's file, reads whatever follows: said once per bank and
// sprite. So is one whose group's file was not read by the file loader, whose
// size is not known, and so goes unchecked.
void check_within(uint32_t bank, uint32_t sprite, uint32_t entry) {
  const uint32_t group = sprite >> 8 & 0xFF, record = sprite & 0xFF;
  const uint32_t groups = guest::read32(bank + core::kBankFileTex) == 0 ? 0 : guest::read32(bank + core::kBankFileCount);
  constexpr uint32_t kPast = ~0u, kUnknown = ~1u;
  uint32_t held = kPast;
  if (group < groups) {
    const uint32_t file = guest::read32(entry + 4), size = file == 0 ? 0 : loaded_file_size(file);
    const uint32_t first = size == 0 ? 0 : guest::read32(file + 4) - file;
    if (size != 0 && (first > size || record < (size - first) / 96))
      return;
    held = size == 0 ? kUnknown : (size - first) / 96;
  }
  static std::set<uint32_t> said;
  if (!said.insert(sprite).second)
    return;
  char name[33] = {};
  for (uint32_t i = 0; i < 32 && (name[i] = static_cast<char>(guest::read8(bank + core::kBankName + i))) != 0; ++i) {
  }
  if (held == kPast)
    std::fprintf(stderr, "game: sprite 0x%05x: group %u of bank %u (%s), which loaded %u groups\n", sprite, group,
                 sprite >> 16, name, groups);
  else if (held == kUnknown)
    std::fprintf(stderr, "game: sprite 0x%05x: group %u of bank %u (%s), whose file's size is unknown\n", sprite,
                 group, sprite >> 16, name);
  else
    std::fprintf(stderr, "game: sprite 0x%05x: record %u of group %u of bank %u (%s), whose file holds %u\n", sprite,
                 record, group, sprite >> 16, name, held);
}

} // namespace

gptr<float> spriteTexture(uint32_t mode, uint32_t sprite) {
  CARRIED_ENTRY("spriteTexture", 0x8C068ECC, mode, sprite);
  const uint32_t bank = kBanks + kBankSize * (sprite >> 16);
  njSetTexture(gptr<uint32_t>(bank + 52));
  const uint32_t entry = guest::read32(bank + 48) + 8 * (sprite >> 8 & 0xFF);
  check_within(bank, sprite, entry);
  const uint32_t frame = (mode & 0x800000u) != 0 ? mode >> 16 & 0x3F : 0;
  njSetTextureNum(guest::read32(entry) + frame);
  const uint32_t records = guest::read32(guest::read32(entry + 4) + 4);
  return carried::result(testing, gptr<float>(records + 96 * (sprite & 0xFF)));
}

uint32_t spriteDraw(uint32_t mode, uint32_t sprite, gptr<float> place, int32_t angle) {
  CARRIED_ENTRY("spriteDraw", 0x8C06A488, mode, sprite, place, angle);
  carried::StackFrame frame(368);
  guest::write32(frame.top() - 12, 0);
  const uint32_t buffer = frame.top() - 112;
  const gptr<float> record = spriteTexture(mode, sprite);
  const uint32_t colour = colour_of(mode);
  const uint32_t slot = (mode & 0xE) + (guest::read8(core::kVerticalScreen) != 0 ? 1 : 0);
  const uint32_t f = guest::read32(kSpriteCornerFuncs + 4 * slot);
  const uint32_t refused =
      carried::call(f, {place.addr, static_cast<uint32_t>(-angle), record.addr, buffer, colour});
  if (refused != 0)
    return carried::result(testing, 1u);
  spriteMode(mode);
  njDrawTexture2DExStart(1);
  njDrawTexture2DExSetData(gptr<float>(buffer), 4);
  njDrawTexture2DExEnd();
  return carried::result(testing, 0u);
}

uint32_t spriteAtMatrix(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle) {
  CARRIED_ENTRY("spriteAtMatrix", 0x8C069060, mode, sprite, scale, angle);
  carried::StackFrame frame(312);
  const uint32_t place = frame.top() - 52, point = frame.top() - 32;
  matrixTranslation(gptr<float>(point));
  const float z = rdf(point + 8);
  wrf(place + 8, -1.0f / z);
  return carried::result(testing, at_point(mode, sprite, scale, angle, place, point));
}

uint32_t spriteAtMatrixOffset(float offset, uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle) {
  CARRIED_ENTRY("spriteAtMatrixOffset", 0x8C0690DC, offset, mode, sprite, scale, angle);
  carried::StackFrame frame(312);
  const uint32_t place = frame.top() - 56, point = frame.top() - 36;
  matrixTranslation(gptr<float>(point));
  wrf(place + 8, -1.0f / (rdf(point + 8) + offset));
  return carried::result(testing, at_point(mode, sprite, scale, angle, place, point));
}

uint32_t spriteAtMatrixDepth(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle, float depth) {
  CARRIED_ENTRY("spriteAtMatrixDepth", 0x8C069160, mode, sprite, scale, angle, depth);
  carried::StackFrame frame(312);
  const uint32_t place = frame.top() - 56, point = frame.top() - 36;
  matrixTranslation(gptr<float>(point));
  wrf(place + 8, depth);
  return carried::result(testing, at_point(mode, sprite, scale, angle, place, point));
}

void spriteDraw3D(uint32_t mode, uint32_t sprite, gptr<float> scale, int32_t angle) {
  CARRIED_ENTRY("spriteDraw3D", 0x8C068F6C, mode, sprite, scale, angle);
  const gptr<float> record = spriteTexture(mode, sprite);
  const gptr<float> current;
  njPushMatrixEx();
  if ((mode & 0x100) != 0) {
    njUnitRotPortion(current);
    // The reset drops the camera's quarter turn for a monitor on its side
    // (a turn of -0x4000 about the view axis, as the lights and the charge
    // particles take it too): put the same turn back, or a sprite facing the
    // screen would stand half a turn from the world around it.
    if (guest::read8(core::kVerticalScreen) == 0)
      angle -= 0x4000;
  }
  if (angle != 0)
    njRotateZ(current, angle);
  if (scale.addr != 0)
    njScale(current, rdf(scale.addr), rdf(scale.addr + 4), 1.0f);
  spriteMode(mode);
  const bool coloured = (mode & 0x30000000u) != 0;
  if (coloured)
    set_colours(record.addr, colour_of(mode));
  njDrawTexture3DEx(record, 4, 1);
  njPopMatrixEx();
  if (coloured)
    set_colours(record.addr, 0xFFFFFFFFu);
}

gptr<uint32_t> uvStripsFind(gptr<uint32_t> object) {
  CARRIED_ENTRY("uvStripsFind", 0x8C068730, object);
  uint32_t p = guest::read32(guest::read32(object.addr + 4) + 4);
  // A list without an end stops the walk after this many chunks.
  for (uint32_t chunks = 0; chunks < 65536; ++chunks) {
    const uint16_t header = guest::read16(p);
    if (header == 0x00FF)
      break;
    const uint8_t type = header & 0xFF;
    if (type < 16) {
      p += 4;
    } else if (type == 65) {
      const uint32_t record = syMalloc(8);
      if (record == 0)
        break;
      guest::write32(record, guest::read16(p + 4) & 0x3FFF);
      guest::write32(record + 4, p + 6);
      return carried::result(testing, gptr<uint32_t>(record));
    } else {
      p += 4 + 2 * uint32_t{guest::read16(p + 2)};
    }
  }
  return carried::result(testing, gptr<uint32_t>());
}

void uvStripsScroll(gptr<uint32_t> strips, int16_t du, int16_t dv) {
  CARRIED_ENTRY("uvStripsScroll", 0x8C068794, strips, du, dv);
  if (strips.addr == 0)
    return;
  const uint32_t count = guest::read32(strips.addr);
  uint32_t s = guest::read32(strips.addr + 4);
  for (uint16_t i = 0; i < count; ++i) {
    const int16_t length = static_cast<int16_t>(guest::read16(s));
    const int16_t n = static_cast<int16_t>(length < 0 ? -length : length);
    uint32_t v = s + 2;
    for (int32_t k = 0; k < n; ++k, v += 6) {
      guest::write16(v + 2, static_cast<uint16_t>(guest::read16(v + 2) + du));
      guest::write16(v + 4, static_cast<uint16_t>(guest::read16(v + 4) + dv));
    }
    s = v;
  }
}

} // namespace game
