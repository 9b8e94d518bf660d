// The player's stacks: the player's own pace for taking and giving, and the character's collision sizes, which
// grow while something is carried in the hand (so doors open from farther away).
#pragma once

#include "platform/physics/CharacterController.h"
#include "player/CharacterStack.h"

namespace gemshaft {

class IdleCharacterStack final : public CharacterStack {
 public:
  Ref<CharacterController> characterController;  // found at initialisation

  // The player carries what it digs on its back and what the machines make in its hand: a stack that holds
  // nothing would stop the game at its first step.
  static void Check(const IdleCharacterStack& stack, LevelChecks& problems) {
    if (stack.maxObjectCountInBack < 1)
      problems.push_back({"maxObjectCountInBack", "must be at least 1: the player carries what it digs on its back"});
    if (stack.maxObjectCountInHand < 1)
      problems.push_back(
          {"maxObjectCountInHand", "must be at least 1: the player carries the machines' products in its hand"});
  }

  void BiggerCharacterControllerAndDoorPhysicCollider() override;
  void SmallerCharacterControllerAndDoorPhysicCollider() override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace gemshaft
