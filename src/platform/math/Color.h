// Colours of the runtime: linear RGBA, each channel 0..1 (alpha is what fades change).
#pragma once

#include <glm/glm.hpp>

namespace gemshaft {

using Color = glm::vec4;

}  // namespace gemshaft
