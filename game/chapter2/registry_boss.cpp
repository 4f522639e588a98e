// Chapter 2's boss half: its rows of the dispatch table.
#include <span>

#include "bridge/dispatch.h"
#include "game/chapter2/boss.h"

namespace {

const bridge::Registrar kRegistrar("game/chapter2/boss", std::span<const bridge::DispatchRow>{});

} // namespace

namespace game::chapter2 {
const void* bossRegistry() { return &kRegistrar; }
} // namespace game::chapter2
