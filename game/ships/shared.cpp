// The steps every chapter's sequence shares: the locking and release of the
// players, the hand-back, one ship's placement and draw, the cosine-eased
// glide, the slow-down while the players still steer, the shock rings, and
// the liveness of the tasks a sequence holds.
#include "game/bullets/effects.h"
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/enemies/enemies.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/ships/common.h"
#include "game/stage/globals.h"
#include "game/stage/path.h"
#include "runtime/cpu.h"
#include "sdk/kit/carried.h"
#include "sdk/ninja/ninja.h"

namespace game::ships {

namespace {

namespace pl = game::player;

// Takes the ships from the players for a sequence task and gives them back, and supplies the
// motion and drawing in between. lock sets the formation slots that the per-ship steps test
// through present, so it comes first; hand_back writes the final positions, releases the players
// and ends the task. The blend works from start, target and glide counter at the offsets in
// Layout, and slow keeps the start current while a player still moves. The resulting positions and
// angles feed both draw_one and ring_points.
uint32_t player_record(uint32_t p) { return pl::record(p); }

void flags_or(uint32_t P, uint8_t bits) {
  guest::write8(P + pl::kLockFlags, static_cast<uint8_t>(guest::read8(P + pl::kLockFlags) | bits));
}
void flags_and(uint32_t P, uint8_t bits) {
  guest::write8(P + pl::kLockFlags, static_cast<uint8_t>(guest::read8(P + pl::kLockFlags) & bits));
}

} // namespace

void lock(uint32_t work, uint32_t counter, uint32_t effects1) {
  if (work != 0) {
    guest::write8(work + kState, 0);
    guest::write16(work + counter, 0);
    const uint8_t joined = guest::read8(stage::kJoinedPlayers);
    if (joined == 3) {
      // The higher score takes slot 0. Scores of 500 and 900 give player 0 slot 1 and player 1
      // slot 0; a tie leaves player 0 in slot 0.
      const bool lower = guest::read32(stage::kPlayerScore) < guest::read32(stage::kPlayerScore + 4);
      guest::write8(work + kSlots, lower ? 1 : 0);
      guest::write8(work + kSlots + 1, lower ? 0 : 1);
    } else {
      // 0xFF reads as -1 through slot, which present takes as no ship. A lone player then gets
      // slot 0, whichever player it is.
      guest::write8(work + kSlots, 0xFF);
      guest::write8(work + kSlots + 1, 0xFF);
      for (uint32_t p = 0; p < 2; ++p)
        if ((joined & (1u << p)) != 0)
          guest::write8(work + kSlots + p, 0);
    }
    guest::write32(work + effects1, 0);
    guest::write32(work + effects1 + 4, 0);
  }
  // Runs with work 0 too: zero_length needs the players' side of the lock without a task.
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = player_record(p);
    if (P == 0)
      continue;
    flags_or(P, pl::kNoButtons);
    guest::write8(P + pl::kReleaseRequest, 0);
    for (uint32_t b = 0; b < 2; ++b) {
      const uint32_t input = pl::kPlayerInput + 2 * p + b;
      guest::write8(input, guest::read8(input) & 0x8F);
    }
    flags_or(P, pl::kInvulnerable);
    flags_or(P, pl::kShrinking);
  }
  guest::write8(stage::kPlayerHoldMask, 3);
  guest::write8(stage::kBattleFlags, static_cast<uint8_t>(guest::read8(stage::kBattleFlags) | 0x0A));
}

void release(float speed) {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = player_record(p);
    if (P == 0)
      continue;
    // The four masks together clear bits 0 to 3 and 5, and leave 4, 6 and 7 as they were.
    flags_and(P, 0xFC);
    playerClearInput(p);
    guest::write_float(P + pl::kSpeed, speed);
    flags_and(P, 0xFB);
    flags_and(P, 0xF7);
    guest::write16(P + pl::kShipHit + 8, 1);
    flags_and(P, 0xDF);
  }
  guest::write8(stage::kPlayerHoldMask, 0);
}

void hand_back(uint32_t work, float speed) {
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t P = player_record(i);
    if (!present(work, i) || P == 0)
      continue;
    // The positions are read from the work area, so this copy has to come before the task's end.
    copy_words(P + pl::kPosition, work + kPositions + 12 * i, 3);
    playerTurnEffect(static_cast<unsigned char>(i));
  }
  release(speed);
  taskEnd(work);
}

