// One output sample of the voices in the lanes, several voices per vector
// instruction. Built once for each instruction set the vector library knows
// (SSE4, AVX2, AVX-512, NEON, SVE, a portable fallback ...) and chosen at run
// time for the host.
//
// It is the one-voice path (Channel::render) for a 16-bit, 8-bit or ADPCM
// voice in decay or release, with its branches turned into lane masks:
//   - a sample whose step crosses the loop's event position, whose next sample
//     wraps to the loop start or past the end of sound memory, whose ADPCM
//     step reaches the loop start (where the decoder's state is kept or
//     restored), or whose envelope or filter stage ends is not made here: the
//     voice is reported as rare and left as it was, for the one-voice path;
//   - without the filter the interpolated sample stays within 16 bits, so the
//     gain products are exact in 32 bits: (g * 16x) >> 19 is (g * x) >> 15 and
//     (g * 16x) >> 15 is (g * x) >> 11; the filter's 20-bit output y is split
//     as 16h + l, and (g * y) >> 19 is (g * h + ((g * l) >> 4)) >> 15;
//   - the filter's coefficients fit 32 bits for every cutoff and Q, so its sum
//     is made of exact 32 x 32 -> 64-bit products;
//   - ADPCM voices decode every position their step crosses, lane by lane, for
//     as many rounds as the longest step needs;
//   - the LFO's countdown runs here, a cutoff that moves is reported: the
//     channel makes the LFO's step and the filter's coefficients.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hardware/aica/channel_lanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
// highway.h must follow foreach_target.h.
#include "hwy/highway.h"

#include "hardware/aica/channel.h"

HWY_BEFORE_NAMESPACE();
namespace orvel::aica {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Bits i.. of a 64-bit voice mask from a lane mask.
template <class D, class M> HWY_INLINE uint64_t voice_bits(D d, M m, size_t i) {
  uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, m, bytes);
  uint64_t bits = 0;
  for (size_t b = 0; b < (hn::Lanes(d) + 7) / 8; ++b)
    bits |= uint64_t{bytes[b]} << (8 * b);
  return bits << i;
}

// The filter's sum a1 * y1 + a2 * y2 - err - e * x for every lane, as its
// bits 30-61 and 0-29.
template <class D, class V> HWY_INLINE void filter_sum(D d, V a1, V y1, V a2, V y2, V err, V e, V x, V& high, V& low) {
#if HWY_TARGET == HWY_SCALAR
  (void)d;
  const int64_t acc = int64_t{hn::GetLane(a1)} * hn::GetLane(y1) + int64_t{hn::GetLane(a2)} * hn::GetLane(y2) -
                      hn::GetLane(err) - int64_t{hn::GetLane(e)} * hn::GetLane(x);
  high = hn::Set(d, static_cast<int32_t>(static_cast<uint64_t>(acc) >> 30));
  low = hn::Set(d, static_cast<int32_t>(acc & 0x3FFFFFFF));
#else
  const hn::Repartition<uint64_t, D> du64;
  const auto one = hn::Set(d, 1);
  // The odd lanes moved down to the even ones, where MulEven reads them.
  const auto odd = [&](V v) { return hn::BitCast(d, hn::ShiftRight<32>(hn::BitCast(du64, v))); };
  const auto sum = [&](V a1_, V y1_, V a2_, V y2_, V err_, V e_, V x_) {
    return hn::BitCast(du64,
                       hn::Sub(hn::Sub(hn::Add(hn::MulEven(a1_, y1_), hn::MulEven(a2_, y2_)), hn::MulEven(err_, one)),
                               hn::MulEven(e_, x_)));
  };
  const auto even_sum = sum(a1, y1, a2, y2, err, e, x);
  const auto odd_sum = sum(odd(a1), odd(y1), odd(a2), odd(y2), odd(err), odd(e), odd(x));
  // Bits 30-61 are the same in a logical shift as in an arithmetic one.
  high = hn::OddEven(hn::BitCast(d, hn::ShiftLeft<32>(hn::ShiftRight<30>(odd_sum))),
                     hn::BitCast(d, hn::ShiftRight<30>(even_sum)));
  low = hn::And(hn::OddEven(hn::BitCast(d, hn::ShiftLeft<32>(odd_sum)), hn::BitCast(d, even_sum)),
                hn::Set(d, 0x3FFFFFFF));
#endif
}

