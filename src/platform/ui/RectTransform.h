// The rectangle of a UI object in its parent's: anchors (0..1 of the parent), pivot, anchored position, size delta.
// The Transform stays the hierarchy and the place: layout writes the pivot's local position and reads a move of the
// Transform (a tween, the game) back as the new anchored position; on a screen canvas world positions are pixels.
// An element marks itself when one of its inputs changes (a field, its Transform, on a screen canvas one above it),
// and the layout visits only marked elements, the way to them and what lies under a rectangle that changed, so a
// still UI costs nothing a frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace gemshaft {

class RectTransform : public Component {
 public:
  RectTransform() = default;
  ~RectTransform() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
  void SetPivot(Vector2 v) { Set(pivot_, v); }
  void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // As of the last layout of its canvas: the rectangle in local units with the pivot at the origin, and the
  // rectangle in screen pixels (bottom-left origin; empty on world-space canvases).
  Rect rect() const { return rect_; }
  Rect screenRect() const { return screenRect_; }

  static void Fields(auto& f) {
    FIELD(anchorMin_, kUnit);
    FIELD(anchorMax_, kUnit);
    FIELD(pivot_);
    FIELD(sizeDelta_);
    FIELD(anchoredPosition_);
  }

 private:
  friend class Canvas;
  friend class Runtime;    // attaches it to its Transform when it is added
  friend class Transform;  // tells it of moves

  void Set(Vector2& field, Vector2 v) {
    if (field == v) return;
    field = v;
    MarkForLayout();
  }
  void Attach();
  // The Transform changed: itself, or one above it.
  void Moved(bool itself);
  void MarkForLayout();
  // Forgets its last layout, so the next one lays out everything under it (a canvas switched on or off changes
  // which canvases under it stand alone).
  void LayOutAgain() {
    laidOutFrom_.made = false;
    MarkForLayout();
  }
  // Each returns whether what lies under it must be laid out again: its rectangle or its kind of canvas changed,
  // or it was never laid out.
  bool Layout(const Rect& parent, bool onScreen);
  bool LayoutRoot(bool onScreen);  // a canvas's own rectangle: its size delta around its pivot
  void UpdateScreenRect(bool onScreen);
  bool Unchanged(const Rect& parent, bool onScreen) const;
  bool Remember(const Rect& parent, bool onScreen, const Rect& was);

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.0f};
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
  Transform* attached_ = nullptr;  // the Transform whose rectangle this is
  bool marked_ = true;             // to be laid out at its canvas's next layout
  bool markedBelow_ = false;       // something under it is (so is something under every rectangle above it)
};

}  // namespace gemshaft
