// The state machine an Animator runs, as level data describes it: parameters with defaults, states that play a
// clip at a speed, and transitions (from a state or from any state) that fire when all their conditions hold and,
// optionally, once the state has played for its exit time. Shared asset of kind "animator controller".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"
#include "platform/level/Fields.h"

namespace gemshaft {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::pair<AnimatorParameterType, const char*> values[] = {
      {AnimatorParameterType::Float, "Float"},
      {AnimatorParameterType::Int, "Int"},
      {AnimatorParameterType::Bool, "Bool"},
      {AnimatorParameterType::Trigger, "Trigger"}};
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  static void Fields(auto& f) {
    f("name", &AnimatorParameter::name)("type", &AnimatorParameter::type)(
        "defaultFloat", &AnimatorParameter::defaultFloat)("defaultInt", &AnimatorParameter::defaultInt)(
        "defaultBool", &AnimatorParameter::defaultBool);
  }
};

// A state without a clip holds the pose and counts time as a one-second pass, so exit times still work on it.
struct AnimatorState {
  std::string name;
  Asset<AnimationClip> clip;
  float speed = 1;  // multiplies the animator's speed

  static void Fields(auto& f) {
    f("name", &AnimatorState::name)("clip", &AnimatorState::clip)("speed", &AnimatorState::speed);
  }
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater / Less: a float or int against the
// threshold. Equals: an int equals the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals };

template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr std::pair<AnimatorConditionMode, const char*> values[] = {
      {AnimatorConditionMode::If, "If"},
      {AnimatorConditionMode::IfNot, "IfNot"},
      {AnimatorConditionMode::Greater, "Greater"},
      {AnimatorConditionMode::Less, "Less"},
      {AnimatorConditionMode::Equals, "Equals"}};
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;

  static void Fields(auto& f) {
    f("mode", &AnimatorCondition::mode)("parameter", &AnimatorCondition::parameter)("threshold",
                                                                                    &AnimatorCondition::threshold);
  }
};

// Fires when every condition holds and, with an exit time, once the state's normalized time has reached
// `exitTime` (1 = one whole pass of its clip). Triggers among the conditions are consumed when it fires. Blends are
// instant for now: `duration` is read but the new state's pose applies at once.
struct AnimatorTransition {
  static constexpr std::string_view kAnyState = "Any State";

  std::string from;  // a state's name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;

  static void Fields(auto& f) {
    f("from", &AnimatorTransition::from)("to", &AnimatorTransition::to)("conditions", &AnimatorTransition::conditions)(
        "hasExitTime", &AnimatorTransition::hasExitTime)("exitTime", &AnimatorTransition::exitTime)(
        "duration", &AnimatorTransition::duration);
  }
};

class AnimatorController {
 public:
  static constexpr const char* kAssetKind = "animator controller";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  static void Fields(auto& f) {
    f("parameters", &AnimatorController::parameters)("states", &AnimatorController::states)(
        "transitions", &AnimatorController::transitions)("defaultState", &AnimatorController::defaultState);
  }

  // Resolves names (states, parameters, clips still unresolved from `assets`) into the form animators run, and
  // returns what is wrong for the loader to report. Transitions that name something unknown are left out. Call it
  // again after changing the description; an animator prepares an unprepared controller on first use.
  std::vector<std::string> Prepare(const Assets& assets);
  bool prepared() const { return prepared_; }

 private:
  friend class Animator;

  struct Condition {
    AnimatorConditionMode mode;
    int parameter;  // index into `parameters`
    float threshold;
  };
  struct Transition {
    int from;  // state index, or kAny
    int to;
    bool hasExitTime;
    float exitTime;
    size_t firstCondition;
    size_t conditionCount;
  };
  static constexpr int kAny = -1;

  int StateIndex(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;

  bool prepared_ = false;
  int defaultIndex_ = 0;
  std::vector<int> parameterIds_;  // hashed names, as Animator::StringToHash
  std::vector<Transition> compiled_;
  std::vector<Condition> conditions_;
};

}  // namespace gemshaft
