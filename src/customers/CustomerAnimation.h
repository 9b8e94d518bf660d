// A customer's animator: walking or standing, as two boolean parameters.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class CustomerAnimation final : public Component {
 public:
  static constexpr int idleId = Animator::StringToHash("Idle");
  static constexpr int walkId = Animator::StringToHash("Walk");

  // Found on creation: the animator on this object or below it (the model).
  Ref<Animator> animator;

  void Walk();
  void Idle();

 protected:
  void Awake() override;
};

}  // namespace gemshaft
