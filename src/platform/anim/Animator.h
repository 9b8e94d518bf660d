// Plays an AnimatorController on its object: holds the parameter values, runs the state machine and advances the
// current state's clip in the frame's animation step (after LateUpdate), applying its curves to descendants and
// calling its events on the object's components. A playback speed of 0 freezes everything, pose and transitions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace gemshaft {

class Animator : public Component {
 public:
  Asset<AnimatorController> controller;
  float speed = 1;  // playback speed; 0 freezes the pose, negative plays as 0

  static void Fields(auto& f) {
    FIELD(controller);
    FIELD(speed, kNonNegative);
  }

  // A parameter's id, for callers that set it often: compute once, then pass it instead of the name.
  static constexpr int StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash);
  }

  // Parameters by name or id. Unknown names and values of the wrong type are ignored (reads give 0 / false).
  // A trigger stays set until a transition consumes it or it is reset.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);

  // The state being played ("" without a controller) and how far: 1 per whole pass of its clip, growing on.
  const std::string& currentStateName() const;
  float normalizedTime() const;
  // Events no component of the object answered (a misspelt operation in level data).
  int unhandledEventCount() const { return unhandledEvents_; }

  // The animation step; the runtime's animation service calls it for every enabled animator.
  void Evaluate(float deltaTime);

 protected:
  // Binds the level's controller once as the animator is made, for the room of its lists: an animator first woken
  // in play (a customer out of the stock, a machine just bought) binds again in that room.
  void TakeRoom() override { Bind(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float number = 0;
    int integer = 0;
    bool flag = false;
  };

  // Takes up the controller if it changed (or after re-enabling): parameters from their defaults, the default
  // state from its start. Bound lazily because code may assign the controller after the component woke.
  bool Bind() const;
  Value* Find(int id, AnimatorParameterType type);
  const Value* Find(int id, AnimatorParameterType type) const;
  void TryTransition();
  bool Holds(const AnimatorController::Condition& condition) const;
  void FireEvents(const AnimationClip& clip, double from, double to);
  void Fire(const AnimationEvent& event);
  struct Targets;
  void ApplyPose(const AnimationClip& clip, Targets& targets) const;

  // Run-time state, rebuilt whenever the controller changes (see Bind).
  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<Value> values_;
  mutable int state_ = -1;
  mutable double stateTime_ = 0;  // seconds of clip time since the state was entered
  // What each state's clip curves move, found by path once per clip rather than on every frame: the object of
  // curve i of the state's clip (null when the path names nothing).
  struct Targets {
    const AnimationClip* clip = nullptr;
    std::vector<Ref<GameObject>> objects;
  };
  mutable std::vector<Targets> targets_;  // by state
  int unhandledEvents_ = 0;
};

}  // namespace gemshaft