void zero_length(float speed) {
  static bool said = false;
  core::sayOnce(said, "no room for a ship sequence's task: the players are given back at once");
  lock(0, 0, 0);
  release(speed);
}

void draw_one(const Layout& L, uint32_t i, uint32_t work, bool path_view, uint32_t b, uint32_t c, float f0, float f1,
              float f2, float f3) {
  if (!present(work, i))
    return;
  njPushMatrixEx();
  const uint32_t camera = pl::camera();
  // Without a camera the mode is 2, which with path_view set matches neither branch, so no
  // placement is applied. With path_view false the flat placement is used in every mode.
  const uint8_t mode = camera != 0 ? guest::read8(camera + pl::kCameraFlatView) : 2;
  const uint32_t pos = work + kPositions + 12 * i, ang = work + kAngles + 12 * i;
  const float x = guest::read_float(pos), y = guest::read_float(pos + 4), z = guest::read_float(pos + 8);
  const int32_t ax = static_cast<int32_t>(guest::read32(ang)), ay = static_cast<int32_t>(guest::read32(ang + 4)),
                az = static_cast<int32_t>(guest::read32(ang + 8));
  uint32_t w = work;
  float g[4] = {f0, f1, f2, f3};
  if (path_view && mode == 0) {
    stage::pathTransform();
    // The point is turned a quarter about X into the path's axes, (1, 2, 3) becoming (1, 3, -2),
    // and the X angle loses 0x4000 to match. Change one only with the other.
    njTranslate(gptr<float>(0), x, z, -y);
    njRotateX(gptr<float>(0), static_cast<int32_t>(static_cast<uint32_t>(ax) - 0x4000));
    njRotateY(gptr<float>(0), ay);
    njRotateZ(gptr<float>(0), az);
    w = static_cast<uint32_t>(az);
    g[0] = z, g[1] = x, g[2] = -y;
  } else if (!path_view || mode == 1) {
    const float d = pl::planeDepth();
    njTranslate(gptr<float>(0), x, y, z - d);
    njRotateX(gptr<float>(0), ax);
    njRotateY(gptr<float>(0), ay);
    njRotateZ(gptr<float>(0), az);
    w = static_cast<uint32_t>(az);
    g[0] = x, g[1] = y, g[2] = z - d;
  }
  // Saved before the pop, and even when no model is drawn, because ch5ShipsStart gives this
  // matrix's address to the side effects.
  njGetMatrix(gptr<float>(work + L.matrices + 64 * i));
  const uint32_t P = player_record(i);
  if (P != 0 && guest::read8(P + pl::kMode) <= 2 && (guest::read8(P + pl::kLockFlags) & pl::kHidden) != 0)
    shipModelDraw(gptr<unsigned char>(P), raw_word<unsigned int, float>(w), raw_word<unsigned int, float>(b),
                  raw_word<unsigned int, float>(c), g[0], g[1], g[2], g[3]);
  njPopMatrixEx();
}

void blend_cos(const Layout& L, uint32_t i, uint32_t work, uint32_t frame_size) {
  const int32_t n = static_cast<int32_t>(guest::read32(work + L.glide()));
  const uint32_t pos = work + L.positions + 12 * i, ang = work + L.angles + 12 * i;
  pointBlendCos(gptr<float>(pos), gptr<float>(work + L.start_pos + 12 * i), gptr<float>(work + L.target_pos() + 12 * i),
                n);
  carried::StackFrame frame(frame_size);
  // Three vectors of 12 bytes sit under the frame's top, so frame_size must be at least 36. The
  // integer angles are turned into floats because pointBlendCos works on floats.
  const uint32_t a = frame.top() - 36, b = a + 12, out = a + 24;
  for (uint32_t k = 0; k < 12; k += 4) {
    guest::write_float(a + k, static_cast<float>(static_cast<int32_t>(guest::read32(work + L.start_ang() + 12 * i + k))));
    guest::write_float(b + k,
                       static_cast<float>(static_cast<int32_t>(guest::read32(work + L.target_ang() + 12 * i + k))));
  }
  pointBlendCos(gptr<float>(out), gptr<float>(a), gptr<float>(b), n);
  for (uint32_t k = 0; k < 12; k += 4)
    guest::write32(ang + k, static_cast<uint32_t>(cpu::ftrc(guest::read_float(out + k))));
}

