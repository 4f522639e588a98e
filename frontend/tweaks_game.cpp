// Stand-ins for the carried game functions that the tweak hooks wrap, until
// the game's own carried versions are linked: each runs the function's machine
// code on the interpreter. They are weak, so the carried definitions replace
// them.
#include "bridge/stub.h"
#include "frontend/tweaks.h"

namespace game {

[[gnu::weak]] void enemyDeathBullets_game(int hit, gptr<float> position, unsigned int count, float jitter, float speed,
                                          float scatter) {
  bridge::run_stub<0x8C07BC24>(hit, position, count, jitter, speed, scatter);
}

} // namespace game
