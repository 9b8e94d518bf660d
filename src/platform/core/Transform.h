// Where an object is: local position, rotation and scale under an optional parent, with ordered children.
// World values are composed from the chain of parents when first asked for and kept until this transform or one
// above it changes; a change forgets them down the subtree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace gemshaft {

class GameObject;
class RectTransform;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) { Touch(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  // Local values, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;  // product of the scales up the chain (exact without rotated, non-uniform parents)
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldPoint) { SetRotation(math::LookRotation(worldPoint - position())); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;  // "A/B/C" below this transform, active or not
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& root();

  // Grows whenever this transform or one of its parents moves, turns, scales or is reparented, so caches of
  // world values (the physics volumes) can tell cheaply whether they are stale.
  uint64_t ChangeStamp() const { return version_; }

 private:
  friend class Runtime;
  friend class Physics;
  friend class RectTransform;
  friend class Canvas;
  enum Cached : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

  std::vector<Transform*>& Siblings() const;
  // Forgets the world values of this subtree and gives each of its transforms a new stamp.
  void Touch();
  void Invalidate(uint64_t stamp, bool itself);

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  uint64_t version_ = 0;
  // World values as last composed; each is good while its bit in cached_ is set.
  mutable Vector3 worldPosition_{0.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 worldScale_{1.0f};
  mutable uint8_t cached_ = 0;
  // Volumes the physics keeps for this object; while there are any, a change puts this transform on the physics'
  // list of moved ones (once until the physics reads it), so the step never looks at volumes that stood still.
  uint16_t volumes_ = 0;
  bool movedListed_ = false;
  // The object's UI rectangle, if it has one: told of every change here or above, so a layout visits only what
  // changed.
  RectTransform* rect_ = nullptr;
};

}  // namespace gemshaft
