// The player record: creation, start position, polarity, input; the update
// with its modes, the movement, the death and the death sparks.
#include <cmath>
#include <cstdio>

#include "frontend/tweaks.h"
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/player/common.h"
#include "game/stage/globals.h"
#include "runtime/cpu.h"

namespace game::player {

uint32_t camera() { return guest::read32(kCurrentCamera); }

// Without a camera the depth is 0, so callers need no check of their own. The stored depth is a
// signed integer, not a float.
float planeDepth() {
  const uint32_t c = camera();
  if (c == 0)
    return 0.0f;
  return static_cast<float>(static_cast<int32_t>(guest::read32(c + kCameraPlaneDepth)));
}

// Zero when the player's task could not be created, so callers test it before reading fields
// through it.
uint32_t record(uint32_t p) { return guest::read32(kPlayers + 4 * p); }

// Reads the colour from the ship's hit kind as playerSetPolarity wrote it: 0x60 lacks bit 0x10 and
// gives 1, 0x50 has it and gives 2. These match the field's kinds for the same polarities.
uint8_t shot_colour(uint32_t P) { return (guest::read8(P + kShipHit + enemies::kHitKind) & 0x10) != 0 ? 2 : 1; }

// Pushes a matrix and moves it to the point, with z counted from the play plane: z 0 lands at
// minus the plane depth. Name the object, so that it lives as long as the drawing that depends on
// it.
AtPlane::AtPlane(float x, float y, float z) {
  njPushMatrixEx();
  njTranslate(gptr<float>(0), x, y, z - planeDepth());
}

namespace {

using namespace enemies;

// The address of the literal, not its value. The field's shape uses the same literal as its third
// number, so changing it touches more than the speed.
constexpr uint32_t kSpeedLiteral = 0x8C077058;

// The button mask of one of player p's slots.
uint32_t mask_of(uint32_t slot_bytes, uint32_t p) {
  // Two lookups: the player's byte picks an entry in the table of 32-bit masks, so buttons are
  // reassigned by changing the byte.
  return guest::read32(kButtonMasks + 4 * guest::read8(slot_bytes + p));
}

// The record fields a creation and a respawn both reset.
void reset_motion(uint32_t P) {
  // Needs kModel to be set already, since the starting frame is asked for by model and motion.
  guest::write_float(P + kMotionFrame, callee::modelMotionFrames(guest::read32(P + kModel), 1));
  guest::write8(P + kMotionIndex, 1);
  guest::write8(P + kMotionFlags, 0);
}

void clear_buttons(uint32_t P) {
  guest::write8(P + kReleaseTimer, 0);
  guest::write8(P + kShotTimer, 0);
  guest::write8(P + kShotBurst, 0);
  guest::write8(P + kLightCounter, 0);
  guest::write8(P + kReleaseRequest, 0);
  // Clears a run of bytes and so relies on the button fields lying next to each other in the
  // record, with kSwitchLatch last.
  for (uint32_t b = kButtonWindows; b <= kSwitchLatch; ++b)
    guest::write8(P + b, 0);
  // A turn angle of 0 means no turn is under way, so this also drops a half-finished polarity
  // switch.
  guest::write16(P + kTurnAngle, 0);
  guest::write32(P + kTurnRoll, 0);
}

} // namespace

} // namespace game::player

