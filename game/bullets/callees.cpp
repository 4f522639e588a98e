// Calls by guest address of the callees not carried yet.
#include "game/bullets/callees.h"

#include <cstring>
#include <initializer_list>

#include "bridge/call.h"

namespace game::bullets::callee {

namespace {

// Each wrapper turns its arguments into words, has them placed the way the target address takes
// them, and calls that address through the bridge; w and s differ only in accepting an unsigned or
// a signed value.
ArgWord w(uint32_t v) { return {v, 0, 0}; }
ArgWord s(int32_t v) { return {static_cast<uint32_t>(v), 0, 0}; }

CallResult at(uint32_t address, std::initializer_list<ArgWord> words) {
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words.begin(), static_cast<int>(words.size()), args);
  return guest::call(address, args);
}

} // namespace

void playerAbsorb(int32_t p, uint32_t units) { at(kPlayerAbsorb, {s(p), w(units)}); }
void hitInit(uint32_t record, uint8_t kind, uint16_t hit_points, uint16_t damage, uint32_t shape_a, uint32_t shape_b) {
  at(kHitInit, {w(record), w(kind), w(hit_points), w(damage), w(shape_a), w(shape_b)});
}
void hitFile(int32_t list, uint32_t record) { at(kHitFile, {s(list), w(record)}); }
// The answer is judged by the low byte of r0 alone: 0x100 gives false, 0x101 gives true.
bool sceneryHit(uint32_t point) { return (at(kSceneryHit, {w(point)}).r0() & 0xFF) != 0; }
bool animStep(uint32_t animation) { return (at(kAnimStep, {w(animation)}).r0() & 0xFF) != 0; }
void animStart(uint32_t animation, uint32_t table) { at(kAnimStart, {w(animation), w(table)}); }

} // namespace game::bullets::callee
