// The player's stacks: the player's own pace for taking and giving, and the character's collision sizes, which
// grow while something is carried in the hand (so doors open from farther away).
#pragma once

#include "platform/physics/CharacterController.h"
#include "player/CharacterStack.h"

namespace gemshaft {

class IdleCharacterStack final : public CharacterStack {
 public:
  Ref<CharacterController> characterController;  // found at initialisation

  void BiggerCharacterControllerAndDoorPhysicCollider() override;
  void SmallerCharacterControllerAndDoorPhysicCollider() override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace gemshaft
