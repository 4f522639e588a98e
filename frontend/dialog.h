// Small desktop services for start-up: the file dialog that asks for the disc
// image, the message box for a start-up error, and keeping the system awake
// while the game runs.
#pragma once

#include <string>

namespace render {

// Asks for the disc image with a file dialog (zenity, with a .gdi filter) and
// waits for it, pumping events every 10 ms. True with the chosen path; false
// when cancelled, or when there is no dialog program (a message box then asks
// for --disc).
bool ask_for_disc(std::string& path);

// Shows text in a modal error message box titled "Sorvane".
void show_error(const std::string& text);

// Keeps the display and the system awake for the rest of the run; only the
// first call acts. unthrottled asks that idle sleep be prevented too.
void keep_running(bool unthrottled);

// The dialog program's full path when an executable of that name is on PATH,
// else empty.
std::string find_on_path(const std::string& program);

} // namespace render
