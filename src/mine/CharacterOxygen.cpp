#include "mine/CharacterOxygen.h"

#include <algorithm>
#include <cmath>

#include "frame/Vibrations.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tweens.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterCameraChanging.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"

namespace gemshaft {

namespace {
constexpr float kSixtieth = 1.0f / static_cast<float>(BootGame::kFrameRate);
}  // namespace

void CharacterOxygen::Awake() {
  // The gauge's image holds the oxygen left: without it a dive would never run out.
  if (!fillingImage) {
    RefuseLevel("fillingImage must name the gauge's image");
    return;
  }
  startingY = transform().position().y;
  startingPosition = transform().position();
  animation = GetComponent<IdleCharacterAnimation>();
  collision = GetComponent<IdleCharacterCollision>();
  stack = GetComponent<IdleCharacterStack>();
  joystick = GetComponent<JoystickControl>();
  cameraChanging = GetComponent<IdleCharacterCameraChanging>();
}

void CharacterOxygen::Update() {
  if (!fillingImage) return;
  float& fill = fillingImage->fillAmount;
  // The drain is given per frame of the game's 60 a second. A host that draws at another pace (a 120 Hz phone, a
  // page drawn in software at a few frames a second) must not make a dive shorter or longer, so each frame takes
  // its share of a sixtieth of a second: exactly one step at 60 frames a second.
  float frames = runtime().time().deltaTime / kSixtieth;
  float step = valueDecreasingEveryFrame * frames;
  float d = std::abs(startingY - transform().position().y);
  if (d > depthFadingOutOxygen) {
    if (joystick && joystick->CurrentState() == JoystickControl::GroundStates::Stair) return;
    if (oxygenBarObject && !oxygenBarObject->activeSelf()) oxygenBarObject->SetActive(true);
    fill = std::max(0.0f, fill - step);
    if (fill == 0 && !oxygenFinishedOnce) {
      oxygenFinishedOnce = true;
      StartCoroutine(OxygenFinished());
    }
  } else if (fill < 1) {
    fill = std::min(1.0f, fill + kRefillFactor * step);
  } else if (oxygenBarObject && oxygenBarObject->activeSelf()) {
    oxygenBarObject->SetActive(false);
  }
}

Routine CharacterOxygen::OxygenFinished() {
  if (joystick) joystick->StopMovement();
  if (animation) animation->Faint();
  if (collision) collision->StackColisionNotAvailable();
  if (stack) stack->ReleaseAllStacks();
  if (joystick) joystick->CharacterOnGroud();
  Vibrations::Failure();
  co_await WaitForSeconds{kFaintTime};
  if (fillingImage) fillingImage->fillAmount = 1;
  if (cameraChanging) cameraChanging->OpenTopCamera();
  // The throw moves the character itself; its controller would put it back where it fainted.
  if (auto* controller = GetComponent<CharacterController>()) controller->SetEnabled(false);
  Ref<CharacterOxygen> self(this);
  runtime().tweens().Jump(transform(), startingPosition, kThrowHeight, 1, kThrowTime).OnComplete([self] {
    if (self) self->Landed();
  });
}

void CharacterOxygen::Landed() {
  if (auto* controller = GetComponent<CharacterController>()) controller->SetEnabled(true);
  if (animation) animation->ReturnIdle();
  if (collision) collision->StackColisionAvailable();
  // Home on the top floor: in the same state as stepping off the stair there (hand shown, the door volume of the
  // hand's load, shovel put away), not still counted as down in the mine.
  if (joystick) {
    joystick->ArriveOnTop();
    joystick->StartMovement();
  }
  Vibrations::Light();
  oxygenFinishedOnce = false;
}

}  // namespace gemshaft