namespace game {

using namespace player;

// Builds one player's record and enters it in the player table. The record starts in mode 0, which
// prepares the entry flight, in mode 2 to be in play at once, or in mode 4 when the player has not
// joined.
void playerCreate(int p) {
  CARRIED_ENTRY("playerCreate", 0x8C076E64, p);
  const auto n = static_cast<uint32_t>(p);
  const uint32_t P = taskCreate(entry::kPlayerUpdate, entry::kPlayerDraw, kPlayerSize, 2);
  if (P == 0) {
    // Nothing to write the record's fields through: the player has none.
    std::fprintf(stderr, "game: no task memory for player %d; it takes no part in this stage\n", p);
    guest::write32(kPlayers + 4 * n, 0);
    // Works without a record: the shared input bytes are cleared before the record is looked up,
    // so no old input is left behind.
    playerClearInput(n);
    return;
  }
  survive(P);
  guest::write8(P + kIndex, static_cast<uint8_t>(p));
  guest::write32(P + kModel, p != 0 ? 0x10001 : 0x10000);
  guest::write8(P + kLockFlags, 0);
  guest::write8(P + kFlags, 7);
  uint8_t mode = 0;
  // The sign is tested first, because shifting by a negative number turned unsigned would be
  // undefined. Mode 4 has no case in playerUpdate, so such a player stays idle.
  if (p < 0 || (guest::read8(stage::kJoinedPlayers) & (1u << n)) == 0) {
    mode = 4;
    guest::write8(kLives + n, 0);
  } else if (guest::read8(core::kSceneId) == 6 && guest::read8(stage::kStagePart) == 0) {
    mode = 2;
  }
  guest::write8(P + kMode, mode);
  reset_motion(P);
  // The bit pattern of 1.0f.
  guest::write32(P + kMotionSpeed, 0x3F800000);
  guest::write8(P + kTurnFieldTimer, 0);
  guest::write16(P + kInvulnerableTimer, 0);
  clear_buttons(P);
  guest::write_float(P + kFieldCharge, 0.0f);
  guest::write32(P + kPathRoll, 0);
  guest::write32(P + kBank, 0);
  guest::write_float(P + kSpeed, lit(kSpeedLiteral));
  // Picks the side from kIndex, which must therefore be stored by now.
  playerPlaceAtStart(gptr<Player>(P));
  for (uint32_t at = 116; at < 132; at += 4)
    guest::write32(P + at, 0);
  guest::write32(P + kMoveX, 0);
  guest::write32(P + kMoveY, 0);
  for (uint32_t at = kSpare132; at < kRoll + 4; at += 4)
    guest::write32(P + at, 0);
  callee::hitInit(P + kShipHit, 0x60, 1, 10, 0, kShipShapes);
  put3(P + kFieldShape, 0.0f, 0.0f, lit(kSpeedLiteral));
  guest::write_float(P + kFieldShape + 12, 0.0f);
  guest::write8(P + kFieldEntry + kHitEntryTag, 0x81);
  // The entry holds the address of the shape inside this same record, and playerMove_game resizes
  // that shape in place.
  guest::write32(P + kFieldEntry + kHitEntryValue, P + kFieldShape);
  callee::hitInit(P + kFieldHit, 1, 1, 1, P + kFieldEntry, 0);
  guest::write8(P + kPolarity, guest::read8(kSavedPolarity + n));
  // Must follow both hitInit calls, since it replaces the kinds they were given with those for the
  // saved polarity.
  playerSetPolarity(gptr<Player>(P));
  // The table entry is made once the record is filled, and before playerClearInput, which finds
  // the record through the table.
  guest::write32(kPlayers + 4 * n, P);
  playerClearInput(n);
}

void playerPlaceAtStart(gptr<Player> player) {
  CARRIED_ENTRY("playerPlaceAtStart", 0x8C076574, player);
  const uint32_t P = player.addr;
  const float x = lit(guest::read8(P + kIndex) != 0 ? 0x8C0765A0 : 0x8C0765A4);
  put3(P + kPosition, x, lit(0x8C0765A8), 0.0f);
}

// Brings the ship's and the field's hit kinds into line with kPolarity, so call it after changing
// that field. It also saves the polarity per player, from where playerCreate takes it for the next
// record.
void playerSetPolarity(gptr<Player> player) {
  CARRIED_ENTRY("playerSetPolarity", 0x8C075F1C, player);
  const uint32_t P = player.addr;
  const uint8_t polarity = guest::read8(P + kPolarity);
  if (polarity == 0) {
    guest::write8(P + kShipHit + kHitKind, 0x60);
    guest::write8(P + kFieldHit + kHitKind, 1);
  } else if (polarity == 1) {
    guest::write8(P + kShipHit + kHitKind, 0x50);
    guest::write8(P + kFieldHit + kHitKind, 2);
  }
  const uint8_t index = guest::read8(P + kIndex);
  // The second player's field is marked with 8, as lasers are: polarity 1 gives 2 | 8 = 10.
  if (index == 1)
    guest::write8(P + kFieldHit + kHitKind, guest::read8(P + kFieldHit + kHitKind) | 8);
  guest::write8(kSavedPolarity + index, polarity);
}

// Input bytes lie two apart per player. The shared bytes are cleared even when the record is
// missing; the button windows need the record.
void playerClearInput(unsigned int p) {
  CARRIED_ENTRY("playerClearInput", 0x8C075C20, p);
  guest::write8(kInputPressed + 2 * p, 0);
  guest::write8(kPlayerInput + 2 * p, 0);
  const uint32_t P = record(p);
  if (P == 0)
    return;
  guest::write8(P + kSwitchWindow, 0);
  guest::write8(P + kShotWindow, 0);
  guest::write8(P + kButtonWindows, 0);
  guest::write8(P + kSwitchLatch, 0);
  guest::write8(P + kSwitchPending, 0);
}

// Turns the pad into one byte: bits 0 to 3 steer up, down, left and right, 0x10 is the shot, 0x20
// the polarity switch and 0x40 the release. It also works out which bits are new since the last
// call.
void playerReadInput(gptr<Player> player) {
  CARRIED_ENTRY("playerReadInput", 0x8C075C6C, player);
  const uint32_t P = player.addr;
  const uint32_t p = guest::read8(P + kIndex);
  const uint8_t previous = guest::read8(kPlayerInput + 2 * p);
  const uint32_t pad = guest::read32(core::kPadCopies + 4 * p);
  const uint32_t held = guest::read32(pad + 8);
  const uint32_t up = guest::read32(pad + 12);
  const uint32_t pressed = guest::read32(pad + 16);
  const uint8_t c = control(P);
  // Pad bits 4 to 7 become bits 0 to 3.
  uint8_t bits = static_cast<uint8_t>((held >> 4) & 0x0F);
  if ((c & kNoSteering) != 0)
    bits = 0;
  if ((c & kNoButtons) == 0) {
    const uint32_t shot = mask_of(kButtonShot, p);
    const uint32_t swap = mask_of(kButtonSwitch, p);
    uint8_t windows = guest::read8(P + kButtonWindows);
    uint8_t shot_window = guest::read8(P + kShotWindow);
    uint8_t switch_window = guest::read8(P + kSwitchWindow);
    uint8_t pending = guest::read8(P + kSwitchPending);
    uint8_t latch = guest::read8(P + kSwitchLatch);
    // A press keeps its bit in windows for that call and the next; the second call after it clears
    // the bit. Shot and switch thus count as pressed together when they come at most one call
    // apart.
    if (shot_window == 0 && (pressed & shot) != 0) {
      shot_window = 2;
      windows |= 1;
    } else if (shot_window != 0 && --shot_window == 0) {
      windows &= ~1;
    }
    if (switch_window == 0 && (pressed & swap) != 0) {
      switch_window = 2;
      windows |= 2;
    } else if (switch_window != 0 && --switch_window == 0) {
      // The switch is held back until its window closes, because the press might still become the
      // combination. A press in call 1 is therefore reported in call 3.
      windows &= ~2;
      pending = 1;
    }
    if ((pressed & mask_of(kButtonRelease, p)) != 0)
      bits |= 0x40;
    // Both presses together ask for a release. Clearing the windows keeps the switch window from
    // running out and setting pending, and the latch holds further switches back until the button
    // shows in up.
    if (guest::read8(kButtonCombo + p) != 0 && windows == 3) {
      latch = 1;
      windows = switch_window = shot_window = 0;
      bits |= 0x40;
    }
    // Reports the switch for a single call. The latch then blocks another until the button's bit
    // appears in up.
    if (latch == 0 && pending != 0) {
      latch = 1;
      bits |= 0x20;
      pending = 0;
    } else if (latch != 0 && (up & swap) != 0) {
      latch = 0;
    }
    if ((held & shot) != 0)
      bits |= 0x10;
    guest::write8(P + kButtonWindows, windows);
    guest::write8(P + kShotWindow, shot_window);
    guest::write8(P + kSwitchWindow, switch_window);
    guest::write8(P + kSwitchPending, pending);
    guest::write8(P + kSwitchLatch, latch);
  }
  // Drops the shot and the release but keeps steering and the polarity switch.
  if ((guest::read8(P + kFlags) & kNoShots) != 0)
    bits &= 0x2F;
  guest::write8(kPlayerInput + 2 * p, bits);
  guest::write8(kInputPressed + 2 * p, static_cast<uint8_t>(bits & ~previous));
}

// Runs one frame by mode: 0 resets the ship, 1 flies it in, 2 plays, 3 waits after a death, and 4
// does nothing. Around the switch it works out how far the ship moved and where its muzzles are.
void playerUpdate(gptr<Player> player) {
  CARRIED_ENTRY("playerUpdate", 0x8C0765AC, player);
  const uint32_t P = player.addr;
  const uint8_t index = guest::read8(P + kIndex);
  const uint32_t bit = 1u << index;
  if (index == 0 && guest::read32(stage::kDemoInputPointer) != 0)
    callee::demoInputRead(0);
  // Once started, the counter runs 1, 2, 3, 4 and back to 0, where it rests.
  if (const uint8_t light = guest::read8(P + kLightCounter); light != 0)
    guest::write8(P + kLightCounter, light + 1 > 4 ? 0 : light + 1);
  if (const uint8_t t = guest::read8(P + kTurnFieldTimer); t != 0)
    guest::write8(P + kTurnFieldTimer, t - 1);
  const uint32_t pos = P + kPosition;
  // Holds the old position for now; after the switch it is turned into this frame's displacement,
  // which launching lasers add to their own position.
  guest::write_float(P + kMoveX, x_of(pos));
  guest::write_float(P + kMoveY, y_of(pos));
  switch (guest::read8(P + kMode)) {
  case 0:
    guest::write8(P + kFlags, (guest::read8(P + kFlags) & 0xDB) | 0x18);
    playerTurnEffect(index);
    // Counts down only in mode 2, so the entry flight does not use it up.
    guest::write16(P + kInvulnerableTimer, 200);
    reset_motion(P);
    clear_buttons(P);
    guest::write32(P + kBank, 0);
    guest::write_float(P + kFieldCharge, 0.0f);
    playerSetPolarity(player);
    guest::write32(P + kRoll, 0);
    guest::write32(P + kSpare132, 0);
    guest::write32(P + kSpare132 + 4, 0);
    // Mode 2 takes zero points as a death, so they must be restored before play resumes.
    guest::write16(P + kShipHit + kHitPoints, 1);
    guest::write8(P + kMode, 1);
    callee::chainReset(index);
    guest::write16(P + kEntryAngle, 0);
    guest::write8(P + kFlags, guest::read8(P + kFlags) | 3);
    playerClearInput(index);
    break;
  case 1: {
    guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 2);
    uint16_t angle = guest::read16(P + kEntryAngle);
    // Rises by 0x180 an update and passes a quarter turn on the 43rd, at 0x4080. The sine blends y
    // between two literals, quickly at first and slowly near the end.
    if (angle < 0x4000) {
      angle = static_cast<uint16_t>(angle + 0x180);
      guest::write16(P + kEntryAngle, angle);
      const float s = njSin(angle);
      const float y = (1.0f - s) * lit(0x8C0767B0) + lit(0x8C0767B4) * s;
      put3(pos, lit(index != 0 ? 0x8C076768 : 0x8C0767AC), y, 0.0f);
    }
    if (angle > 0x3FFF) {
      // The angle overshoots 0x4000, so the exact final position is written here. Steering,
      // buttons and the bounds come back only on arrival.
      put3(pos, lit(index != 0 ? 0x8C0767B8 : 0x8C0768BC), lit(0x8C0768C0), 0.0f);
      guest::write32(P + kTurnRoll, 0);
      guest::write8(P + kFlags, guest::read8(P + kFlags) & ~(kUnclamped | kNoSteering | kNoButtons));
      guest::write8(P + kMode, 2);
    }
    break;
  }
  case 2: {
    if (const uint16_t t = guest::read16(P + kInvulnerableTimer); t != 0) {
      guest::write16(P + kInvulnerableTimer, t - 1);
      // The flag falls as the timer runs out. A timer that is already 0 leaves the flag alone, so
      // invulnerability set without a timer lasts.
      if (t == 1)
        guest::write8(P + kFlags, guest::read8(P + kFlags) & ~kInvulnerable);
    }
    // An invulnerable ship skips both tests. Otherwise it dies when its hit points are gone or
    // when a point offset from it in y touches scenery.
    bool lives = (control(P) & kInvulnerable) != 0;
    if (!lives && guest::read16(P + kShipHit + kHitPoints) != 0) {
      carried::StackFrame frame(16);
      const uint32_t probe = frame.top() - 12;
      put3(probe, x_of(pos), y_of(pos) + lit(0x8C0768C8), z_of(pos));
      lives = !callee::sceneryHit(probe);
    }
    if (lives) {
      playerMove(player);
      callee::modelMotionStep(guest::read_float(P + kMotionSpeed), guest::read8(P + kMotionFlags),
                              guest::read32(P + kModel), guest::read8(P + kMotionIndex), P + kMotionFrame);
      break;
    }
    // The effect and the sound read the ship's position, so they must come before it is put back
    // at the start.
    playerDeathEffect(static_cast<int>(P), 0.0f, 0.0f, 0.0f, 0.0f);
    callee::soundPlay(pos, 18);
    playerPlaceAtStart(player);
    guest::write16(P + kDeadTimer, 0);
    guest::write8(P + kFlags, guest::read8(P + kFlags) | kHidden);
    uint16_t energy = 0;
    // In this mode energy starts by difficulty: 500, 300 or 100 for 0, 1 or 2.
    if (guest::read8(stage::kSpecialMode) != 0)
      energy = static_cast<uint16_t>(500 - 200 * (guest::read8(core::kDifficulty) & 0xFF));
    guest::write16(kEnergy + 2 * index, energy);
    // The last life is already spent, so the player leaves the joined set now, though playerOut
    // follows only after the wait in mode 3.
    if (guest::read8(kLives + index) == 0) {
      for (const uint32_t mask : {stage::kNoScoreMask, stage::kPlayerOutMask, core::kPauseLock})
        guest::write8(mask, guest::read8(mask) | bit);
      guest::write8(stage::kJoinedPlayers, guest::read8(stage::kJoinedPlayers) & ~bit);
    }
    guest::write8(P + kMode, 3);
    guest::write8(stage::kBattleFlags, guest::read8(stage::kBattleFlags) | 4);
    break;
  }
  case 3: {
    const uint16_t t = static_cast<uint16_t>(guest::read16(P + kDeadTimer) + 1);
    guest::write16(P + kDeadTimer, t);
    // Acts on the 60th update after the death.
    if (t > 59) {
      // Adds the life that is taken again below, so lives do not run down in these cases.
      if (guest::read8(core::kDemoFlag) != 0 ||
          (guest::read8(stage::kShortGame) != 0 && guest::read8(core::kSceneId) == 6))
        guest::write8(kLives + index, guest::read8(kLives + index) + 1);
      const uint8_t left = guest::read8(kLives + index);
      if (left == 0) {
        guest::write8(stage::kNoScoreMask, guest::read8(stage::kNoScoreMask) & ~bit);
        callee::playerOut(index);
        guest::write8(P + kMode, 4);
      } else {
        // A life is paid for on coming back, not at the death, so a count of 0 in play means the
        // last ship.
        guest::write8(kLives + index, left - 1);
        guest::write8(P + kMode, 0);
      }
    }
    break;
  }
  default:
    break;
  }
  const float x = x_of(pos), y = y_of(pos), z = z_of(pos);
  // Includes jumps to the start and the steps of the entry flight, not just steering.
  guest::write_float(P + kMoveX, x - guest::read_float(P + kMoveX));
  guest::write_float(P + kMoveY, y - guest::read_float(P + kMoveY));
  // Pushes are used up by playerMove_game, so whatever pushes the ship must add to them again each
  // frame.
  guest::write32(P + kPushX, 0);
  guest::write32(P + kPushY, 0);
  const float w = lit(0x8C076AA8);
  put3(P + kMuzzleLeft, x - w, y + 1.0f, z);
  put3(P + kMuzzleRight, x + w, y + 1.0f, z);
}

