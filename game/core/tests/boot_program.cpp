// The program of the boot-image runs: sorvane as it ships, except that the
// first two scenes start in the boot image's own machine code rather than in
// their carried start functions, so that a run puts scenes of a test's making
// under the game's own start-up and frame loop.
#include "app/startup.h"
#include "bridge/dispatch.h"
#include "bridge/interpreter.h"

int main(int argc, char** argv) {
  startup::install_crash_handler();
  static const bridge::CallHandler scene_one = [](const CallArgs& args) { return sh4::run(0x8C0884F0, args); };
  static const bridge::CallHandler scene_two = [](const CallArgs& args) { return sh4::run(0x8C0887B0, args); };
  bridge::set_call_override(0x8C0884F0, &scene_one);
  bridge::set_call_override(0x8C0887B0, &scene_two);
  return startup::main(argc, argv, startup::desktop_front_end());
}
