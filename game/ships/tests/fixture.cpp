/*
 * Sets up guest memory for the ship sequence tests and records what the sequences call.
 * install_ships plants the constants the sequences read, then two players and a camera, on top of
 * a chapter scene made beforehand. A test then builds an Effects, whose doubles log side effects
 * and rings and answer with tasks they create, starts a sequence and steps it with frame().
 * tasks() finds the sequence's work area, and expect_rings checks the logged rings afterwards. A
 * stack watch shared through g_stack is checked after each frame and once more at teardown.
 */
#include "game/ships/tests/fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "sdk/ninja/globals.h"
#include "sdk/ninja/ninja.h"
#include "sdk/shinobi/globals.h"
#include "sdk/shinobi/shinobi.h"

namespace shipstest {

namespace {

// One float constant and the guest address it is planted at.
struct Literal {
  // A guest address, not a host pointer; install_ships hands it to the image as it stands.
  uint32_t address;
  float value;
  // Passed to the image along with the value, to tell which constant an address belongs to.
  const char* note;
};

// Each value is a short binary fraction, so sums stay exact and tests can compare floats with ==.
// Slot 1's x and y mirror slot 0's in the first and second poses, which makes a swapped slot show.
// Some values fix a test's timing: chapter 2's tilt speed step of 0.0009765625 reaches the limit
// of 0.00390625 in four steps, then falls to 0.001953125 in two, and its test counts those
// updates.
constexpr Literal kLiterals[] = {
    // Chapter 1.
    {0x8C0DA778, -4.0f, "ch1 first pose slot 0 x"},
    {0x8C0DA77C, 2.0f, "ch1 first pose slot 0 y"},
    {0x8C0DA780, 1.0f, "ch1 first pose slot 0 z"},
    {0x8C0DA784, 4.0f, "ch1 first pose slot 1 x"},
    {0x8C0DA788, -2.0f, "ch1 first pose slot 1 y"},
    {0x8C0DA78C, 1.0f, "ch1 first pose slot 1 z"},
    {0x8C0DA798, -6.0f, "ch1 second pose slot 0 x"},
    {0x8C0DA79C, 3.0f, "ch1 second pose slot 0 y"},
    {0x8C0DA7A0, 0.5f, "ch1 second pose slot 0 z"},
    {0x8C0DA7A4, 6.0f, "ch1 second pose slot 1 x"},
    {0x8C0DA7A8, -3.0f, "ch1 second pose slot 1 y"},
    {0x8C0DA7AC, 0.5f, "ch1 second pose slot 1 z"},
    {0x8C0DA7B8, 0.0f, "ch1 ring offset x"},
    {0x8C0DA7BC, 2.0f, "ch1 ring offset y"},
    {0x8C0DA7C0, 0.0f, "ch1 ring offset z"},
    {0x8C095AEC, 0.25f, "ch1 slow-down step"},
    {0x8C096130, 0.125f, "ch1 y drift"},
    {0x8C095F74, -20.0f, "ch1 hand-back y"},
    {0x8C0963FC, 1.5f, "ch1 lateral speed back"},
    {0x8C09576C, 1.0625f, "ch1 ring 1 scale factor"},
    {0x8C095770, 2.0f, "ch1 ring 1 radius"},
    {0x8C095774, 0.5f, "ch1 ring 1 inner step"},
    {0x8C095828, 3.0f, "ch1 ring 2 outer"},
    {0x8C09582C, 0.75f, "ch1 ring 2 outer step"},
    {0x8C095834, 1.0f, "ch1 ring 2 inner step"},
    {0x8C095838, 0.25f, "ch1 ring 2 texture"},
    {0x8C09583C, 0.0625f, "ch1 ring 2 texture step"},
    // Chapter 2.
    {0x8C0E1074, -5.5f, "ch2 first pose slot 0 x"},
    {0x8C0E1078, 3.5f, "ch2 first pose slot 0 y"},
    {0x8C0E107C, 1.0f, "ch2 first pose slot 0 z"},
    {0x8C0E1080, 5.5f, "ch2 first pose slot 1 x"},
    {0x8C0E1084, -3.5f, "ch2 first pose slot 1 y"},
    {0x8C0E1088, 1.0f, "ch2 first pose slot 1 z"},
    {0x8C0E109C, 0.25f, "ch2 drift factor slot 0"},
    {0x8C0E10A0, -0.25f, "ch2 drift factor slot 1"},
    {0x8C0E10A4, 0.0f, "ch2 ring offset x"},
    {0x8C0E10A8, 0.5f, "ch2 ring offset y"},
    {0x8C0E10AC, 0.0f, "ch2 ring offset z"},
    {0x8C0A01C4, 1024.0f, "ch2 tilt A"},
    {0x8C0A01C8, -2048.0f, "ch2 tilt B"},
    {0x8C0A0784, 3.25f, "ch2 lateral speed back"},
    {0x8C0A0BCC, 0.5f, "ch2 slow-down step"},
    {0x8C0A0BD0, 0.5f, "ch2 side effect float"},
    {0x8C0A0C98, -10.0f, "ch2 hand-back x ship 0"},
    {0x8C0A0C9C, 10.0f, "ch2 hand-back x ship 1"},
    {0x8C0A0FE8, 0.0078125f, "ch2 drift step"},
    {0x8C0A1090, 0.00390625f, "ch2 tilt speed limit"},
    {0x8C0A1094, 0.0009765625f, "ch2 tilt speed step"},
    {0x8C0A10BC, 0.001953125f, "ch2 tilt speed low"},
    {0x8C0A10C0, 0.0009765625f, "ch2 tilt speed fall"},
    {0x8C0A1168, -1.0f, "ch2 tilt threshold"},
    {0x8C0A1174, 2.0f, "ch2 scroll target"},
    {0x8C0A1178, 0.0625f, "ch2 scroll step"},
    {0x8C0A117C, 0.0f, "ch2 late tilt rise"},
    {0x8C0A11F4, 0.125f, "ch2 braking"},
    {0x8C0A11FC, 1000.0f, "ch2 stop position"},
    {0x8C0A1208, 0.5f, "ch2 tilt decay"},
    {0x8C0A05EC, 1.0f, "ch2 ring 1 scale factor"},
    {0x8C0A05F0, 2.0f, "ch2 ring 1 radius"},
    {0x8C0A05F4, 0.25f, "ch2 ring 1 inner step"},
    {0x8C0A06A8, 3.0f, "ch2 ring 2 outer"},
    {0x8C0A06AC, 0.5f, "ch2 ring 2 outer step"},
    {0x8C0A06B4, 0.75f, "ch2 ring 2 inner step"},
    {0x8C0A06B8, 0.25f, "ch2 ring 2 texture"},
    {0x8C0A06BC, 0.0625f, "ch2 ring 2 texture step"},
    // Chapter 3.
    {0x8C0E6B88, -4.5f, "ch3 first pose slot 0 x"},
    {0x8C0E6B8C, 3.0f, "ch3 first pose slot 0 y"},
    {0x8C0E6B90, 2.0f, "ch3 first pose slot 0 z"},
    {0x8C0E6B94, 4.5f, "ch3 first pose slot 1 x"},
    {0x8C0E6B98, -3.0f, "ch3 first pose slot 1 y"},
    {0x8C0E6B9C, 2.0f, "ch3 first pose slot 1 z"},
    {0x8C0E6BB8, -6.5f, "ch3 second pose slot 0 x"},
    {0x8C0E6BBC, 5.0f, "ch3 second pose slot 0 y"},
    {0x8C0E6BC0, 1.0f, "ch3 second pose slot 0 z"},
    {0x8C0E6BC4, 6.5f, "ch3 second pose slot 1 x"},
    {0x8C0E6BC8, -5.0f, "ch3 second pose slot 1 y"},
    {0x8C0E6BCC, 1.0f, "ch3 second pose slot 1 z"},
    {0x8C0E6BE8, 0.0f, "ch3 ring offset x"},
    {0x8C0E6BEC, 0.0f, "ch3 ring offset y"},
    {0x8C0E6BF0, 1.0f, "ch3 ring offset z"},
    {0x8C0E6BF4, -1.0f, "ch3 B key ship 0 x"},
    {0x8C0E6BF8, 5.0f, "ch3 B key ship 0 y"},
    {0x8C0E6BFC, 0.0f, "ch3 B key ship 0 z"},
    {0x8C0E6C00, 1.0f, "ch3 B key ship 1 x"},
    {0x8C0E6C04, 5.0f, "ch3 B key ship 1 y"},
    {0x8C0E6C08, 0.0f, "ch3 B key ship 1 z"},
    {0x8C0AC260, 6.0f, "ch3 orbit x target"},
    {0x8C0AC268, -4.0f, "ch3 orbit y target"},
    {0x8C0AC3E0, 0.5f, "ch3 drift limit"},
    {0x8C0AC3E4, 0.00390625f, "ch3 drift step"},
    {0x8C0AC3E8, 1.5f, "ch3 drift y slot 0"},
    {0x8C0AC490, 3.0f, "ch3 drift z slot 1"},
    {0x8C0AC650, 2.25f, "ch3 A lateral speed back"},
    {0x8C0ABFF0, -12.0f, "ch3 A hand-back y"},
    {0x8C0ABC10, 0.0625f, "ch3 slow-down step"},
    {0x8C0ACA74, -11.0f, "ch3 B hand-back y"},
    {0x8C0ACD50, 0.03125f, "ch3 B sink"},
    {0x8C0ACD6C, 2.75f, "ch3 B lateral speed back"},
    {0x8C0AB85C, 1.125f, "ch3 ring 1 scale"},
    {0x8C0AB860, 1.0625f, "ch3 ring 1 scale factor"},
    {0x8C0AB864, 2.75f, "ch3 ring 1 radius"},
    {0x8C0AB86C, 0.125f, "ch3 ring 1 inner step"},
    {0x8C0AB91C, 3.75f, "ch3 ring 2 outer"},
    {0x8C0AB920, 0.25f, "ch3 ring 2 outer step"},
    {0x8C0AB928, 0.625f, "ch3 ring 2 inner step"},
    {0x8C0AB92C, 0.375f, "ch3 ring 2 texture"},
    {0x8C0AB930, 0.0078125f, "ch3 ring 2 texture step"},
    // Chapter 4.
    {0x8C0EA0D8, -3.5f, "ch4 first pose slot 0 x"},
    {0x8C0EA0DC, 2.5f, "ch4 first pose slot 0 y"},
    {0x8C0EA0E0, 1.0f, "ch4 first pose slot 0 z"},
    {0x8C0EA0E4, 3.5f, "ch4 first pose slot 1 x"},
    {0x8C0EA0E8, -2.5f, "ch4 first pose slot 1 y"},
    {0x8C0EA0EC, 1.0f, "ch4 first pose slot 1 z"},
    {0x8C0EA108, -8.0f, "ch4 second pose slot 0 x"},
    {0x8C0EA10C, 4.0f, "ch4 second pose slot 0 y"},
    {0x8C0EA110, 0.0f, "ch4 second pose slot 0 z"},
    {0x8C0EA114, 8.0f, "ch4 second pose slot 1 x"},
    {0x8C0EA118, -4.0f, "ch4 second pose slot 1 y"},
    {0x8C0EA11C, 0.0f, "ch4 second pose slot 1 z"},
    {0x8C0EA138, 0.0f, "ch4 ring offset x"},
    {0x8C0EA13C, 1.5f, "ch4 ring offset y"},
    {0x8C0EA140, 0.0f, "ch4 ring offset z"},
    {0x8C0EA144, -2.0f, "ch4 B key ship 0 x"},
    {0x8C0EA148, 6.0f, "ch4 B key ship 0 y"},
    {0x8C0EA14C, 0.0f, "ch4 B key ship 0 z"},
    {0x8C0EA150, 2.0f, "ch4 B key ship 1 x"},
    {0x8C0EA154, 6.0f, "ch4 B key ship 1 y"},
    {0x8C0EA158, 0.0f, "ch4 B key ship 1 z"},
    {0x8C0B6398, 0.125f, "ch4 slow-down step"},
    {0x8C0B6314, 0.75f, "ch4 side effect float"},
    {0x8C0B6754, -18.0f, "ch4 A hand-back y"},
    {0x8C0B6940, 0.0078125f, "ch4 A drift step"},
    {0x8C0B6944, 0.5f, "ch4 A drift along z"},
    {0x8C0B6AAC, 1.75f, "ch4 A lateral speed back"},
    {0x8C0B6F4C, -9.0f, "ch4 B final x ship 0"},
    {0x8C0B6F50, 9.0f, "ch4 B final x ship 1"},
    {0x8C0B6F54, -14.0f, "ch4 B final y"},
    {0x8C0B71C0, 1.25f, "ch4 B lateral speed back"},
    {0x8C0B5FEC, 1.03125f, "ch4 ring 1 scale factor"},
    {0x8C0B5FF0, 2.25f, "ch4 ring 1 radius"},
    {0x8C0B5FF4, 0.25f, "ch4 ring 1 inner step"},
    {0x8C0B60A8, 3.25f, "ch4 ring 2 outer"},
    {0x8C0B60AC, 0.5f, "ch4 ring 2 outer step"},
    {0x8C0B60B4, 0.75f, "ch4 ring 2 inner step"},
    {0x8C0B60B8, 0.125f, "ch4 ring 2 texture"},
    {0x8C0B60BC, 0.015625f, "ch4 ring 2 texture step"},
    // Chapter 5.
    {0x8C107B30, -5.0f, "ch5 first pose slot 0 x"},
    {0x8C107B34, 4.0f, "ch5 first pose slot 0 y"},
    {0x8C107B38, 2.0f, "ch5 first pose slot 0 z"},
    {0x8C107B3C, 5.0f, "ch5 first pose slot 1 x"},
    {0x8C107B40, -4.0f, "ch5 first pose slot 1 y"},
    {0x8C107B44, 2.0f, "ch5 first pose slot 1 z"},
    {0x8C107B60, -7.0f, "ch5 second pose slot 0 x"},
    {0x8C107B64, 1.0f, "ch5 second pose slot 0 y"},
    {0x8C107B68, 0.0f, "ch5 second pose slot 0 z"},
    {0x8C107B6C, 7.0f, "ch5 second pose slot 1 x"},
    {0x8C107B70, -1.0f, "ch5 second pose slot 1 y"},
    {0x8C107B74, 0.0f, "ch5 second pose slot 1 z"},
    {0x8C107B90, 1.0f, "ch5 ring offset x"},
    {0x8C107B94, 0.0f, "ch5 ring offset y"},
    {0x8C107B98, 0.5f, "ch5 ring offset z"},
    {0x8C0C2714, 0.5f, "ch5 slow-down step"},
    {0x8C0C2AE0, -16.0f, "ch5 hand-back y"},
    {0x8C0C2F5C, 24.0f, "ch5 orbit offset target"},
    {0x8C0C30A4, 2.5f, "ch5 lateral speed back"},
    {0x8C0C2364, 1.25f, "ch5 ring 1 scale"},
    {0x8C0C2368, 1.125f, "ch5 ring 1 scale factor"},
    {0x8C0C236C, 2.5f, "ch5 ring 1 radius"},
    {0x8C0C2374, 0.375f, "ch5 ring 1 inner step"},
    {0x8C0C2428, 1.5f, "ch5 ring 2 scale"},
    {0x8C0C242C, 3.5f, "ch5 ring 2 outer"},
    {0x8C0C2430, 0.625f, "ch5 ring 2 outer step"},
    {0x8C0C2438, 0.875f, "ch5 ring 2 inner step"},
    {0x8C0C243C, 0.5f, "ch5 ring 2 texture"},
    {0x8C0C2440, 0.03125f, "ch5 ring 2 texture step"},
    // The cosine blend's half.
    {0x8C08017C, 0.5f, "pointBlendCos half"},
};

// The integer constants, mostly filling the gaps between the poses above: chapter 1's first pose
// ends with the z at 0x8C0DA78C and its angles start at 0x8C0DA790. A full turn is 0x10000, so
// 0x4000 is a quarter turn and 0x1200 about 25.3 degrees. Chapters 1 and 2 have just a Z angle per
// slot here, the others X, Y and Z.
constexpr struct {
  uint32_t address;
  // Signed, so that slot 1's mirrored angle can be written with a minus; it is planted as its
  // two's complement word.
  int32_t value;
  const char* note;
} kWords[] = {
    {0x8C0DA790, 0x1200, "ch1 first angle Z slot 0"},  {0x8C0DA794, -0x1200, "ch1 first angle Z slot 1"},
    {0x8C0DA7B0, 0x0800, "ch1 second angle Z slot 0"}, {0x8C0DA7B4, -0x0800, "ch1 second angle Z slot 1"},
    {0x8C107B48, 0x3000, "ch5 first angle X slot 0"},  {0x8C107B4C, 0x100, "ch5 first angle Y slot 0"},
    {0x8C107B50, 0x2000, "ch5 first angle Z slot 0"},  {0x8C107B54, 0x3000, "ch5 first angle X slot 1"},
    {0x8C107B58, -0x100, "ch5 first angle Y slot 1"},  {0x8C107B5C, -0x2000, "ch5 first angle Z slot 1"},
    {0x8C0E108C, 0x0C00, "ch2 first angle Z slot 0"},  {0x8C0E1090, -0x0C00, "ch2 first angle Z slot 1"},
    {0x8C0E6BA0, 0x2800, "ch3 first angle X slot 0"},  {0x8C0E6BA4, 0, "ch3 first angle Y slot 0"},
    {0x8C0E6BA8, 0x600, "ch3 first angle Z slot 0"},   {0x8C0E6BAC, 0x2800, "ch3 first angle X slot 1"},
    {0x8C0E6BB0, 0, "ch3 first angle Y slot 1"},       {0x8C0E6BB4, -0x600, "ch3 first angle Z slot 1"},
    {0x8C0E6BD0, 0x5000, "ch3 second angle X slot 0"}, {0x8C0E6BD4, 0, "ch3 second angle Y slot 0"},
    {0x8C0E6BD8, 0x300, "ch3 second angle Z slot 0"},  {0x8C0E6BDC, 0x5000, "ch3 second angle X slot 1"},
    {0x8C0E6BE0, 0, "ch3 second angle Y slot 1"},      {0x8C0E6BE4, -0x300, "ch3 second angle Z slot 1"},
    {0x8C0EA0F0, 0x2000, "ch4 first angle X slot 0"},  {0x8C0EA0F4, 0, "ch4 first angle Y slot 0"},
    {0x8C0EA0F8, 0x800, "ch4 first angle Z slot 0"},   {0x8C0EA0FC, 0x2000, "ch4 first angle X slot 1"},
    {0x8C0EA100, 0, "ch4 first angle Y slot 1"},       {0x8C0EA104, -0x800, "ch4 first angle Z slot 1"},
    {0x8C0EA120, 0x6000, "ch4 second angle X slot 0"}, {0x8C0EA124, 0, "ch4 second angle Y slot 0"},
    {0x8C0EA128, 0x400, "ch4 second angle Z slot 0"},  {0x8C0EA12C, 0x6000, "ch4 second angle X slot 1"},
    {0x8C0EA130, 0, "ch4 second angle Y slot 1"},      {0x8C0EA134, -0x400, "ch4 second angle Z slot 1"},
    {0x8C0EA15C, 0x4000, "ch4 B key angle X ship 0"},  {0x8C0EA160, 0, "ch4 B key angle Y ship 0"},
    {0x8C0EA164, 0x1000, "ch4 B key angle Z ship 0"},  {0x8C0EA168, 0x4000, "ch4 B key angle X ship 1"},
    {0x8C0EA16C, 0, "ch4 B key angle Y ship 1"},       {0x8C0EA170, -0x1000, "ch4 B key angle Z ship 1"},
    {0x8C107B78, 0x4000, "ch5 second angle X slot 0"}, {0x8C107B7C, 0, "ch5 second angle Y slot 0"},
    {0x8C107B80, 0x1000, "ch5 second angle Z slot 0"}, {0x8C107B84, 0x4000, "ch5 second angle X slot 1"},
    {0x8C107B88, 0, "ch5 second angle Y slot 1"},      {0x8C107B8C, -0x1000, "ch5 second angle Z slot 1"},
};

// The 52-byte record and the scale and factor pairs behind it.
std::vector<uint32_t> record_at(uint32_t a) {
  // Copied during the call, because the guest memory may hold something else by the time the test
  // looks.
  std::vector<uint32_t> r;
  // 68 bytes make 17 words: 0 to 12 are the record, 13 and 14 the scale pair, 15 and 16 the factor
  // pair.
  for (uint32_t k = 0; k < 68; k += 4)
    r.push_back(guest::read32(a + k));
  return r;
}

} // namespace

// Construct this before the sequence starts, so that its calls are caught from the first one. The
// answers capture this, so the object has to stay at its address for as long as they can be
// called.
Effects::Effects()
    : side(at::kSideEffect), ring(at::kShockRingCreate), model(at::kShipModelDraw), turn(at::kPlayerTurnEffect),
      sound(at::kSoundPlay), speed(at::kSequenceSetSpeed) {
  // Only side and ring get an answer below; for the other four the tests have just the recorded
  // calls to look at.
  for (testkit::DispatchDouble* d : {&side, &ring, &model, &turn, &sound, &speed})
    d->direct();
  // The caller needs a task it can go on writing to, so the answer creates one instead of
  // returning a made-up number.
  side.answers([this](const CallArgs& a) {
    const uint32_t t = game::taskCreate(kSideEffectUpdate, 0, 156, 6);
    // Creation can fail and give 0, and the write would then land at guest address 39. The byte at
    // +39 is the effect's phase; starting from 0, the 2 that chapter 2's test finds at the end
    // means it was stepped twice.
    if (t != 0)
      guest::write8(t + 39, 0);
    // Logged even when no task was made, with task 0. For chapter 2 the four words are the work
    // area, the ship's matrix, the flags and the count.
    sides.push_back({t,
                     {a.int_words[0], a.int_words[1], a.int_words[2], a.int_words[3]},
                     0,
                     std::bit_cast<float>(a.float_words[0]),
                     {},
                     {}});
    // The caller receives the same address that was logged, so a test can follow the task through
    // its entry in sides.
    return CallResult{t, 0};
  });
  // Works like the side effect's answer, but the arguments here are addresses, so what they point
  // to has to be read as well.
  ring.answers([this](const CallArgs& a) {
    const uint32_t t = game::taskCreate(kRingUpdate, 0, 104, 6);
    // The record's second word points to three angle words, X, Y and Z. They are read now for the
    // same reason as the record.
    const uint32_t angles = guest::read32(a.int_words[0] + 4);
    // Only two argument words are kept, the record's address and the one expect_rings wants to be
    // 31; the other two are filled with 0.
    rings.push_back({t,
                     {a.int_words[0], a.int_words[1], 0, 0},
                     0,
                     0.0f,
                     record_at(a.int_words[0]),
                     {guest::read32(angles), guest::read32(angles + 4), guest::read32(angles + 8)}});
    return CallResult{t, 0};
  });
}

// Expects the rings in creation order, each ship's ring 1 followed by its ring 2, with one sprite
// per ship. With two sprites, rings 0 and 1 take sprites[0] and rings 2 and 3 take sprites[1], so
// a lone ship's test passes one sprite.
void expect_rings(const std::vector<Made>& rings, const RingValues& ring1, const RingValues& ring2,
                  const std::vector<uint32_t>& sprites) {
  // A wrong count has to end the check here: a fifth ring with two sprites would index sprites[2].
  // The assertion leaves just this function, and the calling test runs on.
  ASSERT_EQ(rings.size(), 2 * sprites.size());
  for (size_t k = 0; k < rings.size(); ++k) {
    // Names the ring in each failure below, since the same checks run for all of them.
    SCOPED_TRACE(testing::Message() << "ring " << k);
    const RingValues& v = k % 2 == 0 ? ring1 : ring2;
    const std::vector<uint32_t>& r = rings[k].record;
    // Where the record lay in guest memory, needed to check the pointers it holds into itself.
    const uint32_t rec = rings[k].words[0];
    // Word 2 has to point to the scale pair right behind the 52 bytes and word 3 to the factor
    // pair 8 bytes later, which are words 13 and 15 of the copy.
    EXPECT_EQ(r[2], rec + 52);
    EXPECT_EQ(r[3], rec + 60);
    // As bit patterns: a 0.0 written as -0.0 shows.
    std::vector<uint32_t> want, got;
    // Scale and factor appear twice because both halves of each pair carry the same value.
    for (const float f : {v.scale, v.scale, v.factor, v.factor, v.inner, v.inner_step, v.outer, v.outer_step, v.tex,
                          v.tex_step})
      want.push_back(std::bit_cast<uint32_t>(f));
    // The order has to follow the list above: scale pair, factor pair, then inner, outer and
    // texture, each with its step.
    for (const uint32_t i : {13, 14, 15, 16, 4, 5, 6, 7, 8, 9})
      got.push_back(r[i]);
    // Compared as whole lists, so one failure prints all ten values side by side.
    EXPECT_EQ(got, want);
    EXPECT_EQ(r[10], sprites[k / 2]);
    // Bits 8 to 15 are left out of the comparison here and in the next check, so the expected
    // words must have them clear, as 0x000A0007 does.
    EXPECT_EQ(r[11] & 0xFFFF00FF, v.flags_step);
    EXPECT_EQ(r[12] & 0xFFFF00FF, v.alpha_frames);
    EXPECT_EQ(rings[k].words[1], 31u);
  }
}

namespace {
// The running test's canary stack, for the static frame().
std::unique_ptr<testkit::StackWatch> g_stack;
} // namespace

// The chapter's scene comes first and the ship values go over it; a test's own writes come after
// both.
void ShipsTest::SetUp() {
  ChapterTest::SetUp();
  install_ships(*image);
  // Made last, so that the setup above is not under watch, and made anew so that no test inherits
  // another's.
  g_stack = std::make_unique<testkit::StackWatch>();
}

// Undoes SetUp in reverse, so the watch is gone before the base class takes its scene down.
void ShipsTest::TearDown() {
  // Covers what ran outside frame(), such as a test that calls one step of a sequence directly.
  g_stack->check("the test");
  g_stack.reset();
  ChapterTest::TearDown();
}

// The same scene for callers that bring their own image instead of going through SetUp. The ships
// go in last, so their players, camera and cleared flags stand over whatever the first two calls
// left there.
void install_scene(testkit::ImageData& image) {
  testkit::install_chapter_scene(image);
  testkit::install_stage_commands(image);
  install_ships(image);
}

// Writes two kinds of data: constants go through the image with their notes, while the state a
// sequence changes is written straight to guest memory. Calling it again puts the players and
// flags back to their starting values.
void install_ships(testkit::ImageData& image_data) {
  testkit::ImageData* const image = &image_data;
  // A constant that a sequence starts to read has to be added to these tables, or its tests will
  // not control the value.
  for (const Literal& l : kLiterals)
    image->f32(l.address, l.value, l.note);
  // The cast keeps the bit pattern: -0x1200 is planted as 0xFFFFEE00.
  for (const auto& w : kWords)
    image->u32(w.address, static_cast<uint32_t>(w.value), w.note);
  // Chapter 2's side-effect frames (100, 120) and counts (40, 60), by slot.
  image->u16(0x8C0E1094, 100, "ch2 side effect frame slot 0");
  // The entries are 16 bits wide, so slot 1 lies 2 bytes on. The frames differ between slots, so a
  // test can tell which ship's effect came first.
  image->u16(0x8C0E1096, 120, "ch2 side effect frame slot 1");
  image->u16(0x8C0E1098, 40, "ch2 side effect count slot 0");
  image->u16(0x8C0E109A, 60, "ch2 side effect count slot 1");
  // The game reaches the camera through this pointer, so it has to be set for the fields written
  // at kCamera to count.
  guest::write32(game::player::kCurrentCamera, kCamera);
  // Starts at 1 so that a sequence's change shows: chapter 2 drops it to 0 on its 33rd update and
  // has it back at 1 by the end.
  guest::write8(kCamera + game::player::kCameraFlatView, 1);
  guest::write32(game::player::kPlayers, kPlayer0);
  guest::write32(game::player::kPlayers + 4, kPlayer1);
  // The cast converts the number, not a bit pattern, so the field holds an integer and not a
  // float's bits.
  guest::write32(kCamera + game::player::kCameraPlaneDepth, static_cast<uint32_t>(kDepth));
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t P = ShipsTest::player(p);
    // The players start apart, at x -3 and 3, so a pose copied from the wrong one shows. A player
    // who has not joined is expected to stay here.
    guest::write_float(P + game::player::kPosition, p == 0 ? -3.0f : 3.0f);
    guest::write_float(P + game::player::kPosition + 4, 1.0f);
    guest::write_float(P + game::player::kPosition + 8, 0.0f);
    // Not zero, so the slow-down has something to run down: chapter 2's step of 0.5 brings it to
    // 0.5 on the first call.
    guest::write_float(P + game::player::kSpeed, 1.0f);
  }
  // One bit per player, and 3 means both. A test for player two alone writes 2 over it.
  guest::write8(game::stage::kJoinedPlayers, 3);
  guest::write8(game::stage::kBattleFlags, 0);
  guest::write8(game::stage::kPlayerHoldMask, 0);
  // Clears twenty bytes from kStageFlags on, so a stage lock seen later was set by the test or the
  // sequence. Tests that check the release write their 1 after this.
  for (uint32_t b = 0; b < 20; ++b)
    guest::write8(game::stage::kStageFlags + b, 0);
}

