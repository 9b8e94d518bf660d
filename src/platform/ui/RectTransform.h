// The rectangle of a UI object in its parent's: anchors (0..1 of the parent), pivot, anchored position, size delta.
// The Transform stays the hierarchy and the place: layout writes the pivot's local position and reads a move of the
// Transform (a tween, the game) back as the new anchored position; on a screen canvas world positions are pixels.
// An element whose inputs (its fields, its parent's rectangle, its Transform and those above) are as at its last
// layout is left as it stands, so a still UI costs a comparison per element a frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace gemshaft {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 sizeDelta{100.0f};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // As of the last layout of its canvas: the rectangle in local units with the pivot at the origin, and the
  // rectangle in screen pixels (bottom-left origin; empty on world-space canvases).
  Rect rect() const { return rect_; }
  Rect screenRect() const { return screenRect_; }

  static void Fields(auto& f) {
    FIELD(anchorMin, kUnit);
    FIELD(anchorMax, kUnit);
    FIELD(pivot);
    FIELD(sizeDelta);
    FIELD(anchoredPosition_);
  }

 private:
  friend class Canvas;

  void Layout(const Rect& parent, bool onScreen);
  void LayoutRoot(bool onScreen);  // a canvas's own rectangle: its size delta around its pivot
  void UpdateScreenRect(bool onScreen);
  bool Unchanged(const Rect& parent, bool onScreen) const;
  void Remember(const Rect& parent, bool onScreen);

  Vector2 anchoredPosition_{0.0f};
  Vector2 anchorReference_{0.0f};  // where the anchors put the pivot at the last layout, in the parent's units
  bool placed_ = false;
  Rect rect_;
  Rect screenRect_;
  // What the last layout was made from; the Transform's change stamp is taken after the layout moved it.
  struct Inputs {
    Rect parent;
    Vector2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
    bool onScreen = false;
    uint64_t stamp = 0;
    bool made = false;  // false until the first layout
  };
  Inputs laidOutFrom_;
};

}  // namespace gemshaft
