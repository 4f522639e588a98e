/*
 * Changes the running game by writing to its state in guest memory. The apply function stores the
 * tweaks it is given, which current hands out as raw bytes, then tops up lives and energy, thins
 * out new bullets and blanks or restores the prompt. The bullet pass and the prompt depend on what
 * earlier calls left in the statics here. Mouse steering is separate: ship_by projects the ship
 * onto the screen, shifts it there and solves the projection backwards for its new position.
 */
#include "frontend/tweaks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <unordered_set>

#include "hardware/rounding.h"
#include "runtime/guest.h"
#include "runtime/variables.h"

namespace tweaks {

namespace {

render::Tweaks g_current;
uint8_t g_press_start_applied = 0;
// Addresses of the bullet tasks found by the previous pass; a bullet absent from it counts as new.
std::unordered_set<uint32_t> g_last_bullets;
// Runs on across passes, so bullets that appear one per pass are halved too: numbers 0, 2 and 4
// stay, 1, 3 and 5 are ended.
uint32_t g_new_bullets = 0;

bool is_bullet_update(uint32_t f) { return f == kBulletSpinUpdate || f == kBulletSpriteUpdate || f == kBulletUpdate; }

void half_the_bullets() {
  std::unordered_set<uint32_t> seen;
  uint32_t task = guest::read32(kTaskList4);
  // The bound ends the walk even if the links in guest memory form a loop.
  for (int n = 0; n < 4096 && task != 0; ++n) {
    const uint32_t next = guest::read32(task + 20);
    if (is_bullet_update(guest::read32(task + 4))) {
      // Ended bullets are entered too, so one still listed at the next pass is not counted again.
      seen.insert(task);
      if (!g_last_bullets.contains(task) && guest::read8(task + 1) == 0) {
        if ((g_new_bullets++ & 1) != 0)
          guest::write8(task + 1, 1); // ends at the next pass of its list
      }
    }
    task = next;
  }
  g_last_bullets = std::move(seen);
}

// A 4x4 matrix with column vectors, element (r, k) at index 4k + r.
struct Matrix {
  double m[16] = {};
  static Matrix identity() {
    Matrix r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
  }
  double& at(int r, int k) { return m[4 * k + r]; }
  double at(int r, int k) const { return m[4 * k + r]; }
  // The right factor acts on a point first: a * b applies b, then a.
  Matrix operator*(const Matrix& o) const {
    Matrix r;
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) {
        double s = 0;
        for (int j = 0; j < 4; ++j)
          s += at(i, j) * o.at(j, k);
        r.at(i, k) = s;
      }
    return r;
  }
};

// The low 16 bits are a fraction of a full turn: 0x4000 gives pi / 2. Masking makes a negated word
// work too.
double angle_of(uint32_t word) { return static_cast<double>(word & 0xFFFF) * 2 * std::numbers::pi / 65536.0; }

Matrix rotate_x(double t) {
  Matrix r = Matrix::identity();
  r.at(1, 1) = std::cos(t);
  r.at(1, 2) = -std::sin(t);
  r.at(2, 1) = std::sin(t);
  r.at(2, 2) = std::cos(t);
  return r;
}
Matrix rotate_y(double t) {
  Matrix r = Matrix::identity();
  r.at(0, 0) = std::cos(t);
  r.at(0, 2) = std::sin(t);
  r.at(2, 0) = -std::sin(t);
  r.at(2, 2) = std::cos(t);
  return r;
}
Matrix rotate_z(double t) {
  Matrix r = Matrix::identity();
  r.at(0, 0) = std::cos(t);
  r.at(0, 1) = -std::sin(t);
  r.at(1, 0) = std::sin(t);
  r.at(1, 1) = std::cos(t);
  return r;
}

// The view position as a linear function of the ship's (x, y).
struct Linear {
  double a[3], b[3], c[3]; // constant, x and y coefficients of vx, vy, vz
  void view(double x, double y, double& vx, double& vy, double& vz) const {
    vx = a[0] + a[1] * x + a[2] * y;
    vy = b[0] + b[1] * x + b[2] * y;
    vz = c[0] + c[1] * x + c[2] * y;
  }
};

} // namespace