// The ADPCM decoder's step for nibbles v (Channel's adpcm_decode, the
// quantiser 2v + 1 and the adaptation table as selections).
template <class D, class V> HWY_INLINE void adpcm_decode(D d, V v, V& sample, V& step) {
  const auto magnitude = hn::And(v, hn::Set(d, 7));
  const auto delta = hn::Min(hn::ShiftRight<3>(hn::Mul(step, hn::Add(hn::Add(magnitude, magnitude), hn::Set(d, 1)))),
                             hn::Set(d, 0x7FFF));
  const auto negative = hn::Ne(hn::And(v, hn::Set(d, 8)), hn::Zero(d));
  sample =
      hn::Min(hn::Max(hn::IfThenElse(negative, hn::Sub(sample, delta), hn::Add(sample, delta)), hn::Set(d, -32768)),
              hn::Set(d, 32767));
  const auto adaptation =
      hn::IfThenElse(hn::Lt(magnitude, hn::Set(d, 4)), hn::Set(d, 230),
                     hn::IfThenElse(hn::Eq(magnitude, hn::Set(d, 4)), hn::Set(d, 307),
                                    hn::IfThenElse(hn::Eq(magnitude, hn::Set(d, 5)), hn::Set(d, 409),
                                                   hn::IfThenElse(hn::Eq(magnitude, hn::Set(d, 6)), hn::Set(d, 512),
                                                                  hn::Set(d, 614)))));
  step = hn::Min(hn::Max(hn::Set(d, 127), hn::ShiftRight<8>(hn::Mul(step, adaptation))), hn::Set(d, 0x6000));
}

// The nibbles at positions k of ADPCM samples starting at start, read as the
// aligned 32-bit words that hold them (lanes outside the mask read word 0).
template <class D, class M, class V> HWY_INLINE V adpcm_nibbles(D d, M mask, const int32_t* memory, V start, V k) {
  const hn::RebindToUnsigned<D> du;
  const auto byte = hn::And(hn::Add(start, hn::ShiftRight<1>(k)), hn::Set(d, 0x1FFFFF));
  const auto word = hn::GatherOffset(d, memory, hn::IfThenElseZero(mask, hn::And(byte, hn::Set(d, ~3))));
  const auto shift =
      hn::Add(hn::ShiftLeft<3>(hn::And(byte, hn::Set(d, 3))), hn::ShiftLeft<2>(hn::And(k, hn::Set(d, 1))));
  return hn::And(hn::BitCast(d, hn::Shr(hn::BitCast(du, word), hn::BitCast(du, shift))), hn::Set(d, 15));
}

// The 8-bit samples at byte addresses b, scaled to 16 bits (lanes outside the
// mask read word 0).
template <class D, class M, class V> HWY_INLINE V pcm8_samples(D d, M mask, const int32_t* memory, V b) {
  const hn::RebindToUnsigned<D> du;
  const auto word = hn::GatherOffset(d, memory, hn::IfThenElseZero(mask, hn::And(b, hn::Set(d, ~3))));
  const auto shift = hn::ShiftLeft<3>(hn::And(b, hn::Set(d, 3)));
  const auto byte = hn::BitCast(d, hn::Shr(hn::BitCast(du, word), hn::BitCast(du, shift)));
  return hn::ShiftRight<16>(hn::ShiftLeft<24>(byte));
}

// (g * y) >> shift + 4 for a 20-bit y, exactly in 32 bits.
template <int kShift, class V> HWY_INLINE V wide_product(V g, V y) {
  const auto high = hn::Mul(g, hn::ShiftRight<4>(y));
  const auto low = hn::ShiftRight<4>(hn::Mul(g, hn::And(y, hn::Set(hn::DFromV<V>(), 15))));
  return hn::ShiftRight<kShift>(hn::Add(high, low));
}

