// Puts the scene's UI into the 2D layer: world-space canvases first (price signs, totals, bubbles, seen through
// the main camera, farthest first, each hidden where the scene stands wholly in front of it; one cut by a side or
// the bottom of the screen, or reaching under the panels at its top, is held whole against that edge while its
// middle is on screen, fading as the middle leaves), then the screen canvases in their drawing order, each subtree in
// sibling order so later siblings cover earlier ones. Images draw as tinted panels (sliced ones with rounded corners,
// filled ones cut horizontally, vertically or radially) or as the shape their sprite names (an arrow turned with
// the image, an upright pin), texts through the text renderer, and the floating joystick as a ring and a knob
// where the finger landed.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

class Camera;
class Canvas;
class FloatingJoystick;
class Runtime;
class TextRenderer;
class Transform;
class UiBatch;

class CanvasPainter {
 public:
  void Paint(Runtime& runtime, UiBatch& batch, TextRenderer& text);

 private:
  // Maps a world-space canvas's local units to pixels: the screen point of its centre and pixels per unit there.
  struct Projection {
    bool world = false;
    Vector2 centre{0.0f};
    float pixelsPerUnit = 1;
    Vector3 worldCentre{0.0f};
    float opacity = 1;  // a world canvas fading out at an edge of the screen
  };

  void PaintTree(Transform& t, const Projection& projection, UiBatch& batch, TextRenderer& text);
  // Lowers `bottom` to the lowest edge of the shown panels under `t` that hang from the top of the screen (the
  // money counters, the settings button, the guide's hint, the oxygen gauge).
  void TopBar(Transform& t, float& bottom) const;
  // Widens the box from `low` to `high` to the pixel boxes of the shown elements under `t`.
  void Span(Transform& t, const Projection& projection, Vector2& low, Vector2& high) const;
  void PaintJoystick(FloatingJoystick& stick, const Projection& projection, UiBatch& batch);
  // A picture whose sprite is a shape, in the box PixelBox found for it.
  void PaintShape(Transform& t, SpriteShape shape, const Projection& projection, Vector2 min, Vector2 size, Color color,
                  UiBatch& batch) const;
  bool PixelBox(Transform& t, const Projection& projection, Vector2& min, Vector2& size) const;

  Camera* camera_ = nullptr;
  FloatingJoystick* joystick_ = nullptr;
  std::vector<Canvas*> canvases_;
  struct Far {
    float distance;
    Canvas* canvas;
  };
  std::vector<Far> worldCanvases_;
};

}  // namespace gemshaft
