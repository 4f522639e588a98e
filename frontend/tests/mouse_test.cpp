#include <gtest/gtest.h>

#include "frontend/window.h"

namespace {

TEST(MouseSteering, MotionIsScaledToTheFittedPicture) {
  struct Case {
    int mx, my, width, height;
    double density;
    float dx, dy;
  } cases[] = {
      {10, 10, 640, 480, 1.0, 10, 10},    // one to one
      {10, 10, 1280, 960, 1.0, 5, 5},     // the picture twice as large
      {10, 10, 1920, 960, 1.0, 5, 5},     // wider than 4:3: the height decides
      {12, 6, 320, 960, 1.0, 24, 12},     // taller: the width decides (240 high)
      {10, -20, 1280, 960, 2.0, 10, -20}, // motion in points, size in pixels
  };
  for (const Case& c : cases) {
    float dx = 0, dy = 0;
    render::mouse_to_console(c.mx, c.my, c.width, c.height, c.density, dx, dy);
    EXPECT_FLOAT_EQ(dx, c.dx) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(dy, c.dy) << c.width << "x" << c.height;
  }
}

} // namespace