LaneSums render_lanes_here(VoiceLanes& v, const uint8_t* sound_memory, const int32_t* gains, int32_t* mixs) {
  const hn::CappedTag<int32_t, 16> d;
  const hn::RebindToUnsigned<decltype(d)> du;
  // A power of two (Highway rounds scalable vectors down to one), so the 64
  // channels fill whole vectors.
  const size_t n = hn::Lanes(d);
  const auto* memory = reinterpret_cast<const int32_t*>(sound_memory);
  auto left_sum = hn::Zero(d), right_sum = hn::Zero(d);
  LaneSums out;
  alignas(64) int32_t sent[16];

  for (size_t i = 0; i < 64; i += n) {
    const auto active = hn::Ne(hn::Load(d, v.active + i), hn::Zero(d));
    if (hn::AllFalse(d, active))
      continue;
    const auto phase = hn::Load(d, v.phase + i);
    const auto s0 = hn::Load(d, v.s0 + i);
    const auto s1 = hn::Load(d, v.s1 + i);
    const auto level = hn::Load(d, v.envelope_level + i);

    // The interpolated sample and the attenuations.
    const auto x = hn::Add(hn::ShiftRight<10>(hn::Mul(hn::Sub(hn::Set(d, 1024), phase), s0)),
                           hn::ShiftRight<10>(hn::Mul(s1, phase)));
    const auto c =
        hn::And(hn::Add(hn::Load(d, v.amplitude_output + i), hn::ShiftRight<18>(level)), hn::Load(d, v.level_mask + i));
    if (!hn::AllTrue(d, hn::Eq(c, hn::Load(d, v.attenuation + i)))) {
      // The table has 2048 entries; the sums stay below 1276.
      const auto index_mask = hn::Set(d, 2047);
      hn::Store(c, d, v.attenuation + i);
      hn::Store(hn::GatherIndex(d, gains, hn::And(hn::Add(c, hn::Load(d, v.left + i)), index_mask)), d,
                v.gain_left + i);
      hn::Store(hn::GatherIndex(d, gains, hn::And(hn::Add(c, hn::Load(d, v.right + i)), index_mask)), d,
                v.gain_right + i);
      hn::Store(hn::GatherIndex(d, gains, hn::And(hn::Add(c, hn::Load(d, v.send + i)), index_mask)), d,
                v.gain_send + i);
    }

    // The envelope.
    const auto next_level = hn::Add(level, hn::Load(d, v.envelope_rate + i));
    const auto stage_ends = hn::Not(hn::Lt(next_level, hn::Load(d, v.envelope_limit + i)));

    // The position: the pitch step with the LFO's multiplier, in 1/1024.
    const auto increment =
        hn::BitCast(d, hn::ShiftRight<10>(hn::Mul(hn::BitCast(du, hn::Load(d, v.pitch_step + i)),
                                                  hn::BitCast(du, hn::Load(d, v.pitch_multiplier + i)))));
    const auto moved_phase = hn::Add(phase, increment);
    const auto advances = hn::ShiftRight<10>(moved_phase);
    const auto position = hn::Load(d, v.position + i);
    const auto next_position = hn::Add(position, advances);
    const auto moves = hn::Ne(advances, hn::Zero(d));
    const auto lea = hn::Load(d, v.lea + i);
    // The loop start follows the new position, or the sample pair would
    // straddle the end of sound memory.
    const auto wraps =
        hn::And(hn::Not(hn::Lt(hn::Add(next_position, hn::Set(d, 1)), lea)), hn::Lt(hn::Load(d, v.lsa + i), lea));
    // 16-bit samples: the pair at the new position.
    const auto address =
        hn::And(hn::Add(hn::Load(d, v.start + i), hn::Add(next_position, next_position)), hn::Set(d, 0x1FFFFE));
    // The formats, looked at only in a vector with a voice of another format
    // than 16-bit in it.
    const uint64_t group = (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1) << i;
    const bool other_formats = (v.other_format_bits & group) != 0;
    auto straddles = hn::Eq(address, hn::Set(d, 0x1FFFFE));
    auto adpcm = hn::FirstN(d, 0), pcm8 = adpcm, pcm16 = hn::Not(adpcm);
    if (other_formats) {
      adpcm = hn::Ne(hn::Load(d, v.adpcm + i), hn::Zero(d));
      pcm8 = hn::Ne(hn::Load(d, v.pcm8 + i), hn::Zero(d));
      pcm16 = hn::Not(hn::Or(adpcm, pcm8));
      // ADPCM: the step reaches the loop start, or its sample after.
      const auto lsa = hn::Load(d, v.lsa + i);
      const auto reaches_start =
          hn::And(hn::Ne(hn::Load(d, v.loop_start_kept + i), hn::Zero(d)),
                  hn::And(hn::Lt(position, lsa), hn::Not(hn::Lt(hn::Add(next_position, hn::Set(d, 1)), lsa))));
      straddles = hn::Or(hn::And(adpcm, reaches_start), hn::And(pcm16, straddles));
    }
    const auto crosses_event = hn::Not(hn::Lt(next_position, hn::Load(d, v.event + i)));
    auto rare = hn::And(active, hn::Or(hn::Or(stage_ends, crosses_event), hn::And(moves, hn::Or(wraps, straddles))));

    // The filter, for a vector with a filtered voice in it.
    const bool any_filtered = (v.filtered_bits & group) != 0;
    auto y = hn::ShiftLeft<4>(x);
    if (any_filtered) {
      const auto filtered = hn::And(active, hn::Ne(hn::Load(d, v.filtered + i), hn::Zero(d)));
      const auto filter_level = hn::Load(d, v.filter_level + i);
      const auto y1 = hn::Load(d, v.y1 + i);
      const auto err =
          hn::IfThenElseZero(hn::Ne(hn::ShiftRight<25>(filter_level), hn::Zero(d)), hn::Load(d, v.filter_error + i));
      auto high = hn::Zero(d), low = hn::Zero(d);
      filter_sum(d, hn::Load(d, v.coefficient_a1 + i), y1, hn::Load(d, v.coefficient_a2 + i), hn::Load(d, v.y2 + i),
                 err, hn::Load(d, v.coefficient_e + i), y, high, low);
      const auto filtered_y = hn::Min(hn::Max(high, hn::Set(d, -0x80000)), hn::Set(d, 0x7FFFF));
      y = hn::IfThenElse(filtered, filtered_y, y);

      // The filter envelope moves toward the stage's target by its rate.
      const auto target = hn::Load(d, v.filter_target + i);
      const auto rate = hn::Load(d, v.filter_rate + i);
      const auto below = hn::Lt(filter_level, target);
      const auto distance = hn::IfThenElse(below, hn::Sub(target, filter_level), hn::Sub(filter_level, target));
      const auto next_filter_level =
          hn::IfThenElse(hn::Lt(rate, distance),
                         hn::IfThenElse(below, hn::Add(filter_level, rate), hn::Sub(filter_level, rate)), target);
      const auto filter_stage_ends =
          hn::And(hn::Ne(hn::Load(d, v.filter_stage_ends + i), hn::Zero(d)), hn::Eq(next_filter_level, target));
      rare = hn::Or(rare, hn::And(filtered, filter_stage_ends));
      const auto filter_made = hn::AndNot(rare, filtered);
      hn::Store(hn::IfThenElse(filter_made, next_filter_level, filter_level), d, v.filter_level + i);
      hn::Store(hn::IfThenElse(filter_made, filtered_y, y1), d, v.y1 + i);
      hn::Store(hn::IfThenElse(filter_made, y1, hn::Load(d, v.y2 + i)), d, v.y2 + i);
      hn::Store(hn::IfThenElse(filter_made, hn::Sub(hn::Zero(d), low), hn::Load(d, v.filter_error + i)), d,
                v.filter_error + i);
      const auto cutoff_moves =
          hn::And(filter_made, hn::Ne(hn::ShiftRight<16>(next_filter_level), hn::ShiftRight<16>(filter_level)));
      if (!hn::AllFalse(d, cutoff_moves))
        out.cutoff |= voice_bits(d, cutoff_moves, i);
    }
    const auto made = hn::AndNot(rare, active);
    if (!hn::AllFalse(d, rare))
      out.rare |= voice_bits(d, rare, i);

    // 16-bit samples: both of the pair in one 32-bit read (little-endian
    // host).
    const auto fetched = hn::And(made, moves);
    const auto pair_fetched = hn::And(pcm16, fetched);
    const auto pair = hn::GatherOffset(d, memory, hn::IfThenElseZero(pair_fetched, address));
    auto next_s0 = hn::IfThenElse(pair_fetched, hn::ShiftRight<16>(hn::ShiftLeft<16>(pair)), s0);
    auto next_s1 = hn::IfThenElse(pair_fetched, hn::ShiftRight<16>(pair), s1);
    // 8-bit samples: the bytes at the new position and after.
    const auto bytes_fetched = hn::And(pcm8, fetched);
    if (other_formats && !hn::AllFalse(d, bytes_fetched)) {
      const auto byte = hn::And(hn::Add(hn::Load(d, v.start + i), next_position), hn::Set(d, 0x1FFFFF));
      next_s0 = hn::IfThenElse(bytes_fetched, pcm8_samples(d, bytes_fetched, memory, byte), next_s0);
      next_s1 = hn::IfThenElse(
          bytes_fetched,
          pcm8_samples(d, bytes_fetched, memory, hn::And(hn::Add(byte, hn::Set(d, 1)), hn::Set(d, 0x1FFFFF))), next_s1);
    }
    // ADPCM: every position up to the new one decoded, then the next one
    // looked ahead without keeping the decoder's state.
    const auto decoded = hn::And(adpcm, fetched);
    if (other_formats && !hn::AllFalse(d, decoded)) {
      const auto start = hn::Load(d, v.start + i);
      auto sample = s0;
      auto step = hn::Load(d, v.adpcm_step + i);
      for (int32_t k = 1;; ++k) {
        const auto round = hn::And(decoded, hn::Not(hn::Lt(advances, hn::Set(d, k))));
        if (hn::AllFalse(d, round))
          break;
        auto round_sample = sample, round_step = step;
        adpcm_decode(d, adpcm_nibbles(d, round, memory, start, hn::Add(position, hn::Set(d, k))), round_sample,
                     round_step);
        sample = hn::IfThenElse(round, round_sample, sample);
        step = hn::IfThenElse(round, round_step, step);
      }
      auto look_sample = sample, look_step = step;
      adpcm_decode(d, adpcm_nibbles(d, decoded, memory, start, hn::Add(next_position, hn::Set(d, 1))), look_sample,
                   look_step);
      next_s0 = hn::IfThenElse(decoded, sample, next_s0);
      next_s1 = hn::IfThenElse(decoded, look_sample, next_s1);
      hn::Store(step, d, v.adpcm_step + i);
    }
    hn::Store(next_s0, d, v.s0 + i);
    hn::Store(next_s1, d, v.s1 + i);
    hn::Store(hn::IfThenElse(made, hn::And(moved_phase, hn::Set(d, 0x3FF)), phase), d, v.phase + i);
    hn::Store(hn::IfThenElse(made, next_position, position), d, v.position + i);
    hn::Store(hn::IfThenElse(made, next_level, level), d, v.envelope_level + i);
    const auto countdown = hn::Load(d, v.lfo_countdown + i);
    const auto counted = hn::Sub(countdown, hn::Set(d, 1));
    hn::Store(hn::IfThenElse(made, counted, countdown), d, v.lfo_countdown + i);
    const auto lfo_steps = hn::And(made, hn::Eq(counted, hn::Zero(d)));
    if (!hn::AllFalse(d, lfo_steps))
      out.lfo |= voice_bits(d, lfo_steps, i);

    // The output: the direct paths, and the send where its attenuation is
    // below 255.
    const auto gain_left = hn::Load(d, v.gain_left + i);
    const auto gain_right = hn::Load(d, v.gain_right + i);
    const auto sends = hn::And(made, hn::Lt(hn::Add(c, hn::Load(d, v.send + i)), hn::Set(d, 255)));
    if (any_filtered) {
      left_sum = hn::Add(left_sum, hn::IfThenElseZero(made, wide_product<15>(gain_left, y)));
      right_sum = hn::Add(right_sum, hn::IfThenElseZero(made, wide_product<15>(gain_right, y)));
    } else {
      left_sum = hn::Add(left_sum, hn::IfThenElseZero(made, hn::ShiftRight<15>(hn::Mul(gain_left, x))));
      right_sum = hn::Add(right_sum, hn::IfThenElseZero(made, hn::ShiftRight<15>(hn::Mul(gain_right, x))));
    }
    if (!hn::AllFalse(d, sends)) {
      const auto gain_send = hn::Load(d, v.gain_send + i);
      const auto send = any_filtered ? wide_product<11>(gain_send, y) : hn::ShiftRight<11>(hn::Mul(gain_send, x));
      hn::Store(hn::IfThenElseZero(sends, send), d, sent);
      for (size_t k = 0; k < n; ++k)
        mixs[v.send_slot[i + k]] += sent[k];
    }
  }
  out.left = hn::GetLane(hn::SumOfLanes(d, left_sum));
  out.right = hn::GetLane(hn::SumOfLanes(d, right_sum));
  return out;
}

} // namespace HWY_NAMESPACE
} // namespace orvel::aica
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace orvel::aica {

HWY_EXPORT(render_lanes_here);

LaneSums render_lanes(VoiceLanes& lanes, const uint8_t* sound_memory, const int32_t* gains, int32_t* mixs) {
  return HWY_DYNAMIC_DISPATCH(render_lanes_here)(lanes, sound_memory, gains, mixs);
}

} // namespace orvel::aica
#endif
