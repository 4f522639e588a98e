// Joins during a stage: the credits, the join rule, the credits line, the
// blinking press-start prompts and the continue digits' sounds.
#include "game/stage/common.h"
#include "sdk/clib/clib.h"

namespace game::stage {

// Turns start presses and credits into joined players, and draws the credit count and the blinking
// prompts that invite a join. A join runs from playersJoinCheck into playerJoinCheck, which tests
// the player masks and the pad before creditUse takes a credit. A successful join also sets the
// credits timer, which creditsDraw counts down into a fade. The small helpers at the top read the
// pads and the signed screen offsets of the save block; a pad whose record pointer is zero reads
// as no buttons.
uint32_t pad_pressed(uint32_t p) {
  const uint32_t pad = guest::read32(core::kPadCopies + 4 * p);
  return pad == 0 ? 0 : guest::read32(pad + core::kPadPressed);
}

uint32_t pad_held(uint32_t p) {
  const uint32_t pad = guest::read32(core::kPadCopies + 4 * p);
  return pad == 0 ? 0 : guest::read32(pad + core::kPadHeld);
}

float save_offset(uint32_t byte) {
  return static_cast<float>(static_cast<int8_t>(guest::read8(core::kSaveBlock + byte)));
}

void place(uint32_t at, float x, float y, uint32_t depth) {
  guest::write_float(at, x);
  guest::write_float(at + 4, y);
  guest::write32(at + 8, guest::read32(depth));
}

// Does nothing unless the special mode is on. The fill falls by 200 for each difficulty step, so
// 0, 1 and 2 give 500, 300 and 100.
void refill_energy(uint32_t p) {
  if (guest::read8(kSpecialMode) != 0)
    guest::write16(player::kEnergy + 2 * p, static_cast<uint16_t>(500 - 200 * guest::read8(core::kDifficulty)));
}

} // namespace game::stage

