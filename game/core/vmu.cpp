// The memory units' small screens: one picture per player (idle, chain
// counter, save and load animations, done and failed), chosen by a state
// machine that game events drive and sent once to the unit when finished.
#include "game/core/core.h"
#include "game/core/direct.h"
#include "game/core/globals.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/peripheral/peripheral.h"
#include "sdk/shinobi/shinobi.h"

namespace game {

namespace {

using namespace core;

// Table of one 32-bit port number per player.
constexpr uint32_t kPorts = 0x8C0D0470;

// The two Set states send a picture and lead through kWritePending to their Wait state, which
// leads back to Set after a delay. kShown rests until an event arrives.
enum : uint8_t {
  kNoScreen = 0,
  kIdle = 1,
  kChain = 2,
  kSaveSet = 3,
  kSaveWait = 4,
  kLoadSet = 5,
  kLoadWait = 6,
  kDone = 7,
  kFailed = 8,
  kWritePending = 9,
  kShown = 10,
};

uint32_t image_of(uint8_t p) { return kVmuImages + kVmuImageSize * p; }
uint32_t port_of(uint8_t p) { return guest::read32(kPorts + 4u * p); }
// The direction is asked for unit 1 when the player's port is 1, and for unit 0 with any other
// port.
bool upside_down(uint8_t p) { return direct<0x8C04AEA4, &pdLcdGetDirection>(port_of(p) == 1 ? 1u : 0u) != 0; }

// The picture goes to the image; the write is pending, then `next`.
void show(uint8_t p, uint32_t picture, uint8_t next) {
  vmuImageSet(p, picture);
  guest::write8(kVmuState + p, kWritePending);
  guest::write8(kVmuNextState + p, next);
}

} // namespace

// The state bytes of the two players are adjacent, so one 16-bit write sets both to kNoScreen.
void vmuScreensInit() {
  CARRIED_ENTRY("vmuScreensInit", 0x8C06D0A8);
  guest::write16(kVmuState, 0);
  vmuImageClear(0);
  vmuImageClear(1);
}

void vmuImageClear(uint8_t player) {
  CARRIED_ENTRY("vmuImageClear", 0x8C06CE2C, player);
  // The count is halved because the fill works in 16-bit units.
  syMemSet2(gptr<void>(image_of(player)), 0, kVmuImageSize / 2);
}

// Takes bits from the lowest up and pushes each in at the bottom, so the first ends at the top:
// 0x0001 gives 0x8000, and 0x1234 gives 0x2C48.
uint16_t bitsReverse16(uint16_t word) {
  CARRIED_ENTRY("bitsReverse16", 0x8C06CE50, word);
  uint16_t out = 0;
  for (int i = 0; i < 16; ++i)
    out = static_cast<uint16_t>(out << 1 | (word >> i & 1));
  return carried::result(testing, out);
}

// Copies 32 rows of three 16-bit words into the player's image without sending it; the write
// happens in kWritePending.
void vmuImageSet(uint8_t player, uint32_t picture) {
  CARRIED_ENTRY("vmuImageSet", 0x8C06CE88, player, picture);
  const uint32_t image = image_of(player);
  const bool turned = upside_down(player);
  uint32_t end = image + kVmuImageSize;
  for (uint32_t row = 0; row < 32; ++row) {
    const uint32_t from = picture + 6 * row;
    const uint16_t a = guest::read16(from), b = guest::read16(from + 2), c = guest::read16(from + 4);
    // For a unit held upside down the picture is turned by 180 degrees: words are stored from the
    // image's end backwards, each with its bits reversed, so the first word of the top row becomes
    // the last word of the bottom row.
    if (turned) {
      guest::write16(end - 2, bitsReverse16(a));
      guest::write16(end - 4, bitsReverse16(b));
      guest::write16(end - 6, bitsReverse16(c));
      end -= 6;
    } else {
      guest::write16(image + 6 * row, a);
      guest::write16(image + 6 * row + 2, b);
      guest::write16(image + 6 * row + 4, c);
    }
  }
}

// Draws the background picture first, then puts three digit cells over half of it. The direction
// is read again because the digits have to be turned like the background.
void vmuChainShow(uint8_t player) {
  CARRIED_ENTRY("vmuChainShow", 0x8C06CF58, player);
  carried::StackFrame frame(296);
  const uint32_t digits = frame.top() - 4;
  vmuImageSet(player, kChainPicture);
  const bool turned = upside_down(player);
  const uint32_t n = guest::read16(stage::kChainCounter + 2u * player);
  // Leading zeros become 255, the mark for a blank: 7 gives 255, 255, 7, while 105 gives 1, 0, 5.
  // The split is right for counts up to 999.
  guest::write8(digits, n >= 100 ? static_cast<uint8_t>(divs32(n, 100)) : 255);
  guest::write8(digits + 1, n >= 10 ? static_cast<uint8_t>(divs32(mods32(n, 100), 10)) : 255);
  guest::write8(digits + 2, static_cast<uint8_t>(mods32(n, 10)));
  const uint32_t image = image_of(player);
  for (uint32_t m = 0; m < 3; ++m) {
    // Read as signed, 255 turns into -1 and selects the blank glyph. A glyph is 16 rows of one
    // 16-bit word, 32 bytes.
    const int8_t d = static_cast<int8_t>(guest::read8(digits + m));
    const uint32_t glyph = d < 0 ? kBlankGlyph : kDigitGlyphs + 32 * static_cast<uint32_t>(d);
    for (uint32_t r = 0; r < 16; ++r) {
      const uint16_t bits = guest::read16(glyph + 2 * r);
      // When turned, both row and column are mirrored: the first word of the leftmost digit goes
      // to 6 * 31 + 2 * 2 = 190, the last word of the 192-byte image.
      if (turned)
        guest::write16(image + 6 * (31 - r) + 2 * (2 - m), bitsReverse16(bits));
      else
        guest::write16(image + 6 * r + 2 * m, bits);
    }
  }
}

// Advances one player's screen by one step per call. A unit that is no longer ready drops to
// kNoScreen from any state, and the image is drawn afresh once an event or kIdle asks for it.
void vmuScreenUpdate(uint8_t player) {
  CARRIED_ENTRY("vmuScreenUpdate", 0x8C06D0D0, player);
  const uint32_t state = kVmuState + player;
  const uint32_t port = port_of(player);
  if (guest::read8(state) != kNoScreen && direct<0x8C04B070, &pdVmsLcdIsReady>(port) == 0)
    guest::write8(state, kNoScreen);
  const uint32_t tick = kVmuAnimTick + player;
  const uint32_t frame = kVmuAnimFrame + player;
  switch (guest::read8(state)) {
  case kNoScreen:
    if (direct<0x8C04B070, &pdVmsLcdIsReady>(port) == 1)
      guest::write8(state, kIdle);
    break;
  case kIdle:
    show(player, kIdlePicture, kShown);
    break;
  case kChain:
    vmuChainShow(player);
    guest::write8(state, kWritePending);
    guest::write8(kVmuNextState + player, kShown);
    break;
  case kSaveSet:
    show(player, kSavePictures[guest::read8(frame) & 1], kSaveWait);
    guest::write8(tick, 0);
    break;
  case kLoadSet:
    show(player, kLoadPicture, kLoadWait);
    guest::write8(tick, 0);
    break;
  // The counter starts at 0 and the fifteenth call finds 14, so with the Set step and at least one
  // write step a picture lasts 17 calls or more. The flipped frame alternates the two save
  // pictures; loading sends its single picture again.
  case kSaveWait:
  case kLoadWait: {
    const uint8_t was = guest::read8(tick);
    guest::write8(tick, static_cast<uint8_t>(was + 1));
    if (was == 14) {
      guest::write8(frame, guest::read8(frame) ^ 1);
      guest::write8(state, guest::read8(state) == kSaveWait ? kSaveSet : kLoadSet);
    }
    break;
  }
  case kDone:
    show(player, kDonePicture, kShown);
    break;
  case kFailed:
    show(player, kFailedPicture, kShown);
    break;
  // Stays here and tries again on the next call until the write returns 0.
  case kWritePending:
    if (direct<0x8C04B026, &pdVmsLcdWrite1>(port, gptr<void>(image_of(player))) == 0)
      guest::write8(state, guest::read8(kVmuNextState + player));
    break;
  default:
    break;
  }
}

void vmuScreensUpdate() {
  CARRIED_ENTRY("vmuScreensUpdate", 0x8C06D2D0);
  vmuScreenUpdate(0);
  vmuScreenUpdate(1);
}

// Events for a player without a screen are dropped, not kept for later. Codes 2 and 3 restart the
// animation frame, so saving begins with its first picture. An event may replace a pending write,
// since the new state sets its own next state.
void vmuScreenEvent(uint8_t player, uint8_t code) {
  CARRIED_ENTRY("vmuScreenEvent", 0x8C06D2E8, player, code);
  const uint32_t state = kVmuState + player;
  if (guest::read8(state) == kNoScreen || code >= 6)
    return;
  static constexpr uint8_t kStates[6] = {kIdle, kChain, kSaveSet, kLoadSet, kDone, kFailed};
  if (code == 2 || code == 3)
    guest::write8(kVmuAnimFrame + player, 0);
  guest::write8(state, kStates[code]);
}

} // namespace game
