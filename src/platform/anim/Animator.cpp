#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {
namespace {

const std::string kNoState;

// Clip length used for timing; a state without a clip counts one-second passes.
double LengthOf(const AnimationClip* clip) {
  return clip != nullptr && clip->length > 0 ? clip->length : 1.0;
}

}  // namespace

bool Animator::Bind() const {
  AnimatorController* c = controller.get();
  if (c != bound_) {
    bound_ = c;
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    if (c == nullptr) return false;
    if (!c->prepared()) c->Prepare(runtime().assets());
    for (const AnimatorParameter& p : c->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // The lists keep their room from an earlier binding (a pooled object enabled again binds again), and take
    // room for each clip's curves now, so that finding the targets in the first frame of a state allocates
    // nothing.
    targets_.resize(c->states.size());
    for (size_t i = 0; i < targets_.size(); ++i) {
      targets_[i].clip = nullptr;
      targets_[i].objects.clear();
      if (const AnimationClip* clip = c->states[i].clip.get()) targets_[i].objects.reserve(clip->curves.size());
    }
    if (!c->states.empty()) state_ = c->defaultIndex_;
  }
  return state_ >= 0;
}

const Animator::Value* Animator::Find(int id, AnimatorParameterType type) const {
  Bind();
  if (bound_ == nullptr) return nullptr;
  const auto& ids = bound_->parameterIds_;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == id) return bound_->parameters[i].type == type ? &values_[i] : nullptr;
  }
  return nullptr;
}

Animator::Value* Animator::Find(int id, AnimatorParameterType type) {
  return const_cast<Value*>(std::as_const(*this).Find(id, type));
}

void Animator::SetBool(int id, bool value) {
  if (Value* v = Find(id, AnimatorParameterType::Bool)) v->flag = value;
}
bool Animator::GetBool(int id) const {
  const Value* v = Find(id, AnimatorParameterType::Bool);
  return v != nullptr && v->flag;
}
void Animator::SetFloat(int id, float value) {
  if (Value* v = Find(id, AnimatorParameterType::Float)) v->number = value;
}
float Animator::GetFloat(int id) const {
  const Value* v = Find(id, AnimatorParameterType::Float);
  return v != nullptr ? v->number : 0.0f;
}
void Animator::SetInteger(int id, int value) {
  if (Value* v = Find(id, AnimatorParameterType::Int)) v->integer = value;
}
int Animator::GetInteger(int id) const {
  const Value* v = Find(id, AnimatorParameterType::Int);
  return v != nullptr ? v->integer : 0;
}
void Animator::SetTrigger(int id) {
  if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->flag = true;
}
void Animator::ResetTrigger(int id) {
  if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->flag = false;
}

const std::string& Animator::currentStateName() const {
  if (!Bind()) return kNoState;
  return bound_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (!Bind()) return 0;
  return static_cast<float>(stateTime_ / LengthOf(bound_->states[static_cast<size_t>(state_)].clip.get()));
}

void Animator::OnEnable() {
  // Coming back (a pooled object reused, say) starts over from the default state with default parameters.
  bound_ = nullptr;
  runtime().animation().Add(*this);
}

void Animator::OnDisable() {
  runtime().animation().Remove(*this);
}

void Animator::Evaluate(float deltaTime) {
  const float step = deltaTime * std::max(speed, 0.0f);
  if (step <= 0 || !Bind()) return;
  TryTransition();
  const AnimatorState& state = bound_->states[static_cast<size_t>(state_)];
  const double from = stateTime_;
  stateTime_ += static_cast<double>(step) * std::max(state.speed, 0.0f);
  const AnimationClip* clip = state.clip.get();
  if (clip == nullptr || !(clip->length > 0)) return;
  FireEvents(*clip, from, stateTime_);
  // An event may have switched the animator off or swapped its controller; then the pose is no longer ours.
  if (!isActiveAndEnabled() || controller.get() != bound_) return;
  ApplyPose(*clip, targets_[static_cast<size_t>(state_)]);
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const Value& v = values_[static_cast<size_t>(condition.parameter)];
  const bool isInt = bound_->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Int;
  const double number = isInt ? static_cast<double>(v.integer) : static_cast<double>(v.number);
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      return v.flag;
    case AnimatorConditionMode::IfNot:
      return !v.flag;
    case AnimatorConditionMode::Greater:
      return number > condition.threshold;
    case AnimatorConditionMode::Less:
      return number < condition.threshold;
    case AnimatorConditionMode::Equals:
      return number == condition.threshold;
  }
  return false;
}