namespace game {

using namespace stage;

// A count of 255 is not used up: the credit is granted and the count stays. Any other count drops
// by one, and zero refuses.
uint32_t creditUse() {
  CARRIED_ENTRY("creditUse", 0x8C06F004);
  const uint8_t credits = guest::read8(kCredits);
  if (credits == 0)
    return carried::result(testing, 0u);
  if (credits != 255)
    guest::write8(kCredits, credits - 1);
  return carried::result(testing, 1u);
}

uint32_t playerJoinCheck(int32_t p) {
  CARRIED_ENTRY("playerJoinCheck", 0x8C070998, p);
  if (p < 0 || p > 1)
    return carried::result(testing, 0u);
  const uint8_t bit = static_cast<uint8_t>(1u << p);
  // A name entry by either player blocks both joins, while the out and hold masks block only the
  // player whose bit is set in them.
  if ((guest::read8(kJoinedPlayers) & bit) != 0 || guest::read8(kNameEntryMask) != 0 ||
      ((guest::read8(kPlayerOutMask) | guest::read8(kPlayerHoldMask)) & bit) != 0)
    return carried::result(testing, 0u);
  // creditUse stands last so that a credit is taken only once start is pressed and the earlier
  // tests have passed.
  if ((pad_pressed(u32(p)) & core::kButtonStart) == 0 || creditUse() != 1)
    return carried::result(testing, 0u);
  playerContinueAdd(static_cast<uint8_t>(p));
  callee::playerJoin(u32(p));
  refill_energy(u32(p));
  guest::write8(kCreditsShowTimer, 127);
  callee::soundPlay(0, 67);
  if (guest::read8(kJoinedPlayers) == 3)
    guest::write8(kTwoPlayerFlag, 1);
  return carried::result(testing, 1u);
}

uint32_t playersJoinCheck() {
  CARRIED_ENTRY("playersJoinCheck", 0x8C070A88);
  playerJoinCheck(0);
  return carried::result(testing, playerJoinCheck(1));
}

void creditsDraw(uint32_t w0, uint32_t w1) {
  CARRIED_ENTRY("creditsDraw", 0x8C06F030, w0, w1);
  if (guest::read8(core::kDemoFlag) != 0)
    return;
  const uint8_t pause = guest::read8(core::kPauseState);
  const uint8_t scene = guest::read8(core::kSceneId);
  if (pause == 1 && ((pad_held(0) & 0x600) == 0x600 || (pad_held(1) & 0x600) == 0x600)) {
    guest::write8(kCreditsShowTimer, 0);
    return;
  }
  bool fading = false;
  uint8_t timer;
  // While this holds, each call sets the timer back to 31, one above the start of the fade, so the
  // line stays solid and begins to fade on the first call afterwards.
  if ((pause == 1 && scene != 11) || scene == 5) {
    timer = 31;
    guest::write8(kCreditsShowTimer, timer);
  } else {
    timer = guest::read8(kCreditsShowTimer);
    if (timer == 0)
      return;
    timer = timer - 1;
    guest::write8(kCreditsShowTimer, timer);
    if (timer == 0)
      return;
    fading = true;
  }
  carried::StackFrame frame(24);
  const uint32_t at = frame.top() - 20;
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  float x = guest::read_float(0x8C0D0BB8 + 8 * v), y = guest::read_float(0x8C0D0BBC + 8 * v);
  if (v != 0)
    y = y - save_offset(35);
  else
    x = x + save_offset(35);
  place(at, x, y, 0x8C06F1B0);
  const uint32_t credits = guest::read8(kCredits);
  if (credits == 255)
    format_words(gptr<char>(kCreditsTextBuffer), 0x8C0D0C44, nullptr, 0);
  else
    format_words(gptr<char>(kCreditsTextBuffer), 0x8C0D0C4E, &credits, 1);
  uint32_t mode = 0x04000100;
  // The last 30 steps fade the text by writing the timer times eight, from 240 at 30 down to 8 at
  // 1. From 32 up the product would no longer fit the byte.
  if (fading && timer <= 30) {
    guest::write8(draw::kSpriteColorA + 3, static_cast<uint8_t>(timer * 8));
    mode = 0x24000100;
  }
  textDraw(mode, gptr<uint8_t>(kCreditsTextBuffer), gptr<float>(at), 0);
}

void hudPressStart(int32_t prompt) {
  CARRIED_ENTRY("hudPressStart", 0x8C06F1D4, prompt);
  const uint32_t bit = prompt < 0 ? 0 : 1u << (prompt & 31);
  if (((guest::read8(kContinueMask) | guest::read8(kNameEntryMask)) & bit) != 0 || guest::read8(kScoringOff) != 0 ||
      guest::read8(core::kGameMode) != 0)
    return;
  const bool player_prompt = prompt == 0 || prompt == 1;
  if (player_prompt) {
    // The count runs down before the frame test below, so it also advances during the hidden half
    // of the blink.
    const uint32_t blink = kPressStartBlink + u32(prompt);
    if (guest::read8(blink) != 0)
      guest::write8(blink, guest::read8(blink) - 1);
  }
  // Bit 5 of the frame count gives 32 frames shown and 32 hidden.
  if ((guest::read32(core::kFrameCount) & 0x20) != 0)
    return;
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  uint32_t mode, text;
  float x, y;
  if (player_prompt) {
    const uint32_t p = u32(prompt);
    mode = p == 0 ? 0x04000000 : 0x04000200;
    x = guest::read_float(0x8C0D0C14 + 16 * p + 8 * v);
    y = guest::read_float(0x8C0D0C18 + 16 * p + 8 * v);
    const float h = p == 0 ? save_offset(34) : -save_offset(34);
    if (v != 0) {
      x = x + h;
      y = y + save_offset(35);
    } else {
      x = x - save_offset(35);
      y = y + h;
    }
    // The prompt's own name entry bit has already returned above, so a nonzero mask in the second
    // test means that another bit is set.
    if (guest::read8(kCredits) == 0 || guest::read8(kPressStartBlink + p) != 0)
      text = 0x8C0D0BF4;
    else if (guest::read8(kNameEntryMask) != 0 ||
             ((guest::read8(kPlayerHoldMask) | guest::read8(kPlayerOutMask)) & bit) != 0)
      text = 0x8C0D0BE8;
    else
      text = 0x8C0D0BDC;
  } else {
    mode = 0x04000500;
    x = guest::read_float(0x8C0D0C34 + 8 * v);
    y = guest::read_float(0x8C0D0C38 + 8 * v);
    text = 0x8C0D0BC8;
    if (guest::read8(core::kDemoFlag) == 0 && guest::read8(core::kSceneId) == 11) {
      if (guest::read8(kShortGame) == 0)
        return;
      text = 0x8C0D0C00;
    }
  }
  carried::StackFrame frame(24);
  const uint32_t at = frame.top() - 20;
  place(at, x, y, 0x8C06F408);
  guest::write32(kPressStartText, text);
  textDraw(mode, gptr<uint8_t>(text), gptr<float>(at), 0);
}

uint32_t continueCountSound() {
  CARRIED_ENTRY("continueCountSound", 0x8C070AA0);
  carried::StackFrame frame(20);
  const uint32_t sounds = frame.top() - 20;
  // The ten ids are copied to the frame and the continue count indexes the copy, so the count must
  // lie in 0 to 9.
  for (uint32_t i = 0; i < 10; ++i)
    guest::write16(sounds + 2 * i, guest::read16(kContinueSounds + 2 * i));
  const uint32_t n = guest::read16(sounds + 2 * guest::read8(kContinueCount));
  return carried::result(testing, callee::soundPlay(0, n));
}

} // namespace game
