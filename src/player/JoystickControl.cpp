#include "player/JoystickControl.h"

#include <algorithm>
#include <cmath>

#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/OnboardingPoint.h"
#include "frame/UIManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterCameraChanging.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "player/PlayerHooks.h"

namespace gemshaft {

namespace {
// The stair ends tell the floors apart by height: the mine floor lies at or below 0.5, the top floor at or above 1.5.
constexpr float kMineFloorHeight = 0.5f;
constexpr float kTopFloorHeight = 1.5f;
constexpr float kStickDeadZone = 0.01f;
constexpr float kSnapTime = 0.05f;
constexpr float kStairStandOff = 1.5f;  // the character climbs this far in front of the stair's centre
constexpr float kStepOffStair = 2.0f;
// The top end lets go at 1.5, below the top floor's surface and more than a step under it: the character rises
// onto the floor before it steps off, or it would walk into the floor's edge and drop back down the shaft.
constexpr float kTopExitRise = 1.0f;
}  // namespace

void JoystickControl::Awake() {
  characterController = GetComponent<CharacterController>();
  collision = GetComponent<IdleCharacterCollision>();
  animation = GetComponent<IdleCharacterAnimation>();
  stack = GetComponent<IdleCharacterStack>();
  cameraChanging = GetComponent<IdleCharacterCameraChanging>();
  shovel = gameObject().FindComponent<CharacterShovel>();
  UIManager::OnStart().AddListener(GameStatus::Of<&JoystickControl::GameStarted>(*this));
  FirstPos = transform().position();
  FindJoystick();
  groundStates = GroundStates::Top;
}

void JoystickControl::FindJoystick() {
  std::vector<GameObject*> tagged;
  runtime().FindWithTag("FloatingJoystick", tagged);
  for (GameObject* o : tagged) {
    if (auto* stick = o->GetComponentInChildren<FloatingJoystick>()) floatingJoystick = stick;
  }
}

void JoystickControl::Start() {
  // The stick may sit later in the level than the player, and not be placed yet when the player initialises.
  if (!floatingJoystick) FindJoystick();
  // Without the stick nothing the player touches moves the character.
  if (!floatingJoystick) {
    RefuseLevel("needs an object tagged \"FloatingJoystick\" holding a FloatingJoystick");
    return;
  }
  if (auto open = runtime().Extension<OnboardingHooks>().openTutorial) open(runtime(), "DragAndMove", 4, 0);
  if (GameComponents* registry = GameComponents::Instance()) {
    if (registry->mainCamera) camera = registry->mainCamera->gameObject();
    mineManager = registry->mineManager;
  }
}

void JoystickControl::GameStarted() {
  SetEnabled(true);
}

void JoystickControl::Update() {
  if (!moveable) return;
  StickRests();
  float dt = runtime().time().deltaTime;
  if (state == State::inStairs) {
    StairStep(dt);
  } else if (state == State::inGround) {
    FloorStep(dt);
  }
}

Vector2 JoystickControl::Stick() const {
  Vector2 stick = floatingJoystick ? floatingJoystick->Direction() : Vector2(0.0f);
  // Desktops steer with the keys too, as long as the stick is untouched.
  if (stick == Vector2(0.0f)) {
    const Input& input = runtime().input();
    stick = Vector2(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
    if (glm::length(stick) > 1) stick = glm::normalize(stick);
  }
  return stick;
}

void JoystickControl::FloorStep(float dt) {
  Vector2 stick = Stick();
  float x = stick.x, y = stick.y;
  Transform* heading = camera ? &camera->transform() : nullptr;
  if (heading == nullptr) {
    if (Camera* main = Camera::main(runtime())) heading = &main->transform();
  }
  Vector3 forward(0, 0, 1);
  if (heading != nullptr) forward = heading->forward();
  float angle = math::SignedAngle(Vector3(0, 0, 1), Vector3(forward.x, 0, forward.z), Vector3(0, 1, 0));
  Vector3 direction = math::AngleAxis(angle, Vector3(0, 1, 0)) * Vector3(x, 0, y);

  if (!isRelase && glm::length(direction) > 0) {
    Quaternion look = math::LookRotation(direction);
    transform().SetRotation(math::RotateTowards(transform().rotation(), look, rotSpeed * dt));
  }
  speedOfWalking = glm::length(direction);
  if (characterController) {
    characterController->Move(
        Vector3(direction.x * movSpeed * dt, gravity * movSpeed * dt, direction.z * movSpeed * dt));
  }
  if (animation) animation->SetAnimation(isRelase, speedOfWalking, walkingSpeedLimit);
}

bool JoystickControl::StickRests() {
  if (moveable) {
    Vector2 stick = Stick();
    isRelase = stick.x == 0 && stick.y == 0;
  }
  return isRelase;
}

void JoystickControl::StairStep(float dt) {
  float v = Stick().y;
  // Climbing quickens with the distance from the starting height, so a deep mine is not a long climb.
  float y = transform().position().y;
  float speed = movSpeed + std::abs(FirstPos.y - y) * 0.1f;
  float rise = v * speed * dt;
  // The stair ends at the top floor. Its top end lets the player off only while it is the zone that acts, so a
  // player who climbs there with another zone entered since (or who steps back on in mid-air) would otherwise go
  // on up, faster and faster, for good: up the stick leads no higher than the top floor, where the end takes it.
  if (rise > 0) rise = std::min(rise, FirstPos.y - y);
  if (characterController) characterController->Move(Vector3(0, rise, 0));
  transform().SetEulerAngles(Vector3(0.0f));
  if (animation) animation->SetStairsAnimation(v);
}

void JoystickControl::PlayerOnStairTrigger(Vector3 stairPosition) {
  float v = Stick().y;
  float y = transform().position().y;
  if (state == State::inGround) {
    if (v > kStickDeadZone && y <= kMineFloorHeight) {
      GetInTheStair(stairPosition);
      groundStates = GroundStates::Stair;
    } else if (v < -kStickDeadZone && y >= kTopFloorHeight) {
      GetInTheStair(stairPosition);
      groundStates = GroundStates::Stair;
      if (cameraChanging) cameraChanging->OpenMineCamera();
    }
  } else if (state == State::inStairs) {
    if (v < -kStickDeadZone && y <= kMineFloorHeight) {
      GetToTheGround(-1, false);
      groundStates = GroundStates::Mine;
      ShowShovel(true);
    } else if (v > kStickDeadZone && y >= kTopFloorHeight) {
      GetToTheGround(1, true);
      TopFloorState();
    }
  }
}

void JoystickControl::ShowShovel(bool shown) {
  auto show = runtime().Extension<PlayerHooks>().showShovel;
  if (shovel && show != nullptr) show(shovel, shown);
}

void JoystickControl::GetInTheStair(Vector3 stairPosition) {
  state = State::inBetweenGroundAndStair;
  Tweens& tweens = runtime().tweens();
  Vector3 here = transform().position();
  tweens.Move(transform(), Vector3(stairPosition.x, here.y, stairPosition.z - kStairStandOff), kSnapTime);
  tweens.Rotate(transform(), Vector3(0.0f), kSnapTime).OnComplete([self = Ref<JoystickControl>(this)] {
    if (!self) return;
    if (self->stack) {
      self->stack->SmallerCharacterControllerAndDoorPhysicCollider();
      self->stack->CloseAllHandStacks();
    }
    self->state = State::inStairs;
    if (self->animation) self->animation->PlayerOnStairs();
  });
}

void JoystickControl::GetToTheGround(float direction, bool top) {
  if (characterController) {
    if (top) characterController->Move(Vector3(0, kTopExitRise, 0));
    characterController->Move(Vector3(0, 0, kStepOffStair * direction));
  }
  Land(top);
}

void JoystickControl::Land(bool top) {
  state = State::inGround;
  // Items in the hand stay hidden in the mine and show again on the top floor. The hand opens there even when
  // empty, so the stacks never read as closed on the top floor after a trip down.
  if (top && stack && !stack->handStackingList.empty()) {
    if (animation) {
      animation->CarryingInHand();
      animation->ResetAnimationSpeed();
    }
    stack->BiggerCharacterControllerAndDoorPhysicCollider();
  } else if (animation) {
    animation->NotCarryingInHand();
    animation->ResetAnimationSpeed();
  }
  if (top && stack) stack->OpenAllHandStacks();
}

void JoystickControl::ArriveOnTop() {
  Land(true);
  TopFloorState();
}

void JoystickControl::TopFloorState() {
  groundStates = GroundStates::Top;
  ShowShovel(false);
  if (cameraChanging) cameraChanging->OpenTopCamera();
}

void JoystickControl::PlayerJumpedTheMineFirstTime(bool changeState) {
  if (changeState) {
    if (cameraChanging) cameraChanging->OpenMineCamera();
    groundStates = GroundStates::Mine;
  }
  if (stack) {
    stack->SmallerCharacterControllerAndDoorPhysicCollider();
    stack->CloseAllHandStacks();
  }
}

void JoystickControl::FindCurrentDeptDifference() {
  auto height = runtime().Extension<PlayerHooks>().setOfSoilHeight;
  if (!mineManager || height == nullptr) return;
  currentDepthYDifference = height(mineManager) * static_cast<float>(runtime().prefs().GetInt(Key::Depth));
}

void JoystickControl::StopMovement() {
  if (floatingJoystick) {
    floatingJoystick->Hide();
    floatingJoystick->ZeroInput();
  }
  moveable = false;
  isRelase = true;
}

void JoystickControl::StartMovement() {
  if (floatingJoystick) floatingJoystick->Show();
  moveable = true;
}

void JoystickControl::CharacterOnGroud() {
  state = State::inGround;
}

}  // namespace gemshaft
