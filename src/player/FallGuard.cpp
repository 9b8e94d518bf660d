#include "player/FallGuard.h"

#include "platform/physics/CharacterController.h"
#include "player/JoystickControl.h"

namespace gemshaft {

namespace {
// The safe place is taken from the ground at this pace, so it lags behind a walk off an edge by up to this long
// and lies well inside the floor the character left, not on its rim.
constexpr float kSafePlaceAge = 0.5f;
}  // namespace

void FallGuard::Start() {
  controller_ = GetComponent<CharacterController>();
  movement_ = GetComponent<JoystickControl>();
  safePlace = transform().position();
}

void FallGuard::LateUpdate() {
  // Only walking under the player's control counts: on the stair the character moves up and down without ground
  // under it, and a faint's throw home carries it through the air on purpose.
  if (!controller_ || !movement_ || !movement_->isActiveAndEnabled() || !movement_->moveable ||
      movement_->state != JoystickControl::State::inGround) {
    fallingFor = 0;
    return;
  }
  const float dt = runtime().time().deltaTime;
  standing = controller_->isGrounded();
  if (standing) {
    fallingFor = 0;
    standingFor_ += dt;
    if (standingFor_ >= kSafePlaceAge) {
      safePlace = transform().position();
      standingFor_ = 0;
    }
    return;
  }
  standingFor_ = 0;
  fallingFor += dt;
  if (fallingFor < fallLimit) return;
  // A controller overwrites a plain move of its transform: step it aside for the teleport.
  controller_->SetEnabled(false);
  transform().SetPosition(safePlace);
  controller_->SetEnabled(true);
  fallingFor = 0;
  ++returns;
}

}  // namespace gemshaft
