// Chapter 2's stage half: its rows of the dispatch table.
#include <span>

#include "bridge/dispatch.h"
#include "game/chapter2/stage.h"

namespace {

const bridge::Registrar kRegistrar("game/chapter2/stage", std::span<const bridge::DispatchRow>{});

} // namespace

namespace game::chapter2 {
const void* stageRegistry() { return &kRegistrar; }
} // namespace game::chapter2
