// The display-list entry of the renderer: translation, then the frame.
#include "render/frame.h"
#include "render/gpu/gpu.h"

namespace render {

void Gpu::render(const DisplayList& list, const Hardware& hardware) {
  if (!impl_)
    return;
  render(translate(list, hardware), hardware);
}

} // namespace render
