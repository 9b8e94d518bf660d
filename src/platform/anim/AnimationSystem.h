// The frame's animation step: evaluates every enabled animator, in the order they were enabled, right after the
// LateUpdate walk. Reached as runtime.animation().
#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace gemshaft {

class Animator;

class AnimationSystem {
 public:
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Step(float deltaTime);

 private:
  std::vector<Ref<Animator>> animators_;
  bool walking_ = false;
  bool holes_ = false;  // removals during a walk leave null entries, compacted after it
};

}  // namespace gemshaft