void playerMove_game(gptr<Player> player) {
  CARRIED_ENTRY("playerMove_game", 0x8C076328, player);
  const uint32_t P = player.addr;
  const uint8_t index = guest::read8(P + kIndex);
  const float most = lit(0x8C076538);
  const float charge = guest::read_float(P + kFieldCharge);
  const bool shrinking = (control(P) & kShrinking) != 0;
  if (!shrinking && charge < most) {
    guest::write_float(P + kFieldCharge, charge + lit(0x8C07653C));
  } else if (shrinking && charge > 0.0f) {
    guest::write_float(P + kFieldCharge, charge - lit(0x8C07653C));
  }
  // Tests the charge from before the step, so the size is also updated on the step that reaches
  // the end. At full charge the size equals the literal.
  if (!shrinking ? charge < most : charge > 0.0f)
    guest::write_float(P + kFieldShape + 12, guest::read_float(P + kFieldCharge) * lit(0x8C076540) / most);
  // In a demo the pad is not read, and the move uses the input bytes as they stand.
  if (guest::read32(stage::kDemoInputPointer) == 0)
    playerReadInput(player);
  const uint8_t bits = guest::read8(kPlayerInput + 2 * index);
  const float s = guest::read_float(P + kSpeed);
  uint32_t bank = guest::read32(P + kBank);
  float dy = 0.0f, dx = 0.0f;
  // Up wins over down and left over right when both are held.
  if ((bits & 0x01) != 0)
    dy = s;
  else if ((bits & 0x02) != 0)
    dy = -s;
  if ((bits & 0x04) != 0) {
    dx = -s;
    bank += 0x300;
  } else if ((bits & 0x08) != 0) {
    dx = s;
    bank -= 0x300;
  }
  const uint32_t pos = P + kPosition;
  float x = (dx + x_of(pos)) + guest::read_float(P + kPushX);
  float y = (guest::read_float(P + kPushY) + dy) + y_of(pos);
  // Loses an eighth per frame, rounded down on the signed value. Holding left from 0 gives 0x300 -
  // 0x60 = 0x2A0 at first and settles at 0x1500, where the loss equals the gain; let go, the ship
  // levels out.
  bank -= static_cast<uint32_t>(static_cast<int32_t>(bank) >> 3);
  guest::write32(P + kBank, bank);
  // Applied after steering and pushes are added, so neither can carry the ship over the edge
  // unless kUnclamped is set.
  if ((control(P) & kUnclamped) == 0) {
    if (x < lit(0x8C076550))
      x = lit(0x8C076550);
    else if (x > lit(0x8C076554))
      x = lit(0x8C076554);
    if (y < lit(0x8C076558))
      y = lit(0x8C076558);
    else if (y > lit(0x8C07655C))
      y = lit(0x8C07655C);
  }
  guest::write_float(pos, x);
  guest::write_float(pos + 4, y);
  if ((guest::read8(kInputPressed + 2 * index) & 0x40) != 0)
    guest::write8(P + kReleaseRequest, 1);
  const uint16_t turn = guest::read16(P + kTurnAngle);
  // During a turn playerButtons is not called, so it cannot start another; a release request is
  // still noted above.
  if (turn == 0) {
    playerButtons(player);
  } else {
    const uint16_t next = static_cast<uint16_t>(turn + 0x400);
    guest::write16(P + kTurnAngle, next);
    // The steps are found by exact comparison, so the turn angle must stay a multiple of 0x400.
    // The polarity flips past the middle of the turn, and playerSetPolarity carries it into the
    // hit kinds.
    if (next == 0x2400) {
      guest::write8(P + kPolarity, guest::read8(P + kPolarity) ^ 1);
      playerSetPolarity(player);
      playerTurnEffect(index);
    }
    // Lets the field grow again one step before the turn ends.
    if (next == 0x3C00)
      guest::write8(P + kFlags, guest::read8(P + kFlags) & ~kShrinking);
    if (next == 0x4000) {
      guest::write32(P + kTurnRoll, 0);
      guest::write16(P + kTurnAngle, 0);
    } else {
      const float sn = njSin(next);
      const auto from = static_cast<float>(static_cast<int32_t>(guest::read32(P + kTurnRollFrom)));
      const auto to = static_cast<float>(static_cast<int32_t>(guest::read32(P + kTurnRollTo)));
      // One fused step, as the front end's instant switch computes the same roll.
      guest::write32(P + kTurnRoll, static_cast<uint32_t>(cpu::ftrc(std::fmaf(sn, to, (1.0f - sn) * from))));
    }
  }
  guest::write32(P + kRoll, guest::read32(P + kTurnRoll) + guest::read32(P + kBank));
}

