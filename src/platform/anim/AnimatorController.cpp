/*
 * Turns a controller's named states, parameters and transitions into the index-based form that
 * Animator plays from. Prepare hashes the parameter names, looks up clips, picks the default state
 * and then compiles the transitions, whose conditions lie in one shared list. Problems are
 * gathered as messages that begin with the place in the data, and a faulty transition is left out
 * while the rest carries on.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/Animator.h"

namespace gemshaft {
namespace {

// A trigger goes only with If, and Equals only with Int, so a Float can be compared just by
// Greater or Less.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

}  // namespace

// Returns the first match or -1. Prepare relies on getting the first one to detect repeated names.
int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> AnimatorController::Prepare(const Assets& assets) {
  std::vector<std::string> problems;
  // Set even if problems follow, so Animator::Bind does not prepare the same controller again.
  // Clearing the lists lets a repeated call start over.
  prepared_ = true;
  compiled_.clear();
  conditions_.clear();

  parameterIds_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) {
    const int id = Animator::StringToHash(parameters[i].name);
    for (size_t j = 0; j < i; ++j) {
      if (parameterIds_[j] == id) {
        problems.push_back("parameters/" + std::to_string(i) + ".name: \"" + parameters[i].name +
                           "\" is used twice (or hashes like \"" + parameters[j].name + "\")");
      }
    }
    // Pushed even for a duplicate, to keep ids and parameters at matching indices. Animator::Find
    // stops at the first equal id, so the later parameter cannot be reached.
    parameterIds_.push_back(id);
  }

  if (states.empty()) problems.push_back("states: needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState& state = states[i];
    const std::string at = "states/" + std::to_string(i);
    // If states 0 and 2 share a name, the lookup for 2 gives 0, so the later one is reported.
    if (StateIndex(state.name) != static_cast<int>(i)) {
      problems.push_back(at + ".name: \"" + state.name + "\" is used twice");
    }
    // A clip that is already resolved is kept, and an empty name is allowed: such a state simply
    // has no clip.
    if (state.clip.asset == nullptr && !state.clip.name.empty()) {
      state.clip.asset = assets.Get<AnimationClip>(state.clip.name);
      if (state.clip.asset == nullptr) {
        problems.push_back(at + ".clip: no " + AnimationClip::kAssetKind + " named \"" + state.clip.name + "\"");
      }
    }
  }
  // Falls back to 0 even when there are no states; Animator::Bind checks that the list is not
  // empty before using the index.
  defaultIndex_ = defaultState.empty() ? 0 : StateIndex(defaultState);
  if (defaultIndex_ < 0) {
    problems.push_back("defaultState: no state named \"" + defaultState + "\"");
    defaultIndex_ = 0;
  }

  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string at = "transitions/" + std::to_string(i);
    const size_t problemsBefore = problems.size();
    const int from = t.from == AnimatorTransition::kAnyState ? kAny : StateIndex(t.from);
    const int to = StateIndex(t.to);
    // Tests the name as well as the index, so the any-state marker is not taken for a failed
    // lookup.
    if (from == -1 && t.from != AnimatorTransition::kAnyState) {
      problems.push_back(at + ".from: no state named \"" + t.from + "\"");
    }
    if (to < 0) problems.push_back(at + ".to: no state named \"" + t.to + "\"");
    // Without either it would fire on every frame.
    if (t.conditions.empty() && !t.hasExitTime) problems.push_back(at + ": needs a condition or an exit time");
    const size_t first = conditions_.size();
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const AnimatorCondition& condition = t.conditions[c];
      const std::string where = at + ".conditions/" + std::to_string(c);
      const int parameter = ParameterIndex(condition.parameter);
      if (parameter < 0) {
        problems.push_back(where + ".parameter: no parameter named \"" + condition.parameter + "\"");
      } else if (!ModeFits(condition.mode, parameters[static_cast<size_t>(parameter)].type)) {
        problems.push_back(where + ".mode: does not apply to the type of \"" + condition.parameter + "\"");
      } else {
        conditions_.push_back({condition.mode, parameter, condition.threshold});
      }
    }
    if (problems.size() != problemsBefore) {
      // Drops the conditions this transition had already added, leaving the shared list as it was
      // before.
      conditions_.resize(first);
      continue;
    }
    // The conditions are stored as a start and a count: if the list grew from 3 to 5 entries, this
    // transition owns entries 3 and 4. The order here is also the priority, as Animator takes the
    // first transition that fires.
    compiled_.push_back({from, to, t.hasExitTime, t.exitTime, first, conditions_.size() - first});
  }
  return problems;
}

}  // namespace gemshaft
