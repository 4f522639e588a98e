// Chapter 3's boss half: its rows of the dispatch table.
#include <span>

#include "bridge/dispatch.h"
#include "game/chapter3/boss.h"

namespace {

const bridge::Registrar kRegistrar("game/chapter3/boss", std::span<const bridge::DispatchRow>{});

} // namespace

namespace game::chapter3 {
const void* bossRegistry() { return &kRegistrar; }
} // namespace game::chapter3
