// A small scene built in code for the window tests and the renderer benchmark: a checkered floor, walls,
// machines, a player capsule, gems and coins, a sun with soft shadows, seen from a high three-quarter camera,
// with a screen UI and a world-space price sign.
#pragma once

#include <string>

#include "gemshaft/Renderer.h"
#include "gemshaft/TextRenderer.h"
#include "gemshaft/Window.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"

namespace gemshaft::demo {

// Colours the test looks for (as written in the materials).
inline constexpr Color kFloor{0.93f, 0.78f, 0.55f, 1};
inline constexpr Color kPlayer{0.20f, 0.55f, 0.95f, 1};

inline constexpr Color kPanel{0.96f, 0.55f, 0.15f, 1};  // the money panel across the top

// One window with its renderer and text for a whole process (the tests, the benchmark): each X connection is a
// chance for a busy virtual display to refuse one, and none of them measures or tests opening windows.
struct Display {
  Window window;
  Renderer renderer;
  TextRenderer text;
  std::string error;
  bool ready = false;
};
// The process's display, opened at the first call with the given size in points.
Display& SharedDisplay(int width, int height);

// Builds the scene into `runtime` with `items` extra gems and coins on shelves, and returns its camera.
View Build(Runtime& runtime, int items);
// Adds the screen UI (a money panel with its text and a radial timer, the floating joystick) and a price sign on
// a world canvas over the machine.
void BuildUi(Runtime& runtime);

}  // namespace gemshaft::demo
