// The player's drawing: entering play again, the ship on the stage path or in
// the flat view with its field and shield, and the filing of its hit records.
#include "game/core/globals.h"
#include "game/enemies/globals.h"
#include "game/player/callees.h"
#include "game/player/common.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"

namespace game {

using namespace player;
using raw = raw_word<unsigned int, float>;

// Settles the player's mode before drawing, so mode changes happen even for a ship that is then
// skipped as hidden.
void playerDraw(gptr<Player> player) {
  CARRIED_ENTRY("playerDraw", 0x8C075B24, player);
  const uint32_t P = player.addr;
  // Player 0 has bit 1 and player 1 has bit 2 in the stage's player masks.
  const uint8_t bit = static_cast<uint8_t>(1u << guest::read8(P + kIndex));
  const auto pending = [&] {
    return ((guest::read8(stage::kPlayerHoldMask) | guest::read8(stage::kPlayerOutMask)) & bit) != 0;
  };
  // A joined player leaves mode 4 here and loses the continue bit. The scene test comes first, so
  // mode 2 wins over the wait in mode 5.
  if (guest::read8(P + kMode) == 4 && (guest::read8(stage::kJoinedPlayers) & bit) != 0) {
    guest::write8(stage::kContinueMask, guest::read8(stage::kContinueMask) & ~bit);
    uint8_t mode = 0;
    if (guest::read8(core::kSceneId) == 6 && guest::read8(stage::kStagePart) == 0 &&
        guest::read8(stage::kStagePhase) == 1)
      mode = 2;
    else if (pending())
      mode = 5;
    guest::write8(P + kMode, mode);
  }
  // Mode 5 lasts until neither the hold mask nor the out mask has the player's bit. A mode 5 set
  // just above stays, because the same test chose it.
  if (guest::read8(P + kMode) == 5 && !pending())
    guest::write8(P + kMode, 0);
  if ((control(P) & kHidden) != 0)
    return;
  const uint32_t c = camera();
  // Without a camera the ship is drawn on the path. A flat-view byte other than 0 or 1 draws no
  // ship.
  const uint8_t flat = c != 0 ? guest::read8(c + kCameraFlatView) : 0;
  if (flat == 0)
    playerDrawOnPath(gptr<unsigned char>(P), raw(), raw(), raw(), 0.0f, 0.0f, 0.0f, 0.0f);
  else if (flat == 1)
    playerDrawFlat(gptr<unsigned char>(P), raw(), raw(), raw(), 0.0f, 0.0f, 0.0f, 0.0f);
}

void playerDrawOnPath(gptr<unsigned char> player, raw w0, raw w1, raw w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("playerDrawOnPath", 0x8C075900, player, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t P = player.addr;
  njPushMatrixEx();
  stage::pathTransform();
  const uint32_t pos = P + kPosition;
  // Play-plane axes become path axes: position (1, 2, 3) is translated by (1, 3, -2).
  const float z = z_of(pos), y = -y_of(pos);
  njTranslate(gptr<float>(0), x_of(pos), z, y);
  const uint32_t roll = guest::read32(P + kPathRoll);
  njRotateZ(gptr<float>(0), static_cast<int32_t>(roll));
  shipModelDraw(player, raw(roll), w1, w2, f0, z, y, f3);
  njPopMatrixEx();
}

void playerDrawFlat(gptr<unsigned char> player, raw w0, raw w1, raw w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("playerDrawFlat", 0x8C075A90, player, w0, w1, w2, f0, f1, f2, f3);
  const uint32_t P = player.addr;
  const uint32_t pos = P + kPosition;
  const float y = y_of(pos), z = z_of(pos) - planeDepth();
  njPushMatrixEx();
  njTranslate(gptr<float>(0), x_of(pos), y, z);
  // Field and shield are drawn before the rotations below, so they keep upright while the ship
  // model rolls. The path view draws neither.
  playerFieldDraw(static_cast<int>(P));
  if (guest::read16(P + kInvulnerableTimer) != 0)
    playerShieldDraw(static_cast<int>(P));
  njRotateX(gptr<float>(0), 0x4000);
  const uint32_t roll = guest::read32(P + kRoll);
  njRotateZ(gptr<float>(0), static_cast<int32_t>(roll));
  shipModelDraw(player, raw(roll), w1, w2, f0, y, z, f3);
  njPopMatrixEx();
}

// Needs the ship's matrix to be current already. It draws the model and also files the ship's hit
// records for this frame.
void shipModelDraw(gptr<unsigned char> player, raw roll, raw w1, raw w2, float f0, float f1, float f2, float f3) {
  CARRIED_ENTRY("shipModelDraw", 0x8C075720, player, roll, w1, w2, f0, f1, f2, f3);
  const uint32_t P = player.addr;
  uint32_t flags = 1;
  // Odd timer values draw the model in the override colour and even ones draw it plain, so a timer
  // running down one at a time makes the ship blink. Zero is even.
  if ((guest::read16(P + kInvulnerableTimer) & 1) != 0) {
    flags = 0x20000001;
    guest::write32(draw::kModelColour, guest::read32(0x8C075810));
  }
  if (guest::read8(P + kPolarity) == 1)
    flags |= 0x10000;
  float second = f1;
  // The light is on only at counter values 1 and 2. It is placed at the current matrix's
  // translation, shifted by one literal in both y and z, and it also replaces the first float
  // handed to the model draw.
  if (const uint8_t light = guest::read8(P + kLightCounter); light == 1 || light == 2) {
    carried::StackFrame frame(16);
    const uint32_t t = frame.top() - 12;
    callee::matrixTranslation(t);
    guest::write_float(t + 4, y_of(t) + lit(0x8C07581C));
    guest::write_float(t + 8, z_of(t) + lit(0x8C07581C));
    callee::lightOn(1, t, 0x8C0D1210, lit(0x8C07582C), lit(0x8C075824));
    flags |= 0x4000;
    second = lit(0x8C075824);
  }
  callee::modelDrawMotion(flags, guest::read32(P + kModel), guest::read8(P + kMotionIndex), w2.bits,
                          guest::read_float(P + kMotionFrame), second, f2, f3);
  // Filing happens during drawing, so a ship that playerDraw skips as hidden files nothing. The
  // field is left out while shrinking unless kTurnFieldTimer is still running; kInvulnerable holds
  // back the ship body only.
  const uint8_t c = control(P);
  if ((c & kInvulnerable) == 0)
    callee::hitFile(0, P + kShipHit);
  if ((c & kShrinking) == 0 || guest::read8(P + kTurnFieldTimer) != 0)
    callee::hitFile(1, P + kFieldHit);
}

void playerFieldDraw(int player) {
  CARRIED_ENTRY("playerFieldDraw", 0x8C075838, player);
  const auto P = static_cast<uint32_t>(player);
  carried::StackFrame frame(8);
  const uint32_t pair = frame.top() - 8;
  const float r = callee::randomFloat();
  // A new random factor at each draw makes the field flicker in size. The charge scales the whole,
  // so charge 0 gives size 0.
  const float size = guest::read_float(P + kFieldCharge) * (lit(0x8C0758D8) * r + lit(0x8C0758DC));
  guest::write_float(pair, size);
  guest::write_float(pair + 4, size);
  const uint32_t mode = guest::read8(P + kPolarity) == 0 ? 0x20000000 : 0x20810000;
  guest::write8(draw::kSpriteAlpha, 0x78);
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, lit(0x8C0758E8), 0.0f);
  const float offset = lit((guest::read16(P + kInvulnerableTimer) & 1) != 0 ? 0x8C0758F0 : 0x8C0758F4);
  callee::spriteAtMatrixOffset(offset, mode, 0x10904, pair, 0);
  njPopMatrixEx();
}

void playerShieldDraw(int player) {
  CARRIED_ENTRY("playerShieldDraw", 0x8C0759B8, player);
  const auto P = static_cast<uint32_t>(player);
  const uint16_t t = guest::read16(P + kInvulnerableTimer);
  // The height falls in a straight line with the timer and is held at a lower limit near the end.
  float h = lit(0x8C075A70) * static_cast<float>(t) - lit(0x8C075A74);
  if (h < lit(0x8C075A78))
    h = lit(0x8C075A78);
  // The last 14 counts fade out: 14 gives 238, 5 gives 85 and 1 gives 17. At 15 the product would
  // be 255, so the fade starts without a jump.
  guest::write8(draw::kSpriteAlpha, t <= 14 ? static_cast<uint8_t>(t * 17) : 255);
  njPushMatrixEx();
  njTranslate(gptr<float>(0), 0.0f, h, 0.0f);
  const float depth = lit(0x8C075A84);
  callee::spriteAtMatrixDepth(0x24000008, 0x11600, 0, 0, depth);
  callee::spriteAtMatrixDepth(0x24000008, guest::read8(P + kIndex) == 0 ? 0x11601 : 0x11602, 0, 0, depth);
  njPopMatrixEx();
}

} // namespace game
