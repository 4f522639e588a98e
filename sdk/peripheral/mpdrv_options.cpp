// The bus driver's accessors: record addresses, the completion test, the
// changed flag, and one setter and getter per option word.
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

unsigned int mpdrv_get_device(int unit) {
  CARRIED_ENTRY("mpdrv_get_device", 0x8C048A62, unit);
  return carried::result(testing, device(static_cast<uint32_t>(unit)));
}

unsigned int mpdrv_get_deviceinfo(int unit) {
  CARRIED_ENTRY("mpdrv_get_deviceinfo", 0x8C048A94, unit);
  return carried::result(testing, info(static_cast<uint32_t>(unit)));
}

unsigned int mpdrv_get_portstatus(int port) {
  CARRIED_ENTRY("mpdrv_get_portstatus", 0x8C048AB6, port);
  return carried::result(testing, port_status(static_cast<uint32_t>(port)));
}

// An id reads 1 only while it is the last one answered for the unit. mpdrv_make_devicedata
// overwrites the word with each later id, after which the earlier one reads 0 again.
int mpdrv_stat(int unit, int id) {
  CARRIED_ENTRY("mpdrv_stat", 0x8C048ADA, unit, id);
  const uint32_t answered = guest::read32(device(static_cast<uint32_t>(unit)) + dev::id_answered);
  return carried::result(testing, answered == static_cast<uint32_t>(id) ? 1 : 0);
}

// Answers the raw byte, which stays set from frame to frame until mpdrv_recognize has been called
// and the next recognition pass has run.
unsigned int mpdrv_ischanged(int unit) {
  CARRIED_ENTRY("mpdrv_ischanged", 0x8C048B0E, unit);
  return carried::result(testing,
                         static_cast<unsigned int>(guest::read8(device(static_cast<uint32_t>(unit)) + dev::changed)));
}

// Only leaves a request. mpdrv_make_devicedata clears the changed byte on its next pass, before it
// merges that pass's own findings, so a change found in the same pass still shows.
void mpdrv_recognize(int unit) {
  CARRIED_ENTRY("mpdrv_recognize", 0x8C048B30, unit);
  guest::write8(device(static_cast<uint32_t>(unit)) + dev::acknowledge, 1);
}

unsigned int mpdrv_get_lastsendaddr() {
  CARRIED_ENTRY("mpdrv_get_lastsendaddr", 0x8C048CC8);
  return carried::result(testing, work32(wa::last_send));
}

void mpdrv_get_version(unsigned int first, unsigned int second) {
  CARRIED_ENTRY("mpdrv_get_version", 0x8C048C0C, first, second);
  // Either address may be zero to skip that word.
  if (first != 0)
    guest::write32(first, guest::read32(kVersionWords));
  if (second != 0)
    guest::write32(second, guest::read32(kVersionWords + 4));
}

namespace {

// How each option's setter stores its value and its getter reads it back.
struct Option {
  uint32_t offset;
  uint32_t (*stored)(uint32_t value);
  uint32_t (*read)(uint32_t word);
  // Differs from offset where the word set and the word in force are two.
  uint32_t read_offset;
};
uint32_t as_is(uint32_t v) { return v; }
// The value lives in the upper half: 0x1234 is stored as 0x12340000 and read back as 0x1234. The
// whole control word is replaced, so its low half becomes zero, and value bits above 15 are lost.
constexpr Option option_timeout{wa::control, [](uint32_t v) { return v << 16; }, [](uint32_t w) { return w >> 16; },
                                wa::control};
// Keeps bit 0 alone, so 3 is stored as 1; recognition tests this word against exactly 1.
constexpr Option option_swapmode{wa::swap_mode, [](uint32_t v) { return v & 1; }, as_is, wa::swap_mode};
constexpr Option option_nopcount{wa::nop_count, as_is, as_is, wa::nop_count};
constexpr Option option_speed{wa::speed, as_is, as_is, wa::speed};
constexpr Option option_debugmode{wa::debug_mode, as_is, as_is, wa::debug_mode};
// FUN_8c04a0f0 gives a sub-unit up once its attempts exceed this number.
constexpr Option option_dreqcount{wa::retry_limit, as_is, as_is, wa::retry_limit};
constexpr Option option_optimize{wa::optimize, as_is, as_is, wa::optimize};
constexpr Option option_rootplay{wa::root_play, as_is, as_is, wa::root_play};
// The getter answers the gun mode in force, which the next send copies.
constexpr Option option_gunmode{wa::gun_requested, as_is, as_is, wa::gun_in_force};
constexpr Option option_autoflash{wa::auto_flash, as_is, as_is, wa::auto_flash};

void set_option(const Option& o, uint32_t value) {
  set_work32(o.offset, o.stored(value));
  // Optimize is kept in two words; setting one alone would leave them apart.
  if (o.offset == wa::optimize)
    set_work32(wa::optimize_copy, value);
}

} // namespace

// set and get are the entry addresses from the MPDRV_OPTIONS list. The name picks the option_
// constant, so a list entry without one does not compile.
#define MPDRV_DEFINE_OPTION(name, set, get)                                                                            \
  void mpdrv_##name(unsigned int value) {                                                                              \
    CARRIED_ENTRY("mpdrv_" #name, set, value);                                                                         \
    set_option(option_##name, value);                                                                                  \
  }                                                                                                                    \
  unsigned int mpdrv_get_##name() {                                                                                    \
    CARRIED_ENTRY("mpdrv_get_" #name, get);                                                                            \
    return carried::result(testing, option_##name.read(work32(option_##name.read_offset)));                            \
  }
MPDRV_OPTIONS(MPDRV_DEFINE_OPTION)
#undef MPDRV_DEFINE_OPTION

} // namespace game
