// Behaviour attached to a scene object. The runtime calls the hooks in a fixed order:
// Awake -> OnEnable -> Start (deferred to before the first step) -> FixedUpdate / Update / LateUpdate each frame
// -> OnDisable -> OnDestroy. Routines and delayed calls started here belong to this component.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/ComponentType.h"
#include "platform/core/Declare.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace gemshaft {

struct AnimationEventArg;
class Collider;
class GameObject;
class Runtime;
class Transform;

class Component : public Object {
 public:
  // The root of every component family (see COMPONENT_BASE).
  using ComponentSelf = Component;
  using ComponentParent = void;

  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  // Disabling runs OnDisable but, unlike deactivating the object, leaves its routines running.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  const ComponentType& componentType() const { return *componentType_; }

  template <class T>
  T* GetComponent() const;

  // Routines: the body runs at once up to its first wait; it ends with this component's deactivation or
  // destruction, or when stopped.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls `method` on this component after `delay` seconds of game time (then every `repeat` seconds if > 0).
  // Delayed calls survive deactivation and end with the component or CancelInvoke.
  template <class T>
  void Invoke(void (T::*method)(), float delay, float repeat = 0.0f);
  void CancelInvoke();
  bool IsInvoking() const { return invokeCount_ > 0; }

  // Trigger messages (sent to disabled components too).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // An animation event of this object's animator names one of this component's operations (sent to disabled
  // components too). Return true when `name` is handled, so the animator can tell a misspelt event from a heard one.
  virtual bool OnAnimationEvent(std::string_view /*name*/, const AnimationEventArg& /*arg*/) { return false; }

 protected:
  // Once, as the component's level or copy is made, active or not: after its level-data fields and references are
  // set, before any Awake. Room for the lists it fills when it first wakes is taken here, so that a component
  // first woken in play (a pile of a thing bought late) allocates nothing in that frame.
  virtual void TakeRoom() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Overrides must not call these base versions: they mark the hook unused and the runtime stops calling it.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application goes to the background (true) or comes back (false), or quits in an orderly way: the
  // moments a phone may end the game without another frame. Sent to enabled components of active objects.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Level data this component cannot work with, found as the level starts (a reference its fields cannot say is
  // wrong until they are bound). The host reports "<Class> '<object>': <problem>" as bad level data and stops,
  // and nothing more is saved. The caller then returns without acting on the data.
  void RefuseLevel(std::string_view problem);

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scheduler;
  friend class ComponentType;

  void SetType(const ComponentType& type) { componentType_ = &type; }
  void ScheduleInvoke(void (*thunk)(Component&, void*), const void* method, size_t size, float delay, float repeat);

  GameObject* gameObject_ = nullptr;
  const ComponentType* componentType_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not run since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  uint32_t routineCount_ = 0;
  uint32_t invokeCount_ = 0;
  uint8_t unusedHooks_ = 0;
  uint8_t listedHooks_ = 0;  // the runtime's hook lists this component is on
  uint64_t order_ = 0;       // when it was made: the order of its hook calls among all components
};

// `c` as a T when it is one (asked of its type's family, so T's family must be declared), else null.
template <class T>
T* ComponentCast(Component* c) {
  return c != nullptr && c->componentType().Is(KeyOf<T>()) ? static_cast<T*>(c) : nullptr;
}

template <class T>
void Component::Invoke(void (T::*method)(), float delay, float repeat) {
  using Method = void (T::*)();
  ScheduleInvoke([](Component& self, void* m) { (static_cast<T&>(self).**static_cast<Method*>(m))(); }, &method,
                 sizeof(Method), delay, repeat);
}

}  // namespace gemshaft

#include "platform/core/GameObject.h"

namespace gemshaft {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace gemshaft
