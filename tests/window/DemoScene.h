// A small scene built in code for the window tests and the renderer benchmark: a checkered floor, walls,
// machines, a player capsule, gems and coins, a sun with soft shadows, seen from a high three-quarter camera.
#pragma once

#include "gemshaft/Renderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"

namespace gemshaft::demo {

// Colours the test looks for (as written in the materials).
inline constexpr Color kFloor{0.93f, 0.78f, 0.55f, 1};
inline constexpr Color kPlayer{0.20f, 0.55f, 0.95f, 1};

// Builds the scene into `runtime` with `items` extra gems and coins on shelves, and returns its camera.
View Build(Runtime& runtime, int items);

}  // namespace gemshaft::demo
