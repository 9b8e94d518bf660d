// Drives the character's animator through its fixed parameters: three exclusive idle / walk / run flags chosen
// from the stick, the stair direction and playback speed, and one-shot triggers for carrying, the stair,
// digging, fainting and recovering.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

namespace gemshaft {

class CharacterAnimation : public Component {
 public:
  COMPONENT_BASE(CharacterAnimation, Component);
  Ref<GameObject> character;  // the model whose animator is used at first
  Ref<Animator> animator;     // the animator now driven; a change of look replaces it

  static void Fields(auto& f) { FIELD(character); }

  // Idle when released or not moving, walk below `walkingLimit`, run from it on.
  virtual void SetAnimation(bool isRelease, float speed, float walkingLimit);
  virtual void Idle();
  virtual void Walk();
  virtual void Run();

  // "Up" while the stick is not pulled down; the clip plays as fast as the stick is pushed, so it freezes at rest.
  void SetStairsAnimation(float vertical);
  void ResetAnimationSpeed();
  void CarryingInHand();
  void NotCarryingInHand();
  void PlayerOnStairs();
  void Dig();
  void Faint();
  void ReturnIdle();

 protected:
  void Awake() override;

 private:
  void Flags(int off, int alsoOff, int on);
  void Fire(int trigger);
};

}  // namespace gemshaft
