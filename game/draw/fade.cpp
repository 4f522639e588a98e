// The screen fade: a translucent quad of four coloured corners drawn over the
// frame, set at once or carried to a target by a fade task, and the plain
// darkening quad of the idle dimmer.
#include "game/core/globals.h"
#include "game/draw/common.h"

namespace game {

using namespace draw;

namespace {

uint32_t corner(uint32_t polygon, uint32_t k) { return polygon + kPolygonColour + kPolygonVertex * k; }

// Joins four words in A, R, G, B order into one colour. Nothing is masked, so each word must be
// 0-255, as colorsSplit leaves them.
uint32_t pack(uint32_t channels) {
  return guest::read32(channels) << 24 | guest::read32(channels + 4) << 16 | guest::read32(channels + 8) << 8 |
         guest::read32(channels + 12);
}

// One translucent untextured 2-D quad.
void draw_quad(uint32_t quad) {
  njDrawPolygon2DExStart(1);
  njDrawPolygon2DExSetData(gptr<float>(quad), 4);
  njDrawPolygon2DExEnd();
}

} // namespace

// Gives all four corners one colour at once. A fade task that is already carrying the colours is
// not stopped and writes over this on its next step.
void fadeSet(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  CARRIED_ENTRY("fadeSet", 0x8C068280, a, r, g, b);
  const uint32_t colour = uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  for (uint32_t k = 0; k < 4; ++k)
    guest::write32(corner(kFadePolygon, k), colour);
}

// Clears only the two bytes. Fade tasks stay alive, and one that is waiting can start as soon as
// the busy byte is 0.
void fadeReset() {
  CARRIED_ENTRY("fadeReset", 0x8C06871C);
  guest::write8(kFadeBusy, 0);
  guest::write8(kFadeLock, 0);
}

void fadeDraw() {
  CARRIED_ENTRY("fadeDraw", 0x8C0682A8);
  carried::StackFrame frame(328);
  // The colour's alpha is its highest byte, stored last in little-endian order, hence +3. Only
  // corner 0 is tested, so its alpha decides whether the whole quad is drawn.
  if (guest::read8(kFadePolygon + kPolygonColour + 3) == 0)
    return;
  spriteMode(guest::read32(kFadeMode));
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  if (guest::read8(kFadeTurn) != 0 && vertical) {
    // The four turned vertices take 64 bytes of guest stack, which leaves the fade quad itself
    // unturned for the next frame.
    const uint32_t scratch = frame.top() - 72;
    polygonTurn(gptr<float>(kFadePolygon), gptr<float>(scratch), 4);
    draw_quad(scratch);
    return;
  }
  if (vertical)
    clipOff();
  draw_quad(kFadePolygon);
}

// Writes 16 words to out, four per corner in A, R, G, B order: 0x80FF4020 becomes 128, 255, 64,
// 32.
void colorsSplit(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, gptr<uint32_t> out) {
  CARRIED_ENTRY("colorsSplit", 0x8C068344, c0, c1, c2, c3, out);
  const uint32_t colours[4] = {c0, c1, c2, c3};
  for (uint32_t k = 0; k < 4; ++k)
    for (uint32_t i = 0; i < 4; ++i)
      guest::write32(out.addr + 16 * k + 4 * i, colours[k] >> (24 - 8 * i) & 0xFF);
}

// Mixes one corner and packs it as ARGB, truncating each channel. There is no clamp, so a result
// outside 0-255 would spill into the neighbouring channels; fadeTask calls this only while t is
// below 1.
void colorsMix(float t, gptr<uint32_t> start, gptr<uint32_t> target, gptr<uint32_t> out) {
  CARRIED_ENTRY("colorsMix", 0x8C0683D4, t, start, target, out);
  uint32_t colour = 0;
  for (uint32_t i = 0; i < 4; ++i) {
    const float s = static_cast<float>(guest::read32(start.addr + 4 * i));
    const float e = static_cast<float>(guest::read32(target.addr + 4 * i));
    colour |= static_cast<uint32_t>(cpu::ftrc(mix(s, e, t))) << (24 - 8 * i);
  }
  guest::write32(out.addr, colour);
}

void fadeTask(gptr<uint8_t> work) {
  CARRIED_ENTRY("fadeTask", kFadeTaskAddress, work);
  const uint32_t w = work.addr;
  const uint8_t state = guest::read8(w + kFadeWorkState);
  if (state == 0) {
    // One fade runs at a time: a later task stays in state 0 until the running one clears the
    // byte.
    if (guest::read8(kFadeBusy) != 0)
      return;
    guest::write8(kFadeBusy, 1);
    // The start colours are taken now and not in fadeTo, so a fade that had to wait goes on from
    // the colours then on the quad. The first step comes on the next frame.
    colorsSplit(guest::read32(corner(kFadePolygon, 0)), guest::read32(corner(kFadePolygon, 1)),
                guest::read32(corner(kFadePolygon, 2)), guest::read32(corner(kFadePolygon, 3)),
                gptr<uint32_t>(w + kFadeWorkStart));
    wrf(w + kFadeWorkT, 0.0f);
    guest::write8(w + kFadeWorkState, 1);
    return;
  }
  if (state != 1)
    return;
  const float t = rdf(w + kFadeWorkT) + rdf(w + kFadeWorkStep);
  wrf(w + kFadeWorkT, t);
  // With a step of 0.25 the mix runs at 0.25, 0.5 and 0.75; the fourth step reaches 1 and stores
  // the target channels exactly, without the mix's rounding.
  if (t < 1.0f) {
    for (uint32_t k = 0; k < 4; ++k)
      colorsMix(t, gptr<uint32_t>(w + kFadeWorkStart + 16 * k), gptr<uint32_t>(w + kFadeWorkTarget + 16 * k),
                gptr<uint32_t>(corner(kFadePolygon, k)));
    return;
  }
  for (uint32_t k = 0; k < 4; ++k)
    guest::write32(corner(kFadePolygon, k), pack(w + kFadeWorkTarget + 16 * k));
  guest::write8(kFadeBusy, 0);
  task_end(w);
}

// Queues a fade to one target colour per corner. The result is null when the lock is set or no
// task could be made, so callers must allow for that.
gptr<uint8_t> fadeTo(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, int32_t frames) {
  CARRIED_ENTRY("fadeTo", 0x8C068658, c0, c1, c2, c3, frames);
  if (guest::read8(kFadeLock) != 0)
    return carried::result(testing, gptr<uint8_t>());
  const uint32_t work = task_create(kFadeTaskAddress, 0, kFadeWorkSize, 0);
  if (work == 0)
    return carried::result(testing, gptr<uint8_t>());
  guest::write8(work + kFadeWorkState, 0);
  colorsSplit(c0, c1, c2, c3, gptr<uint32_t>(work + kFadeWorkTarget));
  wrf(work + kFadeWorkStep, step_of(frames));
  return carried::result(testing, gptr<uint8_t>(work));
}

void fadeStop() {
  CARRIED_ENTRY("fadeStop", 0x8C0686EC);
  if (guest::read8(kFadeLock) != 0)
    return;
  // Removes the fade tasks by their update address. The quad keeps the colours reached so far, and
  // the busy byte is cleared here because a killed task never gets to its own release.
  task_kill_update(0, kFadeTaskAddress);
  guest::write8(kFadeBusy, 0);
}

// The level becomes the alpha of a black quad: 0x60 gives 0x60000000. Only its low 8 bits survive
// the shift, so 256 would count as 0.
void screenDarken(int32_t level) {
  CARRIED_ENTRY("screenDarken", 0x8C06B2EC, level);
  const uint32_t colour = static_cast<uint32_t>(level) << 24;
  for (uint32_t k = 0; k < 4; ++k)
    guest::write32(corner(kDarkenPolygon, k), colour);
  if (guest::read8(core::kVerticalScreen) != 0)
    clipOff();
  draw_quad(kDarkenPolygon);
}

} // namespace game
