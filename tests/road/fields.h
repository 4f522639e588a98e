// What the roads that turn the monitor share: a screenshot's pixels and the
// boxes of those that a colour test takes, the quarter turn of the monitor
// on its side, and the check that each player's absorb field stands on its
// ship, from the peeks of the players' records, the camera and the flat
// view's scale and centre.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/player/globals.h"
#include "sdk/ninja/globals.h"
#include "tests/road/road.h"

namespace road {

// A picture's pixel, and whether it is lit at all.
struct Pixels {
  Picture p;
  std::array<int, 3> at(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x));
    return {static_cast<uint8_t>(p.rgb[i]), static_cast<uint8_t>(p.rgb[i + 1]), static_cast<uint8_t>(p.rgb[i + 2])};
  }
  bool lit(int x, int y) const {
    const auto c = at(x, y);
    return std::max({c[0], c[1], c[2]}) > 24;
  }
};

// The bounds and count of the pixels added.
struct PixelBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
  void add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
    ++count;
  }
  float cx() const { return 0.5f * static_cast<float>(left + right); }
  float cy() const { return 0.5f * static_cast<float>(top + bottom); }
};

// The pixels within `reach` of (x, y) that `wanted` takes, as one box.
template <typename Wanted> PixelBox box_of(const Pixels& s, float x, float y, int reach, Wanted wanted) {
  PixelBox b;
  for (int py = std::max(0, int(y) - reach); py <= std::min(int(s.p.height) - 1, int(y) + reach); ++py)
    for (int px = std::max(0, int(x) - reach); px <= std::min(int(s.p.width) - 1, int(x) + reach); ++px)
      if (wanted(s.at(px, py)))
        b.add(px, py);
  return b;
}

// The absorb field's cyan page (common group 9), added over the ship, whose
// own page holds no blue.
inline bool field_cyan(const std::array<int, 3>& c) { return c[2] >= 60 && c[2] > c[0] + 5 && c[1] >= c[2] - 5; }

// The quarter turn of the monitor on its side: a point of the usual picture
// turned about the screen's centre.
inline std::pair<float, float> turned(float x, float y) { return {320.0f - (y - 240.0f), 240.0f + (x - 320.0f)}; }

// The last value a peeked word took by frame `frame`.
inline uint32_t at_frame(const std::string& out, uint32_t address, uint64_t frame) {
  return value_on(peeks(out, address), frame);
}
inline float float_at(const std::string& out, uint32_t address, uint64_t frame) {
  return std::bit_cast<float>(at_frame(out, address, frame));
}

// Where the players' records and the camera lie on a frame (the same on
// either monitor: the option changes what is drawn, not what is made), from
// a run that peeked `place_peeks()`.
struct ShipPlaces {
  uint32_t records[2];
  uint32_t camera;
};
inline std::vector<std::string> place_peeks() {
  return {peek_word(game::player::kPlayers, 4), peek_word(game::player::kPlayers + 4, 4),
          peek_word(game::player::kCurrentCamera, 4)};
}
inline ShipPlaces ship_places(const std::string& out, uint64_t frame) {
  const ShipPlaces places = {{at_frame(out, game::player::kPlayers, frame),
                              at_frame(out, game::player::kPlayers + 4, frame)},
                             at_frame(out, game::player::kCurrentCamera, frame)};
  EXPECT_NE(places.records[0], 0u);
  EXPECT_NE(places.records[1], 0u);
  EXPECT_NE(places.camera, 0u);
  return places;
}

// The words the field check reads: both players' places, the camera's plane
// depth, the flat view's scale and centre.
inline std::vector<std::string> field_peeks(const uint32_t (&records)[2], uint32_t camera) {
  namespace ninja = game::ninja;
  std::vector<std::string> words = {peek_word(camera + game::player::kCameraPlaneDepth, 4),
                                    peek_word(ninja::kScaleX, 4), peek_word(ninja::kScaleY, 4),
                                    peek_word(ninja::kCentreX, 4), peek_word(ninja::kCentreY, 4)};
  for (const uint32_t r : records)
    for (const uint32_t k : {0u, 4u})
      words.push_back(peek_word(r + game::player::kPosition + k, 4));
  return words;
}

// Each field on its ship on `frame`: the ship's place on the play plane
// projected as the flat view shows it (the play plane the camera's plane
// depth before the eye), the field `height` over it; turned on the monitor
// on its side.
inline void expect_fields_on_ships(const std::string& out, const Pixels& shot, const uint32_t (&records)[2],
                                   uint32_t camera, uint64_t frame, bool side, float height) {
  namespace ninja = game::ninja;
  const float depth =
      static_cast<float>(static_cast<int32_t>(at_frame(out, camera + game::player::kCameraPlaneDepth, frame)));
  ASSERT_GT(depth, 0.0f);
  const float sx = float_at(out, ninja::kScaleX, frame), sy = float_at(out, ninja::kScaleY, frame);
  const float cx = float_at(out, ninja::kCentreX, frame), cy = float_at(out, ninja::kCentreY, frame);
  for (uint32_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const float x = float_at(out, records[p] + game::player::kPosition, frame);
    const float y = float_at(out, records[p] + game::player::kPosition + 4, frame);
    float ex = cx + sx * x / depth, ey = cy + sy * (y + height) / depth;
    if (side)
      std::tie(ex, ey) = turned(ex, ey);
    const PixelBox field = box_of(shot, ex, ey, 30, field_cyan);
    ASSERT_GT(field.count, 200) << "no field near (" << ex << ", " << ey << ")";
    EXPECT_NEAR(field.cx(), ex, 3.0f);
    EXPECT_NEAR(field.cy(), ey, 3.0f);
  }
}

} // namespace road
