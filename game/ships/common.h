// What the chapters' sequences share: the locking and the release of the
// players, the hand-back, one ship's draw, the blend and the slow-down on a
// chapter's layout, the ring records, and the tasks a sequence holds.
#pragma once

#include <cstdint>

#include "game/bullets/bullets.h"
#include "game/bullets/effects_common.h"
#include "game/draw/common.h"
#include "game/ships/globals.h"
#include "game/ships/ships.h"
#include "runtime/guest.h"

namespace game::ships {

// Where a chapter keeps its glide and held-task fields.
struct Layout {
  uint32_t counter;   // u16 frame counter
  uint32_t start_pos; // start positions; target positions, start and target angles and the glide counter follow
  uint32_t matrices;
  uint32_t effects1, effects2, rings1;
  uint32_t slow_step; // the slow-down's decrement, a literal
  uint32_t positions = kPositions, angles = kAngles;
  uint32_t target_pos() const { return start_pos + 24; }
  uint32_t start_ang() const { return start_pos + 48; }
  uint32_t target_ang() const { return start_pos + 72; }
  uint32_t glide() const { return start_pos + 96; }
};

using draw::lit;
inline int8_t slot(uint32_t work, uint32_t i) { return static_cast<int8_t>(guest::read8(work + kSlots + i)); }
inline bool present(uint32_t work, uint32_t i) { return slot(work, i) >= 0; }
inline void add_word(uint32_t address, uint32_t d) { guest::write32(address, guest::read32(address) + d); }
// An angle that changes by d by slot: up for a slot-1 ship, down for slot 0.
inline void turn_by_slot(uint32_t work, uint32_t i, uint32_t address, uint32_t d) {
  add_word(address, slot(work, i) != 0 ? d : 0u - d);
}
inline void copy_words(uint32_t to, uint32_t from, uint32_t n) {
  for (uint32_t k = 0; k < 4 * n; k += 4)
    guest::write32(to + k, guest::read32(from + k));
}

// Locks both players for a sequence task at `work` (0 when none was made).
void lock(uint32_t work, uint32_t counter, uint32_t effects1);
// Gives both players back their flags, input, lateral speed and hit flag,
// and opens joining again.
void release(float speed);
// The whole hand-back of chapters 3, 4 and 5: positions, turn effects, the
// release and the task's end.
void hand_back(uint32_t work, float speed);
// A create whose task could not be made: the locking, then the release at
// once, so that no player stays locked.
void zero_length(float speed);

void draw_one(const Layout& L, uint32_t i, uint32_t work, bool path_view, uint32_t b, uint32_t c, float f0, float f1,
              float f2, float f3);
void blend_one(const Layout& L, uint32_t i, uint32_t work);
// The cosine blend of one ship's position and angles at the glide counter,
// without the snap onto the target.
void blend_cos(const Layout& L, uint32_t i, uint32_t work, uint32_t frame_size);
void slow(const Layout& L, uint32_t i, uint32_t work);
// The ring points of the present ships: the offset point in each ship's frame.
void ring_points(uint32_t work, uint32_t points, uint32_t offset, uint32_t top);

// A value of a ring record: a literal's address, or the value itself.
struct Value {
  uint32_t address;
  float value;
  float get() const { return address != 0 ? lit(address) : value; }
};
struct RingRecord {
  Value scale, factor, inner, inner_step, outer, outer_step, tex, tex_step;
  uint8_t flags;
  uint16_t alpha_step;
  uint8_t alpha;
  uint16_t frames;
};
// Fills the record in a 328-byte frame and makes the ring.
uint32_t ring(const RingRecord& R, uint32_t kind, uint32_t centre, uint32_t angles);

// Tasks a sequence holds by their address in its work area: stored with
// core::taskHold (a sequence's creation forgets what its new work area's
// words held) and reached with core::taskHeldAs and the update of their kind.
inline constexpr uint32_t kSideEffectUpdate = bullets::entry::kSideEffectUpdate;
using effects::entry::kRingUpdate; // the shock ring's update, named by the effects
// core::taskHeldAs, saying once when the task is 0, gone, ending, of another
// kind or a later task in the same block.
uint32_t held(uint32_t word, uint32_t update);
// The phase byte (+39) of a held side effect, raised by one.
void advance(uint32_t word);

} // namespace game::ships
