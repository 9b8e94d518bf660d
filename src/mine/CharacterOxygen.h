// The oxygen gauge: it drains every frame while the character is far from its starting height (not on the stair)
// and refills three times as fast near it. Empty, the character faints, spills its back stack and is thrown home.
#pragma once

#include "frame/BootGame.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

namespace gemshaft {

class IdleCharacterAnimation;
class IdleCharacterCameraChanging;
class IdleCharacterCollision;
class IdleCharacterStack;
class JoystickControl;

class CharacterOxygen final : public Component {
 public:
  static constexpr float kRefillFactor = 3.0f;
  static constexpr float kFaintTime = 3.0f;
  static constexpr float kThrowHeight = 5.0f;
  static constexpr float kThrowTime = 1.0f;

  // Level data.
  float valueDecreasingEveryFrame = 0.001f;  // gauge fraction lost per frame (of the 60 a second the game asks for)
  float depthFadingOutOxygen = 5;            // height from the start beyond which the gauge drains
  Ref<GameObject> oxygenBarObject;
  Ref<Image> fillingImage;  // its fill amount is the oxygen left
  static void Fields(auto& f) {
    FIELD(valueDecreasingEveryFrame, kUnit);
    FIELD(depthFadingOutOxygen, kNonNegative);
    FIELD(oxygenBarObject);
    FIELD(fillingImage);
  }

  // Run-time state.
  float startingY = 0;
  Vector3 startingPosition{0.0f};
  Ref<IdleCharacterAnimation> animation;
  Ref<IdleCharacterCollision> collision;
  Ref<IdleCharacterStack> stack;
  Ref<JoystickControl> joystick;
  Ref<IdleCharacterCameraChanging> cameraChanging;
  bool oxygenFinishedOnce = false;
  static void StateFields(auto& f) {
    FIELD(valueDecreasingEveryFrame);
    FIELD(oxygenFinishedOnce);
  }

  float ValueDecreasingEveryFrame() const { return valueDecreasingEveryFrame; }
  // The gauge fraction lost per second of game time down in the mine.
  float DrainPerSecond() const { return valueDecreasingEveryFrame * static_cast<float>(BootGame::kFrameRate); }
  void SetValueDecreasingEveryFrame(float value) { valueDecreasingEveryFrame = value; }
  float FillAmount() const { return fillingImage ? fillingImage->fillAmount : 1.0f; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Routine OxygenFinished();
  void Landed();
};

}  // namespace gemshaft
