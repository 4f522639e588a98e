// Chapter 1's boss half: its rows of the dispatch table.
#include <span>

#include "bridge/dispatch.h"
#include "game/chapter1/boss.h"

namespace {

const bridge::Registrar kRegistrar("game/chapter1/boss", std::span<const bridge::DispatchRow>{});

} // namespace

namespace game::chapter1 {
const void* bossRegistry() { return &kRegistrar; }
} // namespace game::chapter1
