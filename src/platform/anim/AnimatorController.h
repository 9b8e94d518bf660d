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
#include "platform/core/Declare.h"
#include "platform/level/Fields.h"

namespace gemshaft {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

ENUM_NAMES(AnimatorParameterType, Float, Int, Bool, Trigger);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  static void Fields(auto& f) {
    FIELD(name);
    FIELD(type);
    FIELD(defaultFloat);
    FIELD(defaultInt);
    FIELD(defaultBool);
  }
};

// A state without a clip holds the pose and counts time as a one-second pass, so exit times still work on it.
struct AnimatorState {
  std::string name;
  Asset<AnimationClip> clip;
  float speed = 1;  // multiplies the animator's speed

  static void Fields(auto& f) {
    FIELD(name);
    FIELD(clip);
    FIELD(speed, kNonNegative);
  }
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater / Less: a float or int against the
// threshold. Equals: an int equals the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals };

ENUM_NAMES(AnimatorConditionMode, If, IfNot, Greater, Less, Equals);

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;

  static void Fields(auto& f) {
    FIELD(mode);
    FIELD(parameter);
    FIELD(threshold);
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
    FIELD(from);
    FIELD(to);
    FIELD(conditions);
    FIELD(hasExitTime);
    FIELD(exitTime, kNonNegative);
    FIELD(duration, kNonNegative);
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
    FIELD(parameters);
    FIELD(states);
    FIELD(transitions);
    FIELD(defaultState);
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
