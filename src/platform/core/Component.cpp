/*
 * Links a component to its object and the runtime: enabling goes to the Runtime, routines and
 * delayed calls to the Scheduler, unusable level data to the SceneManager. These paths run through
 * gameObject_, which Create leaves alone, so it must be set before they are used.
 */
#include "platform/core/Component.h"

#include "platform/core/Runtime.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

std::unique_ptr<Component> ComponentType::Create() const {
  std::unique_ptr<Component> c = factory_();
  c->SetType(*this);
  return c;
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
Runtime& Component::runtime() const {
  return gameObject_->runtime();
}

void Component::RefuseLevel(std::string_view problem) {
  std::string line(componentType().className());
  line.append(" '").append(gameObject().name()).append("': ").append(problem);
  runtime().scenes().Refuse(std::move(line));
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the runtime is told, so isActiveAndEnabled gives the new answer during that call.
  enabled_ = enabled;
  if (enabled) {
    runtime().EnableComponent(*this);
  } else {
    runtime().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  // An inactive object cannot run routines; the routine is dropped, as it would be stopped at once anyway.
  if (!gameObject_->activeInHierarchy()) return {};
  return runtime().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  runtime().scheduler().Stop(id);
}
void Component::StopAllCoroutines() {
  runtime().scheduler().StopAll(*this);
}
void Component::CancelInvoke() {
  runtime().scheduler().CancelInvokes(*this);
}

void Component::ScheduleInvoke(void (*thunk)(Component&, void*), const void* method, size_t size, float delay,
                               float repeat) {
  // `method` points at a parameter of Invoke, which is gone once Invoke returns, so the pointer
  // holds only during this call.
  runtime().scheduler().Invoke(*this, thunk, method, size, delay, repeat);
}

// The base hooks report themselves unused, so the runtime stops walking components that don't override them.
void Component::FixedUpdate() {
  // Each hook has its own bit: a class that overrides only Update ends up with 1 | 4 = 5 once the
  // other two have been called.
  unusedHooks_ |= 1;
}
void Component::Update() {
  unusedHooks_ |= 2;
}
void Component::LateUpdate() {
  unusedHooks_ |= 4;
}

}  // namespace gemshaft