void playerDeathEffect(int player, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("playerDeathEffect", 0x8C076DD4, player, f0, f1, f2, f3);
  const auto P = static_cast<uint32_t>(player);
  carried::StackFrame frame(0x20);
  const uint32_t colour = frame.top() - 0x10;
  const uint32_t vibration = frame.top() - 0x18;
  // Copies the three colour words into the frame, because the effects take them by address.
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(colour + i, guest::read32(0x8C0D1270 + i));
  const uint32_t pos = P + kPosition;
  callee::explosionRingKind2(pos, colour, 8, 2.0f, lit(0x8C076E50), lit(0x8C076E48));
  callee::explosionBurst(pos, colour, 8, lit(0x8C076E54), lit(0x8C076E54), lit(0x8C076E48), f3);
  const uint8_t bytes[5] = {1, 1, 4, 59, 10};
  for (uint32_t i = 0; i < 5; ++i)
    guest::write8(vibration + i, bytes[i]);
  const uint8_t index = guest::read8(P + kIndex);
  callee::vibrationStart(index, vibration, 6);
  deathSparkCreate(index);
}

// Looks the player up by index and does nothing without a record or task memory.
void deathSparkCreate(unsigned int p) {
  CARRIED_ENTRY("deathSparkCreate", 0x8C076D24, p);
  const uint32_t P = record(p);
  if (P == 0)
    return;
  const uint32_t D = taskCreate(entry::kDeathSparkUpdate, entry::kDeathSparkDraw, kDeathSparkSize, 4);
  if (D == 0)
    return;
  const uint32_t pos = P + kPosition;
  // Copies the position, since the ship is moved to the start right after the death effect.
  put3(D + kDeathSparkPosition, x_of(pos), y_of(pos), z_of(pos));
  guest::write_float(D + kDeathSparkScale, lit(0x8C076DC4));
  guest::write8(D + kDeathSparkAlpha, 255);
  guest::write32(D + kDeathSparkAngle, callee::randomNext());
  callee::effectParticles(4, D + kDeathSparkPosition, 0, 0xFFFF, 50, 2.0f, 1.0f, lit(0x8C076DCC), lit(0x8C076DC8));
}