render::Tweaks from_environment() {
  render::Tweaks t;
  const char* v = std::getenv(variables::kTweaks);
  if (v == nullptr)
    return t;
  const std::string s = v;
  // The order must match the indexes of flag, since word i sets flag i.
  const char* words[render::Tweaks::kCount] = {"lives",  "charge", "bullets", "start",
                                               "switch", "music",  "death",   "english"};
  for (int i = 0; i < render::Tweaks::kCount; ++i)
    t.flag(i) = s.find(words[i]) != std::string::npos ? 1 : 0;
  return t;
}

void apply(const render::Tweaks& t) {
  g_current = t;
  const uint8_t joined = guest::read8(kJoinedPlayers);
  if (t.infinite_lives != 0) {
    for (uint32_t p = 0; p < 2; ++p)
      if ((joined >> p & 1) != 0 && guest::read8(kLives + p) <= 1)
        guest::write8(kLives + p, 2);
  }
  if (t.infinite_charge != 0) {
    const uint16_t full = guest::read8(kSpecialMode) == 0 ? 120 : 999;
    for (uint32_t p = 0; p < 2; ++p)
      if ((joined >> p & 1) != 0 && guest::read16(kEnergy + 2 * p) < full)
        guest::write16(kEnergy + 2 * p, full);
  }
  if (t.half_bullets != 0)
    half_the_bullets();
  // The byte is written on a change only, so the guest's text stays untouched until the tweak is
  // first turned on.
  if (t.no_press_start != g_press_start_applied) {
    guest::write8(kPressStartText, t.no_press_start != 0 ? 0 : 0x50);
    g_press_start_applied = t.no_press_start;
  }
}

const char* current() { return reinterpret_cast<const char*>(&g_current); }