// Returns work addresses, each one header past the task itself, so tasks(2)[0] can be passed to a
// sequence's update as it is. To read a header field, subtract kTaskHeader again.
std::vector<uint32_t> ShipsTest::tasks(uint32_t list) {
  std::vector<uint32_t> out;
  // List heads lie 8 bytes apart and a zero link ends the list. The limit of 1000 ends the walk if
  // damaged links form a loop, which would otherwise hang the test.
  for (uint32_t t = guest::read32(game::core::kTaskLists + 8 * list); t != 0 && out.size() < 1000;
       t = guest::read32(t + game::core::kTaskNext))
    out.push_back(t + game::core::kTaskHeader);
  return out;
}

// Steps the game once. It is static, so it finds the stack watch through g_stack and not through a
// member.
void ShipsTest::frame() {
  // All six lists are updated before anything is drawn, so drawing sees the state this frame ends
  // with, also for tasks in later lists.
  for (int32_t list = 0; list < 6; ++list)
    game::taskRunList(list);
  for (int32_t list = 0; list < 6; ++list)
    game::taskDrawList(list);
  // Empty when no ShipsTest is running, as for a caller that used install_scene. Checking each
  // time ties stack damage to the frame that did it.
  if (g_stack)
    g_stack->check("a frame");
}

} // namespace shipstest