// First shrinks the spark to a limit, then fades it at that size. New particles come only while it
// is above a limit of their own.
void deathSparkUpdate(gptr<unsigned char> spark) {
  CARRIED_ENTRY("deathSparkUpdate", 0x8C076C6C, spark);
  const uint32_t D = spark.addr;
  const float size = guest::read_float(D + kDeathSparkScale);
  if (size > lit(0x8C076CF8))
    callee::effectParticles(4, D + kDeathSparkPosition, 0, 0xFFFF, 4, lit(0x8C076D0C), lit(0x8C076D08), lit(0x8C076D00),
                            lit(0x8C076CFC));
  if (size <= lit(0x8C076D10)) {
    const uint8_t alpha = guest::read8(D + kDeathSparkAlpha);
    // Alpha falls 255, 207, 159, 111, 63, 15, and the next update ends the task, before the
    // subtraction could wrap.
    if (alpha < 49) {
      taskEnd(D);
      return;
    }
    guest::write8(D + kDeathSparkAlpha, alpha - 48);
  } else {
    guest::write_float(D + kDeathSparkScale, size - lit(0x8C076D14));
  }
  // A new random angle on every second play frame makes the spark flicker.
  if ((guest::read32(core::kPlayFrameCount) & 1) != 0)
    guest::write32(D + kDeathSparkAngle, callee::randomNext());
}

void deathSparkDraw(gptr<unsigned char> spark) {
  CARRIED_ENTRY("deathSparkDraw", 0x8C076BD8, spark);
  const uint32_t D = spark.addr;
  carried::StackFrame frame(8);
  const uint32_t pair = frame.top() - 8;
  const uint32_t pos = D + kDeathSparkPosition;
  const AtPlane at(x_of(pos), y_of(pos), z_of(pos));
  // Must be set before the sprite call, which is given no alpha of its own.
  guest::write8(draw::kSpriteAlpha, guest::read8(D + kDeathSparkAlpha));
  const float size = guest::read_float(D + kDeathSparkScale);
  // Width and height are both twice the scale, so the scale acts as a half size.
  guest::write_float(pair, 2.0f * size);
  guest::write_float(pair + 4, 2.0f * size);
  callee::spriteAtMatrixDepth(0x21840000, 0x10A02, pair, static_cast<int32_t>(guest::read32(D + kDeathSparkAngle)),
                              1.0f);
}

} // namespace game
