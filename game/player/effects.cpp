// The sprite effects that follow a ship: the release flare, the turn effect
// and the absorb glow.
#include "game/player/callees.h"
#include "game/player/common.h"

namespace game {

using namespace player;

namespace {

// The effects store this word when they are created, so a later polarity switch does not recolour
// one already running.
uint32_t mode_for(uint32_t P, uint32_t base) {
  return base | (guest::read8(P + kPolarity) == 0 ? 0x00870000u : 0x00840000u);
}

// The scale pair of an effect's sprite, in guest stack scratch.
class Pair {
public:
  Pair() : frame_(0x10), at_(frame_.top() - 0x10) {}
  // Each call overwrites the same two floats, so the address serves one draw at a time: draw with
  // it before calling set again.
  uint32_t set(float s) {
    guest::write_float(at_, s);
    guest::write_float(at_ + 4, s);
    return at_;
  }

private:
  // Must stay declared before at_, because members are initialised in declaration order and at_ is
  // computed from frame_.
  carried::StackFrame frame_;
  uint32_t at_;
};

} // namespace

// Makes one flare for one side of the ship, or none if the player has no record or no task is
// free. The first update fills in x, y and scale.
void releaseFlareCreate(unsigned char p, unsigned char side) {
  CARRIED_ENTRY("releaseFlareCreate", 0x8C0784AC, p, side);
  const uint32_t P = record(p);
  if (P == 0)
    return;
  const uint32_t F = taskCreate(entry::kFlareUpdate, entry::kFlareDraw, kFlareSize, 4);
  if (F == 0)
    return;
  guest::write8(F + kFlarePlayer, p);
  guest::write8(F + kFlareSide, side);
  guest::write8(F + kFlareState, 0);
  guest::write8(F + kFlareAlpha, 255);
  guest::write16(F + kFlareFrame, 0);
  guest::write32(F + kFlareSpin, 0);
  // Depth is taken once, here; the updates move only x and y with the ship.
  guest::write_float(F + kFlarePosition + 8, z_of(P + kPosition));
  guest::write32(F + kFlareMode, mode_for(P, 0x21000002));
}

// Runs through three states: 0 sets the starting scale, 1 shrinks it to a lower limit, 2 fades the
// sprite and ends the task.
void releaseFlareUpdate(gptr<unsigned char> flare) {
  CARRIED_ENTRY("releaseFlareUpdate", 0x8C0783B8, flare);
  const uint32_t F = flare.addr;
  switch (guest::read8(F + kFlareState)) {
  case 0:
    guest::write_float(F + kFlareScale, lit(0x8C078488));
    guest::write8(F + kFlareState, 1);
    break;
  case 1: {
    float scale = guest::read_float(F + kFlareScale) - lit(0x8C07848C);
    if (scale <= lit(0x8C078490)) {
      scale = lit(0x8C078490);
      guest::write8(F + kFlareState, 2);
    }
    guest::write_float(F + kFlareScale, scale);
    break;
  }
  case 2: {
    // From 255 the alpha falls seven times, to 31; the eighth update in this state ends the task.
    // Testing before subtracting keeps the byte from wrapping.
    const uint8_t alpha = guest::read8(F + kFlareAlpha);
    if (alpha < 32) {
      taskEnd(F);
      return;
    }
    guest::write8(F + kFlareAlpha, alpha - 32);
    break;
  }
  default:
    break;
  }
  // If the record is gone the flare stays where it last was and still plays to its end.
  if (const uint32_t P = record(guest::read8(F + kFlarePlayer)); P != 0) {
    const uint32_t pos = P + kPosition;
    guest::write_float(F + kFlarePosition,
                       x_of(pos) + lit(guest::read8(F + kFlareSide) != 0 ? 0x8C07849C : 0x8C0784A0));
    guest::write_float(F + kFlarePosition + 4, y_of(pos) - lit(0x8C0784A4));
  }
  const uint16_t frame = guest::read16(F + kFlareFrame);
  // Odd frames pick a new random angle, so each angle is held for two updates.
  if ((frame & 1) != 0)
    guest::write32(F + kFlareSpin, callee::randomNext());
  guest::write16(F + kFlareFrame, static_cast<uint16_t>(frame + 1));
}

void releaseFlareDraw(int flare) {
  CARRIED_ENTRY("releaseFlareDraw", 0x8C0782F4, flare);
  const auto F = static_cast<uint32_t>(flare);
  Pair pair;
  const uint32_t pos = F + kFlarePosition;
  // Needs a name although nothing uses it: the destructor pops the matrix at the end of the scope,
  // and an unnamed temporary would pop it before the sprites are drawn.
  const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
  guest::write8(draw::kSpriteAlpha, guest::read8(F + kFlareAlpha));
  const uint32_t mode = guest::read32(F + kFlareMode);
  const float scale = guest::read_float(F + kFlareScale);
  const float depth = lit(0x8C0783A8);
  callee::spriteAtMatrixDepth(mode, 0x10900, pair.set(2.0f * scale), 0, depth);
  callee::spriteAtMatrixDepth(mode, 0x10800, pair.set(scale * lit(0x8C0783B0)),
                              static_cast<int32_t>(guest::read32(F + kFlareSpin)), depth);
}

void playerTurnEffect(unsigned char p) {
  CARRIED_ENTRY("playerTurnEffect", 0x8C078710, p);
  const uint32_t P = record(p);
  if (P == 0)
    return;
  const uint32_t T = taskCreate(entry::kTurnEffectUpdate, entry::kTurnEffectDraw, kTurnEffectSize, 2);
  if (T == 0)
    return;
  guest::write8(T + kTurnEffectPlayer, p);
  guest::write8(T + kTurnEffectState, 0);
  guest::write8(T + kTurnEffectArmed, 0);
  guest::write8(T + kTurnEffectAlpha, 0);
  guest::write32(T + kTurnEffectPhase, 0);
  guest::write32(T + kTurnEffectMode, mode_for(P, 0x21000000));
}

// Opens while the ship's field is out and closes when shrinking begins. State 0 grows and
// brightens the sprite, state 1 fades it out.
void turnEffectUpdate(gptr<unsigned char> effect) {
  CARRIED_ENTRY("turnEffectUpdate", 0x8C078604, effect);
  const uint32_t T = effect.addr;
  const uint32_t P = record(guest::read8(T + kTurnEffectPlayer));
  // A missing record counts as hidden and ends the effect, so P is known to be non-zero further
  // down.
  const uint8_t f = P != 0 ? control(P) : kHidden;
  if ((f & kHidden) != 0) {
    taskEnd(T);
    return;
  }
  const uint32_t phase = guest::read32(T + kTurnEffectPhase);
  const uint8_t alpha = guest::read8(T + kTurnEffectAlpha);
  if (guest::read8(T + kTurnEffectState) == 0) {
    // Arming needs one update without kShrinking. An effect created while the bit is still set
    // from before therefore does not close at once.
    if (guest::read8(T + kTurnEffectArmed) == 0 && (f & kShrinking) == 0)
      guest::write8(T + kTurnEffectArmed, 1);
    else if (guest::read8(T + kTurnEffectArmed) == 1 && (f & kShrinking) != 0)
      guest::write8(T + kTurnEffectState, 1);
    // Opening takes 20 updates to reach phase 0x2800; the alpha reaches 100 in the first ten.
    if (static_cast<int32_t>(phase) < 0x2800)
      guest::write32(T + kTurnEffectPhase, phase + 0x200);
    if (alpha < 100)
      guest::write8(T + kTurnEffectAlpha, alpha + 10);
  } else {
    // Whichever limit comes first ends it. From phase 0x2800 and alpha 100, the eighth update
    // reaches 0x4000 while the alpha is still 4.
    if (alpha <= 12) {
      taskEnd(T);
      return;
    }
    guest::write8(T + kTurnEffectAlpha, alpha - 12);
    guest::write32(T + kTurnEffectPhase, phase + 0x300);
    if (static_cast<int32_t>(phase + 0x300) >= 0x4000) {
      taskEnd(T);
      return;
    }
  }
  const uint32_t pos = P + kPosition;
  put3(T + kTurnEffectPosition, x_of(pos), y_of(pos) - lit(0x8C07870C), z_of(pos));
}

void turnEffectDraw(gptr<unsigned char> effect) {
  CARRIED_ENTRY("turnEffectDraw", 0x8C078534, effect);
  const uint32_t T = effect.addr;
  Pair pair;
  const uint32_t pos = T + kTurnEffectPosition;
  const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
  // Phase 0 to 0x4000 is a quarter of the sine, so the size rises from nothing towards the
  // literal, quickly at first and then slower.
  const float s = njSin(static_cast<int32_t>(guest::read32(T + kTurnEffectPhase))) * lit(0x8C0785E8);
  guest::write8(draw::kSpriteAlpha, guest::read8(T + kTurnEffectAlpha));
  const uint32_t mode = guest::read32(T + kTurnEffectMode);
  const uint32_t P = record(guest::read8(T + kTurnEffectPlayer));
  const bool odd = P != 0 && (guest::read16(P + kInvulnerableTimer) & 1) != 0;
  if (!odd)
    callee::spriteAtMatrix(mode, 0x10901, pair.set(s), 0);
  else
    callee::spriteAtMatrixOffset(lit(0x8C0785F4), mode, 0x10901, pair.set(s), 0);
}

// Starts a glow at the ship, a little off its position in y and z. Later updates keep it there
// with their own pair of literals.
void absorbGlowCreate(unsigned char p) {
  CARRIED_ENTRY("absorbGlowCreate", 0x8C0788C8, p);
  const uint32_t P = record(p);
  if (P == 0)
    return;
  const uint32_t G = taskCreate(entry::kGlowUpdate, entry::kGlowDraw, kGlowSize, 2);
  if (G == 0)
    return;
  guest::write8(G + kGlowPlayer, p);
  guest::write32(G + kGlowPhase, 0);
  guest::write32(G + kGlowMode, mode_for(P, 0x21000000));
  const uint32_t pos = P + kPosition;
  put3(G + kGlowPosition, x_of(pos), y_of(pos) - lit(0x8C078970), z_of(pos) - lit(0x8C078974));
}

void absorbGlowUpdate(gptr<unsigned char> glow) {
  CARRIED_ENTRY("absorbGlowUpdate", 0x8C078824, glow);
  const uint32_t G = glow.addr;
  const uint32_t P = record(guest::read8(G + kGlowPlayer));
  if (P == 0 || (control(P) & kHidden) != 0) {
    taskEnd(G);
    return;
  }
  // Steps of 0x200 reach 0x4000 at the 32nd update, which ends the glow.
  const uint32_t phase = guest::read32(G + kGlowPhase) + 0x200;
  guest::write32(G + kGlowPhase, phase);
  if (static_cast<int32_t>(phase) >= 0x4000) {
    taskEnd(G);
    return;
  }
  const uint32_t pos = P + kPosition;
  put3(G + kGlowPosition, x_of(pos), y_of(pos) - lit(0x8C0788C0), z_of(pos) - lit(0x8C0788C4));
}

void absorbGlowDraw(int glow) {
  CARRIED_ENTRY("absorbGlowDraw", 0x8C078778, glow);
  const auto G = static_cast<uint32_t>(glow);
  Pair pair;
  const uint32_t pos = G + kGlowPosition;
  const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
  const uint32_t phase = guest::read32(G + kGlowPhase);
  const float full = lit(0x8C078814);
  // Shrinks from the full size to nothing: at phase 0x2000 the sine is about 0.71, leaving about
  // 0.29 of the full size.
  const float size = full - njSin(static_cast<int32_t>(phase)) * full;
  // The alpha is phase / 64, capped at 0x50: phase 0x0A00 gives 0x28 and 0x1400 gives 0x50, so the
  // cap joins without a step.
  const uint8_t alpha = (phase & 0x3FC0) > 0x1400 ? 0x50 : static_cast<uint8_t>(phase >> 6);
  guest::write8(draw::kSpriteAlpha, alpha);
  callee::spriteAtMatrix(guest::read32(G + kGlowMode), 0x10901, pair.set(size), 0);
}

} // namespace game
