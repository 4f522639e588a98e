// Files that record what the renderer drew: PPM screenshots of the displayed
// picture, and captures of one display list with the video memory and the
// PowerVR register block, enough to draw it again without the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Hardware;

// Bytes of the PowerVR register block a capture keeps (from 0x005F8000).
constexpr size_t capture_register_bytes = 0x2000;

// Writes size bytes to a temporary file beside path and renames it over path,
// so an interrupted write never leaves a half-written file. False with error
// set (the reason) when it could not be written.
bool write_file_replacing(const std::string& path, const void* data, size_t size, std::string& error);

// A binary PPM: "P6\n<w> <h>\n255\n", then rows from the top, red, green and
// blue of each RGBA word (red in the low byte; alpha dropped).
std::vector<uint8_t> ppm_image(const std::vector<uint32_t>& pixels, unsigned width, unsigned height);

// "capture-%03u.ta" for a capture counter.
std::string capture_name(unsigned counter);

// Writes the three files of a capture: name (the words, little-endian), name
// + ".vram" (the video memory) and name + ".vram.regs" (the register block).
// Every file is attempted; true when all three were written. A file that
// could not be written gets one "window: " message.
bool write_capture(const std::string& name, const std::vector<uint32_t>& words, const Hardware& hardware);

} // namespace render
