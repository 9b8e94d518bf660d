// The settings panel behind the canvas's settings button: four two-position switches (vibration, music, sound
// effects, joystick visibility), each flipping its flag in the save at once. The flags are created as on at the
// first start and the switches are rebuilt from them at every start.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace gemshaft {

class Settings final : public Component {
 public:
  // Level data: the joystick widget's canvas group; without one the panel's joystick row is hidden.
  Ref<CanvasGroup> joystickCanvas;
  static void Fields(auto& f) {
    FIELD(joystickCanvas);
  }

  // Found at initialisation: the panel is the sibling "Settings" of the button's object, each switch a slider at
  // "<Row>/Button/Slider" under it, whose parent button takes the taps.
  Ref<GameObject> settingsObjects;
  Ref<Button> settingsButton;
  Ref<Slider> joystickSlider;
  Ref<Slider> musicSlider;
  Ref<Slider> effectsSlider;
  Ref<Slider> vibrationSlider;

  void OpenSettings();
  void CloseSettings();
  void OpenCloseVibration();
  void OpenCloseEffectsSound();
  void OpenCloseJoystick();
  void OpenCloseMusicSound();

 protected:
  void Awake() override;
  void Update() override;  // the device's back closes the open panel

 private:
  // Flips an int flag to 0 or 1; any stored value other than 0 counts as on.
  bool Flip(std::string_view key);
  void ApplyJoystickLook();
  void Animate(Slider& slider);
};

}  // namespace gemshaft
