#include "player/IdleCharacterStack.h"

#include "frame/GameComponents.h"

namespace gemshaft {

namespace {
// In the player object's own units (the level scales the player down to its world size).
constexpr float kControllerRadius = 7.37f;
constexpr float kDoorRadiusCarrying = 15.0f;
constexpr float kDoorRadiusEmpty = 3.7f;
}  // namespace

void IdleCharacterStack::Awake() {
  CharacterStack::Awake();
  characterController = GetComponent<CharacterController>();
  // Without its stack points every item handed to the player would be taken from its giver and stacked nowhere:
  // lost, left hanging where it was. Such a level is refused.
  if (!backStackPoint || !handStackPoint) {
    RefuseLevel("needs the children \"BackStackPoint\" and \"HandStackPoint\"");
    return;
  }
}

void IdleCharacterStack::Start() {
  if (GameComponents* registry = GameComponents::Instance()) {
    setObjectTime = registry->stackSetTimeForPlayer;
    getObjectTime = registry->stackGetTimeForPlayer;
  }
}

void IdleCharacterStack::BiggerCharacterControllerAndDoorPhysicCollider() {
  if (characterController) characterController->SetRadius(kControllerRadius);
  if (doorPhysicCollider) doorPhysicCollider->SetRadius(kDoorRadiusCarrying);
}

void IdleCharacterStack::SmallerCharacterControllerAndDoorPhysicCollider() {
  if (characterController) characterController->SetRadius(kControllerRadius);
  if (doorPhysicCollider) doorPhysicCollider->SetRadius(kDoorRadiusEmpty);
}

}  // namespace gemshaft
