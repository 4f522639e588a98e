// Chains of kills by colour and their bonus labels, and the energy that
// absorbed bullets fill.
#include <cstdio>

#include "game/stage/common.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game::stage {

namespace {

// Counts each player's kills by colour in groups of three, pays a growing bonus for a finished
// group, and keeps the energy that absorbed bullets add to. chainCount calls chainBonus on the
// third kill of a colour; that adds score, plays a sound and creates a label task of 60 bytes with
// the fields laid out here. The label's first draw turns its world position into a screen position
// and sets the phase to 1, which the update waits for before it moves and fades the label. The
// energy functions work apart from the chains.
constexpr uint32_t kX = 0, kY = 4, kZ = 8, kFlash = 20, kAlpha = 21, kAge = 22, kPhase = 23, kLength = 24,
                   kSprite = 28, kFigureX = 32, kWordX = 36, kTextX = 40, kText = 44, kScale = 56;

void sprite_at(uint32_t mode, uint32_t sprite, uint32_t at) { spriteDraw(mode, sprite, gptr<float>(at), 0); }

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

// The state byte holds the last colour in its high four bits and the kills of it so far in the low
// four. Three kills of colour 1 take it through 0x11, 0x12 and 0x13, and the third raises the
// chain. Colours other than 1 and 2 change nothing.
void chainCount(int32_t player, int32_t colour, uint32_t position) {
  CARRIED_ENTRY("chainCount", 0x8C0701C0, player, colour, position);
  if (colour != 1 && colour != 2)
    return;
  const uint32_t p = u32(player) & 0xFF;
  const uint8_t s = guest::read8(kChainState + p);
  const uint32_t n = s & 0xF;
  // A full group counts as no previous colour, so either colour may follow: after 0x13 a kill of
  // colour 2 gives 0x21 and the chain goes on, while after 0x12 it breaks the chain.
  const uint32_t prev = n == 3 ? 0 : s >> 4;
  uint32_t k = 1;
  if (prev == u32(colour)) {
    k = n + 1;
    if (k == 3) {
      const uint16_t chain = static_cast<uint16_t>(guest::read16(kChainCounter + 2 * p) + 1);
      // Stored before chainBonus runs, which reads the counter back to size the bonus.
      guest::write16(kChainCounter + 2 * p, chain);
      if (chain > guest::read16(kMaxChain + 2 * p))
        guest::write16(kMaxChain + 2 * p, chain);
      chainBonus(player, position);
      vmuScreenEvent(static_cast<uint8_t>(p), 1);
    }
  } else if (prev != 0) {
    guest::write16(kChainCounter + 2 * p, 0);
    vmuScreenEvent(static_cast<uint8_t>(p), 0);
  }
  guest::write8(kChainState + p, static_cast<uint8_t>(u32(colour) << 4 | k));
}

// Drops the unfinished group along with the chain, but leaves kMaxChain, so the best chain is
// kept.
void chainReset(uint8_t p) {
  CARRIED_ENTRY("chainReset", 0x8C07028C, p);
  guest::write8(kChainState + p, 0);
  guest::write16(kChainCounter + 2 * p, 0);
  vmuScreenEvent(p, 0);
}

void chainBonus(int32_t player, uint32_t position) {
  CARRIED_ENTRY("chainBonus", 0x8C070018, player, position);
  const uint32_t p = u32(player) & 0xFF;
  uint32_t c = guest::read16(kChainCounter + 2 * (p & 1));
  const bool nine = c > 8;
  if (nine)
    c = 9;
  // Doubles with each link: 100 for chain 1, 200 for 2, 12800 for 8, and 25600 from 9 on, where c
  // is held.
  const uint32_t bonus = c == 0 ? 0 : 50u << c;
  const uint32_t L = taskCreate(0x8C06FF30, 0x8C06FB28, 60, 5);
  if (L == 0) {
    // Without its label the chain still pays and sounds.
    std::fprintf(stderr, "stage: no task memory for a chain label; the bonus is paid without it\n");
  } else {
    // The level byte is in the task's header, which lies before the data that taskCreate returns.
    guest::write8(L - core::kTaskHeader + core::kTaskLevel, 129);
    for (uint32_t i = 0; i < 3; ++i)
      guest::write32(L + 4 * i, guest::read32(position + 4 * i));
    guest::write32(L + 12, guest::read32(0x8C070188));
    guest::write32(L + 16, guest::read32(0x8C070188));
    guest::write8(L + kFlash, 255);
    guest::write8(L + kAlpha, 255);
    guest::write8(L + kAge, 0);
    guest::write8(L + kPhase, 0);
    guest::write_float(L + kScale, 1.0f);
    guest::write32(L + kSprite, nine ? 0x1130F : 0x11300 + c);
    guest::write32(L + kFigureX, guest::read32(nine ? 0x8C070190 : 0x8C070198));
    guest::write32(L + kWordX, guest::read32(nine ? 0x8C070194 : 0x8C07019C));
  }
  scoreAdd(player, static_cast<int32_t>(bonus));
  if (L != 0) {
    // The text has the 12 bytes from kText up to kScale, terminator included; a longer one would
    // overwrite the scale.
    format_words(gptr<char>(L + kText), 0x8C0D1048, &bonus, 1);
    const uint32_t length = strlen(gptr<char>(L + kText));
    guest::write8(L + kLength, static_cast<uint8_t>(length));
    guest::write_float(L + kTextX, static_cast<float>(static_cast<int32_t>(length * 11)) * lit(0x8C0701B0));
  }
  // From chain 9 on the sound varies with the random number; below that it is fixed, 28 for chain
  // 1 up to 35 for chain 8.
  callee::soundPlay(0, nine ? 37 + randomNext() % 3 : 27 + c);
}

void chainBonusLabelDraw(uint32_t label) {
  CARRIED_ENTRY("chainBonusLabelDraw", 0x8C06FB28, label);
  carried::StackFrame frame(336);
  const uint32_t at = frame.top() - 32;
  const uint32_t point = frame.top() - 48;
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  const uint32_t sprite = guest::read32(label + kSprite);
  const bool nine = sprite == 0x1130F;
  // Runs once and draws nothing: it replaces the world position in the label with the projected
  // one, so the label no longer follows the camera afterwards.
  if (guest::read8(label + kPhase) == 0) {
    njPushMatrixEx();
    const uint32_t camera = guest::read32(player::kCurrentCamera);
    const float depth =
        camera == 0 ? 0.0f : static_cast<float>(static_cast<int32_t>(guest::read32(camera + 8)));
    njTranslate(gptr<float>(0), guest::read_float(label + kX), guest::read_float(label + kY),
                guest::read_float(label + kZ) - depth);
    njGetTranslation(gptr<float>(0), gptr<float>(point));
    njCalcScreen(gptr<float>(point), gptr<float>(label + kX), gptr<float>(label + kY));
    njPopMatrixEx();
    float mx, my;
    if (!vertical) {
      mx = lit(0x8C06FBD4);
      my = lit(nine ? 0x8C06FBD8 : 0x8C06FBE4);
    } else {
      my = lit(0x8C06FC04);
      mx = lit(nine ? 0x8C06FC08 : 0x8C06FC1C);
    }
    float x = guest::read_float(label + kX), y = guest::read_float(label + kY);
    const float W = lit(0x8C06FC3C), H = lit(0x8C06FC68);
    // Holds the label at least a margin away from each screen edge; the margins differ for the
    // chain 9 sprite and for the screen's orientation.
    if (x < mx)
      x = mx;
    else if (x > W - mx)
      x = W - mx;
    if (y < my)
      y = my;
    else if (y > H - my)
      y = H - my;
    guest::write_float(label + kX, x);
    guest::write_float(label + kY, y);
    guest::write32(label + kZ, guest::read32(0x8C06FC6C));
    guest::write8(label + kPhase, 1);
    return;
  }
  const uint8_t alpha = guest::read8(label + kAlpha);
  guest::write8(draw::kSpriteColorA + 3, alpha);
  float x = guest::read_float(label + kX), y = guest::read_float(label + kY);
  if (!vertical) {
    const float A = lit(0x8C06FCB0), B = lit(0x8C06FCB4);
    // A quarter turn about the point (B, A). Both results are taken from the old x and y before
    // either is overwritten.
    const float tx = y - A + B, ty = A + B - x;
    x = tx;
    y = ty;
  }
  x = x + guest::read_float(label + kFigureX);
  y = y - lit(0x8C06FD98);
  place(at, x, y, 0x8C06FD9C);
  if (nine) {
    guest::write32(at + 12, guest::read32(label + kScale));
    guest::write32(at + 16, guest::read32(label + kScale));
    sprite_at(0x2082000E, 0x1130F, at);
    // Blinks by a second pass at ages 0, 1, 4, 5, 8, 9 and so on, until the fade lowers alpha.
    if ((guest::read8(label + kAge) & 2) == 0 && alpha == 255)
      sprite_at(0x2182000E, 0x1130F, at);
  } else {
    const uint32_t word = frame.top() - 64;
    // x already includes the figure's offset, so that is taken out before the word's own is added.
    place(word, x + (guest::read_float(label + kWordX) - guest::read_float(label + kFigureX)), y, 0x8C06FD9C);
    sprite_at(0x2082000C, sprite, at);
    sprite_at(0x2082000C, 0x1130A, word);
    const uint8_t flash = guest::read8(label + kFlash);
    if (flash != 0) {
      guest::write8(draw::kSpriteColorA + 3, flash);
      guest::write32(at + 8, guest::read32(0x8C06FE84));
      guest::write32(word + 8, guest::read32(0x8C06FE84));
      sprite_at(0x2182000C, sprite, at);
      sprite_at(0x2182000C, 0x1130A, word);
      // The flash pass changed the shared colour's alpha; the digits below need the label's own
      // again.
      guest::write8(draw::kSpriteColorA + 3, alpha);
    }
  }
  float tx = vertical ? guest::read_float(label + kX)
                      : guest::read_float(label + kY) - lit(0x8C06FE90) + lit(0x8C06FE94);
  tx = tx + guest::read_float(label + kTextX);
  const float ty = y + lit(0x8C06FEDC);
  const uint32_t length = guest::read8(label + kLength);
  for (uint32_t i = 0; i < length; ++i) {
    place(at, tx, ty, 0x8C06FD9C);
    const int8_t ch = static_cast<int8_t>(guest::read8(label + kText + i));
    // Maps a character code to its sprite: '0' is 0x30 and gives 0x11300, '5' gives 0x11305, the
    // same number as the chain 5 figure.
    sprite_at(0x2000000C, u32(0x112D0 + ch), at);
    tx = tx + lit(0x8C06FF2C);
  }
}

void chainBonusLabelUpdate(uint32_t label) {
  CARRIED_ENTRY("chainBonusLabelUpdate", 0x8C06FF30, label);
  if (guest::read8(label + kPhase) != 1)
    return;
  const uint8_t flash = guest::read8(label + kFlash);
  // Falls from 255 by 16 an update, reaching 15 after 15 updates and 0 on the 16th; the test keeps
  // the byte from wrapping.
  guest::write8(label + kFlash, flash <= 16 ? 0 : static_cast<uint8_t>(flash - 16));
  // The draw's quarter turn makes a larger x a smaller drawn y, so both branches shift the drawn
  // label the same way.
  if (guest::read8(core::kVerticalScreen) != 0)
    guest::write_float(label + kY, guest::read_float(label + kY) - lit(0x8C070004));
  else
    guest::write_float(label + kX, guest::read_float(label + kX) + lit(0x8C070004));
  if (guest::read32(label + kSprite) == 0x1130F && guest::read_float(label + kScale) > lit(0x8C070008)) {
    guest::write_float(label + kScale, guest::read_float(label + kScale) - lit(0x8C07000C));
    guest::write_float(label + kFigureX, guest::read_float(label + kFigureX) + lit(0x8C070010));
  }
  const uint8_t age = guest::read8(label + kAge);
  // The first 33 updates leave alpha at 255. The next seven take it down to 31, and the 41st ends
  // the task, returning before anything more is written to its data.
  if (age >= 33) {
    const uint8_t alpha = guest::read8(label + kAlpha);
    if (alpha <= 32) {
      taskEnd(label);
      return;
    }
    guest::write8(label + kAlpha, static_cast<uint8_t>(alpha - 32));
  }
  guest::write8(label + kAge, static_cast<uint8_t>(age + 1));
}

// Score and sound come first, so they are given even in the final battle or at full energy, where
// the energy stays as it is.
void playerAbsorb(int32_t player, uint32_t units) {
  CARRIED_ENTRY("playerAbsorb", 0x8C0702AC, player, units);
  const uint32_t u = units & 0xFF;
  const uint32_t p = u32(player) & 1;
  scoreAdd(player, static_cast<int32_t>(u * 100));
  const uint32_t P = guest::read32(player::kPlayers + 4 * p);
  callee::soundEffect(P == 0 ? 0 : P + 96, 5);
  if (guest::read8(kFinalBattle) != 0)
    return;
  const bool special = guest::read8(kSpecialMode) != 0;
  const uint32_t limit = special ? 999 : 120;
  const uint32_t energy = guest::read16(player::kEnergy + 2 * p);
  // Leaving here at the limit also means that sound 43 plays on reaching 120, not again for
  // bullets absorbed while full.
  if (energy == limit)
    return;
  const uint32_t r = energy % 10;
  uint32_t e;
  if (special) {
    e = energy + 3 * u;
    if (e >= 999)
      e = 999;
  } else {
    e = energy + u;
    if (e >= 120) {
      e = 120;
      callee::soundPlay(0, 43);
    }
  }
  guest::write16(player::kEnergy + 2 * p, static_cast<uint16_t>(e));
  // Outside the special mode this holds when the gain reaches or passes a multiple of ten: 37 plus
  // 3 has r = 7 and glows, 32 plus 3 does not.
  if (u + r >= 10)
    absorbGlowCreate(static_cast<uint8_t>(p));
}

// Spending more than there is leaves 0 instead of wrapping: 30 less 50 gives 0. The caller is not
// told of the shortfall.
void playerSpendEnergy(int32_t player, uint8_t amount) {
  CARRIED_ENTRY("playerSpendEnergy", 0x8C0703BC, player, amount);
  const uint32_t at = player::kEnergy + 2 * (u32(player) & 1);
  const uint16_t e = guest::read16(at);
  guest::write16(at, e < amount ? 0 : static_cast<uint16_t>(e - amount));
}

} // namespace game
