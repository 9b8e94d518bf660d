// The root of a UI tree: drawn over the screen (an overlay, scaled from a reference resolution) or placed in the
// world like any object (price signs, bubbles). Canvases draw in sorting order, higher on top; inside a canvas the
// hierarchy order is the drawing order, a later sibling over an earlier one and children over their parent.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace gemshaft {

class Runtime;
struct Screen;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

ENUM_NAMES(RenderMode, ScreenSpaceOverlay, WorldSpace);

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Layouts are made for this resolution; on another screen the canvas scales by the width ratio (match 0), the
  // height ratio (match 1) or a geometric blend between them.
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  float scaleFactor() const { return scaleFactor_; }
  // Places every rectangle of this canvas for the screen. An overlay canvas covers the screen with its pivot at
  // the screen's centre and scales by the scale factor, so its world positions are screen pixels.
  void Layout(const Screen& screen);

  // Lays out every enabled canvas of the loaded scenes for the runtime's screen: a step of each frame, after the
  // late updates, so the picture drawn, the taps of the next frame and the tests all see the same rectangles.
  static void LayoutAll(Runtime& runtime);

  // The enabled canvases of the loaded scenes that are not inside another canvas, in drawing order (sorting
  // order, then scene order).
  static void CollectCanvases(Runtime& runtime, std::vector<Canvas*>& out);

  static void Fields(auto& f) {
    FIELD(renderMode);
    FIELD(sortingOrder);
    FIELD(referenceResolution, kPositive);
    FIELD(matchWidthOrHeight, kUnit);
  }

 protected:
  void TakeRoom() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Lays out the marked elements under `parent`, and all of them when `all` (the parent's rectangle changed).
  void Switched();
  static const std::vector<Canvas*>& DrawnOnTheirOwn(Runtime& runtime);
  static bool Outermost(const Canvas& canvas);
  static void LayoutChildren(Transform& parent, const Rect& parentRect, bool onScreen, bool all);

  float scaleFactor_ = 1.0f;
  // What the scale factor was worked out from (screen pixels; reference resolution and match), so an unchanged
  // screen costs no logarithms.
  bool scaled_ = false;
  Vector2 scaledPixels_{0.0f};
  Vector4 scaledFrom_{0.0f};
};

}  // namespace gemshaft
