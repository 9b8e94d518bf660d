/*
 * Turns movement and events into parameters of one animator. Idle, walk and run go through Flags,
 * which leaves just one of the three set, while single events go through Fire as triggers. With no
 * animator set, these calls do nothing.
 */
#include "player/CharacterAnimation.h"

#include <cmath>

namespace gemshaft {

namespace {
// Hashed once, at start-up.
const int kIdle = Animator::StringToHash("Idle");
const int kWalk = Animator::StringToHash("Walk");
const int kRun = Animator::StringToHash("Run");
const int kUp = Animator::StringToHash("Up");
const int kCarrying = Animator::StringToHash("Carrying");
const int kNoCarrying = Animator::StringToHash("NoCarrying");
const int kStairs = Animator::StringToHash("Stairs");
const int kDig = Animator::StringToHash("Dig");
const int kFaint = Animator::StringToHash("Faint");
const int kReturnIdle = Animator::StringToHash("ReturnIdle");
}  // namespace

void CharacterAnimation::Awake() {
  if (character) animator = character->GetComponent<Animator>();
}

// With a limit of 0.5, a speed of 0.3 walks and 0.5 runs. The choice goes through the virtual
// Idle, Walk and Run, so a subclass that overrides one changes what happens here too.
void CharacterAnimation::SetAnimation(bool isRelease, float speed, float walkingLimit) {
  if (speed == 0.0f || isRelease) {
    Idle();
  } else if (speed < walkingLimit) {
    Walk();
  } else {
    Run();
  }
}

// Each clears the other two before raising its own.
void CharacterAnimation::Idle() {
  Flags(kWalk, kRun, kIdle);
}
void CharacterAnimation::Walk() {
  Flags(kIdle, kRun, kWalk);
}
void CharacterAnimation::Run() {
  Flags(kWalk, kIdle, kRun);
}

void CharacterAnimation::Flags(int off, int alsoOff, int on) {
  if (!animator) return;
  animator->SetBool(off, false);
  animator->SetBool(alsoOff, false);
  animator->SetBool(on, true);
}

// A pull of -0.5 clears "Up" and plays at half speed. The speed belongs to the whole animator and
// not to the stair clip, so it stays changed until ResetAnimationSpeed puts it back to 1.
void CharacterAnimation::SetStairsAnimation(float vertical) {
  if (!animator) return;
  animator->SetBool(kUp, vertical >= 0.0f);
  animator->speed = std::fabs(vertical);
}

void CharacterAnimation::ResetAnimationSpeed() {
  if (animator) animator->speed = 1.0f;
}

void CharacterAnimation::Fire(int trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void CharacterAnimation::CarryingInHand() {
  Fire(kCarrying);
}
void CharacterAnimation::NotCarryingInHand() {
  Fire(kNoCarrying);
}
void CharacterAnimation::PlayerOnStairs() {
  Fire(kStairs);
}
void CharacterAnimation::Dig() {
  Fire(kDig);
}
void CharacterAnimation::Faint() {
  Fire(kFaint);
}
void CharacterAnimation::ReturnIdle() {
  Fire(kReturnIdle);
}

}  // namespace gemshaft
