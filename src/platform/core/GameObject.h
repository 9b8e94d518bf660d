// A scene object: name, tag, layer, active flag, a transform and its components. Owned by the runtime; reach one
// that may go away through Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeKey.h"

namespace gemshaft {

class Component;
class Runtime;
struct Scene;

class GameObject final : public Object {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject() override;

  Runtime& runtime() const { return *runtime_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs Awake/OnEnable of the subtree at once; deactivating runs OnDisable and stops its routines.
  void SetActive(bool active);
  bool destroyed() const { return destroyPending_; }
  // Destroyed this frame, or under an object that is: it goes at the frame's end with it.
  bool destroyedInHierarchy() const;

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Needs T's type made where it is called or elsewhere in the program (platform/level/ComponentTypes.h).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  Component& AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const;
  // The first component that is a T, as a reference: works where T is only declared (a class of a higher folder).
  template <class T>
  Ref<T> FindComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class Runtime;
  friend class Transform;

  void OnParentChanged();

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the runtime once the object is placed and activated
  bool destroyPending_ = false;
  size_t slot_ = 0;         // position in the runtime's object list
  Scene* scene_ = nullptr;  // the scene whose roots hold this object's root
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace gemshaft

#include "platform/core/Component.h"

namespace gemshaft {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  owned->SetType(TypeOf<T>());
  T& ref = *owned;
  AddComponent(std::move(owned));
  return ref;
}

// Component classes are looked up by their type's family (see COMPONENT_BASE); anything else (an interface a
// component implements) by the language's cast.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (c->componentType().Is(KeyOf<T>())) return static_cast<T*>(c.get());
    } else if (auto* t = dynamic_cast<T*>(c.get())) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
Ref<T> GameObject::FindComponent() const {
  Ref<T> found;
  for (const auto& c : components_) {
    if (!c->destroyed() && c->componentType().Is(KeyOf<T>())) {
      found.Bind(c.get());
      break;
    }
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (c->componentType().Is(KeyOf<T>())) out.push_back(static_cast<T*>(c.get()));
    } else if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
    }
  }
  for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace gemshaft
