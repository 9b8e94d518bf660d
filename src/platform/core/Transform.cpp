#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft {
namespace {
// One counter for every transform: a change anywhere gets a stamp larger than any stamp seen before it.
uint64_t changeCounter = 0;
}  // namespace

void Transform::Touch() {
  Invalidate(++changeCounter, true);
}

void Transform::Invalidate(uint64_t stamp, bool itself) {
  version_ = stamp;
  cached_ = 0;
  if (volumes_ > 0 && !movedListed_) gameObject_->runtime().physics().Moved(*this);
  if (rect_ != nullptr) rect_->Moved(itself);
  for (Transform* child : children_) child->Invalidate(stamp, false);
}

// Each world value is composed exactly as it would be without the cache (the same operations in the same order),
// so keeping it changes no result.
Vector3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  if ((cached_ & kPosition) == 0) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    cached_ |= kPosition;
  }
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  if (parent_ == nullptr) return localRotation_;
  if ((cached_ & kRotation) == 0) {
    worldRotation_ = parent_->rotation() * localRotation_;
    cached_ |= kRotation;
  }
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  if ((cached_ & kScale) == 0) {
    worldScale_ = parent_->lossyScale() * localScale_;
    cached_ |= kScale;
  }
  return worldScale_;
}

// One level at a time, so a turned parent inside an unevenly scaled one places its children exactly (the product
// of scales alone is only right without such parents).
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ == nullptr ? p : parent_->TransformPoint(p);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
  const Vector3 p = glm::inverse(localRotation_) * (inParent - localPosition_);
  const Vector3& s = localScale_;
  return Vector3(s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0);
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
  Touch();
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = glm::normalize(parent_ == nullptr ? q : glm::inverse(parent_->rotation()) * q);
  Touch();
}

std::vector<Transform*>& Transform::Siblings() const {
  if (parent_ != nullptr) return parent_->children_;
  return gameObject_->scene_->roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  auto& old = Siblings();
  old.erase(std::find(old.begin(), old.end(), this));
  parent_ = newParent;
  if (newParent != nullptr && newParent->gameObject_->scene_ != gameObject_->scene_) {
    // The whole subtree changes scene, so a descendant unparented later lands among the right scene's roots.
    Scene* scene = newParent->gameObject_->scene_;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject_->scene_ = scene;
      stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
  }
  Siblings().push_back(this);
  ++gameObject_->runtime().hierarchyVersion_;
  Touch();
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3(1);
    localScale_ = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    Touch();
  }
  gameObject_->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject_->name() == part) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const auto& s = Siblings();
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings();
  s.erase(std::find(s.begin(), s.end(), this));
  if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
  s.insert(s.begin() + index, this);
  ++gameObject_->runtime().hierarchyVersion_;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

}  // namespace gemshaft
