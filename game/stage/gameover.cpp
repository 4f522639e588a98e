// A player out of ships: the chapter scores, the name entry or the continue
// offer with its shared countdown, and the game over when nobody is left.
#include <cstdio>

#include "game/stage/common.h"
#include "sdk/clib/clib.h"

namespace game::stage {

namespace {

// A negative player gives an empty mask, so setting or clearing with it changes nothing.
uint8_t bit_of(int32_t p) { return p < 0 ? 0 : static_cast<uint8_t>(1u << (p & 7)); }
void clear_bits(uint32_t at, uint8_t bits) { guest::write8(at, guest::read8(at) & static_cast<uint8_t>(~bits)); }

// The offer of player p ended without a continue.
void offer_over(uint32_t p) {
  // A nonzero result means the game goes on, so only this player's out bit is dropped. When the
  // check starts the game over it sets both out bits, and they must stay.
  if (gameOverCheck() != 0) {
    clear_bits(kPlayerOutMask, bit_of(static_cast<int32_t>(p)));
    guest::write8(kPressStartBlink + (p & 1), 127);
  }
  clear_bits(kContinueMask, bit_of(static_cast<int32_t>(p)));
  playerJoinedClear(static_cast<uint8_t>(p));
}

// The game over's last step: the play time, then the rankings, or the title
// after a practice game.
void game_over_leave() {
  // A nonzero result asks for an autosave even after a practice game; the ranking branch asks for
  // one regardless.
  if (playTimeAdd() != 0)
    guest::write8(core::kAutosavePending, 1);
  if (guest::read8(kPracticeGame) != 0) {
    guest::write8(core::kGameMode, 4);
    guest::write8(kJoinedPlayers, 0);
    guest::write8(core::kSoundHold, 0);
    guest::write8(kScoringOff, 0);
  } else {
    callee::gameDemoSet();
    guest::write8(core::kAfterGameRanking, 1);
    guest::write8(core::kGameMode, 3);
    guest::write8(core::kAutosavePending, 1);
  }
}

// A null player pointer counts as not out, so this is true only when both player objects exist and
// both have 4 in byte 3.
bool both_out() {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = guest::read32(player::kPlayers + 4 * p);
    if (P == 0 || guest::read8(P + 3) != 4)
      return false;
  }
  return true;
}

// Draws a continue text at its placement, without the play area's clip on the
// vertical screen.
void continue_text(uint32_t mode, uint32_t text, uint32_t at) {
  const bool vertical = guest::read8(core::kVerticalScreen) != 0;
  if (vertical)
    clipOff();
  textDraw(mode, gptr<uint8_t>(text), gptr<float>(at), 0);
  if (vertical)
    viewPlayArea();
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

// Called when player p has no ships left. The pause lock bit stays set until continueTask takes a
// credit. Outside practice, a score that earns a ranking place goes to the name entry first;
// otherwise the continue offer starts at once.
void playerOut(int32_t p) {
  CARRIED_ENTRY("playerOut", 0x8C073268, p);
  guest::write8(core::kPauseLock, guest::read8(core::kPauseLock) | bit_of(p));
  if (guest::read8(kFinalBattle) == 0)
    chapterScoresStore(u32(p));
  if (guest::read8(kPracticeRun) != 0) {
    if (guest::read8(kTwoPlayerFlag) != 0)
      chapterScoresTotal();
    continueStart(p);
  } else if (rankingFindPlaces(p) != 0) {
    nameEntryStart(p);
  } else {
    continueStart(p);
  }
}

// The mask and the pending byte are written before the scene test, so scene 12 records the offer
// without creating a task. The pending array has two bytes, hence the range test on p.
void continueStart(int32_t p) {
  CARRIED_ENTRY("continueStart", 0x8C071A08, p);
  guest::write8(kContinueMask, guest::read8(kContinueMask) | bit_of(p));
  if (p == 0 || p == 1)
    guest::write8(kContinuePending + u32(p), 1);
  if (guest::read8(core::kSceneId) == 12)
    return;
  const uint32_t W = taskCreate(0, entry::kContinueTask, 6, 0);
  // Without a task nothing would ever end this offer, so it is closed here as if the countdown had
  // run out.
  if (W == 0) {
    std::fprintf(stderr, "stage: no task memory for the continue offer; the player's countdown ends at once\n");
    offer_over(u32(p));
    return;
  }
  // Level 200 lets gameOverTask remove this task together with the others of that level; the task
  // header lies just before the work data.
  guest::write8(W - core::kTaskHeader + core::kTaskLevel, 200);
  guest::write32(W - core::kTaskHeader + core::kTaskDestructor, entry::kContinueEnd);
  guest::write8(W + kContinuePlayer, static_cast<uint8_t>(p));
  guest::write8(W + 1, 0);
  // One 16-bit little-endian write sets both neighbouring bytes: digit 9 and 127 ticks. The
  // countdown is shared, so a second player's offer restarts it for both.
  guest::write16(kContinueCount, 0x7F09);
  guest::write8(W + kContinueActive, 1);
}

// Draws the offer and returns 0 while it stands, 1 when the countdown has run out and 2 when a
// credit was taken; continueTask acts on the result.
uint32_t continueScreen(uint32_t work, uint32_t w1) {
  CARRIED_ENTRY("continueScreen", 0x8C071418, work, w1);
  const uint32_t p = guest::read8(work + kContinuePlayer);
  const uint32_t mode = p == 1 ? 0x04000200 : 0x04000000;
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  // Positions are pairs of floats, two orientations per player: player 1 on the vertical screen
  // reads at 16 + 8 = 24 bytes.
  const uint32_t entry = 0x8C0D0DD0 + 16 * p + 8 * v;
  const uint32_t frames = guest::read32(core::kFrameCount);
  // While anyone enters a name the offer only blinks a fixed text; Start is ignored and the offer
  // cannot expire.
  if (guest::read8(kNameEntryMask) != 0) {
    if ((frames & 0x20) == 0)
      continue_text(mode, 0x8C0D1058, entry);
    return carried::result(testing, 0u);
  }
  // The order matters: creditUse runs only after a Start press. If it returns 0 the offer simply
  // continues.
  if ((pad_pressed(p) & core::kButtonStart) != 0 && creditUse() != 0)
    return carried::result(testing, 2u);
  carried::StackFrame frame(48);
  const uint32_t text = frame.top() - 32;
  const uint32_t at = frame.top() - 48;
  // Every 64 frames the text changes between the countdown digit and a message chosen by whether
  // credits are left.
  if ((frames & 0x40) != 0) {
    format_words(gptr<char>(text), guest::read8(kCredits) != 0 ? 0x8C0D1064 : 0x8C0D1070, nullptr, 0);
  } else {
    const uint32_t digit = guest::read8(kContinueCount);
    format_words(gptr<char>(text), 0x8C0D104B, &digit, 1);
  }
  bool shown;
  uint32_t depth;
  // With both players out the text blinks every 32 frames. Otherwise it keeps to the half of the
  // 256-frame cycle in which hudDraw does not show the two-player total: frames 128 to 159 show
  // the digit, 192 to 223 the message.
  if (guest::read8(kTwoPlayerFlag) != 0 && both_out()) {
    shown = (frames & 0x20) == 0;
    depth = 0x8C071764;
  } else {
    shown = (frames & 0xA0) == 0x80;
    depth = 0x8C071628;
  }
  if (shown) {
    float x = guest::read_float(entry), y = guest::read_float(entry + 4);
    // The screen offset is mirrored for player 1, and the two offsets change axes with the
    // screen's orientation.
    const float o = p == 1 ? -save_offset(34) : save_offset(34);
    if (v != 0) {
      x = x + o;
      y = y + save_offset(35);
    } else {
      x = x - save_offset(35);
      y = y + o;
    }
    place(at, x, y, depth);
    continue_text(mode, text, at);
  }
  // A button of mask 0x6 skips the rest of a digit, but only at 119 ticks or fewer. The first
  // digit starts at 127, so a press at its very beginning does not skip it.
  if (guest::read8(kContinueTicks) <= 119 && (pad_pressed(p) & 0x6) != 0)
    guest::write8(kContinueTicks, 0);
  // Both bytes are read again, so a skip during digit 0 ends the offer in this same call.
  return carried::result(testing, guest::read8(kContinueCount) == 0 && guest::read8(kContinueTicks) == 0 ? 1u : 0u);
}

void continueTask(uint32_t work, uint32_t w1) {
  CARRIED_ENTRY("continueTask", 0x8C071874, work, w1);
  const uint32_t r = continueScreen(work, w1);
  const uint32_t p = guest::read8(work + kContinuePlayer);
  const uint8_t bit = bit_of(static_cast<int32_t>(p));
  if (r == 2) {
    // Cleared before taskEnd so that continueEnd, the task's destructor, finds the offer already
    // settled and does nothing.
    guest::write8(work + kContinueActive, 0);
    playerJoinedClear(static_cast<uint8_t>(p));
    guest::write8(kCreditsShowTimer, 127);
    callee::soundPlay(0, 67);
    playerContinueAdd(static_cast<uint8_t>(p));
    callee::playerJoin(p);
    refill_energy(p & 1);
    clear_bits(kPlayerOutMask, bit);
    clear_bits(core::kPauseLock, bit);
    // Play resumes only if nothing else is recorded as holding the pause.
    if (guest::read8(core::kPausedBy) == 0)
      guest::write8(core::kPauseResume, 1);
    taskEnd(work);
  } else if (r == 1) {
    // The same closing steps as offer_over, with the task ended last.
    if (gameOverCheck() != 0) {
      clear_bits(kPlayerOutMask, bit);
      guest::write8(kPressStartBlink + (p & 1), 127);
    }
    guest::write8(work + kContinueActive, 0);
    clear_bits(kContinueMask, bit);
    playerJoinedClear(static_cast<uint8_t>(p));
    taskEnd(work);
  }
}

// Destructor for an offer removed while still open, as when gameOverTask removes level 200. It
// does not call gameOverCheck, so a removal cannot start a game over.
void continueEnd(uint32_t work) {
  CARRIED_ENTRY("continueEnd", 0x8C0719C4, work);
  if (guest::read8(work + kContinueActive) == 0)
    return;
  const uint32_t p = guest::read8(work + kContinuePlayer);
  clear_bits(kPlayerOutMask, bit_of(static_cast<int32_t>(p)));
  guest::write8(kPressStartBlink + (p & 1), 127);
  playerJoinedClear(static_cast<uint8_t>(p));
}

// Returns 1 while somebody is still joined, excluded from scoring or entering a name. Otherwise it
// starts the game over and returns 0.
uint32_t gameOverCheck() {
  CARRIED_ENTRY("gameOverCheck", 0x8C07131C);
  // The flag is set below when the game over starts, so later calls return here and cannot create
  // a second task.
  if (guest::read8(kScoringOff) != 0)
    return carried::result(testing, 0u);
  if (guest::read8(kJoinedPlayers) != 0 || guest::read8(kNoScoreMask) != 0 || guest::read8(kNameEntryMask) != 0)
    return carried::result(testing, 1u);
  guest::write8(kPlayerOutMask, guest::read8(kPlayerOutMask) | 3);
  guest::write8(core::kPauseResume, 1);
  guest::write8(kScoringOff, 1);
  const uint32_t W = taskCreate(0, entry::kGameOverTask, 4, 0);
  if (W != 0) {
    // One above the level that gameOverTask clears, so the task does not remove itself.
    guest::write8(W - core::kTaskHeader + core::kTaskLevel, 201);
    fadeStop();
    guest::write32(draw::kFadeMode, 0);
    // The fade to black lasts 180 frames, the same length as state 0 of gameOverTask.
    fadeTo(0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 180);
    guest::write8(draw::kFadeLock, 1);
    guest::write8(W + kOverAlpha, 0);
    guest::write16(W + kOverFrames, 0);
    guest::write8(W + kOverState, 0);
  }
  callee::soundStopAll();
  callee::soundPlay(0, 59);
  guest::write8(core::kSoundHold, 1);
  // This must follow the writes above: after a practice game game_over_leave clears the sound hold
  // and the scoring flag again.
  if (W == 0) {
    std::fprintf(stderr, "stage: no task memory for the game over; the game leaves the stage at once\n");
    game_over_leave();
  }
  return carried::result(testing, 0u);
}

uint32_t gameOverTask(uint32_t work) {
  CARRIED_ENTRY("gameOverTask", 0x8C0711A8, work);
  const uint8_t state = guest::read8(work + kOverState);
  const uint16_t frames = guest::read16(work + kOverFrames);
  uint8_t alpha = guest::read8(work + kOverAlpha);
  if (state == 0) {
    // After 180 frames the screen is black, so the level 200 tasks can vanish from all seven lists
    // unseen.
    if (frames >= 180) {
      for (int32_t list = 0; list < 7; ++list)
        taskRemoveLevel(list, 200);
      guest::write16(work + kOverFrames, 0);
      guest::write8(work + kOverState, 1);
    } else {
      // Steps of 5 from 0 land exactly on 255 after 51 frames, so the byte cannot wrap.
      if (alpha != 255)
        alpha = static_cast<uint8_t>(alpha + 5);
      guest::write8(work + kOverAlpha, alpha);
      guest::write16(work + kOverFrames, static_cast<uint16_t>(frames + 1));
    }
  } else if (state == 1) {
    const uint16_t counter = static_cast<uint16_t>(frames + 1);
    guest::write16(work + kOverFrames, counter);
    // The test uses the count from before the increment, so the call that reads 121 leaves, and it
    // draws nothing.
    if (frames > 120) {
      game_over_leave();
      return carried::result(testing, 0u);
    }
    // The picture holds for 60 frames, then loses 5 a frame: 255 reaches 5 after 50 steps and
    // stays there, never wrapping below zero.
    if (counter > 60 && alpha > 5) {
      alpha = static_cast<uint8_t>(alpha - 5);
      guest::write8(work + kOverAlpha, alpha);
    }
  }
  carried::StackFrame frame(24);
  const uint32_t at = frame.top() - 20;
  screenPlace(1, gptr<float>(at), 0.0f, 0.0f);
  guest::write32(at + 8, guest::read32(0x8C071310));
  // The alpha is the top byte of the sprite colour word and must be set before both halves are
  // drawn.
  guest::write8(draw::kSpriteColorA + 3, alpha);
  spriteDraw(0x2500000C, 0x11A00, gptr<float>(at), 0);
  return carried::result(testing, spriteDraw(0x2500000C, 0x11A01, gptr<float>(at), 0));
}

} // namespace game
