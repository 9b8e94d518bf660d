#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace gemshaft {

RectTransform::~RectTransform() {
  // Goes before its Transform: as a destroyed component, or with its object's components.
  if (attached_ != nullptr) attached_->rect_ = nullptr;
}

void RectTransform::Attach() {
  if (transform().rect_ != nullptr) return;  // a second one on the object is not laid out
  attached_ = &transform();
  attached_->rect_ = this;
  MarkForLayout();
}

void RectTransform::Moved(bool itself) {
  // Under a world-space canvas a move above it changes nothing of the rectangles; on the screen, their pixels.
  if (itself || !laidOutFrom_.made || laidOutFrom_.onScreen) MarkForLayout();
}

void RectTransform::MarkForLayout() {
  marked_ = true;
  for (Transform* t = transform().parent(); t != nullptr && t->rect_ != nullptr && !t->rect_->markedBelow_;
       t = t->parent()) {
    t->rect_->markedBelow_ = true;
  }
}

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
         was.anchorMin == anchorMin_ && was.anchorMax == anchorMax_ && was.pivot == pivot_ &&
         was.sizeDelta == sizeDelta_;
}

bool RectTransform::Remember(const Rect& parent, bool onScreen, const Rect& was) {
  const bool under = !laidOutFrom_.made || laidOutFrom_.onScreen != onScreen || rect_ != was;
  laidOutFrom_ = Inputs{parent, anchorMin_, anchorMax_, pivot_, sizeDelta_, onScreen, transform().ChangeStamp(), true};
  return under;
}

bool RectTransform::Layout(const Rect& parent, bool onScreen) {
  if (Unchanged(parent, onScreen)) return false;
  const Rect was = rect_;
  Vector2 lo = parent.min + anchorMin_ * parent.size;
  Vector2 hi = parent.min + anchorMax_ * parent.size;
  Vector2 reference = lo + (hi - lo) * pivot_;
  Vector3 local = transform().localPosition();
  // Whatever moved the Transform since the last layout moved the rectangle.
  if (placed_) anchoredPosition_ = Vector2(local) - anchorReference_;
  anchorReference_ = reference;
  placed_ = true;
  const Vector3 placed(reference + anchoredPosition_, local.z);
  if (placed != local) transform().SetLocalPosition(placed);  // a move would make everything below it stale
  Vector2 size = hi - lo + sizeDelta_;
  rect_ = Rect{-pivot_ * size, size};
  UpdateScreenRect(onScreen);
  return Remember(parent, onScreen, was);
}

bool RectTransform::LayoutRoot(bool onScreen) {
  // A canvas has no parent rectangle: an empty one stands for it.
  if (Unchanged(Rect{}, onScreen)) return false;
  const Rect was = rect_;
  rect_ = Rect{-pivot_ * sizeDelta_, sizeDelta_};
  UpdateScreenRect(onScreen);
  return Remember(Rect{}, onScreen, was);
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