void ship_by(float dx, float dy) {
  if (dx == 0 && dy == 0)
    return;
  if (guest::read32(kDemoInputPointer) != 0)
    return;
  const uint32_t player = guest::read32(kPlayers);
  const uint32_t camera = guest::read32(kCurrentCamera);
  if (player == 0 || camera == 0 || guest::read8(player + 3) != 2)
    return;
  if (((guest::read8(player) | guest::read8(player + 1)) & 0x10) != 0)
    return;
  // The guest may have left the host rounding toward zero, which would skew the arithmetic below.
  orvel::sh4::NearestRounding nearest;
  const double x = guest::read_float(player + 0x60), y = guest::read_float(player + 0x64);
  const double h = guest::read_float(player + 0x68);

  Linear f{};
  if (guest::read8(camera) == 1) {
    const double d = static_cast<int32_t>(guest::read32(camera + 8));
    f.c[0] = h - d;
    if (guest::read8(kVerticalScreen) != 0) {
      f.a[1] = 1;
      f.b[2] = 1;
    } else {
      // The flat view turned by three quarters of a turn about z.
      const double c = std::cos(3 * std::numbers::pi / 2);
      // c is zero but for rounding, so in effect vx = y and vy = -x.
      f.a[1] = c;
      f.a[2] = 1;
      f.b[1] = -1;
      f.b[2] = c;
    }
  } else {
    Matrix view;
    for (int i = 0; i < 16; ++i)
      view.m[i] = guest::read_float(camera + 48 + 4 * static_cast<uint32_t>(i));
    Matrix translate = Matrix::identity();
    for (int r = 0; r < 3; ++r)
      translate.at(r, 3) = guest::read_float(kStagePosition + 4 * static_cast<uint32_t>(r));
    const uint32_t a1 = guest::read32(kStageAngles), a2 = guest::read32(kStageAngles + 4);
    const uint32_t a3 = guest::read32(kStageAngles + 8), a4 = guest::read32(kStageAngles + 12);
    // Read from right to left: turns about y by a3, z by -a4, x by a1 and y by a2, then the move
    // to the stage position and the view. Changing the order changes the result.
    const Matrix m = view * translate * rotate_y(angle_of(a2)) * rotate_x(angle_of(a1)) * rotate_z(angle_of(0u - a4)) *
                     rotate_y(angle_of(a3));
    // M (x, h, -y, 1).
    double* rows[3] = {f.a, f.b, f.c};
    for (int r = 0; r < 3; ++r) {
      // The height h is fixed during the move, so its column joins the constant part.
      rows[r][0] = m.at(r, 1) * h + m.at(r, 3);
      rows[r][1] = m.at(r, 0);
      rows[r][2] = -m.at(r, 2);
    }
  }

  double vx, vy, vz;
  f.view(x, y, vx, vy, vz);
  // Points in front of the viewer have negative vz. The negated comparison also turns away a NaN.
  if (!(vz < -1e-6))
    return;
  const double kx = guest::read_float(kScaleX), ky = guest::read_float(kScaleX + 4);
  const double cx = guest::read_float(kScaleX + 8), cy = guest::read_float(kScaleX + 12);
  // With cx = 320, kx = 100, vx = 2 and vz = -4 the ship is at 370 on the screen; dx = 10 makes
  // the target 380.
  const double tx = cx - vx / vz * kx + dx, ty = cy - vy / vz * ky + dy;
  const double min_x = guest::read_float(kMoveArea), max_x = guest::read_float(kMoveArea + 4);
  const double min_y = guest::read_float(kMoveArea + 8), max_y = guest::read_float(kMoveArea + 12);

  auto store = [&](double nx, double ny) {
    guest::write_float(player + 0x60, static_cast<float>(nx));
    guest::write_float(player + 0x64, static_cast<float>(ny));
  };

  // The target demands vx + ux * vz = 0 and vy + uy * vz = 0. Putting in the linear forms gives
  // two equations in x and y, solved below by Cramer's rule.
  const double ux = (tx - cx) / kx, uy = (ty - cy) / ky;
  const double m11 = f.a[1] + ux * f.c[1], m12 = f.a[2] + ux * f.c[2], r1 = -(f.a[0] + ux * f.c[0]);
  const double m21 = f.b[1] + uy * f.c[1], m22 = f.b[2] + uy * f.c[2], r2 = -(f.b[0] + uy * f.c[0]);
  const double det = m11 * m22 - m12 * m21;
  if (std::fabs(det) > 1e-9) {
    const double nx = (r1 * m22 - m12 * r2) / det, ny = (m11 * r2 - r1 * m21) / det;
    f.view(nx, ny, vx, vy, vz);
    // A solution behind the viewer also satisfies the equations, so the sign of vz is checked
    // again.
    if (vz < 0 && min_x <= nx && nx <= max_x && min_y <= ny && ny <= max_y) {
      store(nx, ny);
      return;
    }
  }

  // The nearest point of the movement area's border, by screen distance.
  const double inf = std::numeric_limits<double>::infinity();
  const double corners[5][2] = {{min_x, min_y}, {max_x, min_y}, {max_x, max_y}, {min_x, max_y}, {min_x, min_y}};
  double best = inf, best_x = 0, best_y = 0;
  for (int e = 0; e < 4; ++e) {
    const double* s = corners[e];
    const double* t = corners[e + 1];
    auto point = [&](double u, double& px, double& py) {
      px = s[0] + u * (t[0] - s[0]);
      py = s[1] + u * (t[1] - s[1]);
    };
    // Infinity for points not in front of the viewer keeps them from being chosen.
    auto cost = [&](double u) {
      double px, py, qx, qy, qz;
      point(u, px, py);
      f.view(px, py, qx, qy, qz);
      if (!(qz < -1e-6))
        return inf;
      return std::hypot(cx - qx / qz * kx - tx, cy - qy / qz * ky - ty);
    };
    // Each step keeps two thirds of the interval, so 40 steps narrow it to about 9e-8 of the edge.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
      const double third = (hi - lo) / 3, m1 = lo + third, m2 = hi - third;
      if (cost(m1) < cost(m2))
        hi = m2;
      else
        lo = m1;
    }
    const double u = (lo + hi) / 2, c = cost(u);
    if (c < best) {
      best = c;
      point(u, best_x, best_y);
    }
  }
  // When no edge yields a point in front of the viewer, the ship stays put.
  if (best < inf)
    store(best_x, best_y);
}

namespace detail {
void reset_memory_state() {
  g_current = {};
  g_press_start_applied = 0;
  g_last_bullets.clear();
  g_new_bullets = 0;
}
} // namespace detail

} // namespace tweaks
