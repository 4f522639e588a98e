// One output sample of the voices in the lanes, several voices per vector
// instruction. Built once for each instruction set the vector library knows
// (SSE4, AVX2, AVX-512, NEON, SVE, a portable fallback ...) and chosen at run
// time for the host.
//
// It is the one-voice path (Channel::render) for an unfiltered 16-bit voice in
// decay or release, with its branches turned into lane masks:
//   - without the filter the interpolated sample stays within 16 bits, so the
//     gain products are exact in 32 bits: (g * 16x) >> 19 is (g * x) >> 15 and
//     (g * 16x) >> 15 is (g * x) >> 11;
//   - a sample whose step crosses the loop's event position, whose next sample
//     wraps to the loop start or past the end of sound memory, or whose
//     envelope stage ends is not made here: the voice is reported as rare and
//     left as it was, for the one-voice path to make;
//   - the LFO's countdown runs here; its step is reported and made by the
//     channel.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hardware/aica/channel_lanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
// clang-format: the vector library must follow foreach_target.h.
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

LaneSums render_lanes_here(VoiceLanes& v, const uint8_t* sound_memory, const int32_t* gains, int32_t* mixs) {
  const hn::CappedTag<int32_t, 16> d;
  const hn::RebindToUnsigned<decltype(d)> du;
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
    const auto increment = hn::BitCast(
        d, hn::ShiftRight<10>(hn::Mul(hn::BitCast(du, hn::Load(d, v.pitch_step + i)),
                                      hn::BitCast(du, hn::Load(d, v.pitch_multiplier + i)))));
    const auto moved_phase = hn::Add(phase, increment);
    const auto advances = hn::ShiftRight<10>(moved_phase);
    const auto position = hn::Load(d, v.position + i);
    const auto next_position = hn::Add(position, advances);
    const auto moves = hn::Ne(advances, hn::Zero(d));
    const auto lea = hn::Load(d, v.lea + i);
    // The loop start follows the new position, or the sample pair would
    // straddle the end of sound memory.
    const auto wraps = hn::And(hn::Not(hn::Lt(hn::Add(next_position, hn::Set(d, 1)), lea)),
                               hn::Lt(hn::Load(d, v.lsa + i), lea));
    const auto address =
        hn::And(hn::Add(hn::Load(d, v.start + i), hn::Add(next_position, next_position)), hn::Set(d, 0x1FFFFE));
    const auto straddles = hn::Eq(address, hn::Set(d, 0x1FFFFE));
    const auto crosses_event = hn::Not(hn::Lt(next_position, hn::Load(d, v.event + i)));
    const auto rare =
        hn::And(active, hn::Or(hn::Or(stage_ends, crosses_event), hn::And(moves, hn::Or(wraps, straddles))));
    const auto made = hn::AndNot(rare, active);
    if (!hn::AllFalse(d, rare))
      out.rare |= voice_bits(d, rare, i);

    // Both samples of the pair in one 32-bit read (little-endian host).
    const auto fetched = hn::And(made, moves);
    const auto pair = hn::GatherOffset(d, memory, hn::IfThenElseZero(fetched, address));
    hn::Store(hn::IfThenElse(fetched, hn::ShiftRight<16>(hn::ShiftLeft<16>(pair)), s0), d, v.s0 + i);
    hn::Store(hn::IfThenElse(fetched, hn::ShiftRight<16>(pair), s1), d, v.s1 + i);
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
    left_sum = hn::Add(left_sum,
                       hn::IfThenElseZero(made, hn::ShiftRight<15>(hn::Mul(hn::Load(d, v.gain_left + i), x))));
    right_sum = hn::Add(right_sum,
                        hn::IfThenElseZero(made, hn::ShiftRight<15>(hn::Mul(hn::Load(d, v.gain_right + i), x))));
    const auto sends = hn::And(made, hn::Lt(hn::Add(c, hn::Load(d, v.send + i)), hn::Set(d, 255)));
    if (!hn::AllFalse(d, sends)) {
      hn::Store(hn::IfThenElseZero(sends, hn::ShiftRight<11>(hn::Mul(hn::Load(d, v.gain_send + i), x))), d, sent);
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
