// Chapter 3's stage half: its rows of the dispatch table.
#include <span>

#include "bridge/dispatch.h"
#include "game/chapter3/stage.h"

namespace {

const bridge::Registrar kRegistrar("game/chapter3/stage", std::span<const bridge::DispatchRow>{});

} // namespace

namespace game::chapter3 {
const void* stageRegistry() { return &kRegistrar; }
} // namespace game::chapter3
