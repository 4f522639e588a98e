// Motion data: the key searches over 16-bit and 32-bit key frames, the
// linear and spline interpolators, and the element getters of the current
// motion slot. Several of these have no guest address yet: they are called
// directly and listed in the registry as awaiting one.
#include <cmath>

#include "sdk/ninja/chunk.h"
#include "sdk/ninja/native.h"

namespace game {

using namespace ninja;

namespace {

// Finds the two keys around a frame by binary search and blends their values into guest memory.
// One search serves both 16-bit and 32-bit key frames, and the linear, spline and angle
// interpolators and the raw key getters build on it. The element getters work from the current
// motion slot: they take the next key list, call an interpolator through its guest address and
// step the slot's element index. They therefore have to be called in the order in which the node's
// elements are stored, even for elements without keys.
struct Keys {
  uint32_t lo, key0, key1;
  float rate;
};

// The key at or before the reduced frame and the one after it (the list
// wraps to its first key), with the rate between them.
template <bool wide> Keys search(uint32_t keys, uint32_t stride, uint32_t count, float frame) {
  uint32_t f;
  if constexpr (wide) {
    float g = frame;
    // The conversion is signed, so frames above 2^31 are first lowered by 2^32 and the cast brings
    // them back: 3000000000 becomes -1294967296, then 3000000000 again.
    if (g > 2147483648.0f)
      g = g - 4294967296.0f;
    f = static_cast<uint32_t>(cpu::ftrc(g));
  } else {
    // Frames wrap at 65536, so 65537.5 searches for 1.
    f = static_cast<uint32_t>(cpu::ftrc(frame)) & 0xFFFF;
  }
  auto key_frame = [&](uint32_t i) -> uint32_t {
    const uint32_t a = keys + stride * i;
    return wide ? guest::read32(a) : guest::read16(a);
  };
  uint32_t lo = 0;
  if (count >= 2) {
    uint32_t hi = count;
    // Keeps key lo at or before f and key hi after it, with hi = count standing for the end. Key 0
    // is not tested, so an earlier frame also yields 0. With keys at 0, 10 and 20 and frame 12.5,
    // mid 1 raises lo to 1, mid 2 lowers hi to 2, and the rate is 2.5 / 10 = 0.25.
    while (hi - lo > 1) {
      const uint32_t mid = (lo + hi) >> 1;
      if (f < key_frame(mid))
        hi = mid;
      else
        lo = mid;
    }
  }
  Keys k{lo, keys + stride * lo, lo < count - 1 ? keys + stride * (lo + 1) : keys, 0.0f};
  const uint32_t f0 = wide ? guest::read32(k.key0) : guest::read16(k.key0);
  const uint32_t f1 = wide ? guest::read32(k.key1) : guest::read16(k.key1);
  k.rate = frame - static_cast<float>(f0);
  if constexpr (wide) {
    // A span below 1 comes from a single key or from the wrap to the first key. The rate then
    // stays a plain frame difference, which also avoids dividing by zero. For a single key it has
    // no effect on linear blends, since both ends are equal.
    if (const int32_t span = static_cast<int32_t>(f1 - f0); span >= 1)
      k.rate = k.rate / static_cast<float>(static_cast<uint32_t>(span));
  } else {
    // The span is taken modulo 65536: from key 65530 to key 4 it is 10.
    if (const int16_t span = static_cast<int16_t>(f1 - f0); span >= 1)
      k.rate = k.rate / static_cast<float>(static_cast<uint16_t>(span));
  }
  return k;
}

// Blends n 16-bit angles from keys holding a frame halfword and then the angles, so the stride is
// 2 + 2n bytes.
void angles(uint32_t keys, uint32_t count, uint32_t out, float frame, uint32_t n) {
  const Keys k = search<false>(keys, 2 + 2 * n, count, frame);
  for (uint32_t i = 0; i < n; ++i) {
    const int16_t a0 = static_cast<int16_t>(guest::read16(k.key0 + 2 + 2 * i));
    // Wrapping the difference to 16 bits turns the short way round. From 0x7000 to 0x9000 it is
    // 0x2000, so halfway gives 0x8000 instead of swinging back through zero.
    const int16_t d = static_cast<int16_t>(guest::read16(k.key1 + 2 + 2 * i) - static_cast<uint16_t>(a0));
    const float value = std::fma(k.rate, static_cast<float>(d), static_cast<float>(a0));
    guest::write16(out + 2 * i, static_cast<uint16_t>(cpu::ftrc(value)));
  }
}

// The getters' one body: the next element of the current node through the
// interpolator at `fixed`, or the one at the slot's word `table`.
int32_t get_element(uint32_t out, uint32_t fixed, uint32_t table, uint32_t pass, float f5, float f6, float f7) {
  const uint32_t slot = rd(kCurrentMotion), k = rd(slot + motion::kElement);
  const uint32_t list = rd(rd(slot + motion::kLists) + 4 * k);
  // An element without keys leaves `out` untouched and returns 0, but the index still moves on so
  // that the next getter reads its own list.
  if (list == 0) {
    wr(slot + motion::kElement, k + 1);
    return 0;
  }
  const uint32_t interpolator = fixed != 0 ? fixed : rd(slot + table);
  CallArgs args{};
  args.int_words[0] = list;
  args.int_words[1] = rd(rd(slot + motion::kCounts) + 4 * k);
  args.int_words[2] = out;
  args.int_words[3] = pass;
  args.int_count = 4;
  // The frame comes from the slot as raw float bits; the f4 given to the getters is not used.
  args.float_words[0] = rd(slot + motion::kFrame);
  args.float_words[1] = bits(f5);
  args.float_words[2] = bits(f6);
  args.float_words[3] = bits(f7);
  args.float_count = 4;
  guest::call(interpolator, args);
  // The slot is read again after the call, so the step applies to whichever motion is current by
  // then.
  const uint32_t now = rd(kCurrentMotion);
  wr(now + motion::kElement, rd(now + motion::kElement) + 1);
  return 1;
}

} // namespace

namespace ninja {
MotionKeys motion_keys32(uint32_t keys, uint32_t stride, uint32_t count, float frame) {
  const Keys k = search<true>(keys, stride, count, frame);
  return {k.key0, k.key1, k.rate};
}
} // namespace ninja

void _njGetMotionLinearKeys16(uint32_t keys, uint32_t stride, uint32_t count, uint32_t out_key0, uint32_t out_key1,
                              uint32_t out_rate, float frame, float f5) {
  NINJA_ENTRY("_njGetMotionLinearKeys16", kNoAddress, keys, stride, count, out_key0, out_key1, out_rate, frame, f5);
  const Keys k = search<false>(keys, stride, count, frame);
  wr(out_key0, k.key0);
  wr(out_key1, k.key1);
  wrf(out_rate, k.rate);
}

void _njGetMotionLinearKeys(uint32_t keys, uint32_t stride, uint32_t count, uint32_t out_key0, uint32_t out_key1,
                            uint32_t out_rate, float frame, float f5) {
  NINJA_ENTRY("_njGetMotionLinearKeys", kNoAddress, keys, stride, count, out_key0, out_key1, out_rate, frame, f5);
  const Keys k = search<true>(keys, stride, count, frame);
  wr(out_key0, k.key0);
  wr(out_key1, k.key1);
  wrf(out_rate, k.rate);
}

// Keys are 16 bytes: a 32-bit frame and three floats.
void njMotionIntLinearF3(uint32_t keys, uint32_t count, uint32_t out, float frame) {
  NINJA_ENTRY("njMotionIntLinearF3", kNoAddress, keys, count, out, frame);
  const Keys k = search<true>(keys, 16, count, frame);
  for (uint32_t i = 0; i < 3; ++i) {
    const float a = rdf(k.key0 + 4 + 4 * i), b = rdf(k.key1 + 4 + 4 * i);
    wrf(out + 4 * i, std::fma(k.rate, b - a, a));
  }
}

// Fits a cubic through four neighbouring keys, taking the neighbours around the ends of the list.
// With four keys and lo = 3, prev is 2, next is 0 and next2 is 1.
void njMotionIntOverhauserF3(uint32_t keys, uint32_t count, uint32_t out, float frame, float f5) {
  NINJA_ENTRY("njMotionIntOverhauserF3", kNoAddress, keys, count, out, frame, f5);
  const Keys k = search<true>(keys, 16, count, frame);
  const uint32_t lo = k.lo, n = count;
  // A count of 0 gives 0 for all three (no host division by zero).
  const uint32_t prev = n == 0 ? 0 : (lo + n - 1) % n, next = n == 0 ? 0 : (lo + 1) % n,
                 next2 = n == 0 ? 0 : (lo + 2) % n;
  auto key = [&](uint32_t i) { return keys + 16 * i; };
  const uint32_t f_lo = rd(key(lo)), f_next = rd(key(next));
  float span = static_cast<float>(f_next - f_lo);
  // From the last key to the first the frame difference is not positive, so a stored span replaces
  // it. t is worked out here because k.rate is left undivided in that case.
  if (static_cast<int32_t>(f_next - f_lo) <= 0)
    span = rdf(kOverhauserSpan);
  const float t = (frame - static_cast<float>(f_lo)) / span;
  const float t2 = t * t, t3 = t * t2;
  // The weights add up to 1. At t = 0 only w_lo is 1, at t = 1 only w_next, so the curve passes
  // through its keys; at t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
  const float w_prev = ((2.0f * t2 - t) - t3) * 0.5f;
  const float w_lo = (1.5f * t3 - 2.5f * t2) + 1.0f;
  const float w_next = 2.0f * t2 + (0.5f * t - 1.5f * t3);
  const float w_next2 = (t3 - t2) * 0.5f;
  for (uint32_t i = 0; i < 3; ++i) {
    float v = w_lo * rdf(key(lo) + 4 + 4 * i);
    v = std::fma(w_prev, rdf(key(prev) + 4 + 4 * i), v);
    v = std::fma(w_next, rdf(key(next) + 4 + 4 * i), v);
    v = std::fma(w_next2, rdf(key(next2) + 4 + 4 * i), v);
    wrf(out + 4 * i, v);
  }
}

void njMotionIntLinearSA3(uint32_t keys, uint32_t count, uint32_t out, float frame, float f5) {
  NINJA_ENTRY("njMotionIntLinearSA3", kNoAddress, keys, count, out, frame, f5);
  angles(keys, count, out, frame, 3);
}

void njMotionIntLinearSA1(uint32_t keys, uint32_t count, uint32_t out, float frame, float f5) {
  NINJA_ENTRY("njMotionIntLinearSA1", 0x8C016AC4, keys, count, out, frame, f5);
  angles(keys, count, out, frame, 1);
}

int32_t _njGetMotionFloat3(uint32_t out, uint32_t r5, uint32_t r6, uint32_t pass, float f4, float f5, float f6,
                           float f7) {
  NINJA_ENTRY("_njGetMotionFloat3", 0x8C0165C8, out, r5, r6, pass, f4, f5, f6, f7);
  return carried::result(testing, get_element(out, 0, motion::kFloat3, pass, f5, f6, f7));
}

int32_t _njGetMotionSangle3(uint32_t out, uint32_t r5, uint32_t r6, uint32_t pass, float f4, float f5, float f6,
                            float f7) {
  NINJA_ENTRY("_njGetMotionSangle3", 0x8C01674E, out, r5, r6, pass, f4, f5, f6, f7);
  return carried::result(testing, get_element(out, 0, motion::kSangle3, pass, f5, f6, f7));
}

// Calls the single-angle interpolator by its fixed guest address, that of njMotionIntLinearSA1, so
// the table offset of 0 is not read.
int32_t _njGetMotionSangle1(uint32_t out, float f4, float f5) {
  NINJA_ENTRY("_njGetMotionSangle1", kNoAddress, out, f4, f5);
  return carried::result(testing, get_element(out, 0x8C016AC4, 0, 0, f5, 0.0f, 0.0f));
}

int32_t FUN_8c0173dc() {
  NINJA_ENTRY("FUN_8c0173dc", 0x8C0173DC);
  return carried::result(testing, int32_t{0});
}

} // namespace game
