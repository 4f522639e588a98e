// Reads a window's pixels back from the X server, apart from the tests
// because Xlib's macros clash with the test framework's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

uint32_t x_window_pixel(SDL_Window* window, int x, int y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return ~0u;
  XSync(info.info.x11.display, False);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image)
    return ~0u;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // The server's 24-bit visual holds red in bits 16-23.
  return static_cast<uint32_t>((p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16);
}

// The X server resets when its last client leaves, and refuses connections
// while it does; one connection held for the whole test program keeps it up
// between the windows of consecutive tests.
void hold_x_connection() {
  static Display* held = XOpenDisplay(nullptr);
  (void)held;
}
