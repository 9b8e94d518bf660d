// The player's movement: walking on a floor where the stick points (turned by the camera's heading), climbing the
// mine stair with the stick's vertical axis, getting on and off the stair at its ends, and where the character
// is (top floor, stair or mine), which switches the camera, the shovel and the visibility of the hand stack.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CharacterController.h"

namespace gemshaft {

class CharacterShovel;
class IdleCharacterAnimation;
class IdleCharacterCameraChanging;
class IdleCharacterCollision;
class IdleCharacterStack;
class MineManager;

class JoystickControl final : public Component {
 public:
  enum class State { inGround = 0, inStairs = 1, inBetweenGroundAndStair = 2 };
  enum class GroundStates { Top = 0, Mine = 1, Stair = 2 };

  // Level data.
  float movSpeed = 5;    // world units a second; raised by the speed upgrades
  float rotSpeed = 720;  // degrees a second
  float walkingSpeedLimit = 0.75f;
  float gravity = -9.81f;
  static void Fields(auto& f) {
    FIELD(movSpeed, kPositive);  // a player who cannot walk cannot play
    FIELD(rotSpeed, kNonNegative);
    FIELD(walkingSpeedLimit, kNonNegative);
    FIELD(gravity);
  }

  // Found when the game starts.
  Ref<FloatingJoystick> floatingJoystick;  // the object tagged "FloatingJoystick"
  Ref<CharacterController> characterController;
  Ref<IdleCharacterCollision> collision;
  Ref<IdleCharacterAnimation> animation;
  Ref<IdleCharacterStack> stack;
  Ref<CharacterShovel> shovel;
  Ref<IdleCharacterCameraChanging> cameraChanging;
  Ref<MineManager> mineManager;  // from the registry
  Ref<GameObject> camera;        // heading reference; the current main camera when unset

  // Run-time state.
  bool isRelase = true;  // the stick rests (both axes exactly 0)
  float currentDepthYDifference = 0;
  float speedOfWalking = 0;
  Vector3 FirstPos{0.0f};
  State state = State::inGround;
  GroundStates groundStates = GroundStates::Top;
  bool moveable = true;

  static void StateFields(auto& f) {
    FIELD(isRelase);
    FIELD(state);
    FIELD(groundStates);
    FIELD(moveable);
    FIELD(currentDepthYDifference);
  }

  GroundStates CurrentState() const { return groundStates; }
  // Whether the stick rests, read from this frame's input, so that whoever asks first in a frame (the trigger hub
  // runs before the character's own step) sees the stick as it is, not as it was a frame ago.
  bool StickRests();

  void GameStarted();
  // Every frame the player stands in a stair-end volume; `stairPosition` is the volume's parent's position.
  void PlayerOnStairTrigger(Vector3 stairPosition);
  void PlayerJumpedTheMineFirstTime(bool changeState);
  // On the top floor as stepping off the stair there leaves the character: on the ground, hand stacks open, the
  // shovel put away, the top camera.
  void ArriveOnTop();
  void FindCurrentDeptDifference();
  // Freezing for the oxygen faint: the stick hides and reads released until StartMovement.
  void StopMovement();
  void StartMovement();
  void CharacterOnGroud();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FloorStep(float dt);
  void StairStep(float dt);
  void GetInTheStair(Vector3 stairPosition);
  void ShowShovel(bool shown);
  void GetToTheGround(float direction, bool top);
  void Land(bool top);   // on the ground after the stair (or a throw home): the hand stacks and the look
  void TopFloorState();  // the ground state, the shovel and the camera of the top floor
  Vector2 Stick() const;
  void FindJoystick();
};

ENUM_NAMES(JoystickControl::State, inGround, inStairs, inBetweenGroundAndStair);

ENUM_NAMES(JoystickControl::GroundStates, Top, Mine, Stair);

}  // namespace gemshaft
