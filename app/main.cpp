// sorvane: runs the game of a GDI disc image natively.
#include "app/startup.h"

int main(int argc, char** argv) {
  startup::install_crash_handler();
  return startup::main(argc, argv, startup::desktop_front_end());
}
