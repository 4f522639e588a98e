// The stage half's creators, reached by guest address from this half, and the
// one-time messages.
#include "game/chapter3/boss_common.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "bridge/call.h"
#include "sdk/kit/carried.h"

namespace game::chapter3::boss {

namespace {

void call_placed(uint32_t address, const ArgWord* words, int count) {
  CallArgs args;
  std::memset(&args, 0, sizeof args);
  guest::place(address, words, count, args);
  guest::call(address, args);
}

} // namespace

void ch3Sinker(uint32_t block) { carried::call(kCh3Sinker, {block}); }

void ch3DropperCreate(uint32_t block, uint16_t value, float f4, float f5) {
  const ArgWord words[4] = {
      {block, 0, 0},
      {value, 0, 0},
      {std::bit_cast<uint32_t>(f4), 1, 0},
      {std::bit_cast<uint32_t>(f5), 1, 0},
  };
  call_placed(kCh3DropperCreate, words, 4);
}

void ch3Swinger(uint32_t block) { carried::call(kCh3Swinger, {block}); }

void ch3BlockRow(uint32_t block) { carried::call(kCh3BlockRow, {block}); }

void ch3BlockRowPair(float spacing, uint32_t waves, uint8_t fixed, uint8_t first, uint8_t last) {
  const ArgWord words[5] = {
      {std::bit_cast<uint32_t>(spacing), 1, 0}, {waves, 0, 0}, {fixed, 0, 0}, {first, 0, 0}, {last, 0, 0},
  };
  call_placed(kCh3BlockRowPair, words, 5);
}

void ch3Gate(uint32_t block) { carried::call(kCh3Gate, {block}); }

void ch3PillarsCreate(uint32_t block) { carried::call(kCh3PillarsCreate, {block}); }

void ch3Splitters() { carried::call(kCh3Splitters, {}); }

void say_once(bool& said, const char* message) {
  if (said)
    return;
  said = true;
  std::fprintf(stderr, "game: %s\n", message);
}

} // namespace game::chapter3::boss
