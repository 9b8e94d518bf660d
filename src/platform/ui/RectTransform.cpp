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

void RectTransform::Layout(const Rect& parent) {
  Vector2 lo = parent.min + anchorMin * parent.size;
  Vector2 hi = parent.min + anchorMax * parent.size;
  Vector2 reference = lo + (hi - lo) * pivot;
  Vector3 local = transform().localPosition();
  // Whatever moved the Transform since the last layout moved the rectangle.
  if (placed_) anchoredPosition_ = Vector2(local) - anchorReference_;
  anchorReference_ = reference;
  placed_ = true;
  transform().SetLocalPosition(Vector3(reference + anchoredPosition_, local.z));
  Vector2 size = hi - lo + sizeDelta;
  rect_ = Rect{-pivot * size, size};
}

void RectTransform::LayoutRoot() {
  rect_ = Rect{-pivot * sizeDelta, sizeDelta};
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
