/*
 * Keeps the list of animators and evaluates it once per Step. An evaluation may itself add or
 * remove animators, so the list must stay usable while it is being walked.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace gemshaft {

void AnimationSystem::Add(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (walking_) {
    // Erasing here would shift the later entries down, and the walk would skip one.
    it->reset();
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimationSystem::Step(float deltaTime) {
  // Animators enabled by an event during the walk join next frame.
  walking_ = true;
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i].get()) animator->Evaluate(deltaTime);
  }
  walking_ = false;
  if (holes_) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    holes_ = false;
  }
}

}  // namespace gemshaft
