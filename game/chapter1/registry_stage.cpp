// Chapter 1's stage half: its rows of the dispatch table.
#include <span>

#include "bridge/dispatch.h"
#include "game/chapter1/stage.h"

namespace {

const bridge::Registrar kRegistrar("game/chapter1/stage", std::span<const bridge::DispatchRow>{});

} // namespace

namespace game::chapter1 {
const void* stageRegistry() { return &kRegistrar; }
} // namespace game::chapter1