void Animator::TryTransition() {
  const auto& conditions = bound_->conditions_;
  auto fires = [&](const AnimatorController::Transition& t) {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (size_t i = 0; i < t.conditionCount; ++i) {
      if (!Holds(conditions[t.firstCondition + i])) return false;
    }
    return true;
  };
  // Transitions from any state come first. One leading into the current state is skipped: with a bool condition
  // it would restart that state on every frame.
  const AnimatorController::Transition* chosen = nullptr;
  for (const auto& t : bound_->compiled_) {
    if (t.from == AnimatorController::kAny && t.to != state_ && fires(t)) {
      chosen = &t;
      break;
    }
  }
  if (chosen == nullptr) {
    for (const auto& t : bound_->compiled_) {
      if (t.from == state_ && fires(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (chosen == nullptr) return;
  for (size_t i = 0; i < chosen->conditionCount; ++i) {
    const auto& condition = conditions[chosen->firstCondition + i];
    if (bound_->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
      values_[static_cast<size_t>(condition.parameter)].flag = false;
    }
  }
  state_ = chosen->to;
  stateTime_ = 0;
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
  // Each event is due at fixed points of the state's time (time + k * length for a looping clip); it fires when
  // this step's span [from, to) holds one. Consecutive steps share their ends exactly, so every due point is met
  // by exactly one step however the frames fall, and a step longer than the clip meets it once per pass.
  const double length = clip.length;
  if (!clip.loop) {
    for (const AnimationEvent& e : clip.events) {
      const double at = std::clamp(static_cast<double>(e.time), 0.0, length);
      // The end is part of the last pass, so an event keyed at the very end fires as playback reaches it.
      const bool due = at < length ? from <= at && at < to : from < length && to >= length;
      if (due) Fire(e);
      if (!isActiveAndEnabled()) return;
    }
    return;
  }
  // Start one pass early: an event at the very end of the previous pass is due exactly at `from`.
  const double firstPass = std::max(0.0, std::floor(from / length) - 1);
  const double lastPass = std::floor(to / length);
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : clip.events) {
      const double at = pass * length + std::clamp(static_cast<double>(e.time), 0.0, length);
      if (from <= at && at < to) Fire(e);
      if (!isActiveAndEnabled()) return;
    }
  }
}

void Animator::Fire(const AnimationEvent& event) {
  // By index: a handler may add components to the object.
  bool handled = false;
  const auto& components = gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.destroyed() && c.OnAnimationEvent(event.functionName, event)) handled = true;
  }
  if (!handled) ++unhandledEvents_;
}

void Animator::ApplyPose(const AnimationClip& clip, Targets& targets) const {
  if (targets.clip != &clip) {
    targets.clip = &clip;
    targets.objects.clear();
    for (const TransformCurve& curve : clip.curves) {
      Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
      targets.objects.emplace_back(target != nullptr ? &target->gameObject() : nullptr);
    }
  }
  const double time = clip.loop ? std::fmod(stateTime_, static_cast<double>(clip.length))
                                : std::min(stateTime_, static_cast<double>(clip.length));
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const TransformCurve& curve = clip.curves[i];
    GameObject* object = targets.objects[i].get();
    if (curve.keys.empty() || object == nullptr) continue;
    Transform* target = &object->transform();
    const Vector3 value = curve.Evaluate(static_cast<float>(time));
    switch (curve.property) {
      case CurveProperty::LocalPosition:
        target->SetLocalPosition(value);
        break;
      case CurveProperty::LocalEulerAngles:
        target->SetLocalEulerAngles(value);
        break;
      case CurveProperty::LocalScale:
        target->SetLocalScale(value);
        break;
    }
  }
}

}  // namespace gemshaft
