#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace gemshaft {

Vector2 RectTransform::anchoredPosition() const {
  if (!placed_) return anchoredPosition_;
  return Vector2(transform().localPosition()) - anchorReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  if (!placed_) return;
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition(Vector3(anchorReference_ + position, local.z));
}

bool RectTransform::Unchanged(const Rect& parent, bool onScreen) const {
  const Inputs& was = laidOutFrom_;
  return was.made && was.stamp == transform().ChangeStamp() && was.parent == parent && was.onScreen == onScreen &&
         was.anchorMin == anchorMin && was.anchorMax == anchorMax && was.pivot == pivot && was.sizeDelta == sizeDelta;
}

void RectTransform::Remember(const Rect& parent, bool onScreen) {
  laidOutFrom_ = Inputs{parent, anchorMin, anchorMax, pivot, sizeDelta, onScreen, transform().ChangeStamp(), true};
}

void RectTransform::Layout(const Rect& parent, bool onScreen) {
  if (Unchanged(parent, onScreen)) return;
  Vector2 lo = parent.min + anchorMin * parent.size;
  Vector2 hi = parent.min + anchorMax * parent.size;
  Vector2 reference = lo + (hi - lo) * pivot;
  Vector3 local = transform().localPosition();
  // Whatever moved the Transform since the last layout moved the rectangle.
  if (placed_) anchoredPosition_ = Vector2(local) - anchorReference_;
  anchorReference_ = reference;
  placed_ = true;
  const Vector3 placed(reference + anchoredPosition_, local.z);
  if (placed != local) transform().SetLocalPosition(placed);  // a move would make everything below it stale
  Vector2 size = hi - lo + sizeDelta;
  rect_ = Rect{-pivot * size, size};
  UpdateScreenRect(onScreen);
  Remember(parent, onScreen);
}

void RectTransform::LayoutRoot(bool onScreen) {
  // A canvas has no parent rectangle: an empty one stands for it.
  if (Unchanged(Rect{}, onScreen)) return;
  rect_ = Rect{-pivot * sizeDelta, sizeDelta};
  UpdateScreenRect(onScreen);
  Remember(Rect{}, onScreen);
}

void RectTransform::UpdateScreenRect(bool onScreen) {
  if (!onScreen) {
    screenRect_ = Rect{};
    return;
  }
  Vector2 a(transform().TransformPoint(Vector3(rect_.min, 0.0f)));
  Vector2 b(transform().TransformPoint(Vector3(rect_.max(), 0.0f)));
  Vector2 lo = glm::min(a, b);
  screenRect_ = Rect{lo, glm::max(a, b) - lo};
}

}  // namespace gemshaft
