#include "platform/render/RendererNull.h"

namespace orb {

void RendererNull::render(const RenderFrame& /*frame*/) {}

}  // namespace orb
