/*
 * Passes a change of an object's own flag, parent or components on to the runtime, which works out
 * the effective active state and runs the hooks.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"

namespace gemshaft {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::destroyedInHierarchy() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    if (t->gameObject().destroyPending_) return true;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_.parent();
  // Under an inactive parent only the flag changes: the object stays inactive in the hierarchy and
  // no hook runs.
  runtime_->RefreshActive(*this, parent == nullptr || parent->gameObject().activeInHierarchy());
}

void GameObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  runtime_->RefreshActive(*this, parent == nullptr || parent->gameObject().activeInHierarchy());
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry come before Register, which may run Awake at once.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  runtime_->Register(c);
  return c;
}

}  // namespace gemshaft