void blend_one(const Layout& L, uint32_t i, uint32_t work) {
  if (!present(work, i))
    return;
  // With a step of 192 the counter goes from 32640 to 32832 and skips 0x8000, so the test is for
  // that much or more. The copy then puts the ship on the target without rounding.
  if (static_cast<int32_t>(guest::read32(work + L.glide())) >= 0x8000) {
    copy_words(work + L.positions + 12 * i, work + L.target_pos() + 12 * i, 3);
    copy_words(work + L.angles + 12 * i, work + L.target_ang() + 12 * i, 3);
    return;
  }
  blend_cos(L, i, work, 48);
}

void slow(const Layout& L, uint32_t i, uint32_t work) {
  if (!present(work, i))
    return;
  const uint32_t P = player_record(i);
  if (P == 0)
    return;
  const float speed = guest::read_float(P + pl::kSpeed);
  // The negated test also catches NaN. Once the speed is 0 the start stays at the last position
  // copied.
  if (!(speed > 0.0f))
    return;
  copy_words(work + L.start_pos + 12 * i, P + pl::kPosition, 3);
  float next = speed - lit(L.slow_step);
  if (!(next > 0.0f))
    next = 0.0f;
  guest::write_float(P + pl::kSpeed, next);
}

void ring_points(uint32_t work, uint32_t points, uint32_t offset, uint32_t top) {
  const uint32_t p = top - 12;
  copy_words(p, offset, 3);
  for (uint32_t i = 0; i < 2; ++i) {
    if (!present(work, i))
      continue;
    const uint32_t ang = work + kAngles + 12 * i;
    njPushMatrixEx();
    njTranslateEx(gptr<float>(work + kPositions + 12 * i));
    // The turns follow the same X, Y, Z order as the flat branch of draw_one; another order would
    // move the points off the drawn ship.
    njRotateX(gptr<float>(0), static_cast<int32_t>(guest::read32(ang)));
    njRotateY(gptr<float>(0), static_cast<int32_t>(guest::read32(ang + 4)));
    njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(ang + 8)));
    njCalcPointEx(gptr<float>(p), gptr<float>(points + 12 * i));
    njPopMatrixEx();
  }
}

uint32_t ring(const RingRecord& R, uint32_t kind, uint32_t centre, uint32_t angles) {
  carried::StackFrame frame(328);
  // scale and factor go in as addresses of pairs at +52 and +60, both halves equal, so the record
  // uses 68 bytes and the pairs must live as long as it does.
  const uint32_t rec = frame.top() - 328, scale = rec + 52, factor = rec + 60;
  guest::write_float(scale, R.scale.get());
  guest::write_float(scale + 4, R.scale.get());
  guest::write_float(factor, R.factor.get());
  guest::write_float(factor + 4, R.factor.get());
  guest::write32(rec + 0, centre);
  guest::write32(rec + 4, angles);
  guest::write32(rec + 8, scale);
  guest::write32(rec + 12, factor);
  guest::write_float(rec + 16, R.inner.get());
  guest::write_float(rec + 20, R.inner_step.get());
  guest::write_float(rec + 24, R.outer.get());
  guest::write_float(rec + 28, R.outer_step.get());
  guest::write_float(rec + 32, R.tex.get());
  guest::write_float(rec + 36, R.tex_step.get());
  // The kind goes into bits 16 to 22: kind 4 gives 0x01840000. The mask keeps a larger kind from
  // carrying into the top byte.
  guest::write32(rec + 40, 0x01800000u + (kind & 0x7F) * 0x10000u);
  guest::write8(rec + 44, R.flags);
  guest::write16(rec + 46, R.alpha_step);
  guest::write8(rec + 48, R.alpha);
  guest::write16(rec + 50, R.frames);
  return shockRingCreate(gptr<int32_t>(rec), 31);
}

uint32_t held(uint32_t word, uint32_t update) {
  if (const uint32_t t = core::taskHeldAs(word, update))
    return t;
  // One flag serves every caller, so only the first lost task is reported.
  static bool said = false;
  core::sayOnce(said, "a ship sequence's effect or ring task is gone; the sequence leaves it alone");
  return 0;
}

void advance(uint32_t word) {
  const uint32_t t = held(word, kSideEffectUpdate);
  // The phase is one byte, so 255 wraps to 0.
  if (t != 0)
    guest::write8(t + 39, static_cast<uint8_t>(guest::read8(t + 39) + 1));
}

} // namespace game::ships
